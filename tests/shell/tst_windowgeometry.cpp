#include <QTest>

#include "shell/WindowGeometry.h"

class TestWindowGeometry : public QObject {
  Q_OBJECT

 private slots:
  void startSizeAndPlace_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("halfWidth");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1536, 972) << false << 374 << 54;
    QTest::newRow("2560x1440") << QSize(2560, 1440) << QSize(1280, 1296) << true << 1270 << 72;
    QTest::newRow("portrait 1280x1440")
        << QSize(1280, 1440) << QSize(640, 1296) << true << 630 << 72;
    QTest::newRow("rounded down 1366x768")
        << QSize(1366, 768) << QSize(1092, 691) << false << 264 << 38;
    QTest::newRow("wider only 1921x1080")
        << QSize(1921, 1080) << QSize(960, 972) << true << 951 << 54;
  }
  void startSizeAndPlace() {
    QFETCH(QSize, screen);
    QFETCH(QSize, size);
    QFETCH(bool, halfWidth);
    QFETCH(int, left);
    QFETCH(int, top);
    const StartSize start = computeStartSize(screen);
    QCOMPARE(start.size, size);
    QCOMPARE(start.halfWidth, halfWidth);
    QCOMPARE(defaultLeftEdge(screen.width(), size.width()), left);
    QCOMPARE(defaultTopEdge(screen.height(), size.height()), top);
  }

  void edgesOfWindowsAsLargeAsTheScreen_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("saved width 5000") << 1920 << 5000 << 1 << 1;
    QTest::newRow("10 pixels to spare") << 1920 << 1910 << 1 << 5;
    QTest::newRow("11 pixels to spare") << 1920 << 1909 << 1 << 5;
    QTest::newRow("12 pixels to spare") << 1920 << 1908 << 2 << 6;
    QTest::newRow("1 pixel to spare") << 1080 << 1079 << 1 << 1;
    QTest::newRow("2 pixels to spare") << 1080 << 1078 << 1 << 1;
  }
  void edgesOfWindowsAsLargeAsTheScreen() {
    QFETCH(int, screen);
    QFETCH(int, window);
    QFETCH(int, left);
    QFETCH(int, top);
    QCOMPARE(defaultLeftEdge(screen, window), left);
    QCOMPARE(defaultTopEdge(screen, window), top);
  }
};

QTEST_GUILESS_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
