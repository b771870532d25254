#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextLayout>
#include <cstdlib>

#include "ui/ControlLook.h"
#include "ui/Fonts.h"
#include "ui/LargeGlyphs.h"
#include "ui/StringGrid.h"

namespace {

const QColor kBackground(18, 48, 64);
const QPointF kOrigin(10.3, 20);

QImage canvas(qreal scale) {
  QImage image(QSize(900, 120) * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(kBackground);
  return image;
}

void layOut(QTextLayout& layout) {
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(880);
  line.setPosition({0, 0});
  layout.endLayout();
}

QImage drawnByToolkit(const QTextLayout& layout, const QColor& colour, qreal scale) {
  QImage image = canvas(scale);
  QPainter painter(&image);
  painter.setPen(colour);
  layout.draw(&painter, kOrigin);
  return image;
}

QImage drawnFromMasks(LargeGlyphs& glyphs, const QTextLayout& layout, const QColor& colour,
                      qreal scale) {
  QImage image = canvas(scale);
  QPainter painter(&image);
  glyphs.draw(&painter, layout, kOrigin, colour);
  return image;
}

int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// How far the second drawing is from the first, against how much the first drew over `blank`:
// text moved by one device pixel is 0.12 to 0.30 away, a glyph missing or in another colour
// more; a quarter of a pixel, as the masks may place a glyph, up to 0.10.
double difference(const QImage& expected, const QImage& actual, const QImage& blank) {
  qint64 apart = 0;
  qint64 ink = 0;
  for (int y = 0; y < expected.height(); ++y) {
    const auto* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
    const auto* got = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
    const auto* none = reinterpret_cast<const QRgb*>(blank.constScanLine(y));
    for (int x = 0; x < expected.width(); ++x) {
      apart += distance(want[x], got[x]);
      ink += distance(want[x], none[x]);
    }
  }
  return ink > 0 ? double(apart) / double(ink) : 1.0;
}

}  // namespace

class TestLargeGlyphs : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { installFontSubstitutions(); }
  void drawnHereAboveTheToolkitsCache_data();
  void drawnHereAboveTheToolkitsCache();
  void drawsAsTheToolkit_data();
  void drawsAsTheToolkit();
  void theListPutsItsTextWhereTheStyleDoes_data();
  void theListPutsItsTextWhereTheStyleDoes();
};

void TestLargeGlyphs::drawnHereAboveTheToolkitsCache_data() {
  QTest::addColumn<int>("pixels");
  QTest::addColumn<qreal>("scale");
  QTest::addColumn<bool>("expected");
  QTest::newRow("the list at 100 %") << 43 << 1.0 << false;
  QTest::newRow("the list at 150 %") << 43 << 1.5 << true;
  QTest::newRow("the list at 200 %") << 43 << 2.0 << true;
  QTest::newRow("64 device pixels, kept by the toolkit") << 32 << 2.0 << false;
  QTest::newRow("large type at 100 %") << 80 << 1.0 << true;
}

void TestLargeGlyphs::drawnHereAboveTheToolkitsCache() {
  QFETCH(int, pixels);
  QFETCH(qreal, scale);
  QFETCH(bool, expected);
  const QFont font = pixelFont(QStringLiteral("Tahoma"), pixels);
  QImage image = canvas(scale);
  QPainter painter(&image);
  QCOMPARE(LargeGlyphs::drawnHere(font, painter), expected);
  painter.rotate(10);
  QVERIFY(!LargeGlyphs::drawnHere(font, painter));
}

void TestLargeGlyphs::drawsAsTheToolkit_data() {
  QTest::addColumn<QString>("face");
  QTest::addColumn<QString>("text");
  QTest::addColumn<qreal>("scale");
  const QString tahoma = QStringLiteral("Tahoma");
  for (qreal scale : {1.5, 2.0, 3.0}) {
    const QByteArray at = " at " + QByteArray::number(scale * 100) + " %";
    QTest::newRow("name" + at) << tahoma << u"Episode 12 – the Return.mkv"_qs << scale;
    QTest::newRow("Japanese, from the Gothic" + at)
        << kGothicFace << u"日本語のファイル名\u3000第２話.mp4"_qs << scale;
    QTest::newRow("Japanese in a Latin face" + at) << tahoma << u"映画 – Ｆilm.mkv"_qs << scale;
    QTest::newRow("accents, ligatures, kerning" + at)
        << tahoma << u"École e\u0301 fi ffl AV Wa To"_qs << scale;
    QTest::newRow("right to left" + at) << tahoma << u"שלום עולם.txt"_qs << scale;
    QTest::newRow("colour emoji, drawn by the toolkit" + at) << tahoma << u"🎬 film.mkv"_qs << scale;
    QTest::newRow("looks like markup" + at) << tahoma << u"<b>bold</b> &amp;.mkv"_qs << scale;
  }
}

// Against the toolkit's own filling of the outlines: the same glyphs at the same places (up to a
// quarter of a device pixel), in either colour of a row, drawn again from the masks kept.
void TestLargeGlyphs::drawsAsTheToolkit() {
  QFETCH(QString, face);
  QFETCH(QString, text);
  QFETCH(qreal, scale);
  QTextLayout layout(text, pixelFont(face, 43));
  layOut(layout);
  LargeGlyphs glyphs;
  for (const QColor& colour : {QColor(250, 250, 240), QColor(255, 210, 0)}) {
    const QImage expected = drawnByToolkit(layout, colour, scale);
    const QImage first = drawnFromMasks(glyphs, layout, colour, scale);
    const double apart = difference(expected, first, canvas(scale));
    QVERIFY2(apart < 0.11, qPrintable(QString::number(apart)));
    QCOMPARE(drawnFromMasks(glyphs, layout, colour, scale), first);
  }
}

void TestLargeGlyphs::theListPutsItsTextWhereTheStyleDoes_data() {
  QTest::addColumn<qreal>("scale");
  QTest::newRow("150 %") << 1.5;
  QTest::newRow("200 %") << 2.0;
}

// The list's cells, the cursor row among them, drawn by its own delegate and by the view's
// standard one.
void TestLargeGlyphs::theListPutsItsTextWhereTheStyleDoes() {
  QFETCH(qreal, scale);
  StringGrid grid(2, 4);
  grid.setFont(pixelFont(QStringLiteral("Tahoma"), 43));
  grid.verticalHeader()->setDefaultSectionSize(66);
  grid.setColumnWidth(0, 110);
  grid.setColumnWidth(1, 700);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.resize(830, 280);
  grid.setColumnTexts(0, {u"  1"_qs, u"  2"_qs, u"  3"_qs, u"  4"_qs}, {});
  grid.setColumnTexts(
      1, {u".."_qs, u"Folder 0"_qs, u"Episode 12 – the Return.mkv"_qs, u"日本語のファイル.mp4"_qs},
      {});
  grid.setRow(2);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  const auto drawn = [&] {
    QImage image(grid.viewport()->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    grid.viewport()->render(&image);
    return image;
  };
  const QImage own = drawn();
  grid.setItemDelegate(new QStyledItemDelegate(&grid));
  const QImage standard = drawn();
  grid.setColumnTexts(0, {}, {});
  grid.setColumnTexts(1, {}, {});
  const double apart = difference(standard, own, drawn());
  QVERIFY2(apart < 0.11, qPrintable(QString::number(apart)));
}

QTEST_MAIN(TestLargeGlyphs)
#include "tst_largeglyphs.moc"
