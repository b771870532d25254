/*
 * Saves, loads and moves aside the played marks as real files at the path playedMarksFilePath()
 * gives. init() deletes that path's folder before each test and each data row, so besideTheFile()
 * lists just what the running test caused. A run therefore wipes whatever the folder held and
 * needs a state folder of its own. Bad content goes through loadPlayedMarksFile(), while one test
 * calls moveAside() directly to fix the time.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "platform/FileNames.h"
#include "platform/PlayedMarksPlace.h"
#include "settings/PlayedMarksFile.h"

namespace {

constexpr FileStamp kStamp{42, 1'700'000'000'000'000'000};
constexpr qint64 kMarkedAt = 1'760'000'000'000;

// The text given for a file that cannot be opened differs from all bytes written here, so a lost
// file is not mistaken for the "empty" row's content.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Makes the folders first because init() has removed them. A failed QVERIFY leaves just this
// helper: the test is marked failed, but its caller runs on.
void writeAll(const QString& path, const QByteArray& bytes) {
  QVERIFY(makeFoldersAbove(path));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// What lies beside the marks' file, itself left out.
QStringList besideTheFile() {
  QDir folder(QFileInfo(playedMarksFilePath()).path());
  // Hidden entries are listed too, or a leftover whose name starts with a dot would go unseen.
  QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  names.removeAll(QFileInfo(playedMarksFilePath()).fileName());
  return names;
}

}  // namespace

// The played marks' file in the user's state folder: kept across starts, and a file that is not
// whole marks never taken for them.
class TestPlayedMarksFile : public QObject {
  Q_OBJECT

 private slots:
  void init() { QDir(QFileInfo(playedMarksFilePath()).path()).removeRecursively(); }

  void itsPlace_data() {
    QTest::addColumn<QByteArray>("stateHome");
    QTest::addColumn<QString>("path");
    QTest::newRow("XDG_STATE_HOME") << QByteArray("/srv/state") << "/srv/state/korvana/played";
    // The null QByteArray reaches qputenv() as an empty value: on Unix the variable is set but
    // empty, and that has to count as no setting.
    QTest::newRow("unset") << QByteArray() << QDir::homePath() + "/.local/state/korvana/played";
    QTest::newRow("relative, so ignored")
        << QByteArray("state") << QDir::homePath() + "/.local/state/korvana/played";
  }
  void itsPlace() {
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, path);
    const QByteArray before = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", stateHome);
    const QString place = playedMarksFilePath();
    // Put back before the comparison, since a failing QCOMPARE returns at once and later tests
    // would use this row's folder.
    qputenv("XDG_STATE_HOME", before);
    QCOMPARE(place, path);
  }

  void keptAcrossStarts() {
    const QString path = playedMarksFilePath();
    // The byte 0xFF cannot occur in UTF-8, so this name shows that raw file name bytes survive a
    // save and a load.
    const QString name = decodeFileName("/media/\xFF ep 1.mkv");
    PlayedMarks marks;
    marks.mark(name, kStamp, kMarkedAt);
    QVERIFY(savePlayedMarksFile(path, marks));
    marks.mark(QStringLiteral("/media/ep 2.mkv"), kStamp, kMarkedAt + 1);
    QVERIFY(savePlayedMarksFile(path, marks));

    const PlayedMarksLoad load = loadPlayedMarksFile(path);
    QVERIFY(load.saveable);
    QCOMPARE(load.log, QStringList());
    QCOMPARE(load.marks.size(), 2);
    QCOMPARE(load.marks.markedAt(name, kStamp), kMarkedAt);
    QCOMPARE(besideTheFile(), QStringList());  // no save left behind
    struct stat folder;
    QCOMPARE(::stat(QFile::encodeName(QFileInfo(path).path()).constData(), &folder), 0);
    QCOMPARE(folder.st_mode & 0777, 0700u);  // what was watched is the user's own business
  }

  void noFileYet() {
    const PlayedMarksLoad load = loadPlayedMarksFile(playedMarksFilePath());
    QVERIFY(load.saveable);
    QCOMPARE(load.log, QStringList());
    QCOMPARE(load.marks.size(), 0);
  }

  void badFileIsMovedAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    PlayedMarks marks;
    marks.mark(QStringLiteral("/media/ep 1.mkv"), kStamp, kMarkedAt);
    marks.mark(QStringLiteral("/media/ep 2.mkv"), kStamp, kMarkedAt);
    const QByteArray whole = marks.toBytes();
    // Cut before the last "end ", so both marks are still there but the closing part is not; the
    // load must give 0 marks, not 2.
    QTest::newRow("torn") << whole.left(whole.lastIndexOf("end "));
    QTest::newRow("foreign") << QByteArray("[Setting]\nomit_ext=.dll\n");
    QTest::newRow("empty") << QByteArray();
  }
  void badFileIsMovedAside() {
    QFETCH(QByteArray, bytes);
    const QString path = playedMarksFilePath();
    writeAll(path, bytes);

    const PlayedMarksLoad load = loadPlayedMarksFile(path);
    QCOMPARE(load.marks.size(), 0);
    // Saving stays allowed because the bad file no longer holds the path.
    QVERIFY(load.saveable);
    const QStringList aside = besideTheFile();
    QCOMPARE(aside.size(), 1);
    QVERIFY2(aside[0].startsWith("played.bad-"), qPrintable(aside[0]));
    const QString asidePath = QFileInfo(path).path() + u'/' + aside[0];
    QCOMPARE(readAll(asidePath), bytes);
    QCOMPARE(load.log.size(), 1);
    QVERIFY2(load.log[0].startsWith(path) && load.log[0].endsWith(asidePath),
             qPrintable(load.log[0]));

    // The next save starts a good file and leaves the bad one where it was put.
    PlayedMarks marks;
    marks.mark(QStringLiteral("/media/ep 3.mkv"), kStamp, kMarkedAt);
    QVERIFY(savePlayedMarksFile(path, marks));
    QCOMPARE(loadPlayedMarksFile(path).marks.size(), 1);
    QCOMPARE(readAll(asidePath), bytes);
  }

  // Two bad files within one second keep both.
  void aSecondBadFileKeepsTheFirst() {
    const QString path = playedMarksFilePath();
    const QDateTime when = QDateTime::currentDateTime();
    writeAll(path, "first");
    // The same time is passed twice to force a clash of names; reading the clock again could hide
    // it.
    const std::optional<QString> first = moveAside(path, when);
    writeAll(path, "second");
    const std::optional<QString> second = moveAside(path, when);
    QVERIFY(first && second);
    QVERIFY(*first != *second);
    QCOMPARE(readAll(*first), QByteArray("first"));
    QCOMPARE(readAll(*second), QByteArray("second"));
    QVERIFY(!QFile::exists(path));
  }
};

QTEST_GUILESS_MAIN(TestPlayedMarksFile)
#include "tst_playedmarksfile.moc"
