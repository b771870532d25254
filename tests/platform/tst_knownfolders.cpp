/*
 * Checks knownFolderPath against a home folder made for the test. initTestCase points HOME and
 * XDG_CONFIG_HOME at a temporary folder and writes user-dirs.dirs there, and path_data builds the
 * expected results from the same home. Three of the folders asked for are named in that file and
 * three are not, so both configured and default paths are covered.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/KnownFolders.h"

Q_DECLARE_METATYPE(KnownFolder)

class TestKnownFolders : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void path_data();
  void path();

 private:
  QTemporaryDir fHome;
};

void TestKnownFolders::initTestCase() {
  // A home of our own, with the user directories file written before the first look-up.
  QVERIFY(fHome.isValid());
  qputenv("HOME", QFile::encodeName(fHome.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(fHome.filePath(QStringLiteral(".config"))));
  QVERIFY(QDir(fHome.path()).mkdir(QStringLiteral(".config")));
  QFile dirs(fHome.filePath(QStringLiteral(".config/user-dirs.dirs")));
  QVERIFY(dirs.open(QIODevice::WriteOnly));
  dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"
             "XDG_DESKTOP_DIR=\"/srv/desk\"\n"
             "XDG_MUSIC_DIR=\"Music\"\n");
}

void TestKnownFolders::path_data() {
  QTest::addColumn<KnownFolder>("folder");
  QTest::addColumn<QString>("expected");
  const QString home = fHome.path();
  QTest::newRow("under $HOME") << KnownFolder::Documents << home + "/Papers";
  QTest::newRow("absolute") << KnownFolder::Desktop << QStringLiteral("/srv/desk");
  // A relative entry gives an empty path and does not fall back to a default: Music is set in the
  // file, yet a Music folder under the home is not expected.
  QTest::newRow("relative is refused") << KnownFolder::Music << QString();
  QTest::newRow("default downloads") << KnownFolder::Downloads << home + "/Downloads";
  QTest::newRow("default pictures") << KnownFolder::Pictures << home + "/Pictures";
  QTest::newRow("default videos") << KnownFolder::Videos << home + "/Videos";
}

void TestKnownFolders::path() {
  QFETCH(KnownFolder, folder);
  QFETCH(QString, expected);
  QCOMPARE(knownFolderPath(folder), expected);
}

QTEST_GUILESS_MAIN(TestKnownFolders)
#include "tst_knownfolders.moc"
