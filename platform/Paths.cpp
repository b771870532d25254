#include "platform/Paths.h"

#include <sys/stat.h>

#include "platform/FileNames.h"
#include "platform/PosixFiles.h"

QString withTrailingSeparator(const QString& path) {
  if (path.endsWith(kPathSeparator)) return path;
  return path + kPathSeparator;
}

QStringView extensionOf(QStringView name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0 || name.indexOf(kPathSeparator, dot) >= 0) return {};
  return name.sliced(dot);
}

bool isExistingDirectory(const QString& path) {
  // stat() rather than QFileInfo: Qt would mangle a name that is not UTF-8. A dangling link or
  // a link loop fails with ENOENT or ELOOP.
  struct stat st;
  return !path.isEmpty() && ::stat(encodeFileName(path).constData(), &st) == 0 &&
         S_ISDIR(st.st_mode);
}

bool isExistingFile(const QString& path) {
  struct stat st;
  return !path.isEmpty() && ::stat(encodeFileName(path).constData(), &st) == 0 &&
         !S_ISDIR(st.st_mode);
}

QString folderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(kPathSeparator);
  return path.left(slash > 0 ? slash : 1);
}

QString absoluteCleanPath(const QString& path) {
  return decodeFileName(lexicallyCleanPath(absolutePathBytes(encodeFileName(path))));
}
