/*
 * Drives the sort button of a real main window and checks the captions, the order and where the
 * cursor lands. One window serves the whole run and its sort mode carries over from test to test,
 * so the order of the functions matters: the first expects newest first and leaves it so for the
 * second.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "tests/TestFiles.h"
#include "tests/app/TestAccess.h"

// Starts with a settings file that asks for newest first.
class TestSortToggle : public QObject {
  Q_OBJECT

  TKorvanaM* fWindow = nullptr;
  QString fSettings;

  TestAccess state() { return TestAccess(*fWindow); }
  StringGrid* grid() const { return fWindow->StringGrid1; }

 private slots:
  void initTestCase() {
    const QString documents = QDir::homePath() + "/Documents";
    QDir().mkpath(documents);
    // Name order: a.mp4 ... m.mp4, movie.mp4 on row 14; newest first: movie.mp4 on row 1.
    const time_t now = time(nullptr);
    // Files a to t, each a second older than the one before and at least 1000 seconds older than
    // movie.mp4.
    for (int i = 0; i < 20; ++i) {
      const QString name = documents + QStringLiteral("/%1.mp4").arg(QChar('a' + i));
      makeFile(name);
      setFileTime(name, now - 1000 - i);
    }
    makeFile(documents + "/movie.mp4");
    setFileTime(documents + "/movie.mp4", now);
    fSettings = QCoreApplication::applicationDirPath() + "/tst_sorttoggle.ini";
    QFile settings(fSettings);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Setting]\nSortByNew=1\n[Log]\ncur_folder=" + QFile::encodeName(documents) +
                   "\n");
    // Closing flushes the text, which has to be in the file before the window starts.
    settings.close();
    fWindow = startMainWindow();
    QVERIFY(fWindow);
  }

  void cleanupTestCase() {
    // Null if the setup failed early, and then delete does nothing.
    delete fWindow;
    QFile::remove(fSettings);
  }

  void captionsFollowTheMode() {
    QCOMPARE(state().sortByNew(), 1);
    QCOMPARE(fWindow->SpeedButton2->text(), "New Name Order");
    QCOMPARE(grid()->cell(1, 1), "movie.mp4");
    fWindow->SpeedButton2Click();
    QCOMPARE(fWindow->SpeedButton2->text(), "Alphabet Order");
    QCOMPARE(state().sortByNew(), 0);
    fWindow->SpeedButton2Click();
    // Not the caption from the start: "New Name Order" is there before the first click, "New
    // Order" after coming back to the same mode.
    QCOMPARE(fWindow->SpeedButton2->text(), "New Order");
    QCOMPARE(state().sortByNew(), 1);
  }

  void cursorStaysOnTheSameEntry() {
    grid()->setRow(1);
    QCOMPARE(grid()->cell(1, 1), "movie.mp4");
    fWindow->SpeedButton2->click();
    QCOMPARE(state().sortByNew(), 0);
    QCOMPARE(grid()->cell(1, 14), "movie.mp4");
    QCOMPARE(grid()->row(), 14);
    // The file number counts from 1, the row from 0.
    QCOMPARE(state().curFileNo(), 15);
    QCOMPARE(grid()->topRow(), 9);  // the entry on the sixth visible line
    fWindow->SpeedButton2->click();
    QCOMPARE(grid()->row(), 1);
    // Five rows above row 1 would be negative, so the top row stops at 0.
    QCOMPARE(grid()->topRow(), 0);
  }

  void blankRowGoesToTheFirst() {
    // Far below the 22 rows filled by "..", the twenty letters and movie.mp4.
    grid()->setRow(300);
    fWindow->SpeedButton2->click();
    QCOMPARE(grid()->row(), 0);
    QCOMPARE(state().curFileNo(), 1);
    QCOMPARE(grid()->topRow(), 0);
  }
};

QTEST_MAIN(TestSortToggle)
#include "tst_sorttoggle.moc"
