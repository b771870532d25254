/*
 * Makes a thumbnail in three steps: decode the picture scaled to the flavour's box, attach the
 * original's URI, time and size as PNG text, and put the bytes into the cache by a rename. A
 * picture that cannot be decoded takes the same path with a one-pixel image, stored under the
 * failures. The original is opened once, and its details and its pixels come from that one
 * descriptor. The text written here is what lookUpThumbnail later compares, so the two must keep
 * the same keys and units.
 */
#include "platform/ThumbnailMaker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cerrno>

#include "platform/FileDescriptor.h"
#include "platform/FileNames.h"
#include "platform/PosixFiles.h"

namespace {

// Opened by its bytes: QFile would take a name that is not UTF-8 for other bytes.
FileDescriptor openedForReading(const QString& path) {
  // Without O_NONBLOCK, opening a named pipe would wait until something writes to it; originalOf
  // then turns away whatever is not a regular file.
  return FileDescriptor(
      ::open(encodeFileName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
}

struct Original {
  QByteArray uri;
  qint64 modified = 0;  // seconds
  qint64 size = 0;
};

// Asks the descriptor, not the path, so that time and size belong to the file being decoded even
// if another is renamed over it meanwhile. They are read before decoding: a change during it that
// moves the time to another second leaves a thumbnail that no longer matches, instead of an old
// picture that seems current.
std::optional<Original> originalOf(const QString& path, int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  Original original{thumbnailUri(path), qint64(status.st_mtim.tv_sec), qint64(status.st_size)};
  if (original.uri.isEmpty()) return std::nullopt;
  return original;
}

// Each missing folder from the top down, private to its owner: the cache tells which files the
// user has looked at.
bool makePrivateFolders(const QString& folder) {
  const QByteArray bytes = encodeFileName(folder);
  // For "/a/b" this makes "/a" at index 2 and "/a/b" at index 4, the end of the text; starting at
  // 1 skips the root.
  for (qsizetype slash = 1; slash <= bytes.size(); ++slash) {
    if (slash < bytes.size() && bytes[slash] != '/') continue;
    const QByteArray part = bytes.left(slash);
    if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST above is also what mkdir says of a plain file, so the last part is checked to be a
  // folder. stat lets a link to a folder pass.
  struct stat status {};
  return ::stat(bytes.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Beside its place and renamed into it, so that another program never reads half of it.
bool writeIntoPlace(const QString& place, const QByteArray& png) {
  const qsizetype slash = place.lastIndexOf(u'/');
  if (!makePrivateFolders(place.left(slash))) return false;
  // In the same folder, hence on the same file system, as rename requires. mkostemp replaces the
  // X's in this buffer, which then holds the real name for the rename or the unlink.
  QByteArray temporary = encodeFileName(place) + ".korvana-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // 0600
  if (fd < 0) return false;
  const bool written = writeAllBytes(fd, png);
  // Closed even after a failed write, so that the descriptor does not leak; a close that reports
  // an error counts as a failed write.
  const bool closed = ::close(fd) == 0;
  if (written && closed && ::rename(temporary.constData(), encodeFileName(place).constData()) == 0)
    return true;
  ::unlink(temporary.constData());
  return false;
}

// Takes the image by value: the texts are set on this copy and the caller's image stays as it was.
std::optional<QByteArray> pngWithText(QImage image, const Original& original,
                                      const QByteArray& mimeType) {
  image.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(original.uri));
  image.setText(QStringLiteral("Thumb::MTime"), QString::number(original.modified));
  image.setText(QStringLiteral("Thumb::Size"), QString::number(original.size));
  if (!mimeType.isEmpty())
    image.setText(QStringLiteral("Thumb::Mimetype"), QString::fromLatin1(mimeType));
  image.setText(QStringLiteral("Software"), QStringLiteral("Korvana"));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return std::nullopt;
  return png;
}

// Only the texts matter in a failure record; the single transparent pixel is there because a PNG
// needs an image.
bool writeFailure(const Original& original, const QString& root) {
  QImage mark(1, 1, QImage::Format_ARGB32);
  mark.fill(Qt::transparent);
  const auto png = pngWithText(mark, original, {});
  return png && writeIntoPlace(failureFile(root, QLatin1String(kOwnFailures), original.uri), *png);
}

}  // namespace

bool canMakeThumbnail(const QByteArray& mimeType) {
  return QImageReader::supportedMimeTypes().contains(mimeType);
}

std::optional<QString> makeThumbnail(const QString& path, ThumbnailFlavour flavour,
                                     const QByteArray& mimeType, const QString& root) {
  const FileDescriptor fd = openedForReading(path);
  if (fd.get() < 0) return std::nullopt;
  const auto original = originalOf(path, fd.get());
  if (!original) return std::nullopt;
  QFile file;
  // The QFile only borrows the descriptor, which therefore has to stay open until reading is over.
  if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return std::nullopt;

  QImageReader reader(&file);
  reader.setAutoTransform(true);
  const int side = flavourPixels(flavour);
  // The size before any rotation, which is enough because the box is square: 4000x3000 in Large
  // becomes 256x192, and 192x256 once turned still fits. Where the format gives no size up front,
  // the check after decoding scales the image instead.
  const QSize size = reader.size();
  // Asked before decoding, so that a JPEG is decoded at a fraction of its size.
  if (size.isValid() && (size.width() > side || size.height() > side))
    reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio));
  QImage image = reader.read();
  if (image.isNull()) {
    writeFailure(*original, root);
    return std::nullopt;
  }
  if (image.width() > side || image.height() > side)  // a reader that ignores the scaled size
    image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);

  const auto png = pngWithText(image, *original, mimeType);
  const QString place = thumbnailFile(root, flavour, original->uri);
  // No failure is recorded here: the picture was readable and only the cache could not be written,
  // so a later try may succeed.
  if (!png || !writeIntoPlace(place, *png)) return std::nullopt;
  return place;
}

bool recordThumbnailFailure(const QString& path, const QString& root) {
  const FileDescriptor fd = openedForReading(path);
  if (fd.get() < 0) return false;
  const auto original = originalOf(path, fd.get());
  return original && writeFailure(*original, root);
}
