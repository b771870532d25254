#include <QTest>

#include "shell/HeaderLayout.h"
#include "shell/TypeSize.h"

namespace {

using C = HeaderControl;

// The band as the window builds it at the usual type size with this machine's faces: the slot
// button and the order button grew to fit their captions, and what follows the slot moved along.
HeaderPlaces designed() {
  HeaderPlaces band;
  band[C::Top] = {45, 5, 59, 57};
  band[C::Bottom] = {44, 52, 59, 57};
  band[C::Kind] = {121, 34, 180, 54};
  band[C::Number] = {304, 17, 179, 89};
  band[C::Slot] = {473, 35, 175, 57};
  band[C::Previous] = {645, 27, 72, 72};
  band[C::Next] = {715, 27, 72, 72};
  band[C::Log] = {824, -7, 41, 41};
  band[C::Order] = {871, -6, 181, 34};
  band[C::Path] = {793, 40, 1395, 46};
  band.listTop = 120;
  return band;
}

int overlap(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : both.width() * both.height();
}

const char* nameOf(int control) {
  static const char* const names[] = {"top",  "bottom", "kind", "number", "slot",
                                      "prev", "next",   "log",  "order",  "path"};
  return names[control];
}

}  // namespace

class TestHeaderLayout : public QObject {
  Q_OBJECT

 private slots:
  // Every width a window can have, at every type size: nothing leaves the window or lies on
  // another control or on the list, and the path keeps room for the folder's own name.
  void everyWidthFits_data() {
    QTest::addColumn<int>("typeSize");
    for (int typeSize : {32, 43, 54, 64, 86})
      QTest::newRow(qPrintable(QStringLiteral("type %1").arg(typeSize))) << typeSize;
  }
  void everyWidthFits() {
    QFETCH(int, typeSize);
    const HeaderPlaces design = designed();
    const HeaderSizes sizes = headerSizesAt(design, typeSize);
    for (int width = 480; width <= 4000; ++width) {
      const HeaderPlaces band = placeHeader(width, design, sizes);
      const bool asDesigned = band.listTop == design.listTop && band[C::Kind] == design[C::Kind];
      for (int a = 0; a < kHeaderControlCount; ++a) {
        const QRect place = band.places[a];
        const QString where = QStringLiteral("%1 at width %2").arg(nameOf(a)).arg(width);
        QVERIFY2(place.size() == sizes[a] || a == static_cast<int>(C::Path), qPrintable(where));
        QVERIFY2(place.left() >= 0 && place.right() < width - 9, qPrintable(where));
        QVERIFY2(place.top() >= 0 && place.bottom() < band.listTop, qPrintable(where));
        for (int b = a + 1; b < kHeaderControlCount; ++b) {
          const int allowed = asDesigned ? overlap(design.places[a], design.places[b]) : 0;
          QVERIFY2(overlap(place, band.places[b]) <= allowed,
                   qPrintable(where + QStringLiteral(" over ") + nameOf(b)));
        }
      }
      QVERIFY2(band[C::Path].width() >= kNarrowestPath, qPrintable(QString::number(width)));
    }
  }

  // Where the designed band fits, it is the designed band; the path ends inside the window, and
  // the top line, drawn a few pixels above it, comes down into it.
  void theDesignWhereItFits_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("1920x1080, full form") << 1536 - 2;
    QTest::newRow("2560x1440, half-width form") << 1280;
    QTest::newRow("just room for the order button") << 871 + 181 + 10;
  }
  void theDesignWhereItFits() {
    QFETCH(int, width);
    const HeaderPlaces design = designed();
    const HeaderPlaces band = placeHeader(width, design, headerSizesAt(design, kUsualTypeSize));
    for (C control : {C::Top, C::Bottom, C::Kind, C::Number, C::Slot, C::Previous, C::Next})
      QCOMPARE(band[control], design[control]);
    QCOMPARE(band[C::Log], QRect(824, 0, 41, 41));
    QCOMPARE(band[C::Order], QRect(871, 0, 181, 34));
    QCOMPARE(band[C::Path], QRect(793, 41, width - 10 - 793, 46));
    QCOMPARE(band.listTop, 120);
  }

  // The rearranged band on the screens people have: the lines it takes and the list's top.
  void rearrangedOnNarrowerWindows_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("typeSize");
    QTest::addColumn<QRect>("path");
    QTest::addColumn<int>("listTop");
    QTest::addColumn<bool>("arrowsStacked");
    QTest::newRow("just short of room for the order button")
        << 871 + 181 + 9 << 43 << QRect(197, 100, 854, 46) << 152 << false;
    QTest::newRow("1280x720 at 150 %, full screen")
        << 853 << 43 << QRect(244, 100, 599, 46) << 152 << false;
    QTest::newRow("1280x720 at 150 %, window")
        << 680 << 43 << QRect(400, 138, 270, 46) << 203 << true;
    QTest::newRow("portrait 1080x1920, half width")
        << 536 << 43 << QRect(197, 178, 329, 46) << 230 << false;
    QTest::newRow("1920x1080, type 86") << 1534 << 86 << QRect(10, 125, 1514, 92) << 223 << true;
  }
  void rearrangedOnNarrowerWindows() {
    QFETCH(int, width);
    QFETCH(int, typeSize);
    QFETCH(QRect, path);
    QFETCH(int, listTop);
    QFETCH(bool, arrowsStacked);
    const HeaderPlaces band = placeHeader(width, designed(), headerSizesAt(designed(), typeSize));
    QCOMPARE(band[C::Path], path);
    QCOMPARE(band.listTop, listTop);
    QCOMPARE(band[C::Bottom].x() == band[C::Top].x(), arrowsStacked);
    QCOMPARE(band[C::Top].x(), 10);
  }
};

QTEST_GUILESS_MAIN(TestHeaderLayout)
#include "tst_headerlayout.moc"
