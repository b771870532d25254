#include "ui/ElidedName.h"

#include "platform/Paths.h"

namespace {

const QString kEllipsis = QStringLiteral("…");

}  // namespace

QString elidedName(const QString& name, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(name) <= width) return name;
  const QString extension = extensionOf(name).toString();
  const int stemWidth = width - metrics.horizontalAdvance(extension);
  // Where the extension would take most of the room, the start of the name says more.
  if (extension.isEmpty() || extension.size() == name.size() ||
      stemWidth - metrics.horizontalAdvance(kEllipsis) < width / 2)
    return metrics.elidedText(name, Qt::ElideRight, width);
  const QString stem = name.left(name.size() - extension.size());
  return metrics.elidedText(stem, Qt::ElideRight, stemWidth) + extension;
}
