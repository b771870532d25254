/*
 * Wraps POSIX file calls so that a failure comes back as false or an empty result, with no error
 * code. The two readers open and check a file differently, then give the descriptor to one shared
 * loop. Of the path helpers, some ask the system about links or the working folder, and the others
 * work on the text alone.
 */
#include "platform/PosixFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QScopeGuard>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

// Reads to the end, and closes the descriptor; none past `limit` bytes or on an error.
std::optional<QByteArray> readToEnd(int fd, qint64 limit) {
  // The descriptor belongs to this function from here on and is closed on every return, so callers
  // must not close it again.
  const auto closeFile = qScopeGuard([fd] { ::close(fd); });
  QByteArray content;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return content;
    content.append(buffer, got);
    // Counts the bytes really read, so a file that grows meanwhile is still caught. With a limit
    // of 10, a file of 10 bytes is returned and one of 11 refused.
    if (content.size() > limit) return std::nullopt;
  }
}

}  // namespace

std::optional<QByteArray> readFileBytes(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return readToEnd(fd, std::numeric_limits<qint64>::max());
}

std::optional<QByteArray> readRegularFileBytes(const QByteArray& path, qint64 limit) {
  // Non-blocking, so that opening a FIFO does not wait for a writer; the type is checked on the
  // opened file itself.
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  return readToEnd(fd, limit);
}

bool writeAllBytes(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, since trying again could loop forever.
    if (written <= 0) return false;
    done += written;
  }
  return true;
}

QList<QByteArray> folderEntryNames(const QByteArray& folder) {
  QList<QByteArray> names;
  if (DIR* dir = ::opendir(folder.constData())) {
    while (const dirent* entry = ::readdir(dir)) {
      // Copies the name, because the next readdir() may overwrite the entry.
      const QByteArray name(entry->d_name);
      if (name != "." && name != "..") names.append(name);
    }
    ::closedir(dir);
  }
  return names;
}

QByteArray realPathBytes(const QByteArray& path) {
  char* resolved = ::realpath(path.constData(), nullptr);
  if (!resolved) return {};
  QByteArray result(resolved);
  std::free(resolved);
  return result;
}

QByteArray absolutePathBytes(const QByteArray& path) {
  if (path.startsWith('/')) return path;
  char* folder = ::getcwd(nullptr, 0);
  if (!folder) return {};
  // Only joined, not cleaned: "../x" in "/home/a" gives "/home/a/../x".
  QByteArray absolute = QByteArray(folder) + '/' + path;
  std::free(folder);
  return absolute;
}

QByteArray parentPathBytes(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  // "/a/b" gives "/a"; "/a" has its slash at 0 and gives "/", as does a name without a slash.
  return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray lexicallyCleanPath(const QByteArray& absolute) {
  QList<QByteArray> parts;
  // "/a//b/../c" splits into "", "a", "", "b", "..", "c": the empty parts are skipped, ".."
  // removes "b", and the result is "/a/c". Where "b" is a link, the system may resolve the same
  // path to another place.
  for (const QByteArray& part : absolute.split('/')) {
    if (part.isEmpty() || part == ".") continue;
    if (part == "..") {
      if (!parts.isEmpty()) parts.removeLast();
      continue;
    }
    parts.append(part);
  }
  return '/' + parts.join('/');
}
