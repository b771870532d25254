#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "navigation/CommandTable.h"
#include "tests/TestFiles.h"
#include "tests/app/TestAccess.h"
#include "ui/StringGrid.h"

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

constexpr int kScratchSlot = 20;

void turnWheel(QWidget* viewport, int delta) {
  const QPointF middle = viewport->rect().center();
  QWheelEvent notch(middle, viewport->mapToGlobal(middle), {}, {0, delta}, Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &notch);
}

}  // namespace

// Drives real key and wheel events into the list of a fresh window for every test, at the
// list's designed height of 11 visible rows.
class TestKeys : public MainWindowTest {
  Q_OBJECT

  QTemporaryDir fRoot;

  QToolButton* button(const char* name) const { return find<QToolButton>(name); }

  QString listing(int entries) const { return makeListing(QDir(fRoot.path()), entries); }
  QString tree(const QString& name) const { return makeTree(QDir(fRoot.path()), name); }

  void show(const QString& folder, int row = 0, int top = 0) {
    state().setSlot(kScratchSlot, folder);
    fWindow->ChangeFolder(kScratchSlot);
    grid()->setRow(row);
    grid()->setTopRow(top);
  }

  void expectCursor(int row, int top) {
    QCOMPARE(grid()->row(), row);
    QCOMPARE(now().curFileNo, row + 1);
    QCOMPARE(grid()->topRow(), top);
  }

 private slots:
  void init() {
    fWindow = startMainWindow();
    QVERIFY(fWindow);
    state().setOuterSize({1536, 128 + 11 * 60 + 15});
    fWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
    QCOMPARE(grid()->visibleRowCount(), 11);
  }

  void cleanup() { fWindow.reset(); }

  // F1 and Menu show and hide the help; Escape closes it; the keys come back to the list.
  void helpKeys_data() {
    QTest::addColumn<Qt::Key>("opening");
    QTest::addColumn<Qt::Key>("closing");
    QTest::newRow("F1, then Escape") << Qt::Key_F1 << Qt::Key_Escape;
    QTest::newRow("F1 twice") << Qt::Key_F1 << Qt::Key_F1;
    QTest::newRow("Menu twice") << Qt::Key_Menu << Qt::Key_Menu;
  }
  void helpKeys() {
    QFETCH(Qt::Key, opening);
    QFETCH(Qt::Key, closing);
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    grid()->setFocus();
    QTest::keyClick(grid(), opening);
    auto* panel = find<QWidget>("Memo1");
    QVERIFY(panel && panel->isVisible());
    QVERIFY(panel->hasFocus());
    QTest::keyClick(panel, closing);
    QVERIFY(!panel->isVisible());
    QVERIFY(grid()->hasFocus());
    QTest::keyClick(grid(), Qt::Key_Escape);  // nothing to close: the window stays as it is
    QVERIFY(!panel->isVisible());
  }

  void keys_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("top");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedTop");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("Right pages ten rows past the last entry")
        << 25 << 15 << 5 << Qt::Key_Right << none << 25 << 15;
    QTest::newRow("Down stays on a row past the last entry")
        << 25 << 25 << 15 << Qt::Key_Down << none << 25 << 15;
    QTest::newRow("Up from past the last entry")
        << 25 << 25 << 15 << Qt::Key_Up << none << 24 << 15;
    QTest::newRow("Left keeps a top row below 11")
        << 25 << 12 << 8 << Qt::Key_Left << none << 2 << 2;
    QTest::newRow("Left pages back") << 500 << 40 << 35 << Qt::Key_Left << none << 30 << 25;
    QTest::newRow("Left below row 10 moves one row")
        << 25 << 9 << 0 << Qt::Key_Left << none << 8 << 0;
    QTest::newRow("Right at 495 moves one row")
        << 500 << 495 << 489 << Qt::Key_Right << none << 496 << 489;
    QTest::newRow("Right at 490 pages to the end")
        << 500 << 490 << 480 << Qt::Key_Right << none << 499 << 489;
    QTest::newRow("Down stops at the last entry")
        << 25 << 24 << 14 << Qt::Key_Down << none << 24 << 14;
    QTest::newRow("Down moves") << 25 << 3 << 0 << Qt::Key_Down << none << 4 << 0;
    QTest::newRow("Ctrl+Down, 30 entries") << 30 << 3 << 0 << Qt::Key_Down << ctrl << 29 << 19;
    QTest::newRow("Ctrl+Down, 5 entries") << 5 << 1 << 0 << Qt::Key_Down << ctrl << 4 << 0;
    QTest::newRow("Ctrl+Up") << 30 << 29 << 19 << Qt::Key_Up << ctrl << 0 << 0;
    QTest::newRow("Page Down moves one visible page")
        << 500 << 3 << 0 << Qt::Key_PageDown << none << 14 << 11;
    QTest::newRow("Page Up moves one visible page")
        << 500 << 14 << 11 << Qt::Key_PageUp << none << 3 << 0;
    QTest::newRow("End goes to the last of 500 rows")
        << 25 << 3 << 0 << Qt::Key_End << none << 499 << 489;
    QTest::newRow("Home goes to the first row") << 25 << 20 << 10 << Qt::Key_Home << none << 0 << 0;
  }
  void keys() {
    QFETCH(int, entries);
    QFETCH(int, row);
    QFETCH(int, top);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedTop);
    show(listing(entries), row, top);
    expectCursor(row, top);
    QTest::keyClick(grid(), key, modifiers);
    expectCursor(expectedRow, expectedTop);
  }

  void jumpTopOrBottom_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expectedRow");
    QTest::newRow("row 0 of 10: bottom") << 10 << 0 << 9;
    QTest::newRow("row 4 of 10: bottom") << 10 << 4 << 9;
    QTest::newRow("row 5 of 10: top") << 10 << 5 << 0;
    QTest::newRow("row 9 of 10: top") << 10 << 9 << 0;
    QTest::newRow("one entry: bottom") << 1 << 0 << 0;
    QTest::newRow("row 20 of 30: top") << 30 << 20 << 0;
  }
  void jumpTopOrBottom() {
    QFETCH(int, entries);
    QFETCH(int, row);
    QFETCH(int, expectedRow);
    show(listing(entries), row, 0);
    QTest::keyClicks(grid(), "#");
    expectCursor(expectedRow, expectedRow < 11 ? 0 : expectedRow - 10);
  }

  void wheelStopsAtTheLastEntry() {
    show(listing(25), 23, 14);
    turnWheel(grid()->viewport(), -120);
    expectCursor(24, 14);
    turnWheel(grid()->viewport(), -120);
    expectCursor(24, 14);
    turnWheel(grid()->viewport(), 120);
    expectCursor(23, 14);
  }

  void emptyListTakesOnlyDigitsAndParent() {
    const QString missing = fRoot.filePath("missing");
    show(missing);
    QCOMPARE(state().browser().entryCount(), 0);
    QTest::keyClick(grid(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(grid(), Qt::Key_Up, Qt::ControlModifier);
    for (const char* typed : {"#", " ", "\r", "R", "r", "M", "m"}) QTest::keyClicks(grid(), typed);
    expectCursor(0, 0);
    QCOMPARE(now().curFolder, missing);
    QCOMPARE(now().curFolderNo, kScratchSlot);
    QVERIFY(!fWindow->isMinimized());

    QTest::keyClicks(grid(), "!");
    QCOMPARE(now().curFolder, fRoot.path());
    QCOMPARE(now().folderSlots[kScratchSlot], fRoot.path());
    QTest::keyClicks(grid(), "5");
    QCOMPARE(now().curFolderNo, 5);
    QCOMPARE(button("SpeedButtonFolder")->text(), "  5");
    QCOMPARE(find<QLabel>("Label_CurFolder")->text(), now().folderSlots[5]);
  }

  // Enter, "!" and Ctrl+Z reach the folder moves, which tst_browser checks in full.
  void enterParentAndUndoByKeys() {
    const QString parent = tree("enter");
    show(parent, 12, 5);
    QCOMPARE(grid()->cell(1, 12), "d12");
    QTest::keyClick(grid(), Qt::Key_Return);
    QCOMPARE(now().curFolder, parent + "/d12");
    QCOMPARE(find<QLabel>("Label_CurFolder")->text(), parent + "/d12");
    expectCursor(0, 0);
    QTest::keyClicks(grid(), "!");
    QCOMPARE(now().curFolder, parent);
    expectCursor(12, 5);
    QTest::keyClick(grid(), Qt::Key_Return);
    QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(now().curFolder, parent);
    QCOMPARE(now().folderSlots[kScratchSlot], parent);
    expectCursor(12, 5);
  }

  void steppingStopsAtTheEnds() {
    state().setSlot(1, listing(5));
    QTest::keyClicks(grid(), "1");
    QTest::keyClick(grid(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(now().curFolderNo, 1);
    fWindow->ChangeFolder(99);
    button("SpeedButton_FolderFwd")->click();
    QCOMPARE(now().curFolderNo, 100);
    QCOMPARE(button("SpeedButtonFolder")->text(), "  100");
    QTest::keyClick(grid(), Qt::Key_MediaNext);
    QCOMPARE(now().curFolderNo, 100);
    QTest::keyClick(grid(), Qt::Key_MediaPrevious);
    QCOMPARE(now().curFolderNo, 99);
    button("SpeedButton_FolderRvs")->click();
    QCOMPARE(now().curFolderNo, 98);
  }

  void jumpButtons() {
    show(listing(30), 5, 0);
    button("SpeedButton_PageUp")->click();
    expectCursor(29, 19);
    button("SpeedButton_PageDown")->click();
    expectCursor(0, 0);
  }

  // Ctrl+Plus and Ctrl+Minus step the list's type, and its rows with it: fewer, larger rows; the
  // cursor row stays in view, and the step is kept in the settings.
  void typeSizeSteps() {
    show(listing(300), 200, 195);
    const int usualRows = grid()->visibleRowCount();
    for (int step = 0; step < 2; ++step) QTest::keyClick(grid(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(grid()->font().pixelSize(), 64);
    QCOMPARE(now().typeSize, 64);
    QVERIFY(grid()->visibleRowCount() < usualRows);
    QVERIFY(grid()->row() >= grid()->topRow() &&
            grid()->row() < grid()->topRow() + grid()->visibleRowCount());
    QTest::keyClick(grid(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(grid()->font().pixelSize(), 43);
    QCOMPARE(grid()->visibleRowCount(), usualRows);
    for (int step = 0; step < 3; ++step)
      QTest::keyClick(grid(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(now().typeSize, 32);
    QCOMPARE(now().curFolderNo, kScratchSlot);  // Ctrl+0 is no slot dialog
  }

  // While a find shows its matches, the folder's own place is what a slot and the settings keep;
  // a folder move ends the find and its line.
  void aFindKeepsTheFoldersPlaceAndAFolderMoveEndsIt() {
    show(listing(30), 7, 2);
    const QWidget* line = find<QWidget>("FindLine");
    const int listTop = grid()->y();
    QTest::keyClick(grid(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(line->isVisible());
    QCOMPARE(grid()->y(), listTop + line->height());
    for (char typed : {'f', '0', '2'}) QTest::keyClick(grid(), typed);
    QTRY_COMPARE(state().browser().entries(), QStringList({"f020.mp4", "f021.mp4", "f022.mp4",
                                                           "f023.mp4", "f024.mp4", "f025.mp4",
                                                           "f026.mp4", "f027.mp4", "f028.mp4",
                                                           "f029.mp4"}));
    QTest::keyClick(grid(), Qt::Key_Down);
    QCOMPARE(grid()->row(), 1);
    QCOMPARE(now().curFileNo, 8);  // the row the cursor had in the folder
    fWindow->ChangeFolder(1);
    QVERIFY(!line->isVisible());
    QCOMPARE(grid()->y(), listTop);
    QCOMPARE(now().slotFileNo[kScratchSlot], 8);
  }

  // The command table names the window's methods, its parts' and its buttons: each name must be
  // one.
  void everyCommandReachesTheWindow() {
    for (const Command& command : commandTable()) {
      if (command.method) {
        const QObject* runner =
            command.part ? fWindow->findChild<QObject*>(command.part) : fWindow.get();
        QVERIFY2(runner, command.part);
        const QByteArray signature =
            QByteArray(command.method) + (command.takesArgument ? "(int)" : "()");
        QVERIFY2(runner->metaObject()->indexOfMethod(signature) >= 0, signature);
      }
      if (command.button)
        QVERIFY2(fWindow->findChild<QAbstractButton*>(command.button), command.button);
    }
  }

  void mouseBackButtonGoesToTheParent() {
    const QString parent = tree("back");
    show(parent + "/d02");
    QTest::mousePress(fWindow->windowHandle(), Qt::BackButton, {}, QPoint(400, 400));
    QCOMPARE(now().curFolder, parent);
  }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
