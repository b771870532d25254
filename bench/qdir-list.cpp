// A peer: Qt's own folder listing with its sort, as a Qt program would list a folder.
//
//   korvana-bench-qdir FOLDER 0|1
//
// 0: QDir::Name | QDir::DirsFirst | QDir::IgnoreCase; 1: QDir::Time | QDir::DirsFirst.
// Prints the first 500 names, one a line.
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER 0|1\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  const QDir::SortFlags sort = std::atoi(argv[2]) == 1
                                   ? QDir::Time | QDir::DirsFirst
                                   : QDir::Name | QDir::DirsFirst | QDir::IgnoreCase;
  const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDot, sort);
  std::string out;
  for (qsizetype i = 0; i < entries.size() && i < 500; ++i) {
    out += entries[i].fileName().toUtf8().toStdString();
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return entries.isEmpty() ? 1 : 0;
}
