#include "platform/PngText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileDescriptor.h"
#include "platform/FileNames.h"

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 kSignatureSize = 8;
constexpr qint64 kChunkHeader = 8;  // the data's length and the chunk's type
constexpr qint64 kChunkCrc = 4;
constexpr qint64 kMostText = 1 << 20;  // a longer text is no thumbnail's, and is skipped

bool readAt(int fd, qint64 offset, char* into, qint64 size) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, into, size_t(size), off_t(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    offset += got;
    size -= got;
  }
  return true;
}

quint32 bigEndian(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

// A zlib stream of unknown length: qUncompress wants the length first, and grows its buffer
// where the guess was short.
QByteArray inflated(const QByteArray& stream) {
  const quint32 guess = quint32(qMin<qint64>(stream.size() * 4, kMostText));
  QByteArray prefixed(4, '\0');
  prefixed[0] = char(guess >> 24);
  prefixed[1] = char(guess >> 16);
  prefixed[2] = char(guess >> 8);
  prefixed[3] = char(guess);
  return qUncompress(prefixed + stream);
}

// tEXt: keyword, NUL, text.
void takeText(const QByteArray& data, QMap<QByteArray, QByteArray>& text) {
  const qsizetype nul = data.indexOf('\0');
  if (nul > 0) text.insert(data.left(nul), data.mid(nul + 1));
}

// zTXt: keyword, NUL, method (0: zlib), compressed text.
void takeCompressedText(const QByteArray& data, QMap<QByteArray, QByteArray>& text) {
  const qsizetype nul = data.indexOf('\0');
  if (nul <= 0 || nul + 1 >= data.size() || data[nul + 1] != '\0') return;
  const QByteArray value = inflated(data.mid(nul + 2));
  if (!value.isNull()) text.insert(data.left(nul), value);
}

// iTXt: keyword, NUL, compressed flag, method, language tag, NUL, translated keyword, NUL, text.
void takeInternationalText(const QByteArray& data, QMap<QByteArray, QByteArray>& text) {
  const qsizetype nul = data.indexOf('\0');
  if (nul <= 0 || nul + 3 > data.size()) return;
  const bool compressed = data[nul + 1] != '\0';
  const qsizetype languageEnd = data.indexOf('\0', nul + 3);
  if (languageEnd < 0) return;
  const qsizetype translatedEnd = data.indexOf('\0', languageEnd + 1);
  if (translatedEnd < 0) return;
  const QByteArray value = data.mid(translatedEnd + 1);
  if (!compressed) {
    text.insert(data.left(nul), value);
  } else if (data[nul + 2] == '\0') {
    const QByteArray plain = inflated(value);
    if (!plain.isNull()) text.insert(data.left(nul), plain);
  }
}

}  // namespace

std::optional<QMap<QByteArray, QByteArray>> pngTextOf(const QString& path) {
  const FileDescriptor file(
      ::open(encodeFileName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  const qint64 size = status.st_size;
  char signature[kSignatureSize];
  if (!readAt(file.get(), 0, signature, kSignatureSize) ||
      memcmp(signature, kSignature, kSignatureSize) != 0)
    return std::nullopt;

  QMap<QByteArray, QByteArray> text;
  qint64 offset = kSignatureSize;
  while (true) {
    char header[kChunkHeader];
    if (!readAt(file.get(), offset, header, kChunkHeader)) return std::nullopt;
    const qint64 length = bigEndian(header);
    const QByteArray type(header + 4, 4);
    const qint64 dataAt = offset + kChunkHeader;
    if (length > 0x7fffffff || dataAt + length + kChunkCrc > size) return std::nullopt;
    if (type == "IEND") return text;
    const bool isText = type == "tEXt" || type == "zTXt" || type == "iTXt";
    if (isText && length <= kMostText) {
      QByteArray data(length, Qt::Uninitialized);
      if (!readAt(file.get(), dataAt, data.data(), length)) return std::nullopt;
      if (type == "tEXt") takeText(data, text);
      if (type == "zTXt") takeCompressedText(data, text);
      if (type == "iTXt") takeInternationalText(data, text);
    }
    offset = dataAt + length + kChunkCrc;
  }
}
