// Runs one command as a whole process and prints "elapsed_ms=... maxrss_kib=... exit=...".
//
//   korvana-bench-run -- PROGRAM [ARGS...]
//
// The command's output goes to /dev/null. The time runs from just before posix_spawn to the end
// of wait4, which also gives the peak resident memory of the process (of the largest one, for
// a shell pipeline). A spawned process starts as a copy of this small one, so the peak is never
// below this launcher's own, which it prints as launcher_kib.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3 || std::strcmp(argv[1], "--") != 0) {
    std::fprintf(stderr, "usage: %s -- PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, devnull, 1);
  posix_spawn_file_actions_adddup2(&actions, devnull, 2);
  // The launcher's own peak: VmHWM of its memory map. getrusage would also count the memory of
  // whatever program this process was before its exec.
  long launcherKib = -1;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "VmHWM: %ld", &launcherKib) == 1) break;
    std::fclose(status);
  }

  timespec began, ended;
  clock_gettime(CLOCK_MONOTONIC, &began);
  pid_t pid;
  if (posix_spawn(&pid, argv[2], &actions, nullptr, argv + 2, environ) != 0) {
    std::perror("korvana-bench-run: spawn");
    return 1;
  }
  int status = 0;
  rusage usage;
  wait4(pid, &status, 0, &usage);
  clock_gettime(CLOCK_MONOTONIC, &ended);
  const double ms = (ended.tv_sec - began.tv_sec) * 1e3 + (ended.tv_nsec - began.tv_nsec) / 1e6;
  std::printf("elapsed_ms=%.4f maxrss_kib=%ld exit=%d launcher_kib=%ld\n", ms, usage.ru_maxrss,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), launcherKib);
  return 0;
}
