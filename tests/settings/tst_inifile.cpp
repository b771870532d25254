/*
 * Feeds byte arrays to IniFile::fromBytes() and compares exactly what readString() and toBytes()
 * give back; no file on disk is involved. Reading is checked by value. Writing is checked by the
 * whole output, so a change to any byte outside the written line shows up. The rows of
 * readsValues_data() also serve as input for the test that an untouched file comes back the same.
 * foreignLinesSurviveWrites() brings it together: it builds a file in one of three encodings,
 * writes several keys, and compares line by line.
 */
#include <QTest>
#include <variant>
#include <vector>

#include "settings/IniFile.h"

namespace {

// Passed as the load default, so a missing key is told apart from an empty value.
const QString kMissing = QStringLiteral("<missing>");

// Starts with the byte order mark FF FE, then puts the low byte of each code unit first: "日",
// U+65E5, becomes E5 65.
QByteArray utf16le(const QString& text) {
  QByteArray bytes("\xFF\xFE", 2);
  for (const QChar c : text) {
    bytes.append(char(c.unicode() & 0xFF));
    bytes.append(char(c.unicode() >> 8));
  }
  return bytes;
}

// The lines of `bytes`, each with its terminator; `unit` is the code unit size (2 for UTF-16LE).
QList<QByteArray> byteLines(const QByteArray& bytes, int unit) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  // Steps by whole code units, so a 0A that is the high byte of a UTF-16 unit is not looked at as
  // a line end. An odd byte at the end goes into the last line.
  for (qsizetype i = 0; i + unit <= bytes.size(); i += unit) {
    // In UTF-16LE a line feed is 0A 00. The second byte must be checked, since U+010A is 0A 01 and
    // also starts with 0A.
    if (bytes[i] != '\n' || (unit == 2 && bytes[i + 1] != '\0')) continue;
    lines.append(bytes.mid(start, i + unit - start));
    start = i + unit;
  }
  // Text after the last line end is a line of its own, without terminator. Empty input gives no
  // lines.
  if (start < bytes.size()) lines.append(bytes.mid(start));
  return lines;
}

enum Encoding { Utf8, Utf8WithMark, Utf16LE };

QByteArray encoded(const QByteArray& utf8Line, int encoding) {
  // mid(2) drops the mark that utf16le() puts in front, since it belongs only at the start of a
  // file. Bytes that are not UTF-8 become replacement characters on the way to UTF-16.
  return encoding == Utf16LE ? utf16le(QString::fromUtf8(utf8Line)).mid(2) : utf8Line;
}

}  // namespace

class TestIniFile : public QObject {
  Q_OBJECT

 private slots:
  void readsValues_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // The parameter types convert the literals. Streamed directly, a plain literal would count as
    // a QString and not fit the QByteArray column.
    const auto row = [](const char* name, const QByteArray& bytes, const QString& section,
                        const QString& key, const QString& expected) {
      QTest::newRow(name) << bytes << section << key << expected;
    };
    row("names compare without case", "[SeTTing]\nKey=v\n", "setting", "KEY", "v");
    row("blanks and tabs around names and values", " \t[ S ] \n \t k \t= \t v  w \t\n", "S", "k",
        "v  w");
    // Blanks outside the quotes go first, then the quotes, so the blanks inside them survive.
    row("double quotes removed", "[S]\nk= \" a \" \n", "S", "k", " a ");
    row("single quotes removed", "[S]\nk='a'\n", "S", "k", "a");
    row("only one pair removed", "[S]\nk=\"\"a\"\"\n", "S", "k", "\"a\"");
    row("unmatched quotes kept", "[S]\nk=\"a'\n", "S", "k", "\"a'");
    // The one character is both first and last, so a check of the two ends alone would take it for
    // a pair.
    row("a lone quote kept", "[S]\nk=\"\n", "S", "k", "\"");
    row("empty quotes", "[S]\nk=\"\"\n", "S", "k", "");
    row("empty value is no default", "[S]\nk=\n", "S", "k", "");
    row("equals sign in value", "[S]\nk=a=b\n", "S", "k", "a=b");
    row("no inline comments", "[S]\na=1 ;x\n", "S", "a", "1 ;x");
    row("first duplicate key wins", "[S]\nk=1\nK=2\n", "S", "k", "1");
    row("first duplicate section wins", "[S]\nk=1\n[s]\nk=2\n", "S", "k", "1");
    row("comment line skipped", "[S]\n \t;k=1\nk=2\n", "S", "k", "2");
    row("commented key is missing", "[S]\n;k=1\n", "S", "k", kMissing);
    // Asks for the very text before the equals sign, which a parser storing comments as ordinary
    // keys would find.
    row("a comment is no key, whatever its text", "[S]\n ;k=1\n", "S", ";k", kMissing);
    row("line without equals skipped", "[S]\nk\nk=2\n", "S", "k", "2");
    row("key of another section", "[S]\n[T]\nk=1\n", "S", "k", kMissing);
    row("key before any section", "k=1\n[S]\n", "S", "k", kMissing);
    row("empty file", "", "S", "k", kMissing);
    row("no final newline", "[S]\nk=v", "S", "k", "v");
    row("CRLF", "[S]\r\nk=v\r\n", "S", "k", "v");
    row("UTF-8", "[S]\nk=gr\xC3\xBC\xC3\x9F\n", "S", "k", u"grüß"_qs);
    row("UTF-8 with mark", "\xEF\xBB\xBF[S]\nk=\xC3\xA9\n", "S", "k", u"é"_qs);
    // Also shows that ignoring case goes beyond ASCII: "ä" finds the section "[Ä]".
    row("UTF-16LE with mark, CRLF", utf16le(u"; c\r\n[Ä]\r\nk = \"日本\"\r\n"_qs), u"ä"_qs, "K",
        u"日本"_qs);
    row("UTF-16LE with mark, LF", utf16le("[S]\nk=v\n"), "S", "k", "v");
  }

  void readsValues() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(IniFile::fromBytes(bytes).readString(section, key, kMissing), expected);
  }

  void unchangedFileKeepsEveryByte_data() {
    // Brings the columns along with the rows, so the rows added below must fill all four, though
    // only the bytes are used.
    readsValues_data();
    const QString none;
    QTest::newRow("mixed endings")
        << QByteArray("\n\r\n[S]\r\na=1\n \r\n\t") << none << none << none;
    QTest::newRow("only a mark") << QByteArray("\xEF\xBB\xBF") << none << none << none;
  }

  void unchangedFileKeepsEveryByte() {
    QFETCH(QByteArray, bytes);
    QCOMPARE(IniFile::fromBytes(bytes).toBytes(), bytes);
  }

  void writesOnlyWhatItMust_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    const auto row = [](const char* name, const QByteArray& before, const QString& section,
                        const QString& key, const QString& value, const QByteArray& after) {
      QTest::newRow(name) << before << section << key << value << after;
    };
    // Only the value changes: the key keeps the file's spelling "K", and the duplicate that
    // reading ignores stays as it was.
    row("first matching key only", "[S]\nK=old\nk=dup\n", "S", "k", "new", "[S]\nK=new\nk=dup\n");
    row("in the first of duplicate sections", "[S]\nk=1\n[S]\nk=2\n", "s", "k", "new",
        "[S]\nk=new\n[S]\nk=2\n");
    row("CRLF key line keeps its ending", "[S]\r\nk=old\r\nz=1\r\n", "S", "k", "new",
        "[S]\r\nk=new\r\nz=1\r\n");
    // The new key goes below the comment but above the blank lines, which keep separating the two
    // sections.
    row("added after the section's last non-blank line", "[S]\na=1\n;c\n\n\n[T]\n", "S", "b", "2",
        "[S]\na=1\n;c\nb=2\n\n\n[T]\n");
    row("added to an empty section", "[S]\n\n[T]\n", "S", "b", "2", "[S]\nb=2\n\n[T]\n");
    row("a commented key is added anew", "[S]\n;b=1\n", "S", "b", "2", "[S]\n;b=1\nb=2\n");
    // A new section goes after the blank line at the end, and no further one is put before it.
    row("missing section at the end", "[T]\nb=1\n\n", "S", "b", "2", "[T]\nb=1\n\n[S]\nb=2\n");
    row("no final newline, replaced", "[S]\nb=1", "S", "b", "2", "[S]\nb=2");
    // The old last line needs a line end first, or the new key would run on in its value. A
    // replaced last line, as in the row above, gets none.
    row("no final newline, added", "[S]\na=1", "S", "b", "2", "[S]\na=1\nb=2\n");
    // The line ends added follow those in the file, here CRLF for all three.
    row("no final newline, CRLF, new section", "[T]\r\nx=1", "S", "b", "2",
        "[T]\r\nx=1\r\n[S]\r\nb=2\r\n");
    row("new file is UTF-8 with LF", "", "S", "b", u"é"_qs, "[S]\nb=\xC3\xA9\n");
    row("UTF-8 mark kept", "\xEF\xBB\xBF[S]\n", "S", "b", u"é"_qs, "\xEF\xBB\xBF[S]\nb=\xC3\xA9\n");
    row("UTF-16LE kept", utf16le("[S]\r\n"), "S", "b", u"é"_qs, utf16le(u"[S]\r\nb=é\r\n"_qs));
    // Two-byte units leave the last byte over. It is no part of any line, yet must still stand at
    // the end after the write.
    row("UTF-16LE of odd length keeps its last byte", utf16le("[S]\r\nb=1\r\n") + 'x', "S", "b",
        "2", utf16le("[S]\r\nb=2\r\n") + 'x');
  }

  void writesOnlyWhatItMust() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    IniFile ini = IniFile::fromBytes(before);
    ini.writeString(section, key, value);
    QCOMPARE(ini.toBytes(), after);
  }

  void valueWithLineBreakIsRefused_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    // Written as it is, this value would end its line and open a section [T] in the file.
    QTest::newRow("LF, key present") << QByteArray("[S]\nk=old\n") << u"a\n[T]"_qs;
    QTest::newRow("CR, key missing") << QByteArray("[S]\nz=1\n") << u"a\rb"_qs;
    // A refusal must come before the section is added, or a bare "[S]" would be left behind.
    QTest::newRow("CRLF, section missing") << QByteArray("[T]\r\n") << u"a\r\nb"_qs;
    QTest::newRow("LF alone, new file") << QByteArray() << u"\n"_qs;
  }

  void valueWithLineBreakIsRefused() {
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    IniFile ini = IniFile::fromBytes(before);
    QVERIFY(!ini.writeString(u"S", u"k", value));
    QCOMPARE(ini.toBytes(), before);
    // The refusal leaves the object usable: the next proper value is accepted.
    QVERIFY(ini.writeString(u"S", u"k", u"a"_qs));
  }

  void writtenValueReadsBackExactly_data() {
    QTest::addColumn<QString>("value");
    // Reading strips outer blanks and one pair of quotes, so written bare, " a" would come back as
    // "a" and "\"q\"" as "q". The last value ends in a lone surrogate, which has no valid UTF-8
    // form but must survive the trip through bytes too.
    for (const QString& value :
         {u" a"_qs, u"a "_qs, u"\tx\t"_qs, u"\"q\""_qs, u"'q'"_qs, u"\""_qs, u"\"a'"_qs, u"a\""_qs,
          u""_qs, u" "_qs, u"=x"_qs, u";x"_qs, u"[x]"_qs, u"ü"_qs, u"/raw"_qs + QChar(0xDCFF)})
      QTest::newRow(qPrintable(u'[' + value + u']')) << value;
  }

  void writtenValueReadsBackExactly() {
    QFETCH(QString, value);
    // The three starts cover a new file, a key to replace, and a key to add in UTF-16LE.
    for (const QByteArray& before :
         {QByteArray(), QByteArray("[S]\nk=old\n"), utf16le("[S]\r\n")}) {
      IniFile ini = IniFile::fromBytes(before);
      ini.writeString(u"S", u"k", value);
      // Parses the written bytes anew, so the value cannot simply come from what the first object
      // holds in memory.
      QCOMPARE(IniFile::fromBytes(ini.toBytes()).readString(u"S", u"k", kMissing), value);
    }
  }

  // Writing keys leaves every line the program does not own as it was, byte for byte.
  void foreignLinesSurviveWrites_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<bool>("finalNewline");
    QTest::newRow("UTF-16LE, CRLF") << int(Utf16LE) << true << true;
    QTest::newRow("UTF-16LE, CRLF, no final newline") << int(Utf16LE) << true << false;
    QTest::newRow("UTF-8 with mark, CRLF") << int(Utf8WithMark) << true << true;
    QTest::newRow("UTF-8, LF") << int(Utf8) << false << true;
    QTest::newRow("UTF-8, LF, no final newline") << int(Utf8) << false << false;
  }

  void foreignLinesSurviveWrites() {
    QFETCH(int, encoding);
    QFETCH(bool, crlf);
    QFETCH(bool, finalNewline);
    // The expected list further down refers to these lines by index, so adding or moving one means
    // renumbering there.
    const QList<QByteArray> lines = {
        "; settings, edited by hand",                // 0
        "[Setting]",                                 // 1
        "omit_ext=.dll",                             // 2
        "; folder1=/commented",                      // 3
        "\tTheme = dark  ",                          // 4
        "",                                          // 5
        "[Other]",                                   // 6
        "folder1=/foreign",                          // 7
        "name=gr\xC3\xBC\xC3\x9F \xFF\xFE\x80 raw",  // 8: not UTF-8
        "",                                          // 9
        "[Log]",                                     // 10
        "Cur_File_No=7",                             // 11
        "note=a=1 ;x",                               // 12
    };
    const int unit = encoding == Utf16LE ? 2 : 1;
    const QByteArray terminator = encoded(crlf ? "\r\n" : "\n", encoding);
    QByteArray before = encoding == Utf16LE        ? QByteArray("\xFF\xFE")
                        : encoding == Utf8WithMark ? QByteArray("\xEF\xBB\xBF")
                                                   : QByteArray();
    for (const QByteArray& line : lines) before += encoded(line, encoding) + terminator;
    // Takes the line end off the last line only: four bytes for CRLF in UTF-16LE, one for LF in
    // UTF-8.
    if (!finalNewline) before.chop(terminator.size());

    IniFile ini = IniFile::fromBytes(before);
    QCOMPARE(ini.readString(u"SETTING", u"omit_ext", kMissing), ".dll");
    QCOMPARE(ini.readString(u"Setting", u"theme", kMissing), "dark");
    // The file has "folder1" twice, once commented out and once in [Other], and neither may count
    // as the key of [Setting].
    QCOMPARE(ini.readString(u"Setting", u"folder1", kMissing), kMissing);
    QCOMPARE(ini.readString(u"log", u"cur_file_no", kMissing), "7");
    QCOMPARE(ini.readString(u"Log", u"note", kMissing), "a=1 ;x");

    // The writes replace a key, add one inside a section, replace one given in other capitals, add
    // one to the last section, and add a new section. They start from 13 lines and add four.
    ini.writeString(u"Setting", u"omit_ext", u".exe"_qs);
    ini.writeString(u"Setting", u"folder1", u"/new"_qs);
    ini.writeString(u"Log", u"CUR_FILE_NO", u"3"_qs);
    ini.writeString(u"Log", u"half_width", u"1"_qs);
    ini.writeString(u"Extra", u"k", u"v"_qs);

    // A number is a line kept from before; a text is a line the writes own.
    const std::vector<std::variant<int, const char*>> expected = {0,
                                                                  1,
                                                                  "omit_ext=.exe",
                                                                  3,
                                                                  4,
                                                                  "folder1=/new",
                                                                  5,
                                                                  6,
                                                                  7,
                                                                  8,
                                                                  9,
                                                                  10,
                                                                  "Cur_File_No=3",
                                                                  12,
                                                                  "half_width=1",
                                                                  "[Extra]",
                                                                  "k=v"};
    const QList<QByteArray> beforeLines = byteLines(before, unit);
    const QList<QByteArray> afterLines = byteLines(ini.toBytes(), unit);
    // Must come before the loop, which reads the lines by index up to the expected count.
    QCOMPARE(afterLines.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
      QByteArray want;
      if (const int* kept = std::get_if<int>(&expected[i])) {
        want = beforeLines[*kept];
        // The old last line gains the line end it lacked, and nothing else.
        if (!want.endsWith(terminator)) want += terminator;
      } else {
        // The added last line "k=v" ends with a terminator even if the file had none at its end
        // before.
        want = encoded(std::get<const char*>(expected[i]), encoding) + terminator;
      }
      QCOMPARE(afterLines[i], want);
    }
  }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
