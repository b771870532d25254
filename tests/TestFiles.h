#pragma once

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
