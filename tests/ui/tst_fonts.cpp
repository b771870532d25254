/*
 * Checks that the substitutions turn the designed face names into the expected installed ones.
 * They are installed once, before any row makes a font, and the result depends on the fonts of the
 * machine.
 */
#include <QFontInfo>
#include <QTest>

#include "ui/Fonts.h"

class TestFonts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { installFontSubstitutions(); }
  void resolves_data();
  void resolves();
};

void TestFonts::resolves_data() {
  QTest::addColumn<QString>("designed");
  QTest::addColumn<QString>("expected");
  QTest::newRow("Japanese Gothic") << u"ＭＳ\u0020Ｐゴシック"_qs << "IPAPGothic";
  QTest::newRow("Tahoma") << "Tahoma" << "DejaVu Sans";
}

void TestFonts::resolves() {
  QFETCH(QString, designed);
  QFETCH(QString, expected);
  QFont font(designed);
  font.setPixelSize(12);
  // QFontInfo tells the face really matched; QFont::family() would only repeat the name asked for.
  QCOMPARE(QFontInfo(font).family(), expected);
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
