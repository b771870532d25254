/*
 * Checks which entries may be deleted, in two steps: first from attributes and a name given as
 * plain values, then from paths to real files in a temporary folder. The second argument list of
 * extensions rules files out in both.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "fileops/Deletable.h"
#include "platform/FolderReader.h"
#include "tests/TestFiles.h"

class TestDeletable : public QObject {
  Q_OBJECT

 private slots:
  void entries_data() {
    QTest::addColumn<unsigned>("attributes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("omitExt");
    QTest::addColumn<bool>("deletable");
    QTest::newRow("plain file") << 0u << "movie.mp4" << ".dll" << true;
    QTest::newRow("no extension") << 0u << "README" << ".dll" << true;
    // Found as the second item, after a comma and a blank, and in another case.
    QTest::newRow("omitted, any case") << 0u << "lib.DLL" << ".exe, .dll" << false;
    QTest::newRow("read-only") << unsigned(kAttrReadOnly) << "movie.mp4" << "" << false;
    QTest::newRow("hidden") << unsigned(kAttrHidden) << ".profile" << "" << false;
    QTest::newRow("system") << unsigned(kAttrSystem) << "fifo.mp4" << "" << false;
    QTest::newRow("folder") << unsigned(kAttrDirectory) << "Music" << "" << false;
    // No attribute is set here, so the name alone has to rule the entry out.
    QTest::newRow("parent entry") << 0u << ".." << "" << false;
  }
  void entries() {
    QFETCH(unsigned, attributes);
    QFETCH(QString, name);
    QFETCH(QString, omitExt);
    QFETCH(bool, deletable);
    QCOMPARE(isDeletableEntry(attributes, name, omitExt), deletable);
  }

  void filesOnDisk() {
    QTemporaryDir dir;
    makeFile(dir.filePath("movie.mp4"));
    makeFile(dir.filePath("locked.mp4"));
    // Without any write permission the file counts as read-only.
    QVERIFY(QFile::setPermissions(dir.filePath("locked.mp4"), QFile::ReadOwner));
    // The folder's name looks like a file with an extension, so it must be refused for being a
    // folder.
    QVERIFY(QDir(dir.path()).mkdir("Music.old"));
    QVERIFY(QFile::link(dir.filePath("movie.mp4"), dir.filePath("link.mp4")));
    QVERIFY(isDeletableFile(dir.filePath("movie.mp4"), ".dll"));
    QVERIFY(isDeletableFile(dir.filePath("link.mp4"), ".dll"));
    QVERIFY(!isDeletableFile(dir.filePath("locked.mp4"), ".dll"));
    QVERIFY(!isDeletableFile(dir.filePath("Music.old"), ".dll"));
    QVERIFY(!isDeletableFile(dir.filePath("missing.mp4"), ".dll"));
    QVERIFY(!isDeletableFile(" ", ".dll"));
    // The same file passed above; only the list differs.
    QVERIFY(!isDeletableFile(dir.filePath("movie.mp4"), ".mp4"));
  }
};

QTEST_GUILESS_MAIN(TestDeletable)
#include "tst_deletable.moc"
