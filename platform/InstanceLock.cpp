#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDebug>
#include <cerrno>
#include <cstring>

#include "platform/FileNames.h"

namespace {

// The folder that holds the lock file, opened; -1 when there is none to trust. Without
// $XDG_RUNTIME_DIR a private folder under /tmp stands in; /tmp itself rather than $TMPDIR,
// so that every copy of the program run by this user meets the same lock.
int openLockFolder(const QString& name) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) {
    const int fd = ::open(runtime.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) qWarning("Cannot open %s: %s", runtime.constData(), std::strerror(errno));
    return fd;
  }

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
    qWarning("%s is not a private folder of this user; running without the instance lock",
             folder.constData());
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool acquireInstanceLock(const QString& name) {
  const int folderFd = openLockFolder(name);
  if (folderFd < 0) return true;  // a copy that cannot lock still runs
  const QByteArray fileName = encodeFileName(name) + ".lock";
  const int fd = ::openat(folderFd, fileName.constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  const int openError = errno;
  ::close(folderFd);
  if (fd < 0) {
    qWarning("Cannot open the lock file %s: %s", fileName.constData(), std::strerror(openError));
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // fd stays open: the lock lives with us
  const int lockError = errno;
  ::close(fd);
  if (lockError == EWOULDBLOCK) return false;
  qWarning("Cannot lock %s: %s", fileName.constData(), std::strerror(lockError));
  return true;
}
