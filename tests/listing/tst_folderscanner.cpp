#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "listing/FolderScanner.h"
#include "platform/FileNames.h"
#include "platform/FolderReader.h"

namespace {

void makeFile(const QString& path) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
  file.write("x");
}

void setTime(const QString& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW),
           0);
}

}  // namespace

class TestFolderScanner : public QObject {
  Q_OBJECT

  QTemporaryDir fRoot;
  FolderScanner fScanner;

  QString makeFolder(const QString& name) {
    const QString path = fRoot.filePath(name);
    QDir().mkpath(path);
    return path;
  }

 private slots:
  void nameOrderListsParentFoldersThenFiles() {
    const QString dir = makeFolder("names");
    for (const char* folder : {"Zeta", "alpha.d", "data.dll", ".hidden"})
      QDir(dir).mkdir(folder);
    for (const char* file : {"gamma.mp4", "Beta.mp4", "alpha.mp4", "notes", "Setup.DLL",
                             ".profile", "file10.mp4", "file2.mp4", " space.mp4", "7.mp4"})
      makeFile(dir + "/" + file);
    QCOMPARE(mkfifo(QFile::encodeName(dir + "/pipe.mp4").constData(), 0600), 0);
    QVERIFY(QFile::link(dir + "/Zeta", dir + "/linked"));
    QVERIFY(QFile::link(dir + "/gone", dir + "/dangling.mp4"));
    QVERIFY(QFile::link(dir + "/loop2.mp4", dir + "/loop1.mp4"));
    QVERIFY(QFile::link(dir + "/loop1.mp4", dir + "/loop2.mp4"));

    const QStringList expected = {"..",         "alpha.d",      "data.dll",     "linked",
                                  "Zeta",       " space.mp4",   "7.mp4",        "alpha.mp4",
                                  "Beta.mp4",   "dangling.mp4", "file10.mp4",   "file2.mp4",
                                  "gamma.mp4",  "loop1.mp4",    "loop2.mp4"};
    QCOMPARE(fScanner.scan(dir, 0, ".dll"), expected);
    // A trailing separator reads the same folder; an empty omit list lets Setup.DLL in.
    QVERIFY(fScanner.scan(dir + "/", 0, "").contains("Setup.DLL"));
  }

  void namesThatAreNotUtf8AreListedAsTheirBytes() {
    const QString dir = makeFolder("bytes");
    const QByteArray raw = QFile::encodeName(dir) + "/caf\xe9 \xff.mp4";
    const int fd = open(raw.constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(fd >= 0);
    close(fd);
    const QStringList listed = fScanner.scan(dir, 0, ".dll");
    QCOMPARE(listed.size(), 2);
    QCOMPARE(encodeFileName(listed[1]), QByteArray("caf\xe9 \xff.mp4"));
  }

  void newestFirstKeepsKindsAndEnumerationOrderOfTies() {
    const QString dir = makeFolder("times");
    const time_t now = time(nullptr);
    QDir(dir).mkdir("lastyear");
    QDir(dir).mkdir("yesterday");
    setTime(dir + "/lastyear", now - 365 * 86400);
    setTime(dir + "/yesterday", now - 86400);
    for (const char* file : {"old.mp4", "today.mp4", "tie1.mp4", "tie2.mp4", "tie3.mp4"})
      makeFile(dir + "/" + file);
    setTime(dir + "/old.mp4", 86400);  // 1970: no DOS time, ranks below every other
    setTime(dir + "/today.mp4", now);
    for (const char* tie : {"tie1.mp4", "tie2.mp4", "tie3.mp4"})
      setTime(dir + "/" + tie, now - 3600);

    QStringList tiesAsEnumerated;
    FolderReader reader(dir);
    FolderEntry entry;
    while (reader.next(entry))
      if (decodeFileName(entry.name).startsWith("tie")) tiesAsEnumerated << decodeFileName(entry.name);

    const QStringList expected = QStringList{"..", "yesterday", "lastyear", "today.mp4"} +
                                 tiesAsEnumerated + QStringList{"old.mp4"};
    QCOMPARE(fScanner.scan(dir, 1, ".dll"), expected);
  }

  void keepsTheFirst500() {
    const QString dir = makeFolder("many");
    for (int i = 0; i < 750; ++i) makeFile(dir + QStringLiteral("/f%1.mp4").arg(i, 3, 10, QChar('0')));
    for (int mode : {0, 1}) {
      const QStringList listed = fScanner.scan(dir, mode, ".dll");
      QCOMPARE(listed.size(), 500);
      QCOMPARE(listed.first(), "..");
    }
    const QStringList byName = fScanner.scan(dir, 0, ".dll");
    QCOMPARE(byName[1], "f000.mp4");
    QCOMPARE(byName[499], "f498.mp4");
  }

  void unusableFolderTextsGiveNoNames_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks and controls") << " \t ";
    QTest::newRow("missing") << fRoot.filePath("missing");
    QTest::newRow("a file") << fRoot.filePath("plain.mp4");
    QTest::newRow("a fifo") << fRoot.filePath("fifo");
  }
  void unusableFolderTextsGiveNoNames() {
    QFETCH(QString, folder);
    makeFile(fRoot.filePath("plain.mp4"));
    mkfifo(QFile::encodeName(fRoot.filePath("fifo")).constData(), 0600);
    QCOMPARE(fScanner.scan(folder, 0, ".dll"), QStringList());
  }

  void rootListsNoParentEntry() {
    QVERIFY(!fScanner.scan("/", 0, ".dll").contains(".."));
  }
};

QTEST_GUILESS_MAIN(TestFolderScanner)
#include "tst_folderscanner.moc"
