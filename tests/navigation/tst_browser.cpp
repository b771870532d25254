#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "navigation/Browser.h"
#include "tests/TestFiles.h"

namespace {

constexpr int kScratchSlot = 20;

// The browser with the list a window would show: every move's folder listed and the cursor
// placed where the move lands, as the window does it.
struct Session {
  Browser browser;
  FolderScanner scanner;
  CursorPlace cursor;

  bool show(const std::optional<FolderView>& view) {
    if (!view) return false;
    browser.takeListing(scanner.scan(browser.listingRequest()));
    moveCursor(browser.land(view->landing));
    return true;
  }
  void moveCursor(CursorPlace place) {
    browser.selectRow(place.row);
    cursor = place;
  }
  void moveCursor(int row, int topRow) { moveCursor({row, topRow}); }
  void showSlot(int slotNo, const QString& folder) {
    browser.SetEditedSlotPath(slotNo, folder);
    QVERIFY(show(browser.ChangeFolder(slotNo, cursor)));
  }
  bool changeFolder(int slotNo) { return show(browser.ChangeFolder(slotNo, cursor)); }
  bool step(int delta) { return show(browser.StepFolder(delta, cursor)); }
  bool parent() { return show(browser.GoToParentFolder(cursor)); }
  bool undo() { return show(browser.UndoFolderMove(goneUndoRecords(browser.undoHistory()))); }
  Opening open() {
    const Opening opening = browser.OpenSelectedEntry(cursor);
    show(opening.move);
    return opening;
  }
};

}  // namespace

// The folder moves, slots and undo history without a window, on folders of a private tree.
class TestBrowser : public QObject {
  Q_OBJECT

  QTemporaryDir fRoot;
  std::unique_ptr<Session> s;  // a fresh one for every test

  QString listing(int entries) const { return makeListing(QDir(fRoot.path()), entries); }
  QString tree(const QString& name) const { return makeTree(QDir(fRoot.path()), name); }

  void expectShown(const QString& folder, int slotNo, CursorPlace cursor) {
    QCOMPARE(s->browser.curFolder(), folder);
    QCOMPARE(s->browser.curFolderNo(), slotNo);
    QCOMPARE(s->browser.slotPath(slotNo), folder);
    QCOMPARE(s->cursor, cursor);
    QCOMPARE(s->browser.curFileNo(), cursor.row + 1);
  }

 private slots:
  void init() { s = std::make_unique<Session>(); }

  void startsOnDocumentsWithTheSlotDefaults() {
    const QString home = QDir::homePath();
    QCOMPARE(s->browser.curFolder(), home + "/Documents");
    QCOMPARE(s->browser.curFolderNo(), 1);
    QCOMPARE(s->browser.curFileNo(), 1);
    QCOMPARE(s->browser.entryCount(), 500);  // the settings file's file number is taken whole
    const QStringList defaults = {"/Video0",          home + "/Documents",
                                  home + "/Desktop",  home + "/Downloads",
                                  home + "/Pictures", home + "/Videos",
                                  home + "/Music",    "/",
                                  "/media",           "/mnt",
                                  "/run/media",       "/Video11"};
    for (int slot = 0; slot < defaults.size(); ++slot)
      QCOMPARE(s->browser.slotPath(slot), defaults[slot]);
    QCOMPARE(s->browser.slotPath(100), "/Video100");
  }

  void slotRemembersItsCursorAcrossJumps() {
    s->showSlot(3, listing(30));
    s->moveCursor(16, 10);
    QVERIFY(s->changeFolder(5));
    QVERIFY(s->changeFolder(3));
    expectShown(listing(30), 3, {16, 10});
  }

  void noSlotOutsideOneToHundred() {
    s->showSlot(3, listing(5));
    QVERIFY(!s->changeFolder(0));
    QVERIFY(!s->changeFolder(101));
    QCOMPARE(s->browser.curFolderNo(), 3);
  }

  void rememberedEntryPastTheEndShowsTheLast() {
    const QString folder = fRoot.filePath("shrinking");
    QDir().mkpath(folder);
    for (int i = 1; i < 45; ++i) makeFile(folder + QStringLiteral("/s%1.mp4").arg(i));
    s->showSlot(3, folder);
    s->moveCursor(39, 30);
    QVERIFY(s->changeFolder(5));
    for (int i = 1; i <= 20; ++i) QFile::remove(folder + QStringLiteral("/s%1.mp4").arg(i));
    QVERIFY(s->changeFolder(3));
    QCOMPARE(s->browser.entryCount(), 25);
    expectShown(folder, 3, {24, 14});
  }

  void refreshKeepsTheFileNumber() {
    const QString folder = fRoot.filePath("refresh");
    QDir().mkpath(folder);
    for (const char* name : {"m1.mp4", "m2.mp4", "m3.mp4", "m4.mp4", "m5.mp4", "m6.mp4", "m7.mp4"})
      makeFile(folder + "/" + name);
    s->showSlot(kScratchSlot, folder);
    s->moveCursor(6, 0);
    makeFile(folder + "/a1.mp4");
    makeFile(folder + "/a2.mp4");
    QVERIFY(s->changeFolder(kScratchSlot));
    expectShown(folder, kScratchSlot, {6, 0});
    QCOMPARE(s->browser.entries()[6], "m4.mp4");
  }

  void steppingStopsAtTheEnds_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("to");
    QTest::newRow("back from 1") << 1 << -1 << 1;
    QTest::newRow("on from 100") << 100 << +1 << 100;
    QTest::newRow("back from 2") << 2 << -1 << 1;
    QTest::newRow("on from 99") << 99 << +1 << 100;
    QTest::newRow("back from 100") << 100 << -1 << 99;
  }
  void steppingStopsAtTheEnds() {
    QFETCH(int, from);
    QFETCH(int, delta);
    QFETCH(int, to);
    QVERIFY(s->changeFolder(from));
    QCOMPARE(s->step(delta), from != to);
    QCOMPARE(s->browser.curFolderNo(), to);
  }

  void steppingComesBackToTheSamePlace() {
    s->browser.SetEditedSlotPath(10, fRoot.filePath("deleted"));
    s->browser.SetEditedSlotPath(11, listing(5));
    s->showSlot(9, listing(40));
    s->moveCursor(29, 22);
    QVERIFY(s->step(+1));
    QCOMPARE(s->browser.entryCount(), 0);
    expectShown(fRoot.filePath("deleted"), 10, {0, 0});
    QVERIFY(s->step(+1));
    QVERIFY(s->step(-1));
    QVERIFY(s->step(-1));
    expectShown(listing(40), 9, {29, 22});
  }

  void enteringAndLeavingASubFolder() {
    const QString parent = tree("enter");
    s->showSlot(kScratchSlot, parent);
    s->moveCursor(12, 5);
    QCOMPARE(s->browser.entries()[12], "d12");
    const Opening opening = s->open();
    QVERIFY(opening.file.isEmpty());
    expectShown(parent + "/d12", kScratchSlot, {0, 0});
    QCOMPARE(s->browser.undoHistory().size(), size_t(1));
    QCOMPARE(s->browser.undoHistory().back().path, parent);

    QVERIFY(s->parent());
    expectShown(parent, kScratchSlot, {12, 5});
    QVERIFY(s->browser.undoHistory().empty());
  }

  // The record is spelled otherwise than the parent: it is no record of the parent.
  void parentMoveLeavesARecordOfAnotherSpellingInPlace() {
    const QString parent = tree("spelling");
    s->showSlot(kScratchSlot, parent + "/d03");
    s->moveCursor(2, 0);
    s->browser.PushUndoRecord(parent + "/", 7, 3);
    QVERIFY(s->parent());
    expectShown(parent, kScratchSlot, {0, 0});
    QCOMPARE(s->browser.undoHistory().back().path, parent + "/");
  }

  void theRootHasNoParent() {
    s->showSlot(kScratchSlot, "/");
    QVERIFY(!s->parent());
    QCOMPARE(s->browser.curFolder(), "/");
  }

  // Which row is opened: a blank row nothing, the parent entry the parent, a file itself.
  void openingARow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::newRow("blank row") << 499 << "rows/d01"
                               << "";
    QTest::newRow("parent entry") << 0 << "rows"
                                  << "";
    QTest::newRow("file") << 1 << "rows/d01"
                          << "rows/d01/clip.mp4";
  }
  void openingARow() {
    QFETCH(int, row);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    const QString parent = tree("rows");
    makeFile(parent + "/d01/clip.mp4");
    s->showSlot(kScratchSlot, parent + "/d01");
    s->moveCursor(row, 0);
    const Opening opening = s->open();
    QCOMPARE(opening.file, file.isEmpty() ? QString() : fRoot.filePath(file));
    QCOMPARE(s->browser.curFolder(), fRoot.filePath(folder));
    QCOMPARE(s->browser.slotPath(kScratchSlot), fRoot.filePath(folder));
  }

  // A folder is the one its row names, blanks and all, even where the trimmed name is another.
  void enteringAFolderWhoseNameHasBlanks_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {" spaced", "sp ", "sp"}) QTest::newRow(name) << name;
  }
  void enteringAFolderWhoseNameHasBlanks() {
    QFETCH(QString, name);
    const QString parent = fRoot.filePath("blanks");
    for (const char* folder : {" spaced", "sp ", "sp"})
      QVERIFY(QDir().mkpath(parent + "/" + folder));
    s->showSlot(kScratchSlot, parent);
    const int row = int(s->browser.entries().indexOf(name));
    QVERIFY(row > 0);
    s->moveCursor(row, 0);
    QVERIFY(s->open().file.isEmpty());
    expectShown(parent + "/" + name, kScratchSlot, {0, 0});
    QCOMPARE(s->browser.undoHistory().back().path, parent);
  }

  void undoSkipsFoldersThatWentAway() {
    const QString kept = tree("kept");
    s->showSlot(kScratchSlot, listing(5));
    s->browser.PushUndoRecord(kept, 40, 33);
    s->browser.PushUndoRecord(fRoot.filePath("gone"), 2, 0);
    QVERIFY(s->undo());
    expectShown(kept, kScratchSlot,
                {29, 33});  // the row is limited to the last entry, the top row is not
    QVERIFY(s->browser.undoHistory().empty());
    QVERIFY(!s->undo());
    QCOMPARE(s->browser.curFolder(), kept);
  }

  void undoAfterASlotJumpWritesIntoTheSlotNowCurrent() {
    const QString folder = tree("jump");
    s->showSlot(2, folder);
    s->moveCursor(3, 0);
    s->open();
    QCOMPARE(s->browser.curFolder(), folder + "/d03");
    QVERIFY(s->changeFolder(4));
    QVERIFY(s->undo());
    expectShown(folder, 4, {3, 0});
    QCOMPARE(s->browser.slotPath(2), folder + "/d03");
  }

  void aDroppedFolderBecomesTheSlotsWithoutARecord() {
    s->showSlot(3, listing(30));
    s->moveCursor(12, 4);
    s->browser.PushUndoRecord(fRoot.path(), 1, 0);
    QVERIFY(s->show(s->browser.TakeFolder(listing(5))));
    expectShown(listing(5), 3, {0, 0});
    QCOMPARE(s->browser.undoHistory().size(), size_t(1));
  }

  void aFolderHandedOverCanBeUndone() {
    s->showSlot(3, listing(30));
    s->moveCursor(12, 4);
    QVERIFY(s->show(s->browser.TakeFolder(listing(5), CursorPlace{12, 4})));
    expectShown(listing(5), 3, {0, 0});
    QVERIFY(s->undo());
    expectShown(listing(30), 3, {12, 4});
    QCOMPARE(s->browser.slotPath(3), listing(30));
  }

  void emptyListHasNoEntryUnderTheCursor() {
    s->showSlot(kScratchSlot, fRoot.filePath("missing"));
    QCOMPARE(s->browser.entryCount(), 0);
    QVERIFY(!s->browser.hasEntryUnderCursor());
    QVERIFY(s->browser.SelectFileToDelete().isEmpty());
    QVERIFY(s->parent());
    expectShown(fRoot.path(), kScratchSlot, {0, 0});
    QVERIFY(s->browser.hasEntryUnderCursor());
  }

  void editedSlotPathsAreCut_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("logged");
    QTest::newRow("259") << 259 << 259 << -1;
    QTest::newRow("260") << 260 << 259 << 260;
    QTest::newRow("312") << 312 << 259 << 312;
  }
  void editedSlotPathsAreCut() {
    QFETCH(int, length);
    QFETCH(int, kept);
    QFETCH(int, logged);
    const QString path = "/" + QString(length - 1, u'a');
    QCOMPARE(s->browser.SetEditedSlotPath(7, path).value_or(-1), logged);
    QCOMPARE(s->browser.slotPath(7), path.left(kept));
  }
};

QTEST_GUILESS_MAIN(TestBrowser)
#include "tst_browser.moc"
