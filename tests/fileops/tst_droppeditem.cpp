/*
 * Creates a small folder tree once and checks, for each path, both the folder taken from it and
 * the exact log lines. A folder gives itself and one log line; a file gives its parent and two.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "fileops/DroppedItem.h"
#include "tests/TestFiles.h"

// The folder a dropped or handed-over path gives, and what the event log says of it.
class TestDroppedItem : public QObject {
  Q_OBJECT

  QTemporaryDir fRoot;

 private slots:
  void initTestCase() {
    QVERIFY(QDir(fRoot.path()).mkpath("music/Live.2020"));
    makeFile(fRoot.filePath("music/c.mp3"));
  }

  void folderToTake_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("log");
    const QString music = fRoot.filePath("music");
    QTest::newRow("folder") << music << "Drop" << music << QStringList{"Drop folder : " + music};
    // This folder exists, so the dot in its name does not turn it into a file.
    QTest::newRow("folder with a dot")
        << music + "/Live.2020"
        << "Open" << music + "/Live.2020" << QStringList{"Open folder : " + music + "/Live.2020"};
    // The second log line is the resulting folder alone.
    QTest::newRow("file") << music + "/c.mp3"
                          << "Drop" << music
                          << QStringList{"Drop file : " + music + "/c.mp3 -> " + music, music};
    QTest::newRow("file handed over")
        << music + "/c.mp3"
        << "Open" << music << QStringList{"Open file : " + music + "/c.mp3 -> " + music, music};
    // Nothing exists at this path, and it is treated as a file; its parent keeps the slash.
    QTest::newRow("missing file in the root")
        << "/vmlinuz-none"
        << "Drop"
        << "/" << QStringList{"Drop file : /vmlinuz-none -> /", "/"};
  }
  void folderToTake() {
    QFETCH(QString, path);
    QFETCH(QString, how);
    QFETCH(QString, folder);
    QFETCH(QStringList, log);
    // The leading :: is needed, since the test slot of the same name hides the free function
    // inside the class.
    const TakenFolder taken = ::folderToTake(path, how);
    QCOMPARE(taken.folder, folder);
    QCOMPARE(taken.log, log);
  }
};

QTEST_GUILESS_MAIN(TestDroppedItem)
#include "tst_droppeditem.moc"
