#include "platform/DesktopLauncher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileNames.h"
#include "platform/GioApplications.h"

namespace {

bool isRunnableProgram(const QByteArray& path) {
  struct stat status;
  if (::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  if (::access(path.constData(), X_OK) != 0) return false;
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char magic[4] = {};
  const ssize_t got = ::read(fd, magic, sizeof magic);
  ::close(fd);
  return (got >= 2 && magic[0] == '#' && magic[1] == '!') ||
         (got == 4 && magic[0] == 0x7f && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F');
}

// fork, then fork again, so the program is no child of ours and never waits to be reaped.
// QProcess would pass the path through the locale's encoding and lose bytes that are not UTF-8.
bool startDetached(const QByteArray& program) {
  const QByteArray folder = program.left(program.lastIndexOf('/') + 1);
  char* const argv[] = {const_cast<char*>(program.constData()), nullptr};
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::setsid();
    if (::fork() == 0) {
      if (!folder.isEmpty() && ::chdir(folder.constData()) != 0) ::_exit(127);
      ::execv(program.constData(), argv);
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

HowToOpen howToOpen(const QString& path) {
  if (isRunnableProgram(encodeFileName(path))) return {true, {}};
  return {false, contentTypeOf(path)};
}

Opened openWithDefaultAction(const QString& path, const HowToOpen& how) {
  if (how.asProgram) return startDetached(encodeFileName(path)) ? Opened::Started : Opened::Failed;
  const AppInfo application = defaultApplicationFor(how.contentType);
  if (!application) return Opened::NoApplication;
  return launchOn(application.get(), path) ? Opened::Started : Opened::Failed;
}
