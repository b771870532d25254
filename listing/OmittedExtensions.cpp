#include "listing/OmittedExtensions.h"

#include "platform/Text.h"
#include "platform/LocaleText.h"

OmittedExtensions::OmittedExtensions(const QString& omitList) {
  const QString lowered = localeLower(omitList);
  for (QStringView item : QStringView(lowered).split(u',')) {
    item = trimBlanks(item);
    if (!item.isEmpty()) fItems.append(item.toString());
  }
}

bool OmittedExtensions::contains(QStringView extension) const {
  if (fItems.isEmpty()) return false;
  const QString wanted = localeLower(trimBlanks(extension));
  return !wanted.isEmpty() && fItems.contains(wanted);
}

bool isOmittedExt(QStringView extension, const QString& omitList) {
  return OmittedExtensions(omitList).contains(extension);
}
