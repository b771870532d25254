#include "navigation/ParentFolder.h"

#include "platform/Paths.h"

QString parentFolder(const QString& folder) {
  QString parent = folder.left(folder.lastIndexOf(kPathSeparator) + 1);
  // A folder written with a trailing "/" has its parent one level further up.
  if (parent == folder && !parent.isEmpty()) parent = absoluteCleanPath(folder + QStringLiteral(".."));
  if (parent.isEmpty()) return {};
  if (parent.size() > 1 && parent.endsWith(kPathSeparator)) parent.chop(1);
  return parent == folder ? QString() : parent;
}
