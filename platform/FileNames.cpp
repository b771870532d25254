#include "platform/FileNames.h"

// QString::fromUtf8 replaces invalid bytes with U+FFFD and so loses the name; this decoder keeps
// each such byte as U+DC80 + byte. A valid sequence never yields U+DC80..U+DCFF (surrogates are
// invalid in UTF-8), so the escapes cannot be confused with decoded text.

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isAscii(const unsigned char* p, qsizetype n) {
  unsigned char any = 0;
  for (qsizetype i = 0; i < n; ++i) any |= p[i];
  return any < 0x80;
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at p (at most n bytes available) and its code point,
// or 0 when the lead byte does not start a valid sequence.
int decodeSequence(const unsigned char* p, qsizetype n, char32_t& codePoint) {
  const unsigned char lead = p[0];
  int length;
  unsigned char secondLow = 0x80, secondHigh = 0xBF;  // tighter for overlongs and surrogates
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return 0;
  }
  if (n < length || p[1] < secondLow || p[1] > secondHigh) return 0;
  codePoint = (codePoint << 6) | (p[1] & 0x3F);
  for (int i = 2; i < length; ++i) {
    if (!isContinuation(p[i])) return 0;
    codePoint = (codePoint << 6) | (p[i] & 0x3F);
  }
  return length;
}

}  // namespace

QString decodeFileName(QByteArrayView bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  if (isAscii(p, n)) return QString::fromLatin1(bytes);

  // No sequence yields more UTF-16 units than it has bytes, so one allocation suffices.
  QString result(n, Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(result.data());
  char16_t* const begin = out;
  qsizetype i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      *out++ = b;
      ++i;
      continue;
    }
    char32_t codePoint;
    const int length = decodeSequence(p + i, n - i, codePoint);
    if (length == 0) {
      *out++ = char16_t(kEscapeBase + b);
      ++i;
    } else if (codePoint >= 0x10000) {
      *out++ = char16_t(0xD7C0 + (codePoint >> 10));
      *out++ = char16_t(0xDC00 + (codePoint & 0x3FF));
      i += length;
    } else {
      *out++ = char16_t(codePoint);
      i += length;
    }
  }
  result.resize(out - begin);
  return result;
}

QByteArray encodeFileName(QStringView name) {
  const char16_t* p = name.utf16();
  const qsizetype n = name.size();

  auto isEscape = [](char16_t u) { return u >= 0xDC80 && u <= 0xDCFF; };
  auto isHigh = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  auto isLow = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };

  // Exact size first: encoded names are short-lived but many.
  qsizetype size = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = p[i];
    if (u < 0x80 || isEscape(u)) {
      size += 1;
    } else if (u < 0x800) {
      size += 2;
    } else if (isHigh(u) && i + 1 < n && isLow(p[i + 1])) {
      size += 4;
      ++i;
    } else {
      size += 3;  // also a lone surrogate, written in the 3-byte form
    }
  }

  QByteArray result(size, Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(result.data());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = p[i];
    if (u < 0x80) {
      *out++ = static_cast<unsigned char>(u);
    } else if (isEscape(u)) {
      *out++ = static_cast<unsigned char>(u - kEscapeBase);
    } else if (u < 0x800) {
      *out++ = static_cast<unsigned char>(0xC0 | (u >> 6));
      *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    } else if (isHigh(u) && i + 1 < n && isLow(p[i + 1])) {
      const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (p[i + 1] - 0xDC00);
      ++i;
      *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
      *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      *out++ = static_cast<unsigned char>(0xE0 | (u >> 12));
      *out++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    }
  }
  return result;
}
