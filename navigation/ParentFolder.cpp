#include "navigation/ParentFolder.h"

#include "platform/FileNames.h"
#include "platform/Paths.h"
#include "platform/PosixFiles.h"

namespace {

// The absolute form of a path with "." and ".." taken out by its text alone; ".." of the root
// is the root. The folder need not exist.
QString resolvedPath(const QString& path) {
  return decodeFileName(lexicallyCleanPath(absolutePathBytes(encodeFileName(path))));
}

}  // namespace

QString parentFolder(const QString& folder) {
  QString parent = folder.left(folder.lastIndexOf(kPathSeparator) + 1);
  // A folder written with a trailing "/" has its parent one level further up.
  if (parent == folder && !parent.isEmpty()) parent = resolvedPath(folder + QStringLiteral(".."));
  if (parent.isEmpty()) return {};
  if (parent.size() > 1 && parent.endsWith(kPathSeparator)) parent.chop(1);
  return parent == folder ? QString() : parent;
}
