/*
 * Checks what the sort button does to its caption, the saved mode, the cursor and the scroll
 * position. The files and the settings file are written once, before the first window, because
 * each window reads its mode and folder as it starts. Each test then gets a window of its own and
 * toggles the order by clicking.
 */
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "tests/TestFiles.h"
#include "tests/app/TestAccess.h"
#include "ui/StringGrid.h"

// Every window starts with a settings file that asks for newest first.
class TestSortToggle : public MainWindowTest {
  Q_OBJECT

  QString fSettings;

  int sortByNew() const { return now().sortByNew; }
  QPushButton* sortButton() const { return find<QPushButton>("SpeedButton2"); }

 private slots:
  void initTestCase() {
    const QString documents = QDir::homePath() + "/Documents";
    QDir().mkpath(documents);
    // Name order: a.mp4 ... m.mp4, movie.mp4 on row 14; newest first: movie.mp4 on row 1.
    const time_t now = time(nullptr);
    // The files a to t get older by a second each, so they stand in the same order in both modes
    // and only movie.mp4 changes its place among them.
    for (int i = 0; i < 20; ++i) {
      const QString name = documents + QStringLiteral("/%1.mp4").arg(QChar('a' + i));
      makeFile(name);
      setFileTime(name, now - 1000 - i);
    }
    makeFile(documents + "/movie.mp4");
    setFileTime(documents + "/movie.mp4", now);
    // The window looks for its settings beside the executable, under the executable's name.
    fSettings = QCoreApplication::applicationDirPath() + "/tst_sorttoggle.ini";
    QFile settings(fSettings);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // The bytes are surely in the file once `settings` closes at the end of this function, before
    // init() starts a window.
    settings.write("[Setting]\nSortByNew=1\n[Log]\ncur_folder=" + QFile::encodeName(documents) +
                   "\n");
  }

  void init() {
    fWindow = startMainWindow();
    // A failure here skips the test, so the tests use the window unchecked.
    QVERIFY(fWindow);
  }

  void cleanup() { fWindow.reset(); }

  void cleanupTestCase() { QFile::remove(fSettings); }

  void captionsFollowTheMode() {
    QCOMPARE(sortByNew(), 1);
    // The caption at the start differs from the one a click back to the same mode gives below.
    QCOMPARE(sortButton()->text(), "New Name Order");
    QCOMPARE(grid()->cell(1, 1), "movie.mp4");
    sortButton()->click();
    QCOMPARE(sortButton()->text(), "Alphabet Order");
    QCOMPARE(sortByNew(), 0);
    sortButton()->click();
    QCOMPARE(sortButton()->text(), "New Order");
    QCOMPARE(sortByNew(), 1);
  }

  void cursorStaysOnTheSameEntry() {
    grid()->setRow(1);
    QCOMPARE(grid()->cell(1, 1), "movie.mp4");
    sortButton()->click();
    QCOMPARE(sortByNew(), 0);
    QCOMPARE(grid()->cell(1, 14), "movie.mp4");
    QCOMPARE(grid()->row(), 14);
    // File numbers count from 1 and rows from 0, so row 14 is file 15.
    QCOMPARE(now().curFileNo, 15);
    QCOMPARE(grid()->topRow(), 9);  // the entry on the sixth visible line
    sortButton()->click();
    QCOMPARE(grid()->row(), 1);
    // Five lines above row 1 would be row -4, so the list stands at its top.
    QCOMPARE(grid()->topRow(), 0);
  }

  void blankRowGoesToTheFirst() {
    // The folder has 21 files and "..", so row 300 holds no entry to follow into the new order.
    grid()->setRow(300);
    sortButton()->click();
    QCOMPARE(grid()->row(), 0);
    QCOMPARE(now().curFileNo, 1);
    QCOMPARE(grid()->topRow(), 0);
  }
};

QTEST_MAIN(TestSortToggle)
#include "tst_sorttoggle.moc"
