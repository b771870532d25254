#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// An INI text with the classic profile semantics: section and key names compare without regard
// to case; blanks and tabs around names and values do not count; one pair of matching outer
// quotes around a value is removed; the first of duplicate keys and sections wins; a line whose
// first non-blank character is ";" is a comment, and there are no inline comments.
// Reads UTF-8 with or without a byte-order mark and UTF-16LE with one, CRLF or LF. A write
// changes the value of the first matching key line only, adds a missing key at the end of its
// section and a missing section at the end, and keeps every other byte as it was. A value with
// a line break cannot be held on its line: writing one changes nothing and returns false.
class IniFile {
 public:
  static IniFile fromBytes(const QByteArray& bytes);
  QByteArray toBytes() const;

  std::optional<QString> value(QStringView section, QStringView key) const;
  QString readString(QStringView section, QStringView key, const QString& loadDefault) const;
  bool writeString(QStringView section, QStringView key, const QString& value);

 private:
  enum class Encoding { Utf8, Utf8WithMark, Utf16LE };

  struct Span {
    qsizetype begin = -1;  // first line of the section's body
    qsizetype end = -1;    // one past its last line
  };
  Span findSection(QStringView section) const;
  qsizetype findKey(Span body, QStringView key) const;
  QString newline() const;  // what ends a line besides "\n": "\r" in a CRLF file
  void appendLine(const QString& line);

  Encoding fEncoding = Encoding::Utf8;
  QStringList fLines;  // each with its own "\r" where it ended in CRLF; no "\n"
  bool fEndsWithNewline = true;
  QByteArray fOddByte;  // the last byte of a UTF-16LE file of odd length
};
