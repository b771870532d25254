#include "listing/FindFolding.h"

#include <QString>

#include "platform/FileNames.h"

namespace {

bool isAccent(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// UTF-8, with a lone surrogate in the three-byte form UTF-8 itself refuses.
void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Text without lone surrogates: Qt's normalisation and case mapping are not made for them.
void appendFoldedRun(QStringView run, std::string& out) {
  const QString decomposed =
      run.toString().normalized(QString::NormalizationForm_KD).toCaseFolded();
  QString bare;
  bare.reserve(decomposed.size());
  for (const QChar c : decomposed)
    if (!isAccent(c.unicode())) bare += c;  // no accent lies outside the BMP
  // The marks kept are composed again, so that "か" is not found as the start of "が".
  const QString folded = bare.normalized(QString::NormalizationForm_C);
  const qsizetype n = folded.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = folded[i].unicode();
    if (folded[i].isHighSurrogate() && i + 1 < n && folded[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(folded[i], folded[i + 1]);
      ++i;
    }
    if (c == 0) continue;
    if (c == 0xDF) {  // the one full folding of Latin script that the simple folding lacks
      out += "ss";
      continue;
    }
    appendUtf8(c, out);
  }
}

void appendFolded(QStringView text, std::string& out) {
  splitAtLoneSurrogates(
      text, [&out](QStringView run) { appendFoldedRun(run, out); },
      [&out](QChar lone) { appendUtf8(lone.unicode(), out); });
}

}  // namespace

void appendFoldedName(std::string_view rawName, std::string& out) {
  bool ascii = true;
  for (const char b : rawName) ascii &= static_cast<unsigned char>(b) < 0x80;
  if (!ascii) {
    appendFolded(decodeFileName(QByteArrayView(rawName.data(), qsizetype(rawName.size()))), out);
    return;
  }
  // ASCII is its own decomposition; its case folding is its lower case.
  const size_t start = out.size();
  out.append(rawName);
  for (size_t i = start; i < out.size(); ++i)
    if (out[i] >= 'A' && out[i] <= 'Z') out[i] = char(out[i] + ('a' - 'A'));
}

std::string foldedForFind(QStringView text) {
  std::string out;
  appendFolded(text, out);
  return out;
}
