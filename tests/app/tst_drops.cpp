#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/app/TestAccess.h"
#include "ui/StringGrid.h"

namespace {

// Drops the URLs on the window as the desktop's drag and drop delivers them.
void drop(QWidget* window, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint middle = window->rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent dropped(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &dropped);
}

// A folder named on the command line or handed over by a later start takes the drop's way.
enum class Way { Drop, Open };

}  // namespace

Q_DECLARE_METATYPE(Way)

class TestDrops : public MainWindowTest {
  Q_OBJECT

  QTemporaryDir fRoot;

  QStringList logSince(int lines) const {
    return fWindow->logText().split(u'\n').mid(lines);
  }
  int logLines() const { return int(fWindow->logText().split(u'\n').size()); }

 private slots:
  void initTestCase() {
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
    QTest::addColumn<Way>("way");
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("records");  // undo records made: a hand-over can be undone
    const QString films = fRoot.filePath("films");
    const QString music = fRoot.filePath("music");
    QTest::newRow("drop three files: the first counts")
        << Way::Drop
        << QList<QUrl>{QUrl::fromLocalFile(films + "/b.mp4"), QUrl::fromLocalFile(music + "/c.mp3"),
                       QUrl::fromLocalFile(music)}
        << films << QStringList{"Drop file : " + films + "/b.mp4 -> " + films, films} << 0;
    QTest::newRow("open a folder") << Way::Open << QList<QUrl>{QUrl::fromLocalFile(music)} << music
                                   << QStringList{"Open folder : " + music} << 1;
  }
  void drops() {
    QFETCH(Way, way);
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, folder);
    QFETCH(QStringList, log);
    QFETCH(int, records);
    fWindow->ChangeFolder(3);
    grid()->setRow(2);
    const size_t undo = state().browser().undoHistory().size();
    const int lines = logLines();
    if (way == Way::Drop)
      drop(fWindow.get(), urls);
    else
      fWindow->OpenFromOutside(urls.first().toLocalFile());
    QCOMPARE(logSince(lines), log);
    QCOMPARE(now().curFolder, folder);
    QCOMPARE(now().folderSlots[3], folder);
    QCOMPARE(find<QLabel>("Label_CurFolder")->text(), folder);
    QCOMPARE(grid()->row(), 0);
    QCOMPARE(grid()->topRow(), 0);
    QCOMPARE(now().curFileNo, 1);
    QCOMPARE(state().browser().undoHistory().size(), undo + size_t(records));
  }

  void anOpenOfWhatDoesNotExistChangesNothing() {
    fWindow->ChangeFolder(4);
    const QString before = now().curFolder;
    const QString missing = fRoot.filePath("films/gone/x.mp4");
    const int lines = logLines();
    fWindow->OpenFromOutside(missing);
    QCOMPARE(logSince(lines), QStringList{"Open : " + missing + " : Not found."});
    QCOMPARE(now().curFolder, before);
    QCOMPARE(now().folderSlots[4], before);
  }

  // The delete question names an entry of the folder shown: that folder stays until it is
  // answered. Of the opens that came meanwhile, the newest is taken.
  void anOpenWaitsUntilTheQuestionIsAnswered() {
    fWindow->ChangeFolder(4);
    const QString before = now().curFolder;
    const QString films = fRoot.filePath("films");
    const QString music = fRoot.filePath("music");
    const int lines = logLines();
    QDialog question(fWindow.get());
    QTimer::singleShot(0, &question, [&] {
      const auto answer = qScopeGuard([&] { question.accept(); });
      fWindow->OpenFromOutside(films);
      fWindow->OpenFromOutside(music);
      QTest::qWait(600);
      QCOMPARE(now().curFolder, before);
    });
    question.exec();
    QTRY_COMPARE(now().curFolder, music);
    QTest::qWait(600);
    QCOMPARE(logSince(lines), QStringList{"Open folder : " + music});
  }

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
