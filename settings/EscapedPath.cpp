#include "settings/EscapedPath.h"

#include <algorithm>

#include "platform/FileNames.h"

namespace {

// decodeFileName's stand-ins for the bytes that are no part of UTF-8.
bool standsForByte(char16_t u) { return u >= 0xDC80 && u <= 0xDCFF; }

bool isControl(char16_t u) { return u < 0x20 || u == 0x7F; }

// Lower-case digits give -1, as escapedPath writes upper case only.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

QByteArray escapedPath(const QString& path) {
  const auto needsEscape = [](QChar c) {
    return c == u'\\' || isControl(c.unicode()) || standsForByte(c.unicode());
  };
  if (std::none_of(path.begin(), path.end(), needsEscape)) return encodeFileName(path);
  QString text;
  text.reserve(path.size() + 16);
  for (const QChar c : path) {
    const char16_t u = c.unicode();
    if (u == u'\\') {
      text += QLatin1String("\\\\");
    } else if (isControl(u) || standsForByte(u)) {
      constexpr char kHex[] = "0123456789ABCDEF";
      const char escape[] = {'\\', 'x', kHex[(u >> 4) & 0xF], kHex[u & 0xF]};
      text += QLatin1String(escape, 4);
    } else {
      text += c;
    }
  }
  return encodeFileName(text);
}

std::optional<QString> unescapedPath(QByteArrayView field) {
  for (const QChar c : decodeFileName(field))
    if (isControl(c.unicode()) || standsForByte(c.unicode())) return std::nullopt;
  QByteArray bytes;
  if (!field.contains('\\')) bytes = field.toByteArray();
  bytes.reserve(field.size());
  // Without a backslash, bytes already holds the whole field and the loop does not run.
  for (qsizetype i = bytes.size(); i < field.size(); ++i) {
    if (field[i] != '\\') {
      bytes += field[i];
    } else if (i + 1 < field.size() && field[i + 1] == '\\') {
      bytes += '\\';
      ++i;
    } else if (i + 3 < field.size() && field[i + 1] == 'x' && hexDigit(field[i + 2]) >= 0 &&
               hexDigit(field[i + 3]) >= 0) {
      bytes += char(hexDigit(field[i + 2]) * 16 + hexDigit(field[i + 3]));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  // Tested on the unescaped bytes, because "\x00" passes the loop above and would put a NUL into
  // the path.
  if (!bytes.startsWith('/') || bytes.contains('\0')) return std::nullopt;
  return decodeFileName(bytes);
}
