/*
 * Checks FolderReader against a temporary folder holding files, folders, links, a FIFO, a socket
 * and names that are not UTF-8. initTestCase builds it with system calls, sets fixed times and
 * reads it once into fListing, which two of the tests compare with kEntries; further tests open
 * readers of their own. Missing read permission shows only in an unprivileged process, so
 * permissionDenied starts a copy of this program with --can-open, and main answers that call with
 * an exit code before any test is set up.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <cstring>

#include "platform/FileNames.h"
#include "platform/FolderReader.h"

namespace {

// Exit codes of the --can-open helper, distinct from any crash or failure to start.
constexpr int kOpened = 10;
constexpr int kNotOpened = 20;

struct Expected {
  const char* name;
  unsigned attributes;
};

// The complete content of the test folder: listsExactlyTheNamesOnDisk fails if this table and
// initTestCase disagree. A link takes the directory and system bits from its target but the hidden
// bit from its own name, so .link-to-folder is hidden although folder is not. Links that dangle or
// loop have no target to take bits from.
const Expected kEntries[] = {
    {".", kAttrDirectory},
    {"..", kAttrDirectory},
    {"file", 0},
    {"old", 0},
    {"folder", kAttrDirectory},
    {".hidden", kAttrHidden},
    {".hidden-folder", kAttrHidden | kAttrDirectory},
    {"fifo", kAttrSystem},
    {"socket", kAttrSystem},
    {"link-to-file", 0},
    {"link-to-folder", kAttrDirectory},
    {".link-to-folder", kAttrHidden | kAttrDirectory},
    {"link-to-fifo", kAttrSystem},
    {"dangling", 0},
    {"loop-a", 0},
    {"loop-b", 0},
    {"caf\xe9.mp4", 0},
    {"\xed\xa0\x80-surrogate", 0},
    {"\xff\xfe", kAttrDirectory},
};

// A folder that cannot be opened gives an empty set, because next fails at once. Names are copied
// since an entry holds just a view of them.
QSet<QByteArray> namesIn(const QString& folder) {
  QSet<QByteArray> names;
  FolderReader reader(folder);
  FolderEntry entry;
  while (reader.next(entry)) names.insert(QByteArray(entry.name.data(), entry.name.size()));
  return names;
}

}  // namespace

class TestFolderReader : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void attributes_data();
  void attributes();
  void listsExactlyTheNamesOnDisk();
  void opensFolderWhoseNameIsNotUtf8();
  void entryTime_data();
  void entryTime();
  void unresolvedUntilAskedFor_data();
  void unresolvedUntilAskedFor();
  void timesOfPackedNames();
  void rootHasNoParentEntry();
  void notOpen_data();
  void notOpen();
  void permissionDenied_data();
  void permissionDenied();

 private:
  QTemporaryDir fDir;
  QByteArray fRoot;  // fDir's path as bytes, ending in "/"
  QHash<QByteArray, unsigned> fListing;
};

void TestFolderReader::initTestCase() {
  QVERIFY(fDir.isValid());
  fRoot = encodeFileName(fDir.path()) + '/';
  auto touch = [&](const QByteArray& name) {
    const int fd = ::open(fRoot + name, O_CREAT | O_WRONLY | O_EXCL, 0644);
    return fd >= 0 && ::close(fd) == 0;
  };
  QVERIFY(touch("file"));
  QVERIFY(touch("old"));
  QVERIFY(touch(".hidden"));
  QVERIFY(touch("caf\xe9.mp4"));
  QVERIFY(touch("\xed\xa0\x80-surrogate"));
  QCOMPARE(::mkdir(fRoot + "folder", 0755), 0);
  QCOMPARE(::mkdir(fRoot + ".hidden-folder", 0755), 0);
  QCOMPARE(::mkdir(fRoot + "\xff\xfe", 0755), 0);
  QVERIFY(touch("\xff\xfe/inside"));
  QCOMPARE(::mkfifo(fRoot + "fifo", 0644), 0);
  // Targets are relative to the folder that holds the link. symlink does not look at the target,
  // so loop-a can be made before loop-b, and dangling can point to a name that is never created.
  QCOMPARE(::symlink("file", fRoot + "link-to-file"), 0);
  QCOMPARE(::symlink("folder", fRoot + "link-to-folder"), 0);
  QCOMPARE(::symlink("folder", fRoot + ".link-to-folder"), 0);
  QCOMPARE(::symlink("fifo", fRoot + "link-to-fifo"), 0);
  QCOMPARE(::symlink("missing", fRoot + "dangling"), 0);
  QCOMPARE(::symlink("loop-b", fRoot + "loop-a"), 0);
  QCOMPARE(::symlink("loop-a", fRoot + "loop-b"), 0);

  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray socketPath = fRoot + "socket";
  // A socket path has a small fixed limit. The strict comparison keeps one byte of the zeroed
  // address as the terminating NUL.
  QVERIFY(size_t(socketPath.size()) < sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  QVERIFY(sock >= 0);
  QCOMPARE(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(sock);  // the socket's node stays

  // The link's own time differs from its target's.
  const timespec fileTime[2] = {{1577881844, 0}, {1577881844, 0}};  // 2020-01-01 12:30:44
  const timespec linkTime[2] = {{1623744000, 0}, {1623744000, 0}};  // 2021-06-15 08:00:00
  const timespec oldTime[2] = {{86400, 0}, {86400, 0}};             // 1970-01-02
  QCOMPARE(::utimensat(AT_FDCWD, fRoot + "file", fileTime, 0), 0);
  // Without AT_SYMLINK_NOFOLLOW this would change the time of file, and entryTime could not tell
  // the link from its target.
  QCOMPARE(::utimensat(AT_FDCWD, fRoot + "link-to-file", linkTime, AT_SYMLINK_NOFOLLOW), 0);
  QCOMPARE(::utimensat(AT_FDCWD, fRoot + "old", oldTime, 0), 0);

  FolderReader reader(fDir.path());
  QVERIFY(reader.isOpen());
  FolderEntry entry;
  while (reader.next(entry)) {
    const QByteArray name(entry.name.data(), entry.name.size());
    // QHash would swallow a second entry of the same name, so duplicates are caught before the
    // insert.
    QVERIFY2(!fListing.contains(name), name.constData());
    fListing.insert(name, entry.attributes);
  }
}

void TestFolderReader::cleanupTestCase() {
  // QDir would mangle these names and fail to remove them.
  ::unlink(fRoot + "caf\xe9.mp4");
  ::unlink(fRoot + "\xed\xa0\x80-surrogate");
  ::unlink(fRoot + "\xff\xfe/inside");
  ::rmdir(fRoot + "\xff\xfe");
}

void TestFolderReader::attributes_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<unsigned>("expected");
  for (const Expected& e : kEntries)
    QTest::newRow(QByteArray(e.name).toPercentEncoding().constData())
        << QByteArray(e.name) << e.attributes;
}

void TestFolderReader::attributes() {
  QFETCH(QByteArray, name);
  QFETCH(unsigned, expected);
  QVERIFY2(fListing.contains(name), name.constData());
  QCOMPARE(fListing.value(name), expected);
}

void TestFolderReader::listsExactlyTheNamesOnDisk() {
  QSet<QByteArray> expected;
  for (const Expected& e : kEntries) expected.insert(e.name);
  QCOMPARE(QSet<QByteArray>(fListing.keyBegin(), fListing.keyEnd()), expected);
  for (auto it = fListing.keyBegin(); it != fListing.keyEnd(); ++it)
    QCOMPARE(encodeFileName(decodeFileName(*it)), *it);
}

// The two bytes reach the reader as U+DCFF U+DCFE, and the right folder opens only if they are
// turned back into ff fe.
void TestFolderReader::opensFolderWhoseNameIsNotUtf8() {
  const QSet<QByteArray> names = namesIn(decodeFileName(fRoot + "\xff\xfe"));
  QVERIFY(names.contains("inside"));
}

// The expected values hold the date in the high 16 bits, as years since 1980, month and day, and
// the time in the low 16, as hours, minutes and two-second steps. For file, 0x5021 is 40, 1, 1 and
// 0x63D6 is 12, 30, 22, thus 2020-01-01 12:30:44. This holds in UTC, which main sets. A time
// before 1980 does not fit and gives 0.
void TestFolderReader::entryTime_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<quint32>("expected");
  QTest::newRow("file") << QByteArray("file") << 0x502163D6u;
  QTest::newRow("link's own time") << QByteArray("link-to-file") << 0x52CF4000u;
  QTest::newRow("before 1980") << QByteArray("old") << 0u;
}

void TestFolderReader::entryTime() {
  QFETCH(QByteArray, name);
  QFETCH(quint32, expected);
  FolderReader reader(fDir.path());
  FolderEntry entry;
  while (reader.next(entry) && entry.name != std::string_view(name.constData())) {
  }
  QCOMPARE(QByteArray(entry.name.data(), entry.name.size()), name);
  QCOMPARE(reader.dosDateTime(entry), expected);
}

// Read without resolving, only links come back unresolved, with no more than the hidden bit;
// resolving gives what a resolving read gives.
void TestFolderReader::unresolvedUntilAskedFor_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<unsigned>("expected");
  QTest::addColumn<bool>("link");
  for (const Expected& e : kEntries) {
    struct stat st;
    QCOMPARE(::lstat(fRoot + e.name, &st), 0);
    QTest::newRow(QByteArray(e.name).toPercentEncoding().constData())
        << QByteArray(e.name) << e.attributes << S_ISLNK(st.st_mode);
  }
}

void TestFolderReader::unresolvedUntilAskedFor() {
  QFETCH(QByteArray, name);
  QFETCH(unsigned, expected);
  QFETCH(bool, link);
  FolderReader reader(fDir.path());
  FolderEntry entry;
  while (reader.next(entry, false) && entry.name != std::string_view(name.constData())) {
  }
  QCOMPARE(QByteArray(entry.name.data(), entry.name.size()), name);
  QCOMPARE(entry.unresolved, link);
  // .link-to-folder has just the hidden bit here and gains the directory bit from resolve.
  if (link) QCOMPARE(entry.attributes, expected & kAttrHidden);
  reader.resolve(entry);
  QVERIFY(!entry.unresolved);
  QCOMPARE(entry.attributes, expected);
}

// Many names, in small blocks and in one large block, so that both threads take shares that
// begin at a block's start and inside a block: every time is the one a single stat gives, in
// the names' order, also when the list is filled again.
void TestFolderReader::timesOfPackedNames() {
  FolderReader reader(fDir.path());
  QVERIFY(reader.isOpen());
  QByteArrayList names;
  FolderEntry entry;
  while (reader.next(entry)) names << QByteArray(entry.name.data(), entry.name.size());
  // A name with no file behind it must still take its place in the results, or the times after it
  // would shift.
  names << "missing";
  constexpr int kCount = 1300;
  for (const size_t blockBytes : {size_t(64), size_t(256) * 1024}) {
    PackedNames packed(blockBytes);
    for (int round = 0; round < 2; ++round) {
      packed.clear();
      QByteArrayList appended;
      for (int i = 0; i < kCount; ++i) {
        // The 19 entries and missing make 20 names, and 7 shares no factor with 20, so each run of
        // 20 steps uses every name once. The second round is shifted by one, so a time left over
        // from the first would stand at another name.
        const QByteArray& name = names[(i * 7 + round) % names.size()];
        packed.append(std::string_view(name.constData(), name.size()));
        appended << name;
      }
      QCOMPARE(packed.size(), kCount);
      std::vector<quint32> times;
      reader.dosDateTimes(packed, times);
      QCOMPARE(times.size(), size_t(kCount));
      qsizetype visited = 0;
      packed.forEach([&](qsizetype index, std::string_view name) {
        // visited counts from 0, so indexes have to come in order and without gaps; the check
        // after the walk catches one that ends early.
        QCOMPARE(index, visited++);
        QCOMPARE(QByteArray(name.data(), name.size()), appended[index]);
        FolderEntry single;
        single.name = name;
        QCOMPARE(times[size_t(index)], reader.dosDateTime(single));
      });
      QCOMPARE(visited, kCount);
    }
  }
}

void TestFolderReader::rootHasNoParentEntry() {
  const QSet<QByteArray> root = namesIn(QStringLiteral("/"));
  // These two show that the folder was read at all; an empty set from a failed open would pass the
  // check for the parent entry.
  QVERIFY(root.contains("."));
  QVERIFY(root.contains("tmp"));
  QVERIFY(!root.contains(".."));
  // A mount point other than the root has its parent on another device.
  QVERIFY(namesIn(QStringLiteral("/proc")).contains(".."));
}

void TestFolderReader::notOpen_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::newRow("missing") << QByteArray("missing");
  QTest::newRow("regular file") << QByteArray("file");
  QTest::newRow("FIFO") << QByteArray("fifo");
  QTest::newRow("link to FIFO") << QByteArray("link-to-fifo");
  QTest::newRow("dangling link") << QByteArray("dangling");
  QTest::newRow("link loop") << QByteArray("loop-a");
}

void TestFolderReader::notOpen() {
  QFETCH(QByteArray, name);
  ::alarm(10);  // a FIFO opened for reading would wait for a writer forever
  // The alarm's signal ends the process by default, so a blocking open fails the run after ten
  // seconds. It is cancelled afterwards so that it cannot hit a later test.
  FolderReader reader(decodeFileName(fRoot + name));
  ::alarm(0);
  QVERIFY(!reader.isOpen());
  FolderEntry entry;
  QVERIFY(!reader.next(entry));
}

void TestFolderReader::permissionDenied_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("expected");
  // The readable row shows that the unprivileged helper runs at all.
  QTest::newRow("readable") << 0755 << kOpened;
  // 0311 withholds reading from the owner (3) and from others (1) but lets both pass through, so
  // the row holds whether the helper runs as the folder's owner or, after setpriv, as another
  // user.
  QTest::newRow("no read permission") << 0311 << kNotOpened;
  QTest::newRow("no permission") << 0000 << kNotOpened;
}

void TestFolderReader::permissionDenied() {
  QFETCH(int, mode);
  QFETCH(int, expected);
  // Root reads any folder, so the check runs as an unprivileged user, from a copy of this
  // program in a place that user can reach.
  QStringList command;
  if (::geteuid() == 0) {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) QSKIP("setpriv is missing: cannot drop root to test permissions");
    command << setpriv << "--reuid=65534" << "--regid=65534" << "--clear-groups";
  }
  QTemporaryDir shared(QStringLiteral("/tmp/korvana-permissions-XXXXXX"));
  QVERIFY(shared.isValid());
  // QTemporaryDir grants access to its owner alone, which would stop the helper's user before it
  // reached the folder under test.
  QCOMPARE(::chmod(QFile::encodeName(shared.path()), 0755), 0);
  const QString helper = shared.filePath(QStringLiteral("helper"));
  QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), helper));
  QCOMPARE(::chmod(QFile::encodeName(helper), 0755), 0);
  const QByteArray folder = QFile::encodeName(shared.filePath(QStringLiteral("folder")));
  QCOMPARE(::mkdir(folder, 0755), 0);
  const int fd = ::open(folder + "/inside", O_CREAT | O_WRONLY, 0644);
  QVERIFY(fd >= 0);
  ::close(fd);
  // Set last, since mode 0000 would keep an ordinary owner from creating the file inside, and
  // through chmod, as the umask trims the mode given to mkdir.
  QCOMPARE(::chmod(folder, mode_t(mode)), 0);

  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  command << helper << "--can-open" << QFile::decodeName(folder);
  // start takes the list by reference, so it sees the arguments left after takeFirst. The program
  // is setpriv under root and the helper itself otherwise.
  process.start(command.takeFirst(), command);
  QVERIFY(process.waitForFinished(60000));
  QCOMPARE(process.exitStatus(), QProcess::NormalExit);
  QCOMPARE(process.exitCode(), expected);
  ::chmod(folder, 0755);  // so that the temporary folder can be removed
}

int main(int argc, char** argv) {
  // Handled before QCoreApplication and the tests, so the copy does nothing but try the folder.
  // Opening it is not enough for kOpened: one entry must also be read.
  if (argc == 3 && std::strcmp(argv[1], "--can-open") == 0) {
    FolderReader reader(decodeFileName(argv[2]));
    FolderEntry entry;
    return reader.isOpen() && reader.next(entry) ? kOpened : kNotOpened;
  }
  ::setenv("TZ", "UTC", 1);  // before the first time conversion, which reads the zone once
  QCoreApplication app(argc, argv);
  TestFolderReader test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_folderreader.moc"
