// The floor of a folder scan: a plain readdir loop, with statx relative to the folder's
// descriptor for some entries.
//
//   korvana-bench-floor count|links|dirs-links|all FOLDER [--repeat N]
//
// count:       readdir only, counting the entries
// links:       plus a statx of every link (and entry of unknown type), following it, as a
//              listing needs to know whether the link leads to a folder
// dirs-links:  plus a statx of every folder as well
// all:         a statx of every entry (its own times, links not followed)
// It prints the number of entries. With --repeat N it scans N times in one process and prints
// "first_ms=... median_ms=... entries=..." instead.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum class Mode { Count, Links, DirsLinks, All };

long scanOnce(const char* folder, Mode mode) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return -1;
  }
  long entries = 0;
  struct statx st;
  while (const dirent* d = readdir(dir)) {
    ++entries;
    bool stat = false;
    int flags = AT_STATX_SYNC_AS_STAT;
    switch (mode) {
      case Mode::Count: break;
      case Mode::Links: stat = d->d_type == DT_LNK || d->d_type == DT_UNKNOWN; break;
      case Mode::DirsLinks:
        stat = d->d_type == DT_LNK || d->d_type == DT_UNKNOWN || d->d_type == DT_DIR;
        break;
      case Mode::All:
        stat = true;
        flags |= AT_SYMLINK_NOFOLLOW;
        break;
    }
    if (stat) statx(fd, d->d_name, flags, STATX_TYPE | STATX_MTIME, &st);
  }
  closedir(dir);
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--repeat") == 0)) {
    std::fprintf(stderr, "usage: %s count|links|dirs-links|all FOLDER [--repeat N]\n", argv[0]);
    return 2;
  }
  const std::string name = argv[1];
  Mode mode;
  if (name == "count") mode = Mode::Count;
  else if (name == "links") mode = Mode::Links;
  else if (name == "dirs-links") mode = Mode::DirsLinks;
  else if (name == "all") mode = Mode::All;
  else {
    std::fprintf(stderr, "korvana-bench-floor: unknown mode %s\n", argv[1]);
    return 2;
  }
  if (argc == 3) {
    const long entries = scanOnce(argv[2], mode);
    if (entries < 0) return 1;
    std::printf("%ld\n", entries);
    return 0;
  }
  const int repeat = std::max(1, std::atoi(argv[4]));
  std::vector<double> times;
  long entries = 0;
  for (int i = 0; i < repeat; ++i) {
    const auto start = std::chrono::steady_clock::now();
    entries = scanOnce(argv[2], mode);
    const auto end = std::chrono::steady_clock::now();
    if (entries < 0) return 1;
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  const double first = times.front();
  std::vector<double> rest(times.begin() + (repeat > 1 ? 1 : 0), times.end());
  std::sort(rest.begin(), rest.end());
  std::printf("first_ms=%.3f median_ms=%.3f entries=%ld\n", first, rest[rest.size() / 2],
              entries);
  return 0;
}
