#include <QTest>

#include "fileops/DragGesture.h"

// Steps: "p<button><row>" a press at (100, 100), "m<dx>,<dy>" a move with the left button held
// to that distance from it, "h<dx>,<dy>" the same with no button held, "r" a release. `fired`
// lists the row of each move that fired.
class TestDragGesture : public QObject {
  Q_OBJECT

 private slots:
  void firesOncePerPressAfterFivePixels_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("fired");
    QTest::newRow("4 right and 4 down: nothing") << QStringList{"pL3", "m4,4"} << QList<int>{};
    QTest::newRow("5 right") << QStringList{"pL3", "m5,0"} << QList<int>{3};
    QTest::newRow("5 up") << QStringList{"pL3", "m0,-5"} << QList<int>{3};
    QTest::newRow("once per press") << QStringList{"pL3", "m5,0", "m20,20", "pL1", "m0,9"}
                                    << QList<int>{3, 1};
    QTest::newRow("a release disarms") << QStringList{"pL3", "r", "m9,9"} << QList<int>{};
    QTest::newRow("the button let go") << QStringList{"pL3", "h9,9"} << QList<int>{};
    QTest::newRow("the right button") << QStringList{"pR3", "m9,9"} << QList<int>{};
    QTest::newRow("a press past the rows") << QStringList{"pL-1", "m9,9"} << QList<int>{};
    QTest::newRow("the right button keeps the left one's")
        << QStringList{"pL2", "pR5", "m9,9"} << QList<int>{2};
  }
  void firesOncePerPressAfterFivePixels() {
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, fired);
    DragGesture gesture;
    const QPoint pressedAt(100, 100);
    QList<int> rows;
    for (const QString& step : steps) {
      const QStringList numbers = step.mid(1).split(u',');
      switch (step[0].unicode()) {
        case 'p':
          gesture.press(step[1] == u'L' ? Qt::LeftButton : Qt::RightButton, step.mid(2).toInt(),
                        pressedAt);
          break;
        case 'm':
        case 'h': {
          const QPoint to = pressedAt + QPoint(numbers[0].toInt(), numbers[1].toInt());
          const auto held = step[0] == u'm' ? Qt::LeftButton : Qt::NoButton;
          if (const std::optional<int> row = gesture.move(held, to)) rows << *row;
          break;
        }
        case 'r':
          gesture.release();
          break;
      }
    }
    QCOMPARE(rows, fired);
  }
};

QTEST_GUILESS_MAIN(TestDragGesture)
#include "tst_draggesture.moc"
