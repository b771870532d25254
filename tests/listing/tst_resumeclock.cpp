#include <QTest>

#include "listing/ResumeClock.h"

// A resume point as a row shows it.
class TestResumeClock : public QObject {
  Q_OBJECT

 private slots:
  void resumeClock_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("under a minute") << 5.9 << "0:05";
    QTest::newRow("minutes") << 754.0 << "12:34";
    QTest::newRow("just under an hour") << 3599.999 << "59:59";
    QTest::newRow("an hour") << 3600.0 << "1:00:00";
    QTest::newRow("hours") << 3723.5 << "1:02:03";
    QTest::newRow("a day's film marathon") << 97'200.0 << "27:00:00";
  }
  void resumeClock() {
    QFETCH(double, seconds);
    QFETCH(QString, shown);
    QCOMPARE(::resumeClock(seconds), shown);
  }
};

QTEST_GUILESS_MAIN(TestResumeClock)
#include "tst_resumeclock.moc"
