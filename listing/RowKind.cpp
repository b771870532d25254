/*
 * Tells a row's kind by string tests alone, without looking at the disk, and builds the caption
 * from that same answer.
 */
#include "listing/RowKind.h"

#include <QCoreApplication>

#include "platform/Paths.h"

RowKind rowKind(const QString& rowText) {
  if (rowText == kBlankRowText) return kBlankRow;
  // The parent entry holds dots too, so it is excepted here and counts as a folder.
  if (rowText.contains(u'.') && rowText != QStringLiteral("..")) return kFileRow;
  return kFolderRow;
}

QString rowKindCaption(const QString& rowText) {
  switch (rowKind(rowText)) {
    case kBlankRow:
      return kBlankRowText;
    case kFileRow:
      return extensionOf(rowText).toString();
    case kFolderRow:
      break;
  }
  return rowText == QStringLiteral("..") ? QCoreApplication::translate("RowKind", "Top")
                                         : QCoreApplication::translate("RowKind", "Folder");
}
