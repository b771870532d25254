#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QTest>

#include "platform/FileNames.h"

// Writes `bytes` to the file at `path` through the name's own bytes: QFile would take a name
// that is not UTF-8 for other bytes.
inline void writeFileBytes(const QString& path, const QByteArray& bytes) {
  const int fd = ::open(encodeFileName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  QVERIFY2(fd >= 0, qPrintable(path));
  QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
  QCOMPARE(::close(fd), 0);
}

// A picture of `size`, in two colours so that it is no blank.
inline QImage testPicture(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  for (int y = 0; y < size.height() / 2; ++y)
    for (int x = 0; x < size.width() / 2; ++x) picture.setPixel(x, y, qRgb(250, 200, 0));
  return picture;
}

inline QByteArray pngBytes(const QImage& picture) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

inline void writePicture(const QString& path, QSize size) {
  writeFileBytes(path, pngBytes(testPicture(size)));
}

inline void setModified(const QString& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  QCOMPARE(utimensat(AT_FDCWD, encodeFileName(path).constData(), times, 0), 0);
}

inline mode_t modeOf(const QString& path) {
  struct stat status {};
  if (::stat(encodeFileName(path).constData(), &status) != 0) return 0;
  return status.st_mode & 07777;
}

inline qint64 sizeOf(const QString& path) {
  struct stat status {};
  if (::stat(encodeFileName(path).constData(), &status) != 0) return -1;
  return status.st_size;
}
