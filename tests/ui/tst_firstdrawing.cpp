#include <QTest>
#include <QWidget>

#include "ui/FirstDrawing.h"

class TestFirstDrawing : public QObject {
  Q_OBJECT

 private slots:
  void runsOnceAfterThePaint();
  void runsAtTheLatestAfterASecondWhereNothingIsDrawn();
};

void TestFirstDrawing::runsOnceAfterThePaint() {
  QWidget window;
  int runs = 0;
  afterFirstDrawing(&window, [&runs] { ++runs; });
  QCOMPARE(runs, 0);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 500);
  // Neither a later paint nor the deadline runs it again.
  window.update();
  QTest::qWait(1300);
  QCOMPARE(runs, 1);
}

void TestFirstDrawing::runsAtTheLatestAfterASecondWhereNothingIsDrawn() {
  QWidget hidden;
  int runs = 0;
  afterFirstDrawing(&hidden, [&runs] { ++runs; });
  QTest::qWait(600);
  QCOMPARE(runs, 0);
  QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 2000);
}

QTEST_MAIN(TestFirstDrawing)
#include "tst_firstdrawing.moc"
