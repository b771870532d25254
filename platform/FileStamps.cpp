/*
 * Reads size and modification time through fstatat and hands them out as stamps. A single path is
 * looked up as it stands, while the two folder functions open the folder once and look up each
 * name relative to that descriptor. Failures come back as empty values, not as errors.
 */
#include "platform/FileStamps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileNames.h"
#include "platform/Paths.h"
#include "platform/PosixFiles.h"

namespace {

std::optional<FileStamp> stampAt(int folder, const QByteArray& name) {
  struct stat status;
  // Flags of 0 follow links, so a dangling link or a link to a folder gives none.
  if (::fstatat(folder, name.constData(), &status, 0) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  // Widened before multiplying, to keep the product in 64 bits: 2 s and 5 ns give 2'000'000'005.
  return FileStamp{qint64(status.st_size),
                   qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// A descriptor of the folder, so that each name costs one stat and no path walk.
class OpenFolder {
 public:
  explicit OpenFolder(const QByteArray& path)
      : fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenFolder() {
    if (fd >= 0) ::close(fd);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  const int fd;
};

}  // namespace

std::optional<FileStamp> fileStampOf(const QString& path) {
  return stampAt(AT_FDCWD, encodeFileName(path));
}

QList<std::optional<FileStamp>> fileStampsIn(const QString& folder, const QStringList& names) {
  QList<std::optional<FileStamp>> stamps(names.size());
  const OpenFolder open(encodeFileName(folder));
  // The list already holds one empty stamp per name, so indexes still match `names`.
  if (open.fd < 0) return stamps;
  for (qsizetype i = 0; i < names.size(); ++i)
    stamps[i] = stampAt(open.fd, encodeFileName(names[i]));
  return stamps;
}

QList<StampedFile> filesDirectlyIn(const QString& folder) {
  QList<StampedFile> files;
  const QByteArray folderBytes = encodeFileName(folder);
  const OpenFolder open(folderBytes);
  if (open.fd < 0) return files;
  const QString prefix = withTrailingSeparator(folder);
  for (const QByteArray& name : folderEntryNames(folderBytes)) {
    if (name.startsWith('.')) continue;
    // A file deleted since the listing drops out here.
    if (const std::optional<FileStamp> stamp = stampAt(open.fd, name))
      files.append({prefix + decodeFileName(name), *stamp});
  }
  return files;
}
