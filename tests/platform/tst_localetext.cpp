/*
 * Checks localeLower and asciiLowerTable under several locales. Each test starts this program
 * again through startInLocale, main does the lower-casing in that copy and prints hex, and the
 * test turns the output back into text and compares it. The lower test passes its text on the
 * command line, while asciiTable lets the copy build the text itself with allAscii and print two
 * lines, one by the table and one by localeLower.
 */
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "platform/LocaleText.h"
#include "tests/LocaleProcess.h"

// The system locale is read once per process, so each case runs in a copy of this program
// started with the locale in its environment: "--lower HEX" prints the lower-cased text, both
// as UTF-16 code units in hex so that lone surrogates pass intact.

namespace {

// Each UTF-16 unit gives four hex digits in the byte order of the machine, so "A" is 4100 on a
// little-endian one. fromHex reverses this on the same machine, so the order does not matter.
QByteArray toHex(const QString& text) {
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2).toHex();
}

QString fromHex(const QByteArray& hex) {
  const QByteArray bytes = QByteArray::fromHex(hex);
  return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

}  // namespace

class TestLocaleText : public QObject {
  Q_OBJECT

 private slots:
  void lower_data();
  void lower();
  void asciiTable_data();
  void asciiTable();
};

void TestLocaleText::lower_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");
  const QString lone = QString(QChar(0xDCE9));
  QTest::newRow("C: Latin") << "C.UTF-8" << u"ÀÉÎ Clip.MP4"_qs << u"àéî clip.mp4"_qs;
  QTest::newRow("C: dotless capital") << "C.UTF-8" << u"I"_qs << u"i"_qs;
  // In the C locale the dotted capital becomes two units, i and a combining dot, so the text grows
  // by one; the Turkish row below expects a plain i.
  QTest::newRow("C: dotted capital") << "C.UTF-8" << u"\u0130"_qs << u"i\u0307"_qs;
  QTest::newRow("C: outside the BMP") << "C.UTF-8" << u"\U00010400"_qs << u"\U00010428"_qs;
  QTest::newRow("C: lone surrogates") << "C.UTF-8" << lone + u"AB"_qs + lone << lone + u"ab"_qs + lone;
  QTest::newRow("German") << "de_DE.UTF-8" << u"IÄ"_qs << u"iä"_qs;
  QTest::newRow("Turkish I") << "tr_TR.UTF-8" << u"KIŞ"_qs << u"kış"_qs;
  QTest::newRow("Turkish dotted I") << "tr_TR.UTF-8" << u"\u0130STANBUL"_qs << u"istanbul"_qs;
  QTest::newRow("C: lone high surrogate") << "C.UTF-8" << u"A"_qs + QChar(0xD800) + u"B"_qs
                                           << u"a"_qs + QChar(0xD800) + u"b"_qs;
  QTest::newRow("Turkish lone surrogates") << "tr_TR.UTF-8" << lone + u"I"_qs + lone + u"I"_qs
                                           << lone + u"ı"_qs + lone + u"ı"_qs;
  QTest::newRow("Azerbaijani I") << "az_AZ.UTF-8" << u"I"_qs << u"ı"_qs;
}

void TestLocaleText::lower() {
  QFETCH(QString, locale);
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QProcess process;
  startInLocale(process, locale, {QStringLiteral("--lower"), QString::fromLatin1(toHex(text))},
                QProcess::ForwardedErrorChannel);
  QVERIFY(process.waitForFinished(30000));
  QCOMPARE(process.exitCode(), 0);
  QCOMPARE(fromHex(process.readAllStandardOutput().trimmed()), expected);
}

// Every ASCII character once followed by each of its neighbours in code order.
QString allAscii() {
  // Codes 1 to 127 rising, then 127 to 1 falling, 254 units in all.
  QString text;
  for (char16_t c = 1; c < 128; ++c) text += QChar(c);
  for (char16_t c = 127; c >= 1; --c) text += QChar(c);
  return text;
}

void TestLocaleText::asciiTable_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("lowerI");
  QTest::newRow("C") << "C.UTF-8" << u"i"_qs;
  QTest::newRow("German") << "de_DE.UTF-8" << u"i"_qs;
  QTest::newRow("Turkish") << "tr_TR.UTF-8" << u"ı"_qs;
  QTest::newRow("Azerbaijani") << "az_AZ.UTF-8" << u"ı"_qs;
}

// The table lower-cases ASCII text exactly as localeLower does, in the locale in force.
void TestLocaleText::asciiTable() {
  QFETCH(QString, locale);
  QFETCH(QString, lowerI);
  QProcess process;
  startInLocale(process, locale, {QStringLiteral("--ascii-table")},
                QProcess::ForwardedErrorChannel);
  QVERIFY(process.waitForFinished(30000));
  QCOMPARE(process.exitCode(), 0);
  const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
  QCOMPARE(lines.size(), 2);
  const QString byTable = fromHex(lines[0]);
  QCOMPARE(byTable, fromHex(lines[1]));
  // The text starts at code 1, so "I", code 73, stands at index 72. Checking it by itself shows
  // that the locale took effect; the comparison above would also pass if both lines were
  // lower-cased for the wrong locale.
  QCOMPARE(byTable.mid(int('I') - 1, 1), lowerI);
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--lower") == 0) {
    std::printf("%s\n", toHex(localeLower(fromHex(argv[2]))).constData());
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--ascii-table") == 0) {
    const QString text = allAscii();
    QString byTable;
    // allAscii stays below 128, so the table is asked for ASCII codes alone.
    for (QChar c : text) byTable += QChar(asciiLowerTable()[c.unicode()]);
    std::printf("%s\n%s\n", toHex(byTable).constData(), toHex(localeLower(text)).constData());
    return 0;
  }
  QCoreApplication app(argc, argv);
  TestLocaleText test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_localetext.moc"
