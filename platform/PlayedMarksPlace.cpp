#include "platform/PlayedMarksPlace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/FileNames.h"
#include "platform/Paths.h"
#include "platform/XdgFolders.h"

namespace {

// A rename that never replaces a file: where the file system cannot refuse one, the name is
// looked at first, which only another writer in the same second could outrun.
bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat status;
  if (::lstat(to.constData(), &status) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.constData(), to.constData()) == 0;
}

}  // namespace

QString playedMarksFilePath() { return xdgStateHome() + QStringLiteral("/korvana/played"); }

bool makeFoldersAbove(const QString& path) {
  const QByteArray bytes = encodeFileName(folderOf(path));
  for (qsizetype slash = bytes.indexOf('/', 1);; slash = bytes.indexOf('/', slash + 1)) {
    const QByteArray folder = slash < 0 ? bytes : bytes.left(slash);
    if (!folder.isEmpty() && ::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
      return false;
    if (slash < 0) break;
  }
  return isExistingDirectory(folderOf(path));
}

std::optional<QString> moveAside(const QString& path, const QDateTime& when) {
  const QString stem = path + QStringLiteral(".bad-") + when.toString(u"yyyyMMdd-HHmmss");
  const QByteArray from = encodeFileName(path);
  constexpr int kMostTries = 100;
  for (int n = 1; n <= kMostTries; ++n) {
    const QString aside = n == 1 ? stem : stem + u'-' + QString::number(n);
    if (renameWithoutReplacing(from, encodeFileName(aside))) return aside;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}
