#include "platform/PosixFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <QList>

std::optional<QByteArray> readFileBytes(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  QByteArray content;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ::close(fd);
      if (got < 0) return std::nullopt;
      return content;
    }
    content.append(buffer, got);
  }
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
  QByteArray absolute = QByteArray(folder) + '/' + path;
  std::free(folder);
  return absolute;
}

QByteArray parentPathBytes(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray lexicallyCleanPath(const QByteArray& absolute) {
  QList<QByteArray> parts;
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
