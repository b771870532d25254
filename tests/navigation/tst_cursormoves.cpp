#include <QTest>

#include "navigation/CursorMoves.h"
#include "navigation/Landing.h"

Q_DECLARE_METATYPE(CursorPlace)
Q_DECLARE_METATYPE(Landing)

namespace {

// The list as designed: 500 rows, 11 in view.
const ListView kDesigned{500, 11};

QStringList entries(int count) {
  QStringList names;
  for (int i = 0; i < count; ++i) names << QStringLiteral("f%1.mp4").arg(i);
  return names;
}

}  // namespace

namespace QTest {
template <>
char* toString(const CursorPlace& place) {
  return qstrdup(QByteArray::number(place.row) + " / top " + QByteArray::number(place.topRow));
}
}  // namespace QTest

class TestCursorMoves : public QObject {
  Q_OBJECT

 private slots:
  void listMove_data() {
    QTest::addColumn<CursorPlace>("at");
    QTest::addColumn<int>("key");
    QTest::addColumn<CursorPlace>("expected");
    QTest::newRow("Down in view") << CursorPlace{3, 0} << int(Qt::Key_Down) << CursorPlace{4, 0};
    QTest::newRow("Down off the bottom line scrolls one")
        << CursorPlace{10, 0} << int(Qt::Key_Down) << CursorPlace{11, 1};
    QTest::newRow("Right moves like Down") << CursorPlace{10, 0} << int(Qt::Key_Right)
                                           << CursorPlace{11, 1};
    QTest::newRow("Down stays on the last row") << CursorPlace{499, 489} << int(Qt::Key_Down)
                                                << CursorPlace{499, 489};
    QTest::newRow("Up off the top line scrolls one") << CursorPlace{5, 5} << int(Qt::Key_Up)
                                                     << CursorPlace{4, 4};
    QTest::newRow("Left stays on the first row") << CursorPlace{0, 0} << int(Qt::Key_Left)
                                                 << CursorPlace{0, 0};
    QTest::newRow("Page Down") << CursorPlace{3, 0} << int(Qt::Key_PageDown) << CursorPlace{14, 11};
    QTest::newRow("Page Down near the end") << CursorPlace{495, 485} << int(Qt::Key_PageDown)
                                            << CursorPlace{499, 489};
    QTest::newRow("Page Up") << CursorPlace{14, 11} << int(Qt::Key_PageUp) << CursorPlace{3, 0};
    QTest::newRow("Page Up near the start") << CursorPlace{5, 2} << int(Qt::Key_PageUp)
                                            << CursorPlace{0, 0};
    QTest::newRow("End") << CursorPlace{3, 0} << int(Qt::Key_End) << CursorPlace{499, 489};
    QTest::newRow("Home") << CursorPlace{20, 10} << int(Qt::Key_Home) << CursorPlace{0, 0};
    QTest::newRow("a letter moves nothing") << CursorPlace{20, 10} << int(Qt::Key_A)
                                            << CursorPlace{20, 10};
  }
  void listMove() {
    QFETCH(CursorPlace, at);
    QFETCH(int, key);
    QFETCH(CursorPlace, expected);
    QCOMPARE(::listMove(at, kDesigned, key), expected);
  }

  // The key map's part only; the list's own move follows it.
  void nineRows_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<CursorPlace>("at");
    QTest::addColumn<std::optional<CursorPlace>>("expected");
    QTest::newRow("Left below row 10: the list's move alone")
        << true << CursorPlace{9, 0} << std::optional<CursorPlace>();
    QTest::newRow("Left from row 10") << true << CursorPlace{10, 0}
                                      << std::optional(CursorPlace{1, 0});
    QTest::newRow("Left keeps a top row below 11") << true << CursorPlace{12, 8}
                                                   << std::optional(CursorPlace{3, 3});
    QTest::newRow("Left pages the view back") << true << CursorPlace{40, 35}
                                              << std::optional(CursorPlace{31, 25});
    QTest::newRow("Right") << false << CursorPlace{15, 5} << std::optional(CursorPlace{24, 15});
    QTest::newRow("Right at 490") << false << CursorPlace{490, 480}
                                  << std::optional(CursorPlace{499, 489});
    QTest::newRow("Right past 490: the list's move alone")
        << false << CursorPlace{491, 485} << std::optional<CursorPlace>();
  }
  void nineRows() {
    QFETCH(bool, up);
    QFETCH(CursorPlace, at);
    QFETCH(std::optional<CursorPlace>, expected);
    QCOMPARE(up ? nineRowsUp(at, kDesigned) : nineRowsDown(at, kDesigned), expected);
  }

  void lastEntryStopsDownAndTheWheel() {
    QVERIFY(!isOnLastEntry(23, 25));
    QVERIFY(isOnLastEntry(24, 25));
    QVERIFY(isOnLastEntry(30, 25));
    QVERIFY(isOnLastEntry(0, 0));
  }

  void jumps_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("row");
    QTest::addColumn<std::optional<CursorPlace>>("top");
    QTest::addColumn<std::optional<CursorPlace>>("bottom");
    QTest::addColumn<std::optional<CursorPlace>>("topOrBottom");
    const std::optional<CursorPlace> none;
    const auto at = [](int row, int top) { return std::optional(CursorPlace{row, top}); };
    QTest::newRow("empty list") << 0 << 0 << none << none << none;
    QTest::newRow("one entry") << 1 << 0 << at(0, 0) << at(0, 0) << at(0, 0);
    QTest::newRow("row 4 of 10") << 10 << 4 << at(0, 0) << at(9, 0) << at(9, 0);
    QTest::newRow("row 5 of 10") << 10 << 5 << at(0, 0) << at(9, 0) << at(0, 0);
    QTest::newRow("11 entries: the last on the top line") << 11 << 0 << at(0, 0) << at(10, 0)
                                                          << at(10, 0);
    QTest::newRow("12 entries: the view moves") << 12 << 0 << at(0, 0) << at(11, 1) << at(11, 1);
    QTest::newRow("row 20 of 30") << 30 << 20 << at(0, 0) << at(29, 19) << at(0, 0);
    QTest::newRow("500 entries") << 500 << 499 << at(0, 0) << at(499, 489) << at(0, 0);
  }
  void jumps() {
    QFETCH(int, entries);
    QFETCH(int, row);
    QFETCH(std::optional<CursorPlace>, top);
    QFETCH(std::optional<CursorPlace>, bottom);
    QFETCH(std::optional<CursorPlace>, topOrBottom);
    QCOMPARE(topJump(entries), top);
    QCOMPARE(bottomJump(entries), bottom);
    QCOMPARE(topOrBottomJump(row, entries), topOrBottom);
  }

  void landing_data() {
    QTest::addColumn<Landing>("landing");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<CursorPlace>("expected");
    QTest::newRow("first") << Landing::first() << 30 << true << CursorPlace{0, 0};
    QTest::newRow("kept, past the end too") << Landing::kept({30, 22}) << 30 << true
                                            << CursorPlace{30, 22};
    QTest::newRow("remembered") << Landing::remembered(17, 10) << 30 << true
                                << CursorPlace{16, 10};
    QTest::newRow("remembered, the list got shorter") << Landing::remembered(40, 33) << 25 << true
                                                      << CursorPlace{24, 14};
    QTest::newRow("remembered, the folder is empty") << Landing::remembered(40, 33) << 0 << true
                                                     << CursorPlace{0, 0};
    QTest::newRow("remembered, the folder is missing") << Landing::remembered(17, 10) << 0
                                                       << false << CursorPlace{0, 0};
    QTest::newRow("start-up below file 11") << Landing::startUp(10) << 30 << true
                                            << CursorPlace{9, 0};
    QTest::newRow("start-up from file 11") << Landing::startUp(11) << 30 << true
                                           << CursorPlace{10, 5};
    QTest::newRow("start-up past the end") << Landing::startUp(500) << 30 << true
                                           << CursorPlace{29, 19};
    QTest::newRow("start-up, the folder is missing") << Landing::startUp(20) << 0 << false
                                                     << CursorPlace{0, 0};
    QTest::newRow("restored") << Landing::restored({12, 5}) << 30 << true << CursorPlace{12, 5};
    QTest::newRow("restored: the row is limited, the top row is not")
        << Landing::restored({40, 33}) << 30 << true << CursorPlace{29, 33};
    QTest::newRow("restored into an empty list") << Landing::restored({4, 2}) << 0 << true
                                                 << CursorPlace{0, 2};
    QTest::newRow("named, on the sixth line") << Landing::named("F14.MP4") << 30 << true
                                              << CursorPlace{14, 9};
    QTest::newRow("named near the top") << Landing::named("f2.mp4") << 30 << true
                                        << CursorPlace{2, 0};
    QTest::newRow("named, gone") << Landing::named("other.mp4") << 30 << true
                                 << CursorPlace{0, 0};
    QTest::newRow("back from a find, on the entry it stood on")
        << Landing::returned("f14.mp4", {3, 0}) << 30 << true << CursorPlace{14, 9};
    QTest::newRow("back from a find: the name exactly, not another case")
        << Landing::returned("F14.MP4", {3, 1}) << 30 << true << CursorPlace{3, 1};
    QTest::newRow("back from a find, the entry past the list") << Landing::returned("f700.mp4", {3, 1})
                                                               << 30 << true << CursorPlace{3, 1};
  }
  void landing() {
    QFETCH(Landing, landing);
    QFETCH(int, entries);
    QFETCH(bool, exists);
    QFETCH(CursorPlace, expected);
    QCOMPARE(landingPlace(landing, ::entries(entries), exists), expected);
  }
};

QTEST_GUILESS_MAIN(TestCursorMoves)
#include "tst_cursormoves.moc"
