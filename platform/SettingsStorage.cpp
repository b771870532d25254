#include "platform/SettingsStorage.h"

#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileNames.h"
#include "platform/Paths.h"
#include "platform/PosixFiles.h"

namespace {

// A save's file before it is renamed over the settings file: hidden, and named so that a later
// save can tell it from anything else in the folder.
QByteArray unfinishedSavePrefix(const QByteArray& name) { return '.' + name + ".saving-"; }

struct SplitPath {
  QByteArray folder;
  QByteArray name;
};

// The folder and name of the file a save replaces: through a link, the file it names, so that
// the link stays.
SplitPath savedFile(const QString& path) {
  const QByteArray named = encodeFileName(path);
  const QByteArray real = realPathBytes(named);
  const QByteArray file = real.isEmpty() ? named : real;
  const qsizetype slash = file.lastIndexOf('/');
  if (slash < 0) return {".", file};
  return {slash == 0 ? QByteArray("/") : file.left(slash), file.mid(slash + 1)};
}

// A save writes through a link only where every link on the way and the file it names have one
// owner, as dotfiles kept in a repository have. A link that another user could plant (only its
// owner or root can) would make the save write into a file of someone else's.
bool linksKeepOneOwner(const QByteArray& path) {
  constexpr int kMostLinks = 40;  // as the kernel follows
  QByteArray current = path;
  std::optional<uid_t> linksOwner;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat status;
    if (::lstat(current.constData(), &status) != 0) return !linksOwner || *linksOwner == ::geteuid();
    if (!S_ISLNK(status.st_mode)) return !linksOwner || *linksOwner == status.st_uid;
    if (linksOwner && *linksOwner != status.st_uid) return false;
    linksOwner = status.st_uid;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(current.constData(), target, sizeof target);
    if (length < 0 || size_t(length) == sizeof target) return false;
    const QByteArray named(target, length);
    current = named.startsWith('/') ? named : current.left(current.lastIndexOf('/') + 1) + named;
  }
  return false;
}

}  // namespace

FileStatus fileStatus(const QString& path) {
  struct stat status;
  if (::stat(encodeFileName(path).constData(), &status) == 0)
    return {true, status.st_size};
  return {errno != ENOENT && errno != ENOTDIR, std::nullopt};
}

std::optional<QByteArray> readWholeFile(const QString& path, qint64 limit) {
  return readRegularFileBytes(encodeFileName(path), limit);
}

bool replaceFileAtomically(const QString& path, const QByteArray& bytes) {
  if (!linksKeepOneOwner(encodeFileName(path))) return false;
  const SplitPath target = savedFile(path);
  const int folder = ::open(target.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
  struct stat old;
  const bool exists = ::fstatat(folder, target.name.constData(), &old, 0) == 0;
  if (exists && (!S_ISREG(old.st_mode) || !(old.st_mode & S_IWUSR))) return false;

  static int saves = 0;
  const QByteArray temporary = unfinishedSavePrefix(target.name) +
                               QByteArray::number(::getpid()) + '-' + QByteArray::number(++saves);
  const int fd = ::openat(folder, temporary.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = writeAllBytes(fd, bytes);
  if (written && exists) {
    // A copy run as root must not take the file from its owner.
    const bool sameOwner = old.st_uid == ::geteuid() && old.st_gid == ::getegid();
    written = (sameOwner || ::fchown(fd, old.st_uid, old.st_gid) == 0) &&
              ::fchmod(fd, old.st_mode & 07777) == 0;
  }
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  if (!written || ::renameat(folder, temporary.constData(), folder, target.name.constData()) != 0) {
    ::unlinkat(folder, temporary.constData(), 0);
    return false;
  }
  ::fsync(folder);  // the rename itself survives a power cut
  return true;
}

void removeUnfinishedSaves(const QString& path) {
  const SplitPath target = savedFile(path);
  const QByteArray prefix = unfinishedSavePrefix(target.name);
  for (const QByteArray& name : folderEntryNames(target.folder))
    if (name.startsWith(prefix)) ::unlink((target.folder + '/' + name).constData());
}

namespace {

// An installed copy never writes beside itself, even run as root: its folder is a system one,
// one its user does not own or cannot write, or the bin/ of an installed tree (a prefix made
// with `cmake --install`, or a package unpacked elsewhere).
bool isInstalledProgramFolder(const QString& folder) {
  for (const char* system : {"/usr/", "/opt/", "/bin/", "/sbin/"})
    if (folder.startsWith(QLatin1String(system))) return true;
  const QByteArray bytes = encodeFileName(folder.isEmpty() ? QStringLiteral(".") : folder);
  struct stat status {};
  if (::stat(bytes.constData(), &status) != 0 || status.st_uid != ::geteuid() ||
      ::access(bytes.constData(), W_OK) != 0)
    return true;
  return ::access((bytes + "/../share/applications/korvana.desktop").constData(), F_OK) == 0;
}

}  // namespace

QString settingsFilePath(const QString& programPath) {
  const qsizetype slash = programPath.lastIndexOf(kPathSeparator);
  const QString folder = programPath.left(slash + 1);
  const QString programName = programPath.mid(slash + 1);
  const QString name = programName.chopped(extensionOf(programName).size()) + QStringLiteral(".ini");
  if (!isInstalledProgramFolder(folder)) return folder + name;
  const QString config =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
      QStringLiteral("/korvana");
  QDir().mkpath(config);
  return config + kPathSeparator + name;
}
