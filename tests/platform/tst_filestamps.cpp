#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "platform/FileNames.h"
#include "platform/FileStamps.h"

namespace {

// A file of `size` bytes written at `seconds`.`nanoseconds` after the epoch, named by its bytes.
void makeFile(const QByteArray& path, qsizetype size, time_t seconds, long nanoseconds) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  QVERIFY2(fd >= 0, path.constData());
  QCOMPARE(::write(fd, QByteArray(size, 'x').constData(), size_t(size)), size);
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  QCOMPARE(::futimens(fd, times), 0);
  QCOMPARE(::close(fd), 0);
}

}  // namespace

// The size and write time that tell a played file from another put in its place.
class TestFileStamps : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(fFolder.isValid());
    const QByteArray folder = QFile::encodeName(fFolder.path());
    makeFile(folder + "/ep 1.mkv", 10, 1'700'000'000, 123'456'789);
    makeFile(folder + "/\xFF.mkv", 20, 1'600'000'000, 1);
    makeFile(folder + "/.hidden.mkv", 30, 1'600'000'000, 0);
    QCOMPARE(::symlink("ep 1.mkv", (folder + "/link.mkv").constData()), 0);
    QCOMPARE(::mkdir((folder + "/Season 2").constData(), 0755), 0);
  }

  // QTemporaryDir would take the name's bytes for the locale's text and could not remove it.
  void cleanupTestCase() {
    ::unlink((QFile::encodeName(fFolder.path()) + "/\xFF.mkv").constData());
  }

  void stamps_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("stamped");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("modified");
    QTest::newRow("a file") << QByteArray("ep 1.mkv") << true << 10LL
                            << 1'700'000'000'123'456'789LL;
    QTest::newRow("a name that is no UTF-8")
        << QByteArray("\xFF.mkv") << true << 20LL << 1'600'000'000'000'000'001LL;
    QTest::newRow("a link, as its file")
        << QByteArray("link.mkv") << true << 10LL << 1'700'000'000'123'456'789LL;
    QTest::newRow("a folder") << QByteArray("Season 2") << false << 0LL << 0LL;
    QTest::newRow("nothing") << QByteArray("gone.mkv") << false << 0LL << 0LL;
  }
  void stamps() {
    QFETCH(QByteArray, name);
    QFETCH(bool, stamped);
    QFETCH(qint64, size);
    QFETCH(qint64, modified);
    const QString folder = fFolder.path();
    const QList<std::optional<FileStamp>> inFolder =
        fileStampsIn(folder, {decodeFileName("ep 1.mkv"), decodeFileName(name)});
    const std::optional<FileStamp> alone = fileStampOf(folder + u'/' + decodeFileName(name));
    QCOMPARE(inFolder.size(), 2);
    QCOMPARE(inFolder[1].has_value(), stamped);
    QCOMPARE(alone.has_value(), stamped);
    if (!stamped) return;
    QCOMPARE(inFolder[1]->size, size);
    QCOMPARE(inFolder[1]->modified, modified);
    QVERIFY(*alone == *inFolder[1]);
  }

  void filesDirectlyIn() {
    QList<StampedFile> files = ::filesDirectlyIn(fFolder.path());
    std::sort(files.begin(), files.end(),
              [](const StampedFile& a, const StampedFile& b) { return a.path < b.path; });
    const QString folder = fFolder.path() + u'/';
    QCOMPARE(files.size(), 3);
    QCOMPARE(files[0].path, folder + "ep 1.mkv");
    QCOMPARE(files[1].path, folder + "link.mkv");
    QCOMPARE(files[2].path, folder + decodeFileName("\xFF.mkv"));
    QCOMPARE(files[2].stamp.size, 20);
  }

 private:
  QTemporaryDir fFolder;
};

QTEST_GUILESS_MAIN(TestFileStamps)
#include "tst_filestamps.moc"
