/*
 * Drops URLs on the real main window and checks everything a drop touches: the log, the current
 * folder and its slot, the label, the grid's position and the undo depth. The folder tree is made
 * once for all tests, the window anew for each. Log checks take the line count before the drop and
 * compare only what was added after it.
 */
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/TestAccess.h"
#include "ui/StringGrid.h"

namespace {

// Drops the URLs on the window as the desktop's drag and drop delivers them.
void drop(QWidget* window, const QList<QUrl>& urls) {
  // Both events only point at this object; it stays valid because sendEvent returns after
  // delivery.
  QMimeData data;
  data.setUrls(urls);
  const QPoint middle = window->rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  // The desktop sends no drop after a refused enter, so sending one here would prove nothing. On
  // failure this returns from the helper only; the caller goes on, with the test already marked as
  // failed.
  QVERIFY(enter.isAccepted());
  QDropEvent dropped(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &dropped);
}

}  // namespace

class TestDrops : public MainWindowTest {
  Q_OBJECT

  QTemporaryDir fRoot;

  // `lines` is a logLines() result from before the action: with 5 lines then, the new ones start
  // at index 5.
  QStringList logSince(int lines) const {
    return fWindow->logText().split(u'\n').mid(lines);
  }
  int logLines() const { return int(fWindow->logText().split(u'\n').size()); }

 private slots:
  void initTestCase() {
    // The folders come first, as opening a file for writing does not create the folder it lies in.
    for (const char* folder : {"films", "music"}) QDir(fRoot.path()).mkpath(folder);
    for (const char* file : {"films/a.mp4", "films/b.mp4", "music/c.mp3"}) {
      QFile created(fRoot.filePath(file));
      QVERIFY(created.open(QIODevice::WriteOnly));
    }
  }

  void init() {
    fWindow = startMainWindow();
    QVERIFY(fWindow);
  }

  void cleanup() { fWindow.reset(); }

  void drops_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("log");
    const QString films = fRoot.filePath("films");
    const QString music = fRoot.filePath("music");
    QTest::newRow("folder") << QList<QUrl>{QUrl::fromLocalFile(films)} << films
                            << QStringList{"Drop folder : " + films};
    QTest::newRow("file") << QList<QUrl>{QUrl::fromLocalFile(music + "/c.mp3")} << music
                          << QStringList{"Drop file : " + music + "/c.mp3 -> " + music, music};
    // The last URL is a folder, yet the file before it in the list decides.
    QTest::newRow("three files: the first counts")
        << QList<QUrl>{QUrl::fromLocalFile(films + "/b.mp4"), QUrl::fromLocalFile(music + "/c.mp3"),
                       QUrl::fromLocalFile(music)}
        << films << QStringList{"Drop file : " + films + "/b.mp4 -> " + films, films};
    QTest::newRow("file in the root") << QList<QUrl>{QUrl::fromLocalFile("/vmlinuz-none")} << "/"
                                      << QStringList{"Drop file : /vmlinuz-none -> /", "/"};
  }
  void drops() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, folder);
    QFETCH(QStringList, log);
    fWindow->ChangeFolder(3);
    // Moves the grid off its first row, so that the check for row 0 below can fail if the drop
    // does not reset it.
    grid()->setRow(2);
    const size_t undo = state().undoDepth();
    const int lines = logLines();
    drop(fWindow.get(), urls);
    QCOMPARE(logSince(lines), log);
    QCOMPARE(now().curFolder, folder);
    // The drop goes into the slot chosen by ChangeFolder(3) as well as into the current folder.
    QCOMPARE(now().folderSlots[3], folder);
    QCOMPARE(find<QLabel>("Label_CurFolder")->text(), folder);
    QCOMPARE(grid()->row(), 0);
    QCOMPARE(grid()->topRow(), 0);
    QCOMPARE(now().curFileNo, 1);
    // Taking a dropped folder must leave the undo depth as it was.
    QCOMPARE(state().undoDepth(), undo);
  }

  // The second URL is a good local folder, but only the first is looked at, so the whole drop
  // comes to nothing but a log line.
  void aUrlThatIsNoLocalFileChangesNothing() {
    fWindow->ChangeFolder(4);
    const QString before = now().curFolder;
    const int lines = logLines();
    drop(fWindow.get(), {QUrl("https://example.org/a.mp4"), QUrl::fromLocalFile(fRoot.path())});
    QCOMPARE(logSince(lines), QStringList{"Drop : DragQueryFile failed."});
    QCOMPARE(now().curFolder, before);
  }
};

QTEST_MAIN(TestDrops)
#include "tst_drops.moc"
