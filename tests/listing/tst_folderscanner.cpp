/*
 * Checks which entries a folder scan lists, in what order and how many, against real folders on
 * disk. The hand-made cases build a small folder and compare the whole list. The random cases fill
 * a folder from a seed and expect the scanner to agree with a slow scan written here, which shares
 * the helpers for decoding, lower case, extensions and times with the program. The locale cases
 * start this program again as a child that runs one row of the random test. The folders made for
 * the tests lie under one temporary root, which is removed by hand at the end.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <vector>

#include "listing/FolderScanner.h"
#include "listing/OmittedExtensions.h"
#include "platform/FileNames.h"
#include "platform/DosTime.h"
#include "platform/FolderReader.h"
#include "platform/LocaleText.h"
#include "platform/Paths.h"
#include "tests/LocaleProcess.h"
#include "tests/TestFiles.h"

namespace {

// A deliberately plain scan to compare with: readdir, a stat of every entry, decoded names,
// a stable sort of all, the first 500.
QStringList referenceScan(const QString& folder, int sortMode, const QString& omitExt) {
  struct Item {
    // 0 for "..", 1 for a folder, 2 for a file. The ascending order of these numbers is what puts
    // the groups in place.
    int kind;
    quint32 time;
    QString lower;
    QString name;
  };
  std::vector<Item> items;
  // The system calls below work on bytes, so a name that is not UTF-8 can still be examined. Only
  // the listed name is decoded.
  const QByteArray path = encodeFileName(folder);
  DIR* dir = opendir(path.constData());
  // A folder that cannot be opened gives an empty list, not a failure.
  if (!dir) return {};
  while (const dirent* d = readdir(dir)) {
    const QByteArray raw(d->d_name);
    if (raw == ".") continue;
    const QByteArray full = path + '/' + raw;
    // Zeroed so that a failed lstat leaves a mode of 0, which is neither folder nor regular file,
    // and the entry drops out below.
    struct stat own {};
    lstat(full.constData(), &own);
    const QString name = decodeFileName(raw);
    int kind = 0;
    // ".." itself starts with a dot, so it has to get past the test for hidden names. It keeps
    // kind 0.
    if (raw != "..") {
      if (raw.startsWith('.')) continue;
      struct stat target = own;
      // Following a link decides its kind only. A link to a folder becomes kind 1 and is then
      // spared the extension test.
      if (S_ISLNK(own.st_mode) && stat(full.constData(), &target) != 0)
        target.st_mode = S_IFREG;  // dangling or a loop: a file
      if (S_ISDIR(target.st_mode)) {
        kind = 1;
      } else if (S_ISREG(target.st_mode)) {
        // Applies to files alone: a folder named data.dll stays although .dll is omitted, while a
        // file named notes is dropped for want of an extension.
        const QStringView extension = extensionOf(name);
        if (extension.isEmpty() || isOmittedExt(extension, omitExt)) continue;
        kind = 2;
      } else {
        continue;
      }
    }
    // The time is that of the link itself, not of its target, because own comes from lstat.
    items.push_back({kind, dosDateTimeOf(own.st_mtime), localeLower(name), name});
  }
  closedir(dir);
  // Stability matters: entries that tie keep the order readdir gave them, and the scanner has to
  // show the same order. The folder must therefore not change between the two scans.
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    // Names play no part in this mode, so equal times fall back to the order of reading.
    if (sortMode == 1) return a.time > b.time;
    // Compares UTF-16 units, not code points or the collation of the locale. A character above
    // U+FFFF sorts by its first surrogate, D800 to DBFF, and so comes before one at U+F900.
    return std::u16string_view(reinterpret_cast<const char16_t*>(a.lower.utf16()), a.lower.size()) <
           std::u16string_view(reinterpret_cast<const char16_t*>(b.lower.utf16()), b.lower.size());
  });
  QStringList names;
  // The cut comes after the sort and counts "..", so a full list holds ".." and 499 others.
  for (size_t i = 0; i < items.size() && i < 500; ++i) names << items[i].name;
  return names;
}

// The counts are attempts, not results. A name drawn twice, or a folder name with a leading dot,
// yields no entry, so a folder can end up with fewer than asked for.
struct Shape {
  int files = 0, folders = 0, hidden = 0, withoutExtension = 0, links = 0, fifos = 0;
  int longestName = 8;  // in pieces
  int twinEvery = 8;    // one file in so many gets a twin that differs only in case
};

// Fills a folder with random entries: names of mixed case, digits, non-ASCII text (with the
// characters whose lower case depends on the locale or on their neighbours) and bytes that are
// not UTF-8; some names equal but for case; times from a small pool, so that many tie.
void fillFolder(const QByteArray& path, const Shape& shape, quint32 seed) {
  // The same seed gives the same names and times. Each draw shifts those after it, so adding or
  // moving a random call below changes the content of the folder for a given seed.
  QRandomGenerator random(seed);
  static const char* const ascii[] = {"a", "b", "z", "A", "B", "Z", "I", "i", "0", "1", "7", "9",
                                      " ", "-", "_", ".", "~"};
  static const char* const other[] = {
      "\xc3\xa9", "\xc3\x89", "\xc3\x9f", "\xc4\xb0", "\xc4\xb1", "I\xcc\x87", "\xcc\x87",
      "\xce\xa3", "\xcf\x83", "\xcf\x82", "\xe3\x81\x82", "\xef\xbc\xa1", "\xf0\x9f\x98\x80",
      "\xff", "\xe9", "\xed\xa0\x80", "\xc3", "\x80"};
  static const char* const extensions[] = {".mp4", ".MP4", ".Mp4", ".dll", ".DLL", ".txt",
                                           ".TXT", ".jpg", ".I", ".\xc3\x89", ".\xff", ". ",
                                           ".dll ", "."};
  // Some values lie one second apart, finer than the two-second steps of a DOS time, so files with
  // different times can still tie in the sort.
  static const qint64 times[] = {0,          86400,      315500399,  315532800,  315532801,
                                 1577881844, 1577881845, 1600000000, 1700000000, 1700000001,
                                 2335186800, 4102444800};
  // The list is taken by reference so that it stays an array and std::size gives its length. A
  // pointer would have lost it.
  auto pick = [&](const auto& list) {
    return QByteArray(list[random.bounded(int(std::size(list)))]);
  };
  auto randomName = [&] {
    QByteArray name;
    // The length is drawn once, before the pieces: 1 to longestName of them, about seven in ten
    // from the ASCII list. A piece may be several bytes long.
    for (int i = 0, n = 1 + random.bounded(shape.longestName); i < n; ++i)
      name += random.bounded(10) < 7 ? pick(ascii) : pick(other);
    return name;
  };
  auto stamp = [&](const QByteArray& name) {
    // Three times in four the time comes from the pool, otherwise from a span of 100 million
    // seconds.
    const qint64 t = random.bounded(4) ? times[random.bounded(int(std::size(times)))]
                                       : 1500000000 + random.bounded(100000000);
    const timespec both[2] = {{time_t(t), 0}, {time_t(t), 0}};
    // Without AT_SYMLINK_NOFOLLOW the target would get the time, a dangling link could not be
    // stamped at all, and the link's own time, which the reference sorts by, would stay at the
    // moment of creation.
    utimensat(AT_FDCWD, (path + '/' + name).constData(), both, AT_SYMLINK_NOFOLLOW);
  };
  auto makeFile = [&](const QByteArray& name) {
    // O_EXCL makes a name that exists fail, so an earlier entry keeps its time and the caller
    // learns that nothing new was made.
    const int fd = open((path + '/' + name).constData(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd < 0) return false;  // the name was drawn before
    close(fd);
    stamp(name);
    return true;
  };
  auto swapCase = [](QByteArray name) {
    // The cast keeps bytes above 0x7F non-negative, as isalpha requires. Flipping bit 0x20 turns
    // an ASCII letter into its other case.
    for (char& c : name)
      if (std::isalpha(static_cast<unsigned char>(c))) c = char(c ^ 0x20);
    return name;
  };

  // Names that were really created, from which the links below pick their targets.
  QByteArrayList files, folders;
  for (int i = 0; i < shape.folders; ++i) {
    const QByteArray name = randomName();
    if (name.startsWith('.') || mkdir((path + '/' + name).constData(), 0755) != 0) continue;
    // Nothing is created inside these folders later, which would change their time again.
    stamp(name);
    folders << name;
  }
  for (int i = 0; i < shape.files; ++i) {
    QByteArray name = randomName();
    // A leading dot would hide the file. The prefix keeps it in the visible group.
    if (name.startsWith('.')) name.prepend('x');
    name += pick(extensions);
    if (!makeFile(name)) continue;
    files << name;
    // With twinEvery at 1, bounded(1) is always 0 and every file made here gets an attempt at a
    // twin. A name without letters swaps to itself, and makeFile then refuses it.
    if (random.bounded(shape.twinEvery) == 0) makeFile(swapCase(name));
  }
  for (int i = 0; i < shape.hidden; ++i) {
    const QByteArray name = '.' + randomName() + pick(extensions);
    // Every third hidden entry is a folder, so the rule for leading dots is tried on both kinds.
    if (i % 3 == 0) {
      if (mkdir((path + '/' + name).constData(), 0755) == 0) stamp(name);
    } else {
      makeFile(name);
    }
  }
  for (int i = 0; i < shape.withoutExtension; ++i) {
    // With the dots replaced, no extension is left and the scan has to drop the file.
    QByteArray name = randomName().replace('.', '_');
    if (name.startsWith('.')) name.prepend('x');
    makeFile(name);
  }
  // The extension would pass, so it is the type alone that keeps a pipe out of the list.
  for (int i = 0; i < shape.fifos; ++i)
    mkfifo((path + '/' + randomName() + ".mp4").constData(), 0644);
  for (int i = 0; i < shape.links; ++i) {
    // Stays in force when no file or folder could be made to link to, which turns the link into a
    // dangling one.
    QByteArray target = "missing";
    switch (i % 5) {
      case 0: if (!files.isEmpty()) target = files[random.bounded(int(files.size()))]; break;
      case 1: if (!folders.isEmpty()) target = folders[random.bounded(int(folders.size()))]; break;
      case 2: target = "/dev/null"; break;
      case 3: break;  // dangling
      case 4: target = "self"; break;
    }
    // Odd links get an extension from the list; even ones have just what the random name holds. A
    // leading dot survives when i is a multiple of 7, so that hidden links can occur too.
    QByteArray name = randomName() + (i % 2 ? pick(extensions) : QByteArray());
    if (name.startsWith('.') && i % 7) name.prepend('x');
    if (target == "self") target = name;  // a loop
    if (symlink(target.constData(), (path + '/' + name).constData()) == 0) stamp(name);
  }
}

}  // namespace

Q_DECLARE_METATYPE(Shape)

class TestFolderScanner : public QObject {
  Q_OBJECT

  QTemporaryDir fRoot;
  // Shared by the test functions, so a scan starts with whatever the scans before it left in the
  // object.
  FolderScanner fScanner;

  // The sort mode is 0 for names and 1 for newest first.
  QStringList names(const QString& folder, int sortMode, const QString& omitExt) {
    return fScanner.scan({folder, sortMode, omitExt}).entries;
  }

  QString makeFolder(const QString& name) {
    const QString path = fRoot.filePath(name);
    QDir().mkpath(path);
    return path;
  }

 private slots:
  // FTW_DEPTH visits the content before its folder, as remove needs an empty one. FTW_PHYS does
  // not follow links, so the link is removed and not what it points to, which may lie outside the
  // root.
  void cleanupTestCase() {
    // QTemporaryDir would mangle the names that are not UTF-8 and fail to remove them.
    nftw(encodeFileName(fRoot.path()).constData(),
         [](const char* path, const struct stat*, int, FTW*) { return remove(path); }, 16,
         FTW_DEPTH | FTW_PHYS);
  }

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

    // The pipe, the hidden entries, notes and Setup.DLL are missing here. Digits compare as
    // characters, so file10 comes before file2. Both ends of the link loop count as files.
    const QStringList expected = {"..",         "alpha.d",      "data.dll",     "linked",
                                  "Zeta",       " space.mp4",   "7.mp4",        "alpha.mp4",
                                  "Beta.mp4",   "dangling.mp4", "file10.mp4",   "file2.mp4",
                                  "gamma.mp4",  "loop1.mp4",    "loop2.mp4"};
    const Listing listing = fScanner.scan({dir, 0, ".dll"});
    QCOMPARE(listing.entries, expected);
    // "..", alpha.d, data.dll, Zeta and the link to Zeta.
    QCOMPARE(listing.folderRows, 5);
    QVERIFY(listing.folderExists);
    // A trailing separator reads the same folder; an empty omit list lets Setup.DLL in.
    QVERIFY(names(dir + "/", 0, "").contains("Setup.DLL"));
  }

  void namesThatAreNotUtf8AreListedAsTheirBytes() {
    const QString dir = makeFolder("bytes");
    const QByteArray raw = QFile::encodeName(dir) + "/caf\xe9 \xff.mp4";
    const int fd = open(raw.constData(), O_CREAT | O_WRONLY, 0600);
    QVERIFY(fd >= 0);
    close(fd);
    const QStringList listed = names(dir, 0, ".dll");
    QCOMPARE(listed.size(), 2);
    // The decoded text has to encode back to the very same bytes, or the listed file could not be
    // opened.
    QCOMPARE(encodeFileName(listed[1]), QByteArray("caf\xe9 \xff.mp4"));
  }

  void newestFirstKeepsKindsAndEnumerationOrderOfTies() {
    const QString dir = makeFolder("times");
    const time_t now = time(nullptr);
    QDir(dir).mkdir("lastyear");
    QDir(dir).mkdir("yesterday");
    setFileTime(dir + "/lastyear", now - 365 * 86400);
    setFileTime(dir + "/yesterday", now - 86400);
    for (const char* file : {"old.mp4", "today.mp4", "tie1.mp4", "tie2.mp4", "tie3.mp4"})
      makeFile(dir + "/" + file);
    setFileTime(dir + "/old.mp4", 86400);  // 1970: no DOS time, ranks below every other
    setFileTime(dir + "/today.mp4", now);
    for (const char* tie : {"tie1.mp4", "tie2.mp4", "tie3.mp4"})
      setFileTime(dir + "/" + tie, now - 3600);

    // The order of the three ties is up to the file system, so it is read here with a separate
    // reader and not written down.
    QStringList tiesAsEnumerated;
    FolderReader reader(dir);
    FolderEntry entry;
    while (reader.next(entry))
      if (decodeFileName(entry.name).startsWith("tie")) tiesAsEnumerated << decodeFileName(entry.name);

    // The kind outranks the time: lastyear stands above today.mp4 though it is a year older.
    const QStringList expected = QStringList{"..", "yesterday", "lastyear", "today.mp4"} +
                                 tiesAsEnumerated + QStringList{"old.mp4"};
    const Listing listing = fScanner.scan({dir, 1, ".dll"});
    QCOMPARE(listing.entries, expected);
    QCOMPARE(listing.folderRows, 3);
  }

  void keepsTheFirst500() {
    const QString dir = makeFolder("many");
    for (int i = 0; i < 750; ++i) makeFile(dir + QStringLiteral("/f%1.mp4").arg(i, 3, 10, QChar('0')));
    for (int mode : {0, 1}) {
      const QStringList listed = names(dir, mode, ".dll");
      QCOMPARE(listed.size(), 500);
      QCOMPARE(listed.first(), "..");
    }
    const QStringList byName = names(dir, 0, ".dll");
    QCOMPARE(byName[1], "f000.mp4");
    // ".." takes row 0, so row 499, the last one kept, is the 499th file, numbered from f000.
    QCOMPARE(byName[499], "f498.mp4");
  }

  void unusableFolderTextsGiveNoNames_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks and controls") << " \t ";
    QTest::newRow("missing") << fRoot.filePath("missing");
    QTest::newRow("a file") << fRoot.filePath("plain.mp4");
    // Opening a pipe for reading normally waits for a writer, so a scan that did so would hang
    // here.
    QTest::newRow("a fifo") << fRoot.filePath("fifo");
  }
  void unusableFolderTextsGiveNoNames() {
    QFETCH(QString, folder);
    // Runs again for each row. From the second row on the pipe exists and mkfifo fails, which is
    // ignored.
    makeFile(fRoot.filePath("plain.mp4"));
    mkfifo(QFile::encodeName(fRoot.filePath("fifo")).constData(), 0600);
    const Listing listing = fScanner.scan({folder, 0, ".dll"});
    QCOMPARE(listing.entries, QStringList());
    QVERIFY(!listing.folderExists);
  }

  // The reference scan keeps ".." in any folder, so it cannot serve for the root.
  void rootListsNoParentEntry() {
    QVERIFY(!names("/", 0, ".dll").contains(".."));
  }

  // The scan against the plain reference, on random folders of three shapes, in both orders,
  // again with the same scanner (its buffers reused), in the locale of the process.
  void matchesSimpleReference_data() {
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("mixed") << Shape{.files = 2600, .folders = 160, .hidden = 90,
                                    .withoutExtension = 40, .links = 80, .fifos = 4}
                           << 1u;
    // Short names and a twin for every file give many names equal but for case, which tie in name
    // order and so test the order of ties.
    QTest::newRow("mixed, twins") << Shape{.files = 1500, .folders = 100, .hidden = 50,
                                           .withoutExtension = 20, .links = 40, .fifos = 2,
                                           .longestName = 3, .twinEvery = 1}
                                  << 2u;
    QTest::newRow("files only") << Shape{.files = 2500} << 3u;
    // So many folders can fill the list by themselves, so that the limit cuts among folders and no
    // file is reached.
    QTest::newRow("more than 500 folders")
        << Shape{.files = 700, .folders = 650, .hidden = 40, .withoutExtension = 20,
                 .links = 200, .fifos = 2}
        << 4u;
  }
  void matchesSimpleReference() {
    QFETCH(Shape, shape);
    QFETCH(quint32, seed);
    // On a system without the locale the C library keeps other rules, and the comparison would
    // pass without having tested the Turkish ones.
    if (qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("tr")))
      QCOMPARE(localeLower(u"I"), QString(QChar(0x131)));  // the Turkish rules are in force
    const QString dir = makeFolder(QStringLiteral("random%1").arg(seed));
    fillFolder(encodeFileName(dir), shape, seed);
    // Blanks, mixed case, an empty item and a letter outside ASCII. The reference asks
    // isOmittedExt too, so this shows that the scanner agrees with that function, not that the
    // function is right.
    const QString omit = QStringLiteral(" .DLL, .txt ,,.") + QChar(0xE9);
    for (int mode : {0, 1, 0, 1}) {
      const QStringList expected = referenceScan(dir, mode, omit);
      // Two empty lists would be equal as well, so a folder that failed to fill must not pass.
      QVERIFY(expected.size() > 100);
      QCOMPARE(names(dir, mode, omit), expected);
    }
  }

  // The same in a copy of this program under another locale, which is read once per process.
  void matchesSimpleReferenceInLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("Turkish") << "tr_TR.UTF-8";
    QTest::newRow("German") << "de_DE.UTF-8";
  }
  void matchesSimpleReferenceInLocale() {
    QFETCH(QString, locale);
    QProcess process;
    // Names the test and one of its rows, so the child does not reach this function and start
    // further children. Its output goes to the output of this process.
    startInLocale(process, locale, {"matchesSimpleReference:mixed"}, QProcess::ForwardedChannels);
    QVERIFY(process.waitForFinished(100000));
    // A crash shows in the exit status, failed checks in the exit code, so both are needed.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
  }
};

QTEST_GUILESS_MAIN(TestFolderScanner)
#include "tst_folderscanner.moc"
