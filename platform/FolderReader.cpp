#include "platform/FolderReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/DosTime.h"
#include "platform/FileNames.h"

// readdir() over QDir: QDir stats every entry and mangles names that are not UTF-8. Here only
// links and entries of unknown type are stat'ed, relative to the open folder.

struct FolderReader::State {
  DIR* dir = nullptr;
  int fd = -1;
  bool isRoot = false;
};

namespace {

bool isDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

// Attributes of the entry's target, for links and entries whose type the folder does not give.
unsigned attributesOfTarget(int folderFd, const char* name) {
  struct stat st;
  if (::fstatat(folderFd, name, &st, 0) != 0) return 0;  // dangling link or loop: a file
  if (S_ISDIR(st.st_mode)) return kAttrDirectory;
  if (S_ISREG(st.st_mode)) return 0;
  return kAttrSystem;
}

}  // namespace

FolderReader::FolderReader(const QString& folder) : fState(new State) {
  // O_NONBLOCK: should the path name a FIFO after all, opening it must not wait for a writer.
  const int fd = ::open(encodeFileName(folder).constData(),
                        O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  fState->dir = dir;
  fState->fd = fd;
  // Only the root is its own parent; a mount point's ".." lies on another device.
  struct stat self, parent;
  fState->isRoot = ::fstat(fd, &self) == 0 && ::fstatat(fd, "..", &parent, 0) == 0 &&
                   self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

FolderReader::~FolderReader() {
  if (fState->dir) ::closedir(fState->dir);  // closes fd as well
  delete fState;
}

bool FolderReader::isOpen() const { return fState->dir != nullptr; }

bool FolderReader::next(FolderEntry& entry) {
  if (!fState->dir) return false;
  for (;;) {
    const dirent* d = ::readdir(fState->dir);
    if (!d) return false;
    const std::string_view name(d->d_name);
    if (fState->isRoot && name == "..") continue;

    unsigned attributes = 0;
    if (name.front() == '.' && !isDotOrDotDot(name)) attributes |= kAttrHidden;
    switch (d->d_type) {
      case DT_DIR: attributes |= kAttrDirectory; break;
      case DT_REG: break;
      case DT_LNK:
      case DT_UNKNOWN: attributes |= attributesOfTarget(fState->fd, d->d_name); break;
      default: attributes |= kAttrSystem; break;  // FIFO, socket, device
    }
    entry.name = name;
    entry.attributes = attributes;
    return true;
  }
}

quint32 FolderReader::dosDateTime(const FolderEntry& entry) const {
  if (!fState->dir || entry.name.empty() || entry.name.size() > NAME_MAX) return 0;
  // The view need not end in a NUL of its own.
  char name[NAME_MAX + 1];
  std::memcpy(name, entry.name.data(), entry.name.size());
  name[entry.name.size()] = '\0';
  struct stat st;
  if (::fstatat(fState->fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  return dosDateTimeOf(st.st_mtime);
}

std::optional<unsigned> fileAttributes(const QString& path) {
  const QByteArray bytes = encodeFileName(path);
  struct stat own;
  if (::lstat(bytes.constData(), &own) != 0) return std::nullopt;
  const QByteArray name = bytes.mid(bytes.lastIndexOf('/') + 1);
  unsigned attributes = 0;
  if (name.startsWith('.') && name != "." && name != "..") attributes |= kAttrHidden;
  if (S_ISLNK(own.st_mode)) {
    attributes |= attributesOfTarget(AT_FDCWD, bytes.constData());
    struct stat target;
    if (::stat(bytes.constData(), &target) == 0) own = target;
  } else if (S_ISDIR(own.st_mode)) {
    attributes |= kAttrDirectory;
  } else if (!S_ISREG(own.st_mode)) {
    attributes |= kAttrSystem;
  }
  if (!(own.st_mode & S_IWUSR)) attributes |= kAttrReadOnly;
  return attributes;
}
