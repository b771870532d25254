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
  const QByteArray fileName = encodeFileName(name) + ".lock";
  const std::function<int()> folders[] = {[&name] { return openPrivateFolder(name); },
                                           openRuntimeFolder};
  std::vector<int> held;
  for (const auto& openFolder : folders) {
    if (lockIn(openFolder(), fileName, held) == Lock::Busy) {
      for (const int fd : held) ::close(fd);
      return false;
    }
  }
  // A copy that can lock nowhere still runs.
  if (held.empty()) qWarning("Running without the instance lock");
  return true;
}
