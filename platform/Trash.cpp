#include "platform/Trash.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "platform/FileDescriptor.h"
#include "platform/FileNames.h"
#include "platform/PosixFiles.h"

namespace {

constexpr char kInfoSuffix[] = ".trashinfo";
// The longest name in files/ whose info file name still fits in NAME_MAX.
constexpr qsizetype kMaxTrashName = NAME_MAX - (sizeof(kInfoSuffix) - 1);
// Longer "extensions" are part of the name, so that a counter still fits beside them.
constexpr qsizetype kMaxExtension = 32;
constexpr int kMaxAttempts = 10000;

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

struct Source {
  QByteArray path;    // absolute; its folder part free of links, "." and ".."
  QByteArray folder;  // the canonical folder
  QByteArray name;
  dev_t device = 0;
};

bool locate(const QString& input, Source& source) {
  QByteArray path = encodeFileName(input);
  // A NUL would end the name early and so name another file.
  if (path.isEmpty() || path.contains('\0')) return false;
  path = absolutePathBytes(path);
  if (path.isEmpty()) return false;
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  const qsizetype slash = path.lastIndexOf('/');
  source.name = path.mid(slash + 1);
  if (source.name.isEmpty() || source.name == "." || source.name == "..") return false;
  // With links and ".." resolved, walking up the folder's path walks up the file system.
  source.folder = realPathBytes(slash == 0 ? QByteArray("/") : path.left(slash));
  if (source.folder.isEmpty()) return false;
  source.path = joined(source.folder, source.name);
  struct stat entry, folder;
  if (::lstat(source.path.constData(), &entry) != 0 ||
      ::stat(source.folder.constData(), &folder) != 0)
    return false;
  if (entry.st_dev != folder.st_dev) return false;  // a mount point cannot be moved
  source.device = entry.st_dev;
  return true;
}

QByteArray dataHome() {
  QByteArray folder = qgetenv("XDG_DATA_HOME");
  if (!folder.startsWith('/')) {
    const QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/')) return {};
    folder = joined(home, ".local/share");
  }
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  return folder;
}

// The device of `path`, or, while it does not exist yet, of the nearest folder above it.
bool deviceWhereWouldLie(QByteArray path, dev_t& device) {
  for (;;) {
    struct stat st;
    if (::stat(path.constData(), &st) == 0) {
      device = st.st_dev;
      return true;
    }
    if (errno != ENOENT || path == "/") return false;
    path = parentPathBytes(path);
  }
}

bool makeFolders(const QByteArray& path) {
  for (qsizetype i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    if (::mkdir(path.left(i).constData(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// The highest folder above the file that is still on its file system: its mount point.
QByteArray topDirectory(const Source& source) {
  QByteArray folder = source.folder;
  while (folder != "/") {
    const QByteArray up = parentPathBytes(folder);
    struct stat st;
    if (::stat(up.constData(), &st) != 0) return {};
    if (st.st_dev != source.device) break;
    folder = up;
  }
  return folder;
}

struct TrashFolder {
  FileDescriptor files;
  FileDescriptor info;
};

bool openTrash(FileDescriptor trash, TrashFolder& folder) {
  if (!trash.isValid()) return false;
  for (auto [name, fd] : {std::pair{"files", &folder.files}, std::pair{"info", &folder.info}}) {
    if (::mkdirat(trash.get(), name, 0700) != 0 && errno != EEXIST) return false;
    *fd = FileDescriptor(
        ::openat(trash.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd->isValid()) return false;
  }
  return true;
}

// Others can write into a top directory: a trash folder there counts only when it is a real
// folder of this user, never a link someone laid to send our files elsewhere.
FileDescriptor openPrivateFolder(int parent, const QByteArray& name) {
  if (::mkdirat(parent, name.constData(), 0700) != 0 && errno != EEXIST) return FileDescriptor();
  FileDescriptor fd(
      ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (!fd.isValid() || ::fstat(fd.get(), &st) != 0 || st.st_uid != ::getuid())
    return FileDescriptor();
  return fd;
}

bool openTopDirectoryTrash(const QByteArray& topDir, TrashFolder& trash) {
  const FileDescriptor top(::open(topDir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!top.isValid()) return false;
  const QByteArray uid = QByteArray::number(::getuid());
  // A .Trash shared by all users is one an administrator made: sticky and not a link.
  const FileDescriptor shared(
      ::openat(top.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (shared.isValid() && ::fstat(shared.get(), &st) == 0 && (st.st_mode & S_ISVTX) &&
      openTrash(openPrivateFolder(shared.get(), uid), trash))
    return true;
  return openTrash(openPrivateFolder(top.get(), ".Trash-" + uid), trash);
}

// Every byte but the unreserved characters and "/" as %XX, so that any name survives.
QByteArray percentEncoded(const QByteArray& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  QByteArray out;
  out.reserve(path.size() * 3);
  for (const char c : path) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
        b == '.' || b == '_' || b == '~' || b == '/') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

QByteArray deletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local;
  char text[32];
  if (!::localtime_r(&now, &local) ||
      std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local) == 0)
    return {};
  return QByteArray(text);
}

// The name in files/: the original one, then "stem.2.ext", "stem.3.ext", ...
QByteArray trashName(const QByteArray& name, int attempt) {
  qsizetype dot = name.lastIndexOf('.');
  if (dot <= 0 || name.size() - dot > kMaxExtension) dot = name.size();
  QByteArray stem = name.left(dot);
  const QByteArray extension = name.mid(dot);
  const QByteArray counter = attempt > 1 ? '.' + QByteArray::number(attempt) : QByteArray();
  const qsizetype room = kMaxTrashName - counter.size() - extension.size();
  if (stem.size() > room) {
    qsizetype cut = room;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    stem.truncate(cut);
  }
  return stem + counter + extension;
}

// A plain rename would replace an entry left in files/ without its info file, and so
// delete it for good.
int renameNoReplace(const QByteArray& from, int toFolder, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without RENAME_NOREPLACE: look first. EINVAL also means "into itself",
  // which the rename below reports again.
  struct stat st;
  if (::fstatat(toFolder, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  if (errno != ENOENT) return -1;
  return ::renameat(AT_FDCWD, from.constData(), toFolder, to.constData());
}

}  // namespace

bool moveToTrash(const QString& path) {
  Source source;
  if (!locate(path, source)) return false;

  TrashFolder trash;
  QByteArray infoPath;
  const QByteArray home = dataHome();
  const QByteArray homeTrash = home.isEmpty() ? QByteArray() : joined(home, "Trash");
  dev_t homeDevice;
  if (!homeTrash.isEmpty() && deviceWhereWouldLie(homeTrash, homeDevice) &&
      homeDevice == source.device) {
    if (!makeFolders(homeTrash) ||
        !openTrash(
            FileDescriptor(::open(homeTrash.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
            trash))
      return false;
    infoPath = source.path;
  } else {
    const QByteArray top = topDirectory(source);
    if (top.isEmpty() || !openTopDirectoryTrash(top, trash)) return false;
    infoPath = source.path.mid(top == "/" ? 1 : top.size() + 1);
  }

  const QByteArray date = deletionDate();
  if (date.isEmpty()) return false;
  const QByteArray info =
      "[Trash Info]\nPath=" + percentEncoded(infoPath) + "\nDeletionDate=" + date + '\n';

  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const QByteArray name = trashName(source.name, attempt);
    const QByteArray infoName = name + kInfoSuffix;
    // Created exclusively, the info file claims the name before anything moves.
    FileDescriptor infoFile(::openat(trash.info.get(), infoName.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!infoFile.isValid()) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written = writeAllBytes(infoFile.get(), info) && ::close(infoFile.release()) == 0;
    if (written && renameNoReplace(source.path, trash.files.get(), name) == 0) return true;
    const int error = errno;
    ::unlinkat(trash.info.get(), infoName.constData(), 0);
    if (!written || error != EEXIST) return false;
  }
  return false;
}
