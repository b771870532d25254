/*
 * Tests the thumbnail cache on a real folder tree. The tests write pictures, set their
 * modification times where these matter, then either plant a cache entry with chosen texts or let
 * makeThumbnail write one, and ask lookUpThumbnail or folderThumbnail what it finds. A picture and
 * its entry are tied by the URI, which gives the entry's place, and by the URI and time stored as
 * text inside it. init() starts each data row with an empty folder and cache, so nothing found can
 * come from an earlier row.
 */
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/FileNames.h"
#include "platform/ThumbnailCache.h"
#include "platform/ThumbnailMaker.h"
#include "tests/PictureFiles.h"

Q_DECLARE_METATYPE(ThumbnailState)
Q_DECLARE_METATYPE(ThumbnailFlavour)

namespace {

constexpr time_t kModified = 1700000000;
constexpr int kNone = -1;

// A cache entry as another program writes it: a small picture with the text it was given.
void writeCacheEntry(const QString& file, const QByteArray& uri, const QByteArray& mtime) {
  // The part before the last slash is the flavour's or the failures' folder, which a new cache
  // does not have yet. A check that fails here returns from this helper only: the test counts as
  // failed, but its function runs on.
  QVERIFY(QDir().mkpath(file.left(file.lastIndexOf(u'/'))));
  QImage picture = testPicture({16, 12});
  picture.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(uri));
  picture.setText(QStringLiteral("Thumb::MTime"), QString::fromLatin1(mtime));
  QVERIFY(picture.save(file, "PNG"));
}

}  // namespace

// The shared thumbnail cache: which size is asked for, which entry is the file's, and what the
// program writes into it itself.
class TestThumbnailCache : public QObject {
  Q_OBJECT

 private slots:
  // Each test in folders of its own: QDir cannot remove a name that is not UTF-8.
  void init() {
    fFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(fFolder->isValid());
    fFiles = fFolder->filePath(QStringLiteral("files"));
    QVERIFY(QDir().mkpath(fFiles));
    // Only a path so far: writeCacheEntry or makeThumbnail has to create the folder, which lets
    // madeHere check the mode it is given.
    fRoot = fFolder->filePath(QStringLiteral("cache/thumbnails"));
  }

  // What counts is side times scale, and the smallest flavour that holds it is expected: 300 at
  // 1.5 is 450 pixels, more than 256 and within 512, so XLarge.
  void flavourBySize_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("scale");
    QTest::addColumn<ThumbnailFlavour>("flavour");
    QTest::newRow("small") << 100 << 1.0 << ThumbnailFlavour::Normal;
    QTest::newRow("exactly normal") << 128 << 1.0 << ThumbnailFlavour::Normal;
    QTest::newRow("a pixel more") << 129 << 1.0 << ThumbnailFlavour::Large;
    QTest::newRow("scale 2 takes the next") << 256 << 2.0 << ThumbnailFlavour::XLarge;
    QTest::newRow("scale 1.5") << 300 << 1.5 << ThumbnailFlavour::XLarge;
    QTest::newRow("scale 2, large") << 400 << 2.0 << ThumbnailFlavour::XxLarge;
    QTest::newRow("beyond the largest") << 1500 << 1.0 << ThumbnailFlavour::XxLarge;
  }
  void flavourBySize() {
    QFETCH(int, side);
    QFETCH(double, scale);
    QFETCH(ThumbnailFlavour, flavour);
    QCOMPARE(flavourFor(side, scale), flavour);
  }

  // The names GIO programs give, whose MD5 they look for.
  void uriAsGioNamesIt_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("uri");
    // Space, semicolon, hash and percent sign are escaped; brackets, ampersand, quote and
    // exclamation mark stay. One character treated differently gives another MD5, and with it an
    // entry name that GIO programs do not look for.
    QTest::newRow("marks") << QByteArray("/a b/(1)&'!;#%.png")
                           << QByteArray("file:///a%20b/(1)&'!%3B%23%25.png");
    // The lone byte E9 is escaped as it stands, and C3 A9 becomes two escapes: the bytes of the
    // name count, not its characters.
    QTest::newRow("not UTF-8") << QByteArray("/films/caf\xe9 \xc3\xa9t\xc3\xa9.mp4")
                               << QByteArray("file:///films/caf%E9%20%C3%A9t%C3%A9.mp4");
    QTest::newRow("reserved") << QByteArray("/x/~a+b=c,d:e@f$g*h?.png")
                              << QByteArray("file:///x/~a+b=c,d:e@f$g*h%3F.png");
  }
  void uriAsGioNamesIt() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, uri);
    QCOMPARE(thumbnailUri(decodeFileName(path)), uri);
  }

  void lookUp_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("cachedIn");  // a flavour, or kNone
    QTest::addColumn<bool>("itsUri");   // else another file's
    QTest::addColumn<QByteArray>("mtime");
    QTest::addColumn<bool>("failure");  // an entry in fail/korvana with the same text
    QTest::addColumn<ThumbnailFlavour>("wanted");
    QTest::addColumn<ThumbnailState>("state");
    QTest::addColumn<int>("foundIn");
    const QByteArray now = QByteArray::number(qint64(kModified));
    const QByteArray earlier = QByteArray::number(qint64(kModified - 60));
    const int large = int(ThumbnailFlavour::Large);
    const auto wanted = ThumbnailFlavour::Large;
    QTest::newRow("valid") << QByteArray("pic.png") << large << true << now << false << wanted
                           << ThumbnailState::Valid << large;
    // The entry says 1700000000.630803 and the file's time is 1700000000. Comparing the two as
    // plain text would wrongly give Stale.
    QTest::newRow("time with a fraction")
        << QByteArray("pic.png") << large << true << now + ".630803" << false << wanted
        << ThumbnailState::Valid << large;
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9.png") << large << true << now << false
                               << wanted << ThumbnailState::Valid << large;
    QTest::newRow("wrong MTime: stale") << QByteArray("pic.png") << large << true << earlier
                                        << false << wanted << ThumbnailState::Stale << kNone;
    // The entry lies where the thumbnail of pic.png belongs, but its text names other.png, so the
    // right place alone does not make it valid.
    QTest::newRow("another file's URI") << QByteArray("pic.png") << large << false << now << false
                                        << wanted << ThumbnailState::Stale << kNone;
    QTest::newRow("none") << QByteArray("pic.png") << kNone << true << now << false << wanted
                          << ThumbnailState::Missing << kNone;
    QTest::newRow("a larger one") << QByteArray("pic.png") << int(ThumbnailFlavour::XxLarge) << true
                                  << now << false << wanted << ThumbnailState::Valid
                                  << int(ThumbnailFlavour::XxLarge);
    // XLarge is wanted and only Normal is there. A thumbnail that is too small is still reported
    // as valid, under its own flavour, so a caller who minds the size must look at lookup.flavour.
    QTest::newRow("only a smaller one")
        << QByteArray("pic.png") << int(ThumbnailFlavour::Normal) << true << now << false
        << ThumbnailFlavour::XLarge << ThumbnailState::Valid << int(ThumbnailFlavour::Normal);
    QTest::newRow("failed") << QByteArray("pic.png") << kNone << true << now << true << wanted
                            << ThumbnailState::Failed << kNone;
    // The failure was recorded for the file as it was a minute earlier. Stale instead of Failed
    // leaves room for another try.
    QTest::newRow("failed before it changed") << QByteArray("pic.png") << kNone << true << earlier
                                              << true << wanted << ThumbnailState::Stale << kNone;
  }
  void lookUp() {
    QFETCH(QByteArray, name);
    QFETCH(int, cachedIn);
    QFETCH(bool, itsUri);
    QFETCH(QByteArray, mtime);
    QFETCH(bool, failure);
    QFETCH(ThumbnailFlavour, wanted);
    QFETCH(ThumbnailState, state);
    QFETCH(int, foundIn);
    const QString path = fFiles + u'/' + decodeFileName(name);
    writePicture(path, {64, 48});
    // Comes after writePicture, since writing the file would set its time to the present again.
    setModified(path, kModified);
    const QByteArray uri = thumbnailUri(path);
    const QByteArray written = itsUri ? uri : thumbnailUri(fFiles + "/other.png");
    if (cachedIn != kNone)
      writeCacheEntry(thumbnailFile(fRoot, ThumbnailFlavour(cachedIn), uri), written, mtime);
    if (failure) writeCacheEntry(failureFile(fRoot, kOwnFailures, uri), written, mtime);

    const ThumbnailLookup lookup = lookUpThumbnail(path, wanted, fRoot);
    QCOMPARE(lookup.state, state);
    // The URI is expected in every state, so a caller has it at hand even when no thumbnail was
    // found.
    QCOMPARE(lookup.uri, uri);
    if (foundIn != kNone) {
      QCOMPARE(lookup.flavour, ThumbnailFlavour(foundIn));
      QCOMPARE(lookup.file, thumbnailFile(fRoot, ThumbnailFlavour(foundIn), uri));
    }
  }

  // What the program writes itself is what it and every reader of the cache take for valid.
  void madeHere_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<ThumbnailFlavour>("flavour");
    QTest::newRow("scaled down") << QByteArray("big.png") << QSize(1600, 1200)
                                 << ThumbnailFlavour::Large;
    QTest::newRow("tall") << QByteArray("tall.png") << QSize(300, 2000) << ThumbnailFlavour::XLarge;
    QTest::newRow("never scaled up")
        << QByteArray("small.png") << QSize(90, 60) << ThumbnailFlavour::XxLarge;
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe.png") << QSize(800, 400)
                               << ThumbnailFlavour::Normal;
  }
  void madeHere() {
    QFETCH(QByteArray, name);
    QFETCH(QSize, size);
    QFETCH(ThumbnailFlavour, flavour);
    const QString path = fFiles + u'/' + decodeFileName(name);
    writePicture(path, size);

    const std::optional<QString> made = makeThumbnail(path, flavour, "image/png", fRoot);
    QVERIFY(made);
    // Nothing sets the picture's time in this test, so the entry must carry the time the file
    // really has, or this would be Stale.
    const ThumbnailLookup lookup = lookUpThumbnail(path, flavour, fRoot);
    QCOMPARE(lookup.state, ThumbnailState::Valid);
    QCOMPARE(lookup.file, *made);

    QImageReader reader(*made);
    const QImage thumbnail = reader.read();
    QVERIFY2(!thumbnail.isNull(), qPrintable(reader.errorString()));
    // boundedTo limits width and height separately, so the result may have the wrong shape but has
    // the right longer side: 300x2000 within 512 gives 300x512, and 90x60 within 1024 stays 90x60.
    const QSize expected = size.boundedTo({flavourPixels(flavour), flavourPixels(flavour)});
    QCOMPARE(qMax(thumbnail.width(), thumbnail.height()),
             qMax(expected.width(), expected.height()));
    // Cross products compare the shapes without dividing and allow the shorter side to be rounded.
    // For 300x2000 made into 77x512 the difference is 77 * 2000 - 512 * 300 = 400, within 2000; a
    // width of 78 gives 2400 and fails.
    QVERIFY(qAbs(thumbnail.width() * size.height() - thumbnail.height() * size.width()) <=
            qMax(size.width(), size.height()));
    QCOMPARE(thumbnail.text(QStringLiteral("Thumb::Size")), QString::number(sizeOf(path)));
    QCOMPARE(thumbnail.text(QStringLiteral("Thumb::Mimetype")), QStringLiteral("image/png"));

    QCOMPARE(modeOf(*made), mode_t(0600));
    QCOMPARE(modeOf(fRoot), mode_t(0700));
    QCOMPARE(modeOf(fRoot + u'/' + flavourName(flavour)), mode_t(0700));
    // The thumbnail must be the only file in its folder. Hidden files are listed too, so a
    // temporary file left under a dot name would show.
    QCOMPARE(QDir(fRoot + u'/' + flavourName(flavour)).entryList(QDir::Files | QDir::Hidden),
             QStringList(QFileInfo(*made).fileName()));
  }

  // A file that is no picture is recorded as failed, and tried again once it has changed.
  void notAPicture() {
    const QString path = fFiles + QStringLiteral("/broken.png");
    writeFileBytes(path, "not a picture at all");
    // Set before the try, so that the failure is recorded for kModified and the later step to
    // kModified + 1 puts that record out of date.
    setModified(path, kModified);
    QVERIFY(!makeThumbnail(path, ThumbnailFlavour::Large, {}, fRoot));
    QCOMPARE(lookUpThumbnail(path, ThumbnailFlavour::Large, fRoot).state, ThumbnailState::Failed);
    setModified(path, kModified + 1);
    QCOMPARE(lookUpThumbnail(path, ThumbnailFlavour::Large, fRoot).state, ThumbnailState::Stale);
  }

  // A folder shows the first of its files, by name, whose cached thumbnail is valid.
  void folderShowsItsFirstThumbnail_data() {
    QTest::addColumn<QStringList>("valid");  // the others' thumbnails are stale
    QTest::addColumn<QStringList>("stale");
    QTest::addColumn<QString>("shown");  // empty: none
    QTest::newRow("the first by name") << QStringList{"c.png", "b.png"} << QStringList{} << "b.png";
    QTest::newRow("a stale one is passed")
        << QStringList{"c.png"} << QStringList{"a.png"} << "c.png";
    QTest::newRow("only stale ones") << QStringList{} << QStringList{"a.png"} << "";
    QTest::newRow("none cached") << QStringList{} << QStringList{} << "";
  }
  void folderShowsItsFirstThumbnail() {
    QFETCH(QStringList, valid);
    QFETCH(QStringList, stale);
    QFETCH(QString, shown);
    const QString folder = fFiles;
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/a folder")));
    writePicture(folder + QStringLiteral("/.hidden.png"), {8, 8});
    writePicture(folder + QStringLiteral("/plain.txt"), {8, 8});
    for (const QString& name : valid + stale) writePicture(folder + u'/' + name, {32, 32});
    for (const QString& name : stale) setModified(folder + u'/' + name, kModified);
    // The hidden picture gets a valid thumbnail in each row, even where nothing is to be shown, so
    // a missing thumbnail cannot be why it is passed over.
    for (const QString& name : valid + QStringList{".hidden.png"})
      QVERIFY(makeThumbnail(folder + u'/' + name, ThumbnailFlavour::Normal, {}, fRoot));
    for (const QString& name : stale) {
      const QByteArray uri = thumbnailUri(folder + u'/' + name);
      writeCacheEntry(thumbnailFile(fRoot, ThumbnailFlavour::Normal, uri), uri, "1");
    }

    const auto preview = folderThumbnail(folder, ThumbnailFlavour::Normal, 100, fRoot);
    QCOMPARE(preview.has_value(), !shown.isEmpty());
    if (preview) QCOMPARE(preview->uri, thumbnailUri(folder + u'/' + shown));
  }

 private:
  std::unique_ptr<QTemporaryDir> fFolder;
  QString fFiles;
  // Passed to each cache call in this class, which keeps the tests out of the user's own cache.
  QString fRoot;
};

QTEST_GUILESS_MAIN(TestThumbnailCache)
#include "tst_thumbnailcache.moc"
