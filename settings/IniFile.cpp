/*
 * Holds an INI text as a list of lines, so that a write can touch one line and leave the others
 * alone. fromBytes detects the encoding, decodes and splits; toBytes reverses this with the
 * remembered encoding, final newline and odd byte. Reading and writing both go through
 * findSection, which gives the range of a section's lines, and findKey, which searches that range.
 * The "\r" of a CRLF line stays in the stored line, so the helpers treat it as a blank.
 */
#include "settings/IniFile.h"

#include <QtEndian>

#include "platform/FileNames.h"

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kUtf16LEMark("\xFF\xFE");

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; }

QStringView trimmed(QStringView text) {
  while (!text.isEmpty() && isBlank(text.front())) text = text.mid(1);
  while (!text.isEmpty() && isBlank(text.back())) text.chop(1);
  return text;
}

bool isComment(QStringView line) {
  const QStringView text = trimmed(line);
  return text.startsWith(u';');
}

// The section name of a "[name]" line.
std::optional<QStringView> sectionName(QStringView line) {
  const QStringView text = trimmed(line);
  // Text after the "]" is ignored: "[Log] x" names the section "Log". Without a "]" the line is no
  // header and stays in the body of the section before it.
  if (!text.startsWith(u'[')) return std::nullopt;
  const qsizetype close = text.indexOf(u']');
  if (close < 0) return std::nullopt;
  return trimmed(text.mid(1, close - 1));
}

bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString unquoted(QStringView value) {
  value = trimmed(value);
  // The size check keeps a lone quote from counting as both ends of a pair.
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front())
    value = value.mid(1, value.size() - 2);
  return value.toString();
}

// A value that reading would change (blanks at its ends, outer quotes) is written in quotes.
QString quotedIfNeeded(const QString& value) {
  if (value.isEmpty()) return value;
  // The value "a" with its quotes would be read back as a, so it is written with a second pair
  // around it, of which reading removes only the outer one.
  const bool changedByReading = isBlank(value.front()) || isBlank(value.back()) ||
                                unquoted(value) != value;
  return changedByReading ? u'"' + value + u'"' : value;
}

}  // namespace

IniFile IniFile::fromBytes(const QByteArray& bytes) {
  IniFile file;
  QString text;
  if (bytes.startsWith(kUtf16LEMark)) {
    file.fEncoding = Encoding::Utf16LE;
    // Counts whole 16-bit units: 7 bytes with the mark leave 5, which make 2 units and one odd
    // byte.
    const qsizetype units = (bytes.size() - kUtf16LEMark.size()) / 2;
    text.resize(units);
    qFromLittleEndian<char16_t>(bytes.constData() + kUtf16LEMark.size(), units, text.data());
    // A byte that makes no whole unit is no text, but it is the file's: it stays at the end.
    file.fOddByte = bytes.sliced(kUtf16LEMark.size() + units * 2);
  } else if (bytes.startsWith(kUtf8Mark)) {
    file.fEncoding = Encoding::Utf8WithMark;
    text = decodeFileName(QByteArrayView(bytes).sliced(kUtf8Mark.size()));
  } else {
    text = decodeFileName(bytes);
  }
  if (text.isEmpty()) return file;
  file.fEndsWithNewline = text.endsWith(u'\n');
  // Split would otherwise add an empty line after the last newline: "a\nb\n" must give two lines,
  // not three.
  if (file.fEndsWithNewline) text.chop(1);
  file.fLines = text.split(u'\n');
  return file;
}

QByteArray IniFile::toBytes() const {
  QString text = fLines.join(u'\n');
  // A file without lines still has fEndsWithNewline set from its default; the check keeps it from
  // gaining a newline.
  if (fEndsWithNewline && !fLines.isEmpty()) text += u'\n';
  switch (fEncoding) {
    case Encoding::Utf16LE: {
      QByteArray bytes = kUtf16LEMark;
      bytes.resize(kUtf16LEMark.size() + text.size() * 2);
      qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data() + kUtf16LEMark.size());
      return bytes + fOddByte;
    }
    case Encoding::Utf8WithMark:
      return kUtf8Mark + encodeFileName(text);
    case Encoding::Utf8:
      break;
  }
  return encodeFileName(text);
}

IniFile::Span IniFile::findSection(QStringView section) const {
  for (qsizetype i = 0; i < fLines.size(); ++i) {
    const auto name = sectionName(fLines[i]);
    if (!name || !sameName(*name, section)) continue;
    // The body starts after the header and runs to the next header or the end of the text. It is
    // empty, with begin equal to end, when another header follows at once.
    Span body{i + 1, i + 1};
    while (body.end < fLines.size() && !sectionName(fLines[body.end])) ++body.end;
    return body;
  }
  // A begin of -1 means no such section, which callers must tell apart from an empty body.
  return {};
}

qsizetype IniFile::findKey(Span body, QStringView key) const {
  for (qsizetype i = body.begin; i < body.end; ++i) {
    const QStringView line = fLines[i];
    // The first "=" divides the line, so "a=b=c" is key "a" with the value "b=c".
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || isComment(line)) continue;
    if (sameName(trimmed(line.left(equals)), key)) return i;
  }
  return -1;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const {
  const Span body = findSection(section);
  if (body.begin < 0) return std::nullopt;
  const qsizetype line = findKey(body, key);
  if (line < 0) return std::nullopt;
  const QStringView text = fLines[line];
  return unquoted(text.mid(text.indexOf(u'=') + 1));
}

QString IniFile::readString(QStringView section, QStringView key,
                            const QString& loadDefault) const {
  return value(section, key).value_or(loadDefault);
}

QString IniFile::newline() const {
  // The first line decides for the whole text; an empty text gets plain "\n" line ends.
  return !fLines.isEmpty() && fLines.front().endsWith(u'\r') ? QStringLiteral("\r") : QString();
}

void IniFile::appendLine(const QString& line) {
  // An unfinished last line needs its own line end first, or in a CRLF file it would be left with
  // a bare "\n".
  if (!fLines.isEmpty() && !fEndsWithNewline) fLines.last() += newline();
  fLines.append(line + newline());
  fEndsWithNewline = true;
}

bool IniFile::writeString(QStringView section, QStringView key, const QString& value) {
  if (value.contains(u'\n') || value.contains(u'\r')) return false;
  const QString keyLine = key.toString() + u'=' + quotedIfNeeded(value);
  const Span body = findSection(section);
  if (body.begin < 0) {
    appendLine(u'[' + section.toString() + u']');
    appendLine(keyLine);
    return true;
  }
  if (const qsizetype line = findKey(body, key); line >= 0) {
    QString& text = fLines[line];
    const QString lineEnd = text.endsWith(u'\r') ? QStringLiteral("\r") : QString();
    // Everything up to the "=" stays, and the line's own "\r" is put back: writing 7 over "Key =
    // 5\r" gives "Key =7\r".
    text = text.left(text.indexOf(u'=') + 1) + quotedIfNeeded(value) + lineEnd;
    return true;
  }
  // After the section's last line that is not blank, so a blank line before the next section
  // stays where it is.
  qsizetype at = body.end;
  while (at > body.begin && trimmed(fLines[at - 1]).isEmpty()) --at;
  // At the very end the line before may lack its newline, which appendLine takes care of; an
  // insertion further up leaves the end of the text as it was.
  if (at == fLines.size())
    appendLine(keyLine);
  else
    fLines.insert(at, keyLine + newline());
  return true;
}
