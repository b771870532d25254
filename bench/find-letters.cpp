// Korvana's find, the code the window runs: NameFinder::read once, then NameFinder::find for
// each letter as it is typed.
//
//   korvana-bench-find FOLDER 0|1 TEXT [--repeat N]
//
// 0 is name order, 1 newest first; the omit list is ".dll", the program's default. It reads the
// folder once and finds every start of TEXT, one letter longer each time, as the window does:
// each find narrows from the one before. Every letter is found N times (default 5) and the
// median is printed, beside a find from scratch of the same text. One line per letter:
//   letter=N text=... narrowed_ms=... fresh_ms=... total=...
// and a last line: read_ms=... entries=... held_bytes=... rss_before_kib=... rss_read_kib=...
// hwm_kib=... (VmRSS before the read and after it, VmHWM at the end).
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ProcStatus.h"
#include "listing/NameFinder.h"

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 6 && std::strcmp(argv[4], "--repeat") == 0)) {
    std::fprintf(stderr, "usage: %s FOLDER 0|1 TEXT [--repeat N]\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const int sortMode = std::atoi(argv[2]);
  const QString text = QString::fromUtf8(argv[3]);
  const int repeat = argc == 6 ? std::max(1, std::atoi(argv[5])) : 5;

  const long rssBefore = statusKiB("VmRSS");
  NameFinder finder;
  const auto readStart = std::chrono::steady_clock::now();
  if (!finder.read({folder, sortMode, QStringLiteral(".dll")})) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const double readMs = millisecondsSince(readStart);
  const long rssRead = statusKiB("VmRSS");

  FoundNames before = finder.find(u"");
  for (qsizetype letters = 1; letters <= text.size(); ++letters) {
    const QStringView typed = QStringView(text).first(letters);
    std::vector<double> narrowed, fresh;
    FoundNames found;
    for (int i = 0; i < repeat; ++i) {
      auto start = std::chrono::steady_clock::now();
      found = finder.find(typed, &before);
      narrowed.push_back(millisecondsSince(start));
      start = std::chrono::steady_clock::now();
      const FoundNames scratch = finder.find(typed);
      fresh.push_back(millisecondsSince(start));
      if (scratch.total != found.total) return 3;
    }
    std::printf("letter=%lld text=%s narrowed_ms=%.3f fresh_ms=%.3f total=%lld\n",
                static_cast<long long>(letters), typed.toUtf8().replace(' ', '_').constData(),
                median(narrowed), median(fresh), static_cast<long long>(found.total));
    before = found;
  }
  std::printf(
      "read_ms=%.3f entries=%lld held_bytes=%zu rss_before_kib=%ld rss_read_kib=%ld "
      "hwm_kib=%ld\n",
      readMs, static_cast<long long>(finder.size()), finder.bytesHeld(), rssBefore, rssRead,
      statusKiB("VmHWM"));
  return 0;
}
