/*
 * Checks which files count as played and how the marks are turned into bytes and read back. A mark
 * belongs to a path together with a FileStamp, so another file at the same path is not taken as
 * played. The tests mark made-up paths without touching the disk, then question the object itself
 * or a second one that fromBytes() made from toBytes(). Reading accepts the whole file or nothing,
 * and both the number of marks and the size of the bytes are limited, with the oldest marks
 * dropped first.
 */
#include <QTest>

#include "platform/FileNames.h"
#include "settings/PlayedMarks.h"

Q_DECLARE_METATYPE(FileStamp)
Q_DECLARE_METATYPE(MarkChange)

namespace {

constexpr FileStamp kStamp{734'003'200, 1'700'000'000'123'456'789};
constexpr qint64 kMarkedAt = 1'760'000'000'000;

// Pads to six digits, so 7 gives f000007. The name f000001 therefore occurs in just one line of
// threeMarks(), which the replacements further down rely on.
QString numbered(int n) {
  return QStringLiteral("/media/Films/f%1.mkv").arg(n, 6, 10, QChar(u'0'));
}

// A whole file of three marks, as a save writes it.
QByteArray threeMarks() {
  PlayedMarks marks;
  for (int n = 1; n <= 3; ++n) marks.mark(numbered(n), kStamp, kMarkedAt + n);
  return marks.toBytes();
}

}  // namespace

// Which files were played, as the list asks for its rows, and the marks' own file format.
class TestPlayedMarks : public QObject {
  Q_OBJECT

 private slots:
  void roundTrip_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<FileStamp>("stamp");
    QTest::newRow("blanks") << "/media/Films/Episode 3.mkv" << kStamp;
    QTest::newRow("not ASCII") << QStringLiteral(u"/media/映画/Épisode ü 🎬.mkv") << kStamp;
    QTest::newRow("bytes that are no UTF-8")
        << decodeFileName("/media/\xFF\xC3(/ep\xE9.mkv") << kStamp;
    // A tab separates the fields and a line feed ends each mark, so inside a path both have to be
    // escaped.
    QTest::newRow("tab and line ends") << "/media/a\tb\nc\rd.mkv" << kStamp;
    // The path holds a backslash followed by x41 as plain text. If the writer left that backslash
    // as it is, the reader would turn the four characters into an A.
    QTest::newRow("a backslash before an escape's text") << "/media/a\\x41\\\\.mkv" << kStamp;
    QTest::newRow("written before 1970") << "/media/old.mkv" << FileStamp{0, -5'000'000'001};
  }
  void roundTrip() {
    QFETCH(QString, path);
    QFETCH(FileStamp, stamp);
    PlayedMarks marks;
    marks.mark(numbered(1), kStamp, kMarkedAt);
    marks.mark(path, stamp, kMarkedAt + 1);
    const QByteArray bytes = marks.toBytes();
    QCOMPARE(bytes.count('\n'), 4);  // the header, two marks, the end
    QVERIFY(QString::fromUtf8(bytes).toUtf8() == bytes);
    const std::optional<PlayedMarks> read = PlayedMarks::fromBytes(bytes);
    QVERIFY(read);
    QCOMPARE(read->size(), 2);
    QCOMPARE(read->markedAt(path, stamp), kMarkedAt + 1);
    QCOMPARE(read->markedAt(numbered(1), kStamp), kMarkedAt);
    QCOMPARE(read->toBytes(), bytes);
  }

  void onlyWholeFilesAreRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    const QByteArray whole = threeMarks();
    // Start of the line for f000001, which threeMarks() marks at kMarkedAt + 1. It must follow any
    // change to the format or to those constants: otherwise the replacements find nothing, the
    // bytes stay whole and the rows that expect a refusal fail.
    const QByteArray firstMark = "1760000000001\t734003200\t1700000000123456789\t";
    QTest::newRow("the whole file") << whole << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("another version") << QByteArray(whole).replace("played 1", "played 2") << false;
    QTest::newRow("a settings file") << QByteArray("[Setting]\nomit_ext=.dll\n") << false;
    QTest::newRow("cut inside a line") << whole.chopped(whole.size() / 3) << false;
    QTest::newRow("cut at a line's end") << whole.left(whole.lastIndexOf("end ")) << false;
    QTest::newRow("the end line counts wrong")
        << QByteArray(whole).replace("end 3", "end 2") << false;
    QTest::newRow("a line after the end") << whole + firstMark + "/x.mkv\n" << false;
    QTest::newRow("CRLF line ends") << QByteArray(whole).replace("\n", "\r\n") << false;
    QTest::newRow("a field missing")
        << QByteArray(whole).replace(firstMark, "1760000000001\t734003200\t") << false;
    QTest::newRow("a size that is no number")
        << QByteArray(whole).replace(firstMark, "1760000000001\t73400a200\t1700000000123456789\t")
        << false;
    QTest::newRow("a number with a sign")
        << QByteArray(whole).replace(firstMark, "+1760000000001\t734003200\t1700000000123456789\t")
        << false;
    QTest::newRow("a relative path")
        << QByteArray(whole).replace(firstMark + "/media", firstMark + "media") << false;
    QTest::newRow("an unknown escape")
        << QByteArray(whole).replace("f000001", "f\\q00001") << false;
    QTest::newRow("a raw byte that is no UTF-8")
        << QByteArray(whole).replace("f000001", QByteArray("f\xFF") + "00001") << false;
    // The text reads as the escape \x00 followed by 00001. The escape is well formed, but a path
    // cannot hold a NUL.
    QTest::newRow("a NUL") << QByteArray(whole).replace("f000001", "f\\x0000001") << false;
    // The end line is changed to 2, the number of different paths, so a reader that merged the
    // equal ones would find the count right. The repeat itself has to be refused.
    QTest::newRow("a path twice")
        << QByteArray(whole).replace("f000002", "f000001").replace("end 3", "end 2") << false;
  }
  void onlyWholeFilesAreRead() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    QCOMPARE(PlayedMarks::fromBytes(bytes).has_value(), read);
  }

  // The newest marks are kept, a file marked again counting as new.
  void keepsTheNewest() {
    PlayedMarks marks;
    for (int n = 0; n < kMostPlayedMarks; ++n) marks.mark(numbered(n), kStamp, kMarkedAt + n);
    // With N for kMostPlayedMarks, files 0 to N - 1 fill the list. Marking 0 again makes it the
    // newest, so adding N drops 1 and adding N + 1 drops 2. That leaves 0 and 3 to N + 1, again N
    // marks.
    marks.mark(numbered(0), kStamp, kMarkedAt + kMostPlayedMarks);
    marks.mark(numbered(kMostPlayedMarks), kStamp, kMarkedAt + kMostPlayedMarks + 1);
    marks.mark(numbered(kMostPlayedMarks + 1), kStamp, kMarkedAt + kMostPlayedMarks + 2);
    const std::optional<PlayedMarks> read = PlayedMarks::fromBytes(marks.toBytes());
    QVERIFY(read);
    for (const PlayedMarks& kept : {marks, *read}) {
      QCOMPARE(kept.size(), kMostPlayedMarks);
      QVERIFY(kept.isPlayed(numbered(0), kStamp));
      QVERIFY(!kept.isPlayed(numbered(1), kStamp));
      QVERIFY(!kept.isPlayed(numbered(2), kStamp));
      QVERIFY(kept.isPlayed(numbered(3), kStamp));
      QVERIFY(kept.isPlayed(numbered(kMostPlayedMarks + 1), kStamp));
    }
  }

  // However long the paths, the file stays within what a load reads.
  void longPathsKeepTheFileInItsLimit() {
    const QString longFolder = u'/' + QString(4000, u'\x01');  // four bytes each once escaped
    // Each escaped path takes more than 16000 bytes, and the numbers and the file name come on
    // top, so fewer marks than this can be kept. Ten more are added to force the oldest out.
    const qint64 fitting = kPlayedMarksSizeLimit / (4 * 4000);
    PlayedMarks marks;
    for (int n = 0; n < fitting + 10; ++n)
      marks.mark(longFolder + numbered(n), kStamp, kMarkedAt + n);
    const QByteArray bytes = marks.toBytes();
    QVERIFY(bytes.size() <= kPlayedMarksSizeLimit);
    QVERIFY(marks.size() < fitting);
    QVERIFY(!marks.isPlayed(longFolder + numbered(0), kStamp));
    QVERIFY(marks.isPlayed(longFolder + numbered(fitting + 9), kStamp));
    QVERIFY(PlayedMarks::fromBytes(bytes));
  }

  void anotherFileInItsPlace_data() {
    QTest::addColumn<FileStamp>("now");
    QTest::addColumn<bool>("played");
    QTest::newRow("the same file") << kStamp << true;
    QTest::newRow("another size") << FileStamp{kStamp.size + 1, kStamp.modified} << false;
    QTest::newRow("written a nanosecond later")
        << FileStamp{kStamp.size, kStamp.modified + 1} << false;
  }
  void anotherFileInItsPlace() {
    QFETCH(FileStamp, now);
    QFETCH(bool, played);
    PlayedMarks marks;
    marks.mark(numbered(1), kStamp, kMarkedAt);
    QCOMPARE(marks.isPlayed(numbered(1), now), played);
    // The key marks the file there now, never removes the mark of the one before.
    QCOMPARE(marks.toggle(numbered(1), now, kMarkedAt + 1),
             played ? MarkChange::Removed : MarkChange::Marked);
    QCOMPARE(marks.isPlayed(numbered(1), now), !played);
    // With another stamp the new mark takes the place of the old one, as a path has one mark at
    // most, so the size is 1 and not 2.
    QCOMPARE(marks.size(), played ? 0 : 1);
  }

  void toggleAll_data() {
    QTest::addColumn<int>("markedBefore");  // of the folder's first files
    QTest::addColumn<MarkChange>("change");
    QTest::newRow("none marked") << 0 << MarkChange::Marked;
    // One unmarked file is enough for the rest to be marked; only a fully marked list is cleared.
    QTest::newRow("some marked") << 2 << MarkChange::Marked;
    QTest::newRow("all marked") << 3 << MarkChange::Removed;
  }
  void toggleAll() {
    QFETCH(int, markedBefore);
    QFETCH(MarkChange, change);
    const QList<StampedFile> files = {
        {numbered(1), kStamp}, {numbered(2), kStamp}, {numbered(3), kStamp}};
    PlayedMarks marks;
    marks.mark(numbered(9), kStamp, kMarkedAt);  // elsewhere: never touched
    for (int n = 0; n < markedBefore; ++n) marks.mark(files[n].path, kStamp, kMarkedAt);
    QCOMPARE(marks.toggleAll(files, kMarkedAt + 1), change);
    // The times show whether a mark was renewed. With two marked before, the first two keep
    // kMarkedAt and the third gets kMarkedAt + 1.
    for (int n = 0; n < files.size(); ++n) {
      const std::optional<qint64> at = marks.markedAt(files[n].path, kStamp);
      if (change == MarkChange::Removed)
        QVERIFY(!at);
      else
        QCOMPARE(at, n < markedBefore ? kMarkedAt : kMarkedAt + 1);
    }
    QVERIFY(marks.isPlayed(numbered(9), kStamp));
  }

  void toggleAllOfNoFiles() {
    PlayedMarks marks;
    // An empty list does not pass for one whose files are all marked, so the answer is not
    // Removed.
    QCOMPARE(marks.toggleAll({}, kMarkedAt), MarkChange::None);
    QCOMPARE(marks.size(), 0);
  }
};

QTEST_GUILESS_MAIN(TestPlayedMarks)
#include "tst_playedmarks.moc"
