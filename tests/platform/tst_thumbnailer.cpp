/*
 * Runs Thumbnailer against the thumbnailer service of the session bus, and once against a name
 * nobody owns, checking its signals and the cache entries that result. Each test writes its files,
 * builds a ThumbnailRequest for each, attaches spies and only then calls ask(). The answers come
 * over the bus, so a test waits by running the event loop until enough signals are counted or
 * kPatience is over. Folder and cache are shared by all tests, so each one uses file names of its
 * own.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QImageReader>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/FileNames.h"
#include "platform/ThumbnailCache.h"
#include "platform/Thumbnailer.h"
#include "tests/PictureFiles.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
constexpr int kPatience = 30000;  // ms; the service usually answers within a second

// A two-second video, made under a plain name and renamed by its bytes.
void makeVideo(const QString& path) {
  // Lies in the same folder as the final path, so the rename stays within one file system. The
  // rename works on the name's bytes, which spares ffmpeg a name that is no valid text.
  const QString made = QFileInfo(path).absolutePath() + QStringLiteral("/made.mp4");
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                          "testsrc=s=320x240:d=2", "-pix_fmt", "yuv420p", made});
  QVERIFY(ffmpeg.waitForFinished(60000));
  QCOMPARE(ffmpeg.exitCode(), 0);
  QCOMPARE(::rename(encodeFileName(made).constData(), encodeFileName(path).constData()), 0);
}

ThumbnailRequest requestFor(const QString& path) {
  return {thumbnailUri(path), thumbnailMimeType(path)};
}

// Fits signals whose first argument is a single URI. The unavailable signal carries a list of
// them, so noService reads it directly.
QList<QByteArray> urisIn(const QSignalSpy& spy) {
  QList<QByteArray> uris;
  for (const QList<QVariant>& signal : spy) uris << signal.at(0).toByteArray();
  return uris;
}

}  // namespace

// The desktop's thumbnailer service, the real one (tumbler) started by the test's own session
// bus, whose HOME is the test's: what it makes lands in the test's cache.
class TestThumbnailer : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    QVERIFY(bus);
    // Activatable names are those the bus is able to start, so a service that is not running yet
    // counts as well. Skipping here skips the whole class, noService included.
    if (!bus->activatableServiceNames().value().contains(kService))
      QSKIP("No thumbnailer service on the bus (the test packages install tumbler)");
    QVERIFY(fFolder.isValid());
  }
  // QTemporaryDir cannot remove a name that is not UTF-8.
  void cleanupTestCase() {
    // Runs before fFolder is destroyed, which then removes what is left. The path of a skipped
    // video is in the list too; unlink returns an error for it, which is ignored.
    for (const QString& path : fMade) ::unlink(encodeFileName(path).constData());
  }

  void madeByTheService_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("mimeType");
    QTest::newRow("picture") << QByteArray("pic.png") << QByteArray("image/png");
    QTest::newRow("not UTF-8") << QByteArray("\xff b (1).png") << QByteArray("image/png");
    QTest::newRow("video") << QByteArray("clip.mp4") << QByteArray("video/mp4");
  }
  void madeByTheService() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, mimeType);
    const QString path = fFolder.path() + u'/' + decodeFileName(name);
    fMade << path;
    if (mimeType.startsWith("video/")) {
      if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty() ||
          QStandardPaths::findExecutable(QStringLiteral("ffmpegthumbnailer")).isEmpty())
        QSKIP("ffmpeg or ffmpegthumbnailer is not installed (the test packages install them)");
      makeVideo(path);
    } else {
      writePicture(path, {640, 480});
    }
    const ThumbnailRequest request = requestFor(path);
    QCOMPARE(request.mimeType, mimeType);
    // Nothing is cached beforehand, so the Valid further down must come from this request. No root
    // is passed, so the lookup reads the default cache, where the service writes.
    QCOMPARE(lookUpThumbnail(path, ThumbnailFlavour::XLarge).state, ThumbnailState::Missing);

    Thumbnailer thumbnailer;
    QSignalSpy made(&thumbnailer, &Thumbnailer::made);
    QSignalSpy failed(&thumbnailer, &Thumbnailer::failed);
    QSignalSpy unavailable(&thumbnailer, &Thumbnailer::unavailable);
    thumbnailer.ask({request}, ThumbnailFlavour::XLarge);
    // Any of the three answers ends the wait, so a failure shows at the next check instead of
    // after the whole of kPatience.
    QTRY_COMPARE_WITH_TIMEOUT(made.count() + failed.count() + unavailable.count(), 1, kPatience);
    QCOMPARE(urisIn(made), QList<QByteArray>{request.uri});

    const ThumbnailLookup lookup = lookUpThumbnail(path, ThumbnailFlavour::XLarge);
    QCOMPARE(lookup.state, ThumbnailState::Valid);
    // A lookup can settle for another size, so the flavour that was asked for needs a check of its
    // own.
    QCOMPARE(lookup.flavour, ThumbnailFlavour::XLarge);
    QImageReader reader(lookup.file);
    const QImage thumbnail = reader.read();
    QVERIFY2(!thumbnail.isNull(), qPrintable(reader.errorString()));
    // An upper limit only: the video is 320x240, and its thumbnail need not be enlarged to the
    // flavour's size.
    QVERIFY(qMax(thumbnail.width(), thumbnail.height()) <= flavourPixels(ThumbnailFlavour::XLarge));
  }

  // The cursor moved on: what it was on is no longer told, what it is on now is made.
  void laterAskReplacesEarlier() {
    QList<ThumbnailRequest> first, second;
    for (int i = 0; i < 3; ++i) {
      const QString left = fFolder.path() + QStringLiteral("/left%1.png").arg(i);
      const QString right = fFolder.path() + QStringLiteral("/right%1.png").arg(i);
      writePicture(left, {300, 200});
      writePicture(right, {300, 200});
      first << requestFor(left);
      second << requestFor(right);
    }
    Thumbnailer thumbnailer;
    QSignalSpy made(&thumbnailer, &Thumbnailer::made);
    thumbnailer.ask(first, ThumbnailFlavour::Large);
    // The test does not run the event loop between the two calls, so its own waiting gives the
    // first three files no chance to be told as made.
    thumbnailer.ask(second, ThumbnailFlavour::Large);
    QTRY_COMPARE_WITH_TIMEOUT(made.count(), second.size(), kPatience);
    QList<QByteArray> madeUris = urisIn(made);
    // The service may answer in any order, so the answers are sorted. The list asked needs no
    // sorting, as right0 to right2 already rise. A left file among the answers would make the two
    // lists differ.
    std::sort(madeUris.begin(), madeUris.end());
    QList<QByteArray> asked;
    for (const ThumbnailRequest& request : second) asked << request.uri;
    QCOMPARE(madeUris, asked);
  }

  // Another program asks beside this one (tumbler then names the wrong files in its answers and
  // leaves some unmade): each file is still told once, and what is told made is in the cache.
  void twoAskersAtOnce() {
    QList<ThumbnailRequest> mine, theirs;
    QStringList paths;  // mine and theirs, in turn
    for (int i = 0; i < 4; ++i) {
      for (auto* list : {&mine, &theirs}) {
        paths << fFolder.path() +
                     QStringLiteral("/%1%2.png").arg(list == &mine ? "mine" : "theirs").arg(i);
        writePicture(paths.last(), {300, 200});
        *list << requestFor(paths.last());
      }
    }
    Thumbnailer me, them;
    QSignalSpy made(&me, &Thumbnailer::made);
    QSignalSpy unsure(&me, &Thumbnailer::unsure);
    QSignalSpy theirsMade(&them, &Thumbnailer::made);
    QSignalSpy theirsUnsure(&them, &Thumbnailer::unsure);
    me.ask(mine, ThumbnailFlavour::Large);
    them.ask(theirs, ThumbnailFlavour::Large);
    // Made and unsure together must come to four, one for each file. A file told as failed is not
    // counted and would end in a timeout.
    QTRY_COMPARE_WITH_TIMEOUT(made.count() + unsure.count(), mine.size(), kPatience);
    QTRY_COMPARE_WITH_TIMEOUT(theirsMade.count() + theirsUnsure.count(), theirs.size(), kPatience);
    // Joining the lists keeps repeats, so a file told twice, or both as made and as unsure, makes
    // the comparison below fail.
    QList<QByteArray> told = urisIn(made) + urisIn(unsure);
    std::sort(told.begin(), told.end());
    QList<QByteArray> asked;
    for (const ThumbnailRequest& request : mine) asked << request.uri;
    std::sort(asked.begin(), asked.end());
    QCOMPARE(told, asked);
    for (const QString& path : paths)
      if (urisIn(made).contains(thumbnailUri(path)))
        QCOMPARE(lookUpThumbnail(path, ThumbnailFlavour::Large).state, ThumbnailState::Valid);
  }

  void noThumbnailerForTheType() {
    const QString path = fFolder.path() + QStringLiteral("/notes.txt");
    writeFileBytes(path, "plain text\n");
    const ThumbnailRequest request = requestFor(path);
    Thumbnailer thumbnailer;
    QSignalSpy made(&thumbnailer, &Thumbnailer::made);
    QSignalSpy failed(&thumbnailer, &Thumbnailer::failed);
    thumbnailer.ask({request}, ThumbnailFlavour::Large);
    QTRY_COMPARE_WITH_TIMEOUT(made.count() + failed.count(), 1, kPatience);
    QCOMPARE(urisIn(failed), QList<QByteArray>{request.uri});
  }

  // Where nothing answers on the bus the caller hears it, for each file it asked for.
  void noService() {
    const QString path = fFolder.path() + QStringLiteral("/alone.png");
    writePicture(path, {64, 64});
    Thumbnailer thumbnailer(nullptr, QStringLiteral("org.freedesktop.thumbnails.NobodyHere"));
    QSignalSpy unavailable(&thumbnailer, &Thumbnailer::unavailable);
    const ThumbnailRequest request = requestFor(path);
    thumbnailer.ask({request}, ThumbnailFlavour::Large);
    QTRY_COMPARE_WITH_TIMEOUT(unavailable.count(), 1, kPatience);
    QCOMPARE(unavailable.at(0).at(0).value<QList<QByteArray>>(), QList<QByteArray>{request.uri});
  }

 private:
  QTemporaryDir fFolder;
  // Filled by madeByTheService alone, the one test here with a name that is not UTF-8. Files of
  // the other tests go with the folder.
  QStringList fMade;
};

QTEST_GUILESS_MAIN(TestThumbnailer)
#include "tst_thumbnailer.moc"
