#include <QTest>
#include <cstdlib>
#include <limits>

#include "platform/DosTime.h"

class TestDosTime : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void pack_data();
  void pack();
  void ranksAsUnsigned();
  void ofLocalTime_data();
  void ofLocalTime();
};

void TestDosTime::initTestCase() {
  // A zone away from UTC, so that a conversion in UTC would fail; in POSIX form, needing no
  // zone file. dosDateTimeOf reads the zone on its first call, which comes after this.
  qputenv("TZ", "JST-9");
}

void TestDosTime::pack_data() {
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("day");
  QTest::addColumn<int>("hour");
  QTest::addColumn<int>("minute");
  QTest::addColumn<int>("second");
  QTest::addColumn<quint32>("expected");
  QTest::newRow("first packable") << 1980 << 1 << 1 << 0 << 0 << 0 << 0x00210000u;
  QTest::newRow("ordinary") << 2020 << 1 << 1 << 12 << 30 << 44 << 0x502163D6u;
  QTest::newRow("odd second truncated") << 2000 << 2 << 29 << 13 << 7 << 9 << 0x285D68E4u;
  QTest::newRow("even twin of it") << 2000 << 2 << 29 << 13 << 7 << 8 << 0x285D68E4u;
  QTest::newRow("end of 2043") << 2043 << 12 << 31 << 23 << 59 << 59 << 0x7F9FBF7Du;
  QTest::newRow("2044 sets bit 31") << 2044 << 1 << 1 << 0 << 0 << 0 << 0x80210000u;
  QTest::newRow("last packable") << 2107 << 12 << 31 << 23 << 59 << 59 << 0xFF9FBF7Du;
  QTest::newRow("1979 is before") << 1979 << 12 << 31 << 23 << 59 << 59 << 0u;
  QTest::newRow("1970") << 1970 << 1 << 1 << 0 << 0 << 0 << 0u;
  QTest::newRow("2108 clamps") << 2108 << 1 << 1 << 0 << 0 << 0 << 0xFF9FBF7Du;
  QTest::newRow("far future clamps") << 9999 << 6 << 15 << 12 << 0 << 0 << 0xFF9FBF7Du;
}

void TestDosTime::pack() {
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, day);
  QFETCH(int, hour);
  QFETCH(int, minute);
  QFETCH(int, second);
  QFETCH(quint32, expected);
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  QCOMPARE(packDosDateTime(local), expected);
}

void TestDosTime::ranksAsUnsigned() {
  std::tm end2043{};
  end2043.tm_year = 143;
  end2043.tm_mon = 11;
  end2043.tm_mday = 31;
  end2043.tm_hour = 23;
  std::tm start2044{};
  start2044.tm_year = 144;
  start2044.tm_mday = 1;
  std::tm before1980{};
  before1980.tm_year = 79;
  before1980.tm_mday = 1;
  std::tm start1980 = before1980;
  start1980.tm_year = 80;
  QVERIFY(packDosDateTime(start2044) > packDosDateTime(end2043));
  QVERIFY(packDosDateTime(before1980) < packDosDateTime(start1980));
}

void TestDosTime::ofLocalTime_data() {
  QTest::addColumn<qint64>("seconds");
  QTest::addColumn<quint32>("expected");
  // The local zone is 9 hours ahead of UTC.
  QTest::newRow("1980 begins locally") << qint64(315500400) << 0x00210000u;
  QTest::newRow("still 1979 locally") << qint64(315500399) << 0u;
  QTest::newRow("1980 in UTC") << qint64(315532800) << 0x00214800u;
  QTest::newRow("2023") << qint64(1700000000) << 0x576F39AAu;
  QTest::newRow("2044 locally") << qint64(2335186800) << 0x80210000u;
  QTest::newRow("epoch") << qint64(0) << 0u;
  QTest::newRow("before epoch") << qint64(-86400) << 0u;
  QTest::newRow("year 36812") << (qint64(1) << 40) << 0xFF9FBF7Du;
  QTest::newRow("beyond any year") << std::numeric_limits<qint64>::max() << 0xFF9FBF7Du;
  QTest::newRow("before any year") << std::numeric_limits<qint64>::min() << 0u;
}

void TestDosTime::ofLocalTime() {
  QFETCH(qint64, seconds);
  QFETCH(quint32, expected);
  QCOMPARE(dosDateTimeOf(std::time_t(seconds)), expected);
}

QTEST_APPLESS_MAIN(TestDosTime)
#include "tst_dostime.moc"
