#include "app/DropTarget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include "platform/FileUrls.h"

DropTarget::DropTarget(QWidget* window) : QObject(window) { window->installEventFilter(this); }

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter) {
    auto* enter = static_cast<QDragEnterEvent*>(event);
    if (enter->mimeData()->hasUrls()) enter->acceptProposedAction();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    WMDropFiles(drop->mimeData()->urls());
    drop->acceptProposedAction();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void DropTarget::WMDropFiles(const QList<QUrl>& urls) {
  if (urls.isEmpty()) return;
  if (!urls.first().isLocalFile()) {
    emit logLine(QStringLiteral("Drop : DragQueryFile failed."));
    return;
  }
  emit pathDropped(localPathOfUrl(urls.first()));
}
