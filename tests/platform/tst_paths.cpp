/*
 * Checks the path helpers: adding a trailing slash, finding an extension, testing for an existing
 * folder and mapping Windows drive paths to local ones. Of the tests, only existingDirectory
 * depends on the disk: it needs the entries that initTestCase makes under fRoot, a temporary
 * folder. The others compare strings, row by row from their data functions.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>

#include "platform/FileNames.h"
#include "platform/Paths.h"
#include "platform/WindowsPaths.h"

class TestPaths : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase() { ::rmdir(fRoot + "caf\xe9"); }  // QDir would mangle the name
  void trailingSeparator_data();
  void trailingSeparator();
  void extension_data();
  void extension();
  void existingDirectory_data();
  void existingDirectory();
  void windowsPath_data();
  void windowsPath();

 private:
  QTemporaryDir fDir;
  QByteArray fRoot;  // fDir's path as bytes, ending in "/"
};

void TestPaths::initTestCase() {
  QVERIFY(fDir.isValid());
  fRoot = encodeFileName(fDir.path()) + '/';
  QCOMPARE(::mkdir(fRoot + "folder", 0755), 0);
  // The single byte 0xE9 is not valid UTF-8. The folder can only be found if decodeFileName keeps
  // such a byte in a form that leads back to it.
  QCOMPARE(::mkdir(fRoot + "caf\xe9", 0755), 0);
  QCOMPARE(::close(::creat(fRoot + "file", 0644)), 0);
  // Relative link targets are resolved from the link's own folder, so these do not depend on the
  // working directory.
  QCOMPARE(::symlink("folder", fRoot + "link-to-folder"), 0);
  QCOMPARE(::symlink("file", fRoot + "link-to-file"), 0);
  QCOMPARE(::symlink("missing", fRoot + "dangling"), 0);
  // Each of the two points to the other, so resolving either one fails.
  QCOMPARE(::symlink("loop-b", fRoot + "loop-a"), 0);
  QCOMPARE(::symlink("loop-a", fRoot + "loop-b"), 0);
}

void TestPaths::trailingSeparator_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("expected");
  QTest::newRow("without") << "/home/user" << "/home/user/";
  QTest::newRow("with") << "/home/user/" << "/home/user/";
  QTest::newRow("root") << "/" << "/";
}

void TestPaths::trailingSeparator() {
  QFETCH(QString, path);
  QFETCH(QString, expected);
  QCOMPARE(withTrailingSeparator(path), expected);
}

void TestPaths::extension_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("expected");
  QTest::newRow("last dot") << "clip.part.MP4" << ".MP4";
  // A leading dot counts like any other, so the whole name is the extension.
  QTest::newRow("dot file") << ".profile" << ".profile";
  QTest::newRow("dot file in folder") << "/home/user/.profile" << ".profile";
  QTest::newRow("no dot") << "README" << "";
  QTest::newRow("dot in folder only") << "a.b/c" << "";
  QTest::newRow("trailing dot") << "name." << ".";
}

void TestPaths::extension() {
  QFETCH(QString, name);
  QFETCH(QString, expected);
  QCOMPARE(extensionOf(name).toString(), expected);
}

void TestPaths::existingDirectory_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<bool>("expected");
  QTest::newRow("folder") << QByteArray("folder") << true;
  QTest::newRow("name not UTF-8") << QByteArray("caf\xe9") << true;
  // The same word spelled in valid UTF-8 is a different name on disk, and no such folder was made.
  // If decoding turned 0xE9 into é, the two names could no longer be told apart.
  QTest::newRow("UTF-8 twin of that name") << QByteArray("caf\xc3\xa9") << false;
  QTest::newRow("link to folder") << QByteArray("link-to-folder") << true;
  QTest::newRow("file") << QByteArray("file") << false;
  QTest::newRow("link to file") << QByteArray("link-to-file") << false;
  QTest::newRow("dangling link") << QByteArray("dangling") << false;
  QTest::newRow("link loop") << QByteArray("loop-a") << false;
  QTest::newRow("missing") << QByteArray("missing") << false;
}

void TestPaths::existingDirectory() {
  QFETCH(QByteArray, name);
  QFETCH(bool, expected);
  QCOMPARE(isExistingDirectory(decodeFileName(fRoot + name)), expected);
}

void TestPaths::windowsPath_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("expected");
  QTest::newRow("C root") << "C:\\" << "/";
  QTest::newRow("C folder") << "C:\\Video" << "/Video";
  QTest::newRow("C folder with digits") << "C:\\Video42" << "/Video42";
  QTest::newRow("C nested") << "C:\\Users\\me\\Music" << "/Users/me/Music";
  QTest::newRow("D root") << "D:\\" << "/media";
  QTest::newRow("D folder") << "D:\\Music" << "/media/Music";
  QTest::newRow("E folder") << "E:\\Backup\\2020" << "/mnt/Backup/2020";
  QTest::newRow("F root") << "F:\\" << "/run/media";
  QTest::newRow("lower-case drive") << "d:\\Music" << "/media/Music";
  // The rows from here on expect the text back unchanged: a drive that has no mapping, a missing
  // backslash, a path that is not a Windows one.
  QTest::newRow("other drive") << "G:\\Music" << "G:\\Music";
  QTest::newRow("drive without backslash") << "C:Video" << "C:Video";
  QTest::newRow("drive alone") << "C:" << "C:";
  QTest::newRow("unix path") << "/home/user" << "/home/user";
  QTest::newRow("empty") << "" << "";
}

void TestPaths::windowsPath() {
  QFETCH(QString, path);
  QFETCH(QString, expected);
  QCOMPARE(mapWindowsPath(path), expected);
}

QTEST_APPLESS_MAIN(TestPaths)
#include "tst_paths.moc"
