/*
 * Checks the mapping between file names as raw bytes and as QString. Valid UTF-8 must decode to
 * its characters, a byte that belongs to no valid sequence to one lone low surrogate, 0xDC00 plus
 * the byte, and encoding must give back the exact bytes. Fixed rows pin the borders of valid UTF-8
 * and views that end inside a sequence; two random tests then search for cases the rows miss and
 * print their seed on failure.
 */
#include <QRandomGenerator>
#include <QTest>

#include "platform/FileNames.h"

class TestFileNames : public QObject {
  Q_OBJECT

 private slots:
  void decodesAndRoundTrips_data();
  void decodesAndRoundTrips();
  void viewEndingInsideSequence_data();
  void viewEndingInsideSequence();
  void randomBytesRoundTrip();
  void validUtf8DecodesAsQtDoes();
};

void TestFileNames::decodesAndRoundTrips_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");

  // Builds the expected text for bytes that cannot be decoded: 0xe9 becomes the single unit
  // U+DCE9. Bytes from 0x80 up land in U+DC80 to U+DCFF, which valid UTF-8 cannot produce as lone
  // units.
  auto esc = [](std::initializer_list<int> bytes) {
    QString s;
    for (int b : bytes) s += QChar(0xDC00 + b);
    return s;
  };

  QTest::newRow("empty") << QByteArray() << QString();
  QTest::newRow("ascii") << QByteArray("clip.part.MP4") << u"clip.part.MP4"_qs;
  QTest::newRow("two bytes") << QByteArray("caf\xc3\xa9") << u"café"_qs;
  QTest::newRow("three bytes") << QByteArray("\xe3\x81\x82.txt") << u"あ.txt"_qs;
  QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << u"\U0001F600"_qs;
  // U+10080 is the pair D800 DC80, and DC80 alone would stand for the byte 0x80. The encoder has
  // to notice the high half before it to write four bytes here.
  QTest::newRow("pair whose low half looks escaped")
      << QByteArray("\xf0\x90\x82\x80") << u"\U00010080"_qs;
  QTest::newRow("smallest two-byte") << QByteArray("\xc2\x80") << u"\u0080"_qs;
  QTest::newRow("last before surrogates") << QByteArray("\xed\x9f\xbf") << u"\uD7FF"_qs;
  QTest::newRow("first after surrogates") << QByteArray("\xee\x80\x80") << u"\uE000"_qs;
  QTest::newRow("U+FFFF") << QByteArray("\xef\xbf\xbf") << u"\uFFFF"_qs;
  QTest::newRow("U+10FFFF") << QByteArray("\xf4\x8f\xbf\xbf") << u"\U0010FFFF"_qs;
  QTest::newRow("latin-1 byte") << QByteArray("caf\xe9.mp4") << u"caf"_qs + esc({0xe9}) + u".mp4"_qs;
  QTest::newRow("lone continuation") << QByteArray("\x80") << esc({0x80});
  // The payload bits of c0 af make 0x2f, a slash. Accepting such overlong forms would yield text
  // that encodes to fewer bytes than the name holds.
  QTest::newRow("overlong two") << QByteArray("\xc0\xaf") << esc({0xc0, 0xaf});
  QTest::newRow("overlong two C1") << QByteArray("\xc1\xbf") << esc({0xc1, 0xbf});
  QTest::newRow("overlong three") << QByteArray("\xe0\x80\xaf") << esc({0xe0, 0x80, 0xaf});
  QTest::newRow("overlong four") << QByteArray("\xf0\x80\x80\xaf")
                                 << esc({0xf0, 0x80, 0x80, 0xaf});
  QTest::newRow("high surrogate") << QByteArray("\xed\xa0\x80") << esc({0xed, 0xa0, 0x80});
  // ed b3 a9 is the three-byte form of U+DCE9. Decoded as such it would encode back as the single
  // byte e9, so each of its bytes is escaped.
  QTest::newRow("escape code point in UTF-8")
      << QByteArray("\xed\xb3\xa9") << esc({0xed, 0xb3, 0xa9});
  QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                  << esc({0xf4, 0x90, 0x80, 0x80});
  QTest::newRow("F5 lead") << QByteArray("\xf5\x80\x80\x80") << esc({0xf5, 0x80, 0x80, 0x80});
  QTest::newRow("FE FF") << QByteArray("\xfe\xff") << esc({0xfe, 0xff});
  QTest::newRow("truncated then ascii") << QByteArray("\xe3\x81" "a") << esc({0xe3, 0x81}) + u"a"_qs;
  QTest::newRow("truncated at end") << QByteArray("x\xf0\x9f\x98") << u"x"_qs + esc({0xf0, 0x9f, 0x98});
  // e3 wants continuation bytes, but c3 starts a sequence of its own, so e3 alone is escaped and
  // decoding resumes at c3.
  QTest::newRow("bad lead then valid")
      << QByteArray("\xe3\xc3\xa9") << esc({0xe3}) + u"é"_qs;
}

void TestFileNames::decodesAndRoundTrips() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  const QString decoded = decodeFileName(bytes);
  QCOMPARE(decoded, text);
  QCOMPARE(encodeFileName(decoded), bytes);
}

void TestFileNames::viewEndingInsideSequence_data() {
  QTest::addColumn<QByteArray>("buffer");
  QTest::addColumn<int>("length");
  QTest::addColumn<QString>("text");
  // The bytes after the view would complete the sequence; they are not the name's.
  QTest::newRow("three bytes cut after two") << QByteArray("\xe3\x81\x82") << 2
                                             << QString(QChar(0xDCE3)) + QChar(0xDC81);
  QTest::newRow("four bytes cut after one") << QByteArray("a\xf0\x9f\x98\x80") << 2
                                            << u"a"_qs + QChar(0xDCF0);
}

void TestFileNames::viewEndingInsideSequence() {
  QFETCH(QByteArray, buffer);
  QFETCH(int, length);
  QFETCH(QString, text);
  QCOMPARE(decodeFileName(QByteArrayView(buffer).first(length)), text);
}

void TestFileNames::randomBytesRoundTrip() {
  const quint32 seed = QRandomGenerator::system()->generate();
  QRandomGenerator random(seed);
  // Lead and continuation bytes are favoured so that long valid and broken sequences both
  // come up often.
  static const unsigned char kInteresting[] = {0x80, 0xbf, 0xc2, 0xdf, 0xe0, 0xed, 0xef,
                                               0xf0, 0xf4, 0xf5, 0xa0, 0x9f, 0x90, 0x8f};
  for (int round = 0; round < 20000; ++round) {
    QByteArray bytes(random.bounded(1, 16), Qt::Uninitialized);
    for (char& b : bytes) {
      const int kind = random.bounded(3);
      b = char(kind == 0   ? random.bounded(0x80)
               : kind == 1 ? kInteresting[random.bounded(int(sizeof kInteresting))]
                           : random.bounded(0x80, 0x100));
    }
    QVERIFY2(encodeFileName(decodeFileName(bytes)) == bytes,
             qPrintable(QStringLiteral("seed %1, bytes %2").arg(seed).arg(bytes.toHex(' '))));
  }
}

// A round trip alone would also pass if every non-ASCII byte were escaped, so Qt's own conversion
// serves as the reference for the decoded text.
void TestFileNames::validUtf8DecodesAsQtDoes() {
  const quint32 seed = QRandomGenerator::system()->generate();
  QRandomGenerator random(seed);
  for (int round = 0; round < 5000; ++round) {
    QString text;
    for (int i = random.bounded(1, 8); i > 0; --i) {
      char32_t c;
      // Surrogates are drawn again because toUtf8 cannot encode one on its own, and the bytes
      // would then no longer match the text.
      do c = random.bounded(1, 0x110000);
      while (c >= 0xD800 && c <= 0xDFFF);
      text += QString::fromUcs4(&c, 1);
    }
    const QByteArray bytes = text.toUtf8();
    QVERIFY2(decodeFileName(bytes) == text && encodeFileName(text) == bytes,
             qPrintable(QStringLiteral("seed %1, bytes %2").arg(seed).arg(bytes.toHex(' '))));
  }
}

QTEST_APPLESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
