// Korvana's folder scan, the code the window runs: FolderScanner::scan.
//
//   korvana-bench-scan FOLDER 0|1 [--repeat N]
//
// 0 is name order, 1 newest first; the omit list is ".dll", the program's default. Without
// --repeat it scans once and prints the listed names, one a line. With --repeat N one
// FolderScanner scans N times (the window keeps its scanner between scans too) and it prints
// the time of the first scan, the median of the repeated ones, and the memory before and
// after: VmRSS before the first scan, VmHWM (peak) after it, VmRSS after the last.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ProcStatus.h"
#include "listing/FolderScanner.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--repeat") == 0)) {
    std::fprintf(stderr, "usage: %s FOLDER 0|1 [--repeat N]\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const int sortMode = std::atoi(argv[2]);
  const QString omit = QStringLiteral(".dll");
  FolderScanner scanner;

  if (argc == 3) {
    const QStringList names = scanner.scan({folder, sortMode, omit}).entries;
    std::string out;
    for (const QString& name : names) {
      out += name.toUtf8().toStdString();
      out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return names.isEmpty() ? 1 : 0;
  }

  const int repeat = std::max(1, std::atoi(argv[4]));
  const long rssBefore = statusKiB("VmRSS");
  std::vector<double> times;
  qsizetype listed = 0;
  long peakAfterFirst = 0;
  for (int i = 0; i < repeat; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const QStringList names = scanner.scan({folder, sortMode, omit}).entries;
    const auto end = std::chrono::steady_clock::now();
    listed = names.size();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    if (i == 0) peakAfterFirst = statusKiB("VmHWM");
  }
  const double first = times.front();
  std::vector<double> rest(times.begin() + (repeat > 1 ? 1 : 0), times.end());
  std::sort(rest.begin(), rest.end());
  std::printf(
      "first_ms=%.3f median_ms=%.3f listed=%lld rss_before_kib=%ld hwm_after_first_kib=%ld "
      "hwm_kib=%ld rss_after_kib=%ld\n",
      first, rest[rest.size() / 2], static_cast<long long>(listed), rssBefore, peakAfterFirst,
      statusKiB("VmHWM"), statusKiB("VmRSS"));
  return listed ? 0 : 1;
}
