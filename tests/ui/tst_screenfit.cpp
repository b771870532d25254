/*
 * Checks a dialog's top left corner on one 1366x768 screen, with panels modelled by shrinking the
 * available area from one side.
 */
#include <QTest>

#include "ui/ScreenFit.h"

// Where a dialog stands: centred on the screen, but never under a panel nor off the screen.
class TestScreenFit : public QObject {
  Q_OBJECT

 private slots:
  void centredPlace_data() {
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    const QRect screen(0, 0, 1366, 768);
    QTest::newRow("no panel") << QSize(1000, 400) << screen << QPoint(183, 184);
    // Centring goes by the whole screen, not by what the panel leaves: the top stays (768 - 400) /
    // 2 = 184.
    QTest::newRow("a top panel it clears") << QSize(1000, 400) << screen.adjusted(0, 27, 0, 0)
                                           << QPoint(183, 184);
    // Centred, the top would be 14, under the 27 pixel panel, so it is moved down to 27.
    QTest::newRow("a top panel it would reach under")
        << QSize(1000, 740) << screen.adjusted(0, 27, 0, 0) << QPoint(183, 27);
    // 740 rows don't fit into the 728 available. The top edge wins: it stops at 0, not at 728 -
    // 740 = -12.
    QTest::newRow("a bottom panel") << QSize(1000, 740) << screen.adjusted(0, 0, 0, -40)
                                    << QPoint(183, 0);
    QTest::newRow("a left dock") << QSize(1300, 400) << screen.adjusted(64, 0, 0, 0)
                                 << QPoint(64, 184);
  }
  void centredPlace() {
    QFETCH(QSize, outer);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(::centredPlace(outer, QRect(0, 0, 1366, 768), available), place);
  }
};

QTEST_GUILESS_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
