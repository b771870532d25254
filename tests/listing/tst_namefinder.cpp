#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <stop_token>
#include <vector>

#include "listing/FolderScanner.h"
#include "listing/NameFinder.h"
#include "platform/FileNames.h"

namespace {

struct Made {
  QByteArray name;  // raw bytes
  bool folder = false;
  time_t time = 0;
};

void make(const QString& dir, const Made& entry) {
  const QByteArray path = encodeFileName(dir) + '/' + entry.name;
  if (entry.folder) {
    QCOMPARE(mkdir(path.constData(), 0755), 0);
  } else {
    const int fd = open(path.constData(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    QVERIFY2(fd >= 0, path.constData());
    close(fd);
  }
  const timespec times[2] = {{entry.time, 0}, {entry.time, 0}};
  QCOMPARE(utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

QString made(const char* raw) { return decodeFileName(QByteArray(raw)); }

// Of the list's entries, those in `wanted`, in the list's order.
QStringList inListOrder(const QStringList& listed, const QStringList& wanted) {
  QStringList kept;
  for (const QString& name : listed)
    if (wanted.contains(name)) kept << name;
  return kept;
}

constexpr time_t kBase = 1600000000;
constexpr int kBigFiles = 1200;

}  // namespace

class TestNameFinder : public QObject {
  Q_OBJECT

  QTemporaryDir fRoot;
  QString fSmall, fBig;
  std::vector<Made> fBigEntries;

  QString folder(const QString& name) {
    const QString path = fRoot.filePath(name);
    QDir().mkpath(path);
    return path;
  }

  // A folder of exactly these entries, listed by the program's own scan: where they are
  // fewer than 500, its list is the order all of them are in.
  QStringList listedAlone(const std::vector<Made>& entries, int sortMode, const QString& name) {
    const QString dir = folder(name);
    for (const Made& entry : entries) make(dir, entry);
    QStringList listed = FolderScanner().scan({dir, sortMode, ".dll"}).entries;
    listed.removeFirst();  // ".."
    return listed;
  }

 private slots:
  void initTestCase() {
    QVERIFY(fRoot.isValid());
    fSmall = folder("small");
    int second = 0;
    auto entry = [&](const char* raw, bool isFolder = false) {
      // Times apart, and not in name order, so that the two orders differ.
      make(fSmall, {raw, isFolder, kBase + (second++ * 7919) % 1000});
    };
    for (const char* name : {"Films",
                             "\xc3\xa9"
                             "cole",
                             "data.dll", ".film-dir", "Zeta"})
      entry(name, true);
    for (const char* name :
         {"film.mp4", "Film2.MKV", "flim.mp4",
          "\xc3\x89"
          "cole primaire.mp4",
          "ecole.txt",
          "\xef\xac\x81"
          "nal.mp4",                                               // the ligature "ﬁ"
          "\xef\xbc\xa6\xef\xbc\xa9\xef\xbc\xac\xef\xbc\xad.mp4",  // full-width "ＦＩＬＭ"
          "Stra\xc3\x9f"
          "e.mp4",
          "\xe3\x81\x8c.mp4", "\xe3\x81\x8b.mp4",  // "ß", "が", "か"
          ".film.mp4", "README", "film", "Setup.DLL", "setup.exe", "caf\xe9 \xff.mp4",
          "caf\xc3x.mp4",
          "\xff\xc3\x89"
          "cole.mp4"})  // not UTF-8
      entry(name);
    QCOMPARE(mkfifo(encodeFileName(fSmall + "/fifo film.mp4").constData(), 0644), 0);
    QCOMPARE(symlink("Films", encodeFileName(fSmall + "/film link").constData()), 0);

    // Names of mixed case and letters beyond ASCII, times with many ties, some folders; one
    // file last in both orders, far beyond the 500 the list shows.
    fBig = folder("big");
    const char* const prefixes[] = {"f", "F", "\xc3\xa9", "\xc3\x89", "e", "ab", "Ab", "\xc3\x9f"};
    const char* const extensions[] = {".mp4", ".MKV", ".Mp4"};
    for (int i = 0; i < kBigFiles; ++i)
      fBigEntries.push_back(
          {QByteArray(prefixes[i % 8]) + QByteArray::number(i * 37 % kBigFiles) + extensions[i % 3],
           false, kBase + (i % 5 == 0 ? i : i % 4) * 60});
    for (int i = 0; i < 30; ++i)
      fBigEntries.push_back({"Dir " + QByteArray::number(i * 7), true, kBase + (i % 3) * 60});
    // Names equal but for case, at one time: equal in both orders.
    for (const char* twin :
         {"Twin 7.mp4", "twin 7.mp4", "TWIN 7.mp4", "\xc3\x89 7.mp4", "\xc3\xa9 7.mp4"})
      fBigEntries.push_back({twin, false, kBase});
    fBigEntries.push_back({"zz-target.mp4", false, 315600000});  // 1980
    for (const Made& entry : fBigEntries) make(fBig, entry);
  }

  void cleanupTestCase() {
    // QTemporaryDir would mangle the names that are not UTF-8 and fail to remove them.
    nftw(
        encodeFileName(fRoot.path()).constData(),
        [](const char* path, const struct stat*, int, FTW*) { return remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }

  void findsWhatTheTextIsPartOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("omitExt");
    QTest::addColumn<QStringList>("found");
    const QStringList film = {"Films", "film link", "film.mp4", "Film2.MKV",
                              made("\xef\xbc\xa6\xef\xbc\xa9\xef\xbc\xac\xef\xbc\xad.mp4")};
    QTest::newRow("case") << "FILM"
                          << ".dll" << film;
    QTest::newRow("lower case") << "film"
                                << ".dll" << film;
    const QStringList ecole = {made("\xc3\xa9"
                                    "cole"),
                               made("\xc3\x89"
                                    "cole primaire.mp4"),
                               "ecole.txt",
                               made("\xff\xc3\x89"
                                    "cole.mp4")};
    QTest::newRow("accents left out of the names") << "ecole"
                                                   << ".dll" << ecole;
    QTest::newRow("accents left out of the text") << made(
                                                         "\xc3\x89"
                                                         "COLE")
                                                  << ".dll" << ecole;
    QTest::newRow("a ligature") << "fin"
                                << ".dll"
                                << QStringList{made("\xef\xac\x81"
                                                    "nal.mp4")};
    QTest::newRow("sharp s") << "STRASSE"
                             << ".dll"
                             << QStringList{made("Stra\xc3\x9f"
                                                 "e.mp4")};
    QTest::newRow("a kana's mark stays")
        << made("\xe3\x81\x8b") << ".dll" << QStringList{made("\xe3\x81\x8b.mp4")};
    QTest::newRow("omitted extension") << "setup"
                                       << ".dll" << QStringList{"setup.exe"};
    QTest::newRow("nothing omitted") << "setup"
                                     << "" << QStringList{"Setup.DLL", "setup.exe"};
    QTest::newRow("a folder is never omitted") << "dll"
                                               << ".dll" << QStringList{"data.dll"};
    QTest::newRow("no file without an extension") << "readme"
                                                  << ".dll" << QStringList{};
    QTest::newRow("no parent entry") << ".."
                                     << ".dll" << QStringList{};
    QTest::newRow("not UTF-8, its ASCII")
        << "caf"
        << ".dll" << QStringList{made("caf\xe9 \xff.mp4"), made("caf\xc3x.mp4")};
    QTest::newRow("a byte is not the character of its code")
        << made("caf\xc3\xa9") << ".dll" << QStringList{};
    QTest::newRow("a lead byte alone takes nothing after it")
        << "x.mp4"
        << ".dll" << QStringList{made("caf\xc3x.mp4")};
    QTest::newRow("a byte is the byte") << QString(QChar(0xDCFF)) << ".dll"
                                        << QStringList{made("caf\xe9 \xff.mp4"), made("\xff\xc3\x89"
                                                                                      "cole.mp4")};
    QTest::newRow("nor the letter of its code") << made("\xc3\xbf") << ".dll" << QStringList{};
  }
  void findsWhatTheTextIsPartOf() {
    QFETCH(QString, text);
    QFETCH(QString, omitExt);
    QFETCH(QStringList, found);
    for (int sortMode : {0, 1}) {
      NameFinder finder;
      QVERIFY(finder.read({fSmall, sortMode, omitExt}));
      const Listing listing = FolderScanner().scan({fSmall, sortMode, omitExt});
      const QStringList expected = inListOrder(listing.entries, found);
      const FoundNames names = finder.find(text);
      QCOMPARE(names.entries, expected);
      QCOMPARE(names.total, expected.size());
      QCOMPARE(names.folderRows,
               int(inListOrder(listing.entries.mid(0, listing.folderRows), found).size()));
    }
  }

  void emptyTextIsTheList_data() {
    QTest::addColumn<int>("sortMode");
    QTest::newRow("name order") << 0;
    QTest::newRow("newest first") << 1;
  }
  void emptyTextIsTheList() {
    QFETCH(int, sortMode);
    for (const QString& dir : {fSmall, fBig}) {
      const Listing listing = FolderScanner().scan({dir, sortMode, ".dll"});
      NameFinder finder;
      QVERIFY(finder.read({dir, sortMode, ".dll"}));
      const FoundNames all = finder.find(u"");
      QCOMPARE(all.entries, listing.entries);
      QCOMPARE(all.folderRows, listing.folderRows);
      QCOMPARE(all.total, dir == fBig ? qsizetype(fBigEntries.size()) + 1 : listing.entries.size());
    }
  }

  void findsBeyondTheListInItsOrder_data() { emptyTextIsTheList_data(); }
  void findsBeyondTheListInItsOrder() {
    QFETCH(int, sortMode);
    NameFinder finder;
    QVERIFY(finder.read({fBig, sortMode, ".dll"}));
    QVERIFY(!FolderScanner().scan({fBig, sortMode, ".dll"}).entries.contains("zz-target.mp4"));
    const FoundNames target = finder.find(u"TARGET");
    QCOMPARE(target.entries, QStringList{"zz-target.mp4"});
    QCOMPARE(target.total, qsizetype(1));

    // Fewer than 500 match "7": their order is the list's order of them alone.
    std::vector<Made> sevens;
    for (const Made& entry : fBigEntries)
      if (entry.name.contains('7')) sevens.push_back(entry);
    QVERIFY(sevens.size() > 100 && sevens.size() < 500);
    const FoundNames found = finder.find(u"7");
    QCOMPARE(found.entries,
             listedAlone(sevens, sortMode, QStringLiteral("sevens%1").arg(sortMode)));
    QCOMPARE(found.total, qsizetype(sevens.size()));
    QCOMPARE(found.folderRows, int(std::count_if(sevens.begin(), sevens.end(),
                                                 [](const Made& e) { return e.folder; })));
  }

  void showsTheFirst500AndCountsAll_data() { emptyTextIsTheList_data(); }
  void showsTheFirst500AndCountsAll() {
    QFETCH(int, sortMode);
    std::vector<Made> mp4;
    for (const Made& entry : fBigEntries)
      if (entry.name.toLower().endsWith(".mp4")) mp4.push_back(entry);
    NameFinder finder;
    QVERIFY(finder.read({fBig, sortMode, ".dll"}));
    const FoundNames found = finder.find(u".MP4");
    QCOMPARE(found.total, qsizetype(mp4.size()));
    QCOMPARE(found.entries.size(), qsizetype(kMaxListedEntries));
    // The list of these alone shows 499 of them after its parent entry.
    QCOMPARE(found.entries.mid(0, kMaxListedEntries - 1),
             listedAlone(mp4, sortMode, QStringLiteral("mp4-%1").arg(sortMode)));
  }

  // Narrowing from an earlier find gives what a find from scratch gives, also where it may
  // not narrow: other text, or a find of another read.
  void narrowingFindsTheSame_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("otherRead");
    QTest::newRow("a letter more") << "7"
                                   << "73" << false;
    QTest::newRow("a letter before") << "3"
                                     << "73" << false;
    QTest::newRow("accents folded alike") << made("\xc3\x89") << "e7" << false;
    QTest::newRow("a letter taken back") << "73"
                                         << "7" << false;
    QTest::newRow("other text") << "72"
                                << "73" << false;
    QTest::newRow("another read of the folder") << "7"
                                                << "73" << true;
  }
  void narrowingFindsTheSame() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, otherRead);
    NameFinder finder;
    QVERIFY(finder.read({fBig, 0, ".dll"}));
    const FoundNames earlier = finder.find(before);
    if (otherRead) QVERIFY(finder.read({fBig, 1, ".dll"}));
    const FoundNames fresh = finder.find(after);
    QVERIFY(fresh.total > 0);
    const FoundNames narrowed = finder.find(after, &earlier);
    QCOMPARE(narrowed.entries, fresh.entries);
    QCOMPARE(narrowed.total, fresh.total);
    QCOMPARE(narrowed.folderRows, fresh.folderRows);
  }

  void aStopEndsReadAndFind() {
    std::stop_source stop;
    stop.request_stop();
    NameFinder finder;
    QVERIFY(finder.read({fBig, 0, ".dll"}));
    QVERIFY(finder.find(u"7", nullptr, stop.get_token()).stopped);
    QVERIFY(!finder.find(u"7").stopped);
    QVERIFY(!finder.read({fBig, 0, ".dll"}, stop.get_token()));
    QCOMPARE(finder.find(u"").total, qsizetype(0));
  }

  void aMissingFolderFindsNothing() {
    NameFinder finder;
    QVERIFY(finder.read({fSmall, 0, ".dll"}));
    QVERIFY(!finder.read({fRoot.filePath("missing"), 0, ".dll"}));
    QCOMPARE(finder.find(u"").total, qsizetype(0));
    QCOMPARE(finder.find(u"film").total, qsizetype(0));
  }
};

QTEST_GUILESS_MAIN(TestNameFinder)
#include "tst_namefinder.moc"
