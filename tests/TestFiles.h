#pragma once

#include <QDir>
#include <QFile>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

// A small regular file at `path`.
inline void makeFile(const QString& path) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
  file.write("x");
}

// Sets the entry's own modification time (a link's, not its target's).
inline void setFileTime(const QString& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW),
           0);
}

// A folder `list<entries>` in `root` that lists `entries` entries: the parent entry and files
// f001.mp4, f002.mp4, ...
inline QString makeListing(const QDir& root, int entries) {
  const QString path = root.filePath(QStringLiteral("list%1").arg(entries));
  if (QDir().mkpath(path))
    for (int i = 1; i < entries; ++i)
      makeFile(path + QStringLiteral("/f%1.mp4").arg(i, 3, 10, QChar('0')));
  return path;
}

// A folder `name` in `root` of sub-folders d01 ... d20 and files f01.mp4 ... f09.mp4: 30 entries.
inline QString makeTree(const QDir& root, const QString& name) {
  const QString path = root.filePath(name);
  for (int i = 1; i <= 20; ++i) QDir().mkpath(path + QStringLiteral("/d%1").arg(i, 2, 10, QChar('0')));
  for (int i = 1; i <= 9; ++i) makeFile(path + QStringLiteral("/f%1.mp4").arg(i, 2, 10, QChar('0')));
  return path;
}
