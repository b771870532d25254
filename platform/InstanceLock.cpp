#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDebug>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/FileNames.h"

namespace {

// The folder the desktop gives for such files, opened; -1 when there is none.
int openRuntimeFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) return -1;
  const int fd = ::open(runtime.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) qWarning("Cannot open %s: %s", runtime.constData(), std::strerror(errno));
  return fd;
}

// A private folder of this user under /tmp, opened; -1 when there is none to trust. /tmp itself
// rather than $TMPDIR, so that every copy of the program run by this user meets it.
int openPrivateFolder(const QString& name) {
  const QByteArray folder =
      "/tmp/" + encodeFileName(name) + '-' + QByteArray::number(::getuid());
  const bool created = ::mkdir(folder.constData(), 0700) == 0;
  if (!created && errno != EEXIST) {
    qWarning("Cannot create %s: %s", folder.constData(), std::strerror(errno));
    return -1;
  }
  // Checked on the opened folder itself, so that nobody can swap it between check and use.
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 && created) ::fchmod(fd, 0700);  // the umask may have taken bits away
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 07777) != 0700) {
    qWarning("%s is not a private folder of this user", folder.constData());
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

// The folders that hold the lock files, in the order they are locked: the private folder first,
// since every copy of the user meets there. Each call opens one; -1 where there is none.
std::vector<std::function<int()>> lockFolders(const QString& name) {
  return {[name] { return openPrivateFolder(name); }, openRuntimeFolder};
}

QByteArray lockFileName(const QString& name) { return encodeFileName(name) + ".lock"; }

// The lock files this process holds, open until it ends or gives them up.
std::vector<int>& heldLockFiles() {
  static std::vector<int> files;
  return files;
}

enum class Lock { Taken, Busy, Unavailable };

// Locks the file in the folder, which it closes; a lock taken stays with the process.
Lock lockIn(int folderFd, const QByteArray& fileName, std::vector<int>& held) {
  if (folderFd < 0) return Lock::Unavailable;
  const int fd = ::openat(folderFd, fileName.constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  const int openError = errno;
  ::close(folderFd);
  if (fd < 0) {
    qWarning("Cannot open the lock file %s: %s", fileName.constData(), std::strerror(openError));
    return Lock::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // What a copy that ended noted is not said of this one.
    if (::ftruncate(fd, 0) != 0)
      qWarning("Cannot empty the lock file %s: %s", fileName.constData(), std::strerror(errno));
    held.push_back(fd);
    return Lock::Taken;
  }
  const int lockError = errno;
  ::close(fd);
  if (lockError == EWOULDBLOCK) return Lock::Busy;
  qWarning("Cannot lock %s: %s", fileName.constData(), std::strerror(lockError));
  return Lock::Unavailable;
}

}  // namespace

// In both places: a copy started without the desktop's environment, or one that finds the
// runtime folder's lock file broken, still meets the others in the private folder.
bool acquireInstanceLock(const QString& name) {
  const QByteArray fileName = lockFileName(name);
  std::vector<int> held;
  for (const auto& openFolder : lockFolders(name)) {
    if (lockIn(openFolder(), fileName, held) == Lock::Busy) {
      for (const int fd : held) ::close(fd);
      return false;
    }
  }
  // A copy that can lock nowhere still runs.
  if (held.empty()) qWarning("Running without the instance lock");
  heldLockFiles().insert(heldLockFiles().end(), held.begin(), held.end());
  return true;
}

void releaseInstanceLock() {
  for (const int fd : heldLockFiles()) ::close(fd);
  heldLockFiles().clear();
}

void noteInInstanceLock(const QByteArray& note) {
  for (const int fd : heldLockFiles()) {
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, note.constData(), note.size(), 0) != note.size())
      qWarning("Cannot write into the lock file: %s", std::strerror(errno));
  }
}

QByteArray instanceLockNote(const QString& name, qsizetype limit) {
  const QByteArray fileName = lockFileName(name);
  for (const auto& openFolder : lockFolders(name)) {
    const int folderFd = openFolder();
    if (folderFd < 0) continue;
    const int fd =
        ::openat(folderFd, fileName.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    ::close(folderFd);
    if (fd < 0) continue;
    QByteArray note(limit, '\0');
    struct stat st;
    ssize_t size = -1;
    // A file nobody holds was left by a copy that ended: what it says is over.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) != 0 &&
        errno == EWOULDBLOCK)
      size = ::read(fd, note.data(), note.size());
    ::close(fd);
    if (size > 0) return note.left(size);
  }
  return {};
}
