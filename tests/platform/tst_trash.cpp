/*
 * Runs moveToTrash() on real files in a scratch folder under HOME and compares the disk before and
 * after. initTestCase() points XDG_DATA_HOME into that folder, and createsPrivateHomeTrash() has
 * to run before any other trashing, because it expects the data folder to be absent. Later tests
 * take a snapshot() of an entry, trash it, and let checkTrashed() find the new info file by
 * comparing name sets. Tests that need another file system mount one and skip where that is
 * refused; cleanup() detaches the mounts.
 */
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/FileNames.h"
#include "platform/Trash.h"

namespace {

// Files are made and inspected with raw calls: Qt's own file classes cannot name every
// file these tests use.

QByteArray joined(const QByteArray& folder, const QByteArray& name) { return folder + '/' + name; }

// O_EXCL makes this fail on a name already in use, even by a dangling link, so a test cannot
// overwrite what an earlier step left.
bool writeFile(const QByteArray& path, const QByteArray& content) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
  // close() stands first so that the descriptor is released after a short write too.
  return ::close(fd) == 0 && ok;
}

QByteArray readFile(const QByteArray& path) {
  QByteArray content;
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  // A text of its own, so that a snapshot of an unreadable file differs from that of an empty one.
  if (fd < 0) return "(unreadable)";
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, n);
  ::close(fd);
  return content;
}

// A folder that is missing gives an empty set, so callers can ask for the trash's info folder
// before it exists.
QSet<QByteArray> namesIn(const QByteArray& folder) {
  QSet<QByteArray> names;
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    // Copies the name, since the next readdir() may overwrite the entry.
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names.insert(name);
  }
  ::closedir(dir);
  return names;
}

// Everything that identifies an entry: kind, mode, content, link target, and a folder's
// entries, so that two snapshots are equal only for the same bytes.
QByteArray snapshot(const QByteArray& path) {
  // lstat() describes a link itself; with stat() a dangling link would look like a missing file.
  struct stat st;
  if (::lstat(path.constData(), &st) != 0) return "missing";
  // Octal, with the setuid, setgid and sticky bits kept: a sticky folder open to everyone gives
  // "1777".
  const QByteArray mode = QByteArray::number(st.st_mode & 07777, 8);
  if (S_ISLNK(st.st_mode)) {
    char target[PATH_MAX];
    // readlink() adds no terminating NUL, so the length has to come from its result.
    const ssize_t n = ::readlink(path.constData(), target, sizeof target);
    return "link -> " + QByteArray(target, n < 0 ? 0 : n);
  }
  if (S_ISREG(st.st_mode)) return "file " + mode + " [" + readFile(path) + ']';
  if (!S_ISDIR(st.st_mode)) return "other";
  // A QSet has no fixed order; without the sort, two snapshots of the same folder could differ.
  QList<QByteArray> names = namesIn(path).values();
  std::sort(names.begin(), names.end());
  // Nested entries are written in place: a 0755 folder with one 0644 file "a" holding "x" gives
  // "folder 755 {a: file 644 [x]; }".
  QByteArray out = "folder " + mode + " {";
  for (const QByteArray& name : names) out += name + ": " + snapshot(joined(path, name)) + "; ";
  return out + '}';
}

// Given a null buffer, realpath() allocates the result, which is freed here. A path that cannot be
// resolved gives an empty array.
QByteArray canonical(const QByteArray& path) {
  char* resolved = ::realpath(path.constData(), nullptr);
  const QByteArray result(resolved ? resolved : "");
  std::free(resolved);
  return result;
}

int removeEntry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }

// FTW_DEPTH visits a folder's entries before the folder, which remove() needs empty. FTW_PHYS
// removes links rather than following them out of the tree, and FTW_MOUNT stays on one file
// system. The first entry that cannot be removed ends the walk and gives false.
bool removeTree(const QByteArray& path) {
  return ::nftw(path.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT) == 0;
}

// The type bits are included, so an existing entry is never 0, and 0 can stand for "missing" in
// the checks below.
unsigned modeOf(const QByteArray& path) {
  struct stat st;
  return ::lstat(path.constData(), &st) == 0 ? st.st_mode : 0;
}

const QByteArray kUid = QByteArray::number(::getuid());

}  // namespace

// QtTest runs the test slots in the order declared here. It calls initTestCase() and
// cleanupTestCase() once, and cleanup() after each data row, so mounts do not outlive the row that
// made them.
class TestTrash : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void cleanup();
  void createsPrivateHomeTrash();
  void homeTrash_data();
  void homeTrash();
  void collisions_data();
  void collisions();
  void failures_data();
  void failures();
  void topDirectoryTrash_data();
  void topDirectoryTrash();
  void trashCliListsAndRestores_data();
  void trashCliListsAndRestores();

 private:
  QByteArray newFolder();
  QByteArray mountTmpfs();
  void ensureHomeTrash();
  void checkTrashed(const QByteArray& trash, const QSet<QByteArray>& infoBefore,
                    const QByteArray& expectedName, const QByteArray& expectedInfoPath,
                    const QByteArray& expectedEntry);

  QByteArray fRoot;       // under HOME, canonical
  QByteArray fHomeTrash;  // $XDG_DATA_HOME/Trash
  // Counts up for the whole run, so each call of newFolder() tries a new name: w1, w2 and so on.
  int fFolders = 0;
  // Mount points that cleanup() still has to detach.
  QList<QByteArray> fMounts;
};

void TestTrash::initTestCase() {
  ::umask(022);  // the expected modes below
  // mkdtemp() writes the chosen name over the X characters, so the array must be a writable copy.
  QByteArray pattern = qgetenv("HOME") + "/trash-test.XXXXXX";
  QVERIFY(::mkdtemp(pattern.data()));
  // Expected paths are built from fRoot, which has no symbolic links left in it after this.
  fRoot = canonical(pattern);
  // A data folder of our own that does not exist yet, so the first trashing creates it.
  qputenv("XDG_DATA_HOME", fRoot + "/data");
  fHomeTrash = fRoot + "/data/Trash";
}

void TestTrash::cleanupTestCase() {
  // A folder that is still a mount point cannot be removed, so the mounts go first.
  cleanup();
  // fRoot is empty when initTestCase() failed early; there is nothing to remove then.
  if (!fRoot.isEmpty()) QVERIFY(removeTree(fRoot));
}

void TestTrash::cleanup() {
  // MNT_DETACH takes the mount out of the tree at once, even while something still uses it.
  for (const QByteArray& mount : std::as_const(fMounts)) ::umount2(mount.constData(), MNT_DETACH);
  fMounts.clear();
}

QByteArray TestTrash::newFolder() {
  const QByteArray folder = fRoot + "/w" + QByteArray::number(++fFolders);
  return ::mkdir(folder.constData(), 0755) == 0 ? folder : QByteArray();
}

// A fresh tmpfs, or empty when this machine does not let us mount.
QByteArray TestTrash::mountTmpfs() {
  const QByteArray folder = newFolder();
  // The mode option replaces the tmpfs default of 1777, so the top folder is an ordinary one
  // without the sticky bit.
  if (folder.isEmpty() || ::mount("tmpfs", folder.constData(), "tmpfs", 0, "mode=0755") != 0)
    return {};
  // Noted only once mounted, so that cleanup() does not try to detach a plain folder.
  fMounts.append(folder);
  return folder;
}

// For test functions run on their own: the home trash exists once anything was trashed.
void TestTrash::ensureHomeTrash() {
  // The info folder decides, because the tests list it and write into it directly. A missing one
  // has mode 0 and fails the test. The warm-up file then stays in the trash, which is harmless to
  // tests that note the names beforehand.
  if (S_ISDIR(modeOf(fHomeTrash + "/info"))) return;
  const QByteArray path = newFolder() + "/warm-up";
  QVERIFY(writeFile(path, "warm-up"));
  QVERIFY(moveToTrash(decodeFileName(path)));
}

// Exactly one new entry in the trash, under the expected name, holding what the original
// held, with an info file that names the original path.
void TestTrash::checkTrashed(const QByteArray& trash, const QSet<QByteArray>& infoBefore,
                             const QByteArray& expectedName, const QByteArray& expectedInfoPath,
                             const QByteArray& expectedEntry) {
  // The trash fills up over the run, so the new entry is whatever was not listed before. Callers
  // pass an empty set for a trash that did not exist until now.
  const QSet<QByteArray> added = namesIn(trash + "/info") - infoBefore;
  // On a mismatch QCOMPARE leaves this function, so the set is not empty when its first element is
  // read below.
  QCOMPARE(added.size(), 1);
  const QByteArray infoName = *added.begin();
  QCOMPARE(infoName, expectedName + ".trashinfo");
  QCOMPARE(snapshot(trash + "/files/" + expectedName), expectedEntry);
  QCOMPARE(modeOf(trash + "/info/" + infoName) & 07777, 0600u);

  // Three lines, each with its line end, split into four parts, the last one empty. The check of
  // lines[3] at the end thus proves the final line end.
  const QList<QByteArray> lines = readFile(trash + "/info/" + infoName).split('\n');
  QCOMPARE(lines.size(), 4);
  QCOMPARE(lines[0], QByteArray("[Trash Info]"));
  QVERIFY(lines[1].startsWith("Path="));
  const QByteArray encoded = lines[1].mid(5);
  // Letters, digits and . _ ~ / - may stand as they are; other bytes need % and two capital
  // hexadecimal digits. "100% %41" has to be written as "100%25%20%2541", and a plus sign for a
  // blank does not pass.
  static const QRegularExpression kEncoded(QStringLiteral("^([A-Za-z0-9._~/-]|%[0-9A-F]{2})*$"));
  QVERIFY2(kEncoded.match(QString::fromLatin1(encoded)).hasMatch(), encoded.constData());
  QCOMPARE(QByteArray::fromPercentEncoding(encoded), expectedInfoPath);
  QVERIFY(lines[2].startsWith("DeletionDate="));
  // "DeletionDate=" has 13 characters. The rest carries no time zone, so it is read as local time,
  // like the current time it is compared with.
  const QDateTime date = QDateTime::fromString(QString::fromLatin1(lines[2].mid(13)),
                                               QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
  QVERIFY2(date.isValid(), lines[2].constData());
  // Two minutes of leeway for a slow machine, yet too little for a time written in a zone hours
  // away.
  QVERIFY(qAbs(date.secsTo(QDateTime::currentDateTime())) <= 120);
  QCOMPARE(lines[3], QByteArray());
}

void TestTrash::createsPrivateHomeTrash() {
  // Mode 0 means missing. Were the folder there already, the modes checked below would not show
  // what moveToTrash() creates.
  QCOMPARE(modeOf(fRoot + "/data"), 0u);
  const QByteArray folder = newFolder();
  const QByteArray path = folder + "/first.txt";
  QVERIFY(writeFile(path, "first"));
  QVERIFY(moveToTrash(decodeFileName(path)));
  // The empty suffix stands for the trash folder itself. The umask of 022 alone would leave these
  // folders readable to others, so 0700 has to be asked for.
  for (const char* sub : {"", "/files", "/info"}) {
    const unsigned mode = modeOf(fHomeTrash + sub);
    QVERIFY2(S_ISDIR(mode) && (mode & 07777) == 0700, sub);
  }
  checkTrashed(fHomeTrash, {}, "first.txt", path, "file 644 [first]");
}

// The kind column tells homeTrash() what to create: a file, a folder with a file in it, or a link.
void TestTrash::homeTrash_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QByteArray>("kind");
  QTest::newRow("plain") << QByteArray("plain.mp4") << QByteArray("file");
  QTest::newRow("spaces") << QByteArray("  two  spaces .txt") << QByteArray("file");
  QTest::newRow("quotes") << QByteArray("it's \"quoted\" `x`") << QByteArray("file");
  QTest::newRow("leading dash") << QByteArray("-rf --help") << QByteArray("file");
  QTest::newRow("newline") << QByteArray("line\nbreak") << QByteArray("file");
  // If the percent signs were not escaped in the info file, "%41" would decode to "A" and the path
  // would no longer match.
  QTest::newRow("percent") << QByteArray("100% %41 %%.txt") << QByteArray("file");
  QTest::newRow("url characters") << QByteArray("a?b#c&d=e+f;g,h:i[j]@$!*(') \t\\")
                                  << QByteArray("file");
  QTest::newRow("utf-8") << QByteArray("日本語 ファイル.txt") << QByteArray("file");
  // The byte E9 followed by a dot is not valid UTF-8, so the name must get through
  // decodeFileName() and moveToTrash() with no byte replaced.
  QTest::newRow("latin-1 byte") << QByteArray("caf\xe9.mp4") << QByteArray("file");
  QTest::newRow("invalid bytes only") << QByteArray("\xff\xfe\x80") << QByteArray("file");
  QTest::newRow("hidden") << QByteArray(".hidden") << QByteArray("file");
  QTest::newRow("folder") << QByteArray("folder \xc0") << QByteArray("folder");
  QTest::newRow("link") << QByteArray("link") << QByteArray("link");
  QTest::newRow("dangling link") << QByteArray("dangling") << QByteArray("dangling");
}

void TestTrash::homeTrash() {
  QFETCH(QByteArray, name);
  QFETCH(QByteArray, kind);
  const QByteArray folder = newFolder();
  QVERIFY(writeFile(folder + "/neighbour", "neighbour"));
  QVERIFY(::mkdir((folder + "/sub").constData(), 0755) == 0);
  QVERIFY(writeFile(folder + "/sub/inner", "inner"));
  // Taken before the entry is made, so the folder must look like this again once the entry has
  // been trashed.
  const QByteArray folderBefore = snapshot(folder);

  const QByteArray path = joined(folder, name);
  if (kind == "file") {
    QVERIFY(writeFile(path, "content of " + name));
  } else if (kind == "folder") {
    // 0750 gets through the umask unchanged and is not the usual 0755, so a folder made anew with
    // default rights would show in the snapshot.
    QVERIFY(::mkdir(path.constData(), 0750) == 0);
    QVERIFY(writeFile(path + "/inside \xff", "inside"));
  } else {
    // "neighbour" exists beside the link. Code that followed the link would take that file away
    // and fail the comparison of the folder.
    QCOMPARE(::symlink(kind == "link" ? "neighbour" : "no such target", path.constData()), 0);
  }
  const QByteArray entry = snapshot(path);
  const QSet<QByteArray> infoBefore = namesIn(fHomeTrash + "/info");

  QVERIFY(moveToTrash(decodeFileName(path)));
  QCOMPARE(snapshot(folder), folderBefore);  // gone, and nothing else touched
  checkTrashed(fHomeTrash, infoBefore, name, path, entry);
}

void TestTrash::collisions_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QByteArray>("occupant");  // what holds the name in the trash already
  // Differs from the name column only for the long name, which is shortened on its first trashing
  // already.
  QTest::addColumn<QByteArray>("occupantName");
  QTest::addColumn<QByteArray>("expected");

  // The number starts at 2 and goes before the last extension. A leading dot starts no extension,
  // so ".profile" gets its number at the end.
  QTest::newRow("same name trashed before")
      << QByteArray("photo.jpg") << QByteArray("trashed") << QByteArray("photo.jpg")
      << QByteArray("photo.2.jpg");
  QTest::newRow("info file left alone")
      << QByteArray("notes.txt") << QByteArray("info") << QByteArray("notes.txt")
      << QByteArray("notes.2.txt");
  QTest::newRow("file without info") << QByteArray("song") << QByteArray("files")
                                     << QByteArray("song") << QByteArray("song.2");
  QTest::newRow("double extension")
      << QByteArray("archive.tar.gz") << QByteArray("trashed") << QByteArray("archive.tar.gz")
      << QByteArray("archive.tar.2.gz");
  QTest::newRow("hidden") << QByteArray(".profile") << QByteArray("files")
                          << QByteArray(".profile") << QByteArray(".profile.2");
  // 250 bytes: the info file name must fit in 255, and the cut keeps whole characters.
  QByteArray e;
  for (int i = 0; i < 125; ++i) e += "é";
  // ".trashinfo" takes 10 of the 255 bytes and leaves 245. An "é" has two bytes, so the first name
  // is cut to 244. With ".2" there is room for 243, so the second is cut to 242: 242 + 2 + 10 =
  // 254.
  QTest::newRow("long name") << e << QByteArray("trashed") << e.left(244)
                             << e.left(242) + ".2";
}

void TestTrash::collisions() {
  QFETCH(QByteArray, name);
  QFETCH(QByteArray, occupant);
  QFETCH(QByteArray, occupantName);
  QFETCH(QByteArray, expected);
  ensureHomeTrash();

  const QByteArray occupantFile = fHomeTrash + "/files/" + occupantName;
  const QByteArray occupantInfo = fHomeTrash + "/info/" + occupantName + ".trashinfo";
  // "trashed" fills both places by a real trashing, "info" only the info folder, and "files" only
  // the files folder. Either one alone must keep the name from being used again.
  if (occupant == "trashed") {
    const QByteArray first = joined(newFolder(), name);
    QVERIFY(writeFile(first, "first"));
    QVERIFY(moveToTrash(decodeFileName(first)));
  } else if (occupant == "info") {
    QVERIFY(writeFile(occupantInfo,
                      "[Trash Info]\nPath=/elsewhere\nDeletionDate=2000-01-01T00:00:00\n"));
  } else {
    QVERIFY(writeFile(occupantFile, "orphan"));
  }
  const QByteArray occupantBefore = snapshot(occupantFile) + snapshot(occupantInfo);
  // Makes sure the occupant really holds the expected name; otherwise the test would pass without
  // a collision. With only an info file, the first of the two snapshots is "missing".
  QVERIFY(occupantBefore.startsWith(occupant == "info" ? "missing" : "file"));

  const QByteArray second = joined(newFolder(), name);
  QVERIFY(writeFile(second, "second"));
  // Listed after the occupant is in place, so only the second file's info counts as new.
  const QSet<QByteArray> infoBefore = namesIn(fHomeTrash + "/info");
  QVERIFY(moveToTrash(decodeFileName(second)));
  QCOMPARE(snapshot(occupantFile) + snapshot(occupantInfo), occupantBefore);
  checkTrashed(fHomeTrash, infoBefore, expected, second, "file 644 [second]");
}

void TestTrash::failures_data() {
  QTest::addColumn<QByteArray>("setup");
  QTest::newRow("missing file") << QByteArray("missing");
  QTest::newRow("empty path") << QByteArray("empty");
  QTest::newRow("in /proc") << QByteArray("proc");
  // Its info file is written, then the rename into itself fails and must take it back.
  QTest::newRow("folder holding the trash") << QByteArray("trash holder");
  QTest::newRow("read-only bind mount") << QByteArray("read-only");
}

void TestTrash::failures() {
  QFETCH(QByteArray, setup);
  // The trash has to exist beforehand; otherwise its mere creation would show as a change in the
  // comparison below.
  ensureHomeTrash();
  // Stays empty for the "empty" row, which has no branch of its own.
  QByteArray path;
  if (setup == "missing") {
    path = newFolder() + "/never existed";
  } else if (setup == "proc") {
    path = "/proc/self/comm";
  } else if (setup == "trash holder") {
    path = fRoot + "/data";
  } else if (setup == "read-only") {
    const QByteArray source = newFolder();
    const QByteArray view = newFolder();
    QVERIFY(writeFile(source + "/kept", "kept"));
    if (::mount(source.constData(), view.constData(), nullptr, MS_BIND, nullptr) != 0)
      QSKIP(qPrintable("cannot bind-mount here: " + QString::fromLocal8Bit(std::strerror(errno))));
    // Noted before the remount is checked, so a failure there still leaves the mount to cleanup().
    fMounts.append(view);
    // Making a bind mount ignores the read-only flag, so it takes this second call. The source
    // folder stays writable, and the file is out of reach only through the view.
    QCOMPARE(::mount(nullptr, view.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                     nullptr), 0);
    path = view + "/kept";
  }
  // Both snapshots must be unchanged after the failure. For the missing file and the empty path,
  // the entry is "missing" before and after.
  const QByteArray trashBefore = snapshot(fHomeTrash);
  const QByteArray entryBefore = snapshot(path);

  QVERIFY(!moveToTrash(decodeFileName(path)));
  QCOMPARE(snapshot(path), entryBefore);
  QCOMPARE(snapshot(fHomeTrash), trashBefore);
  // A file in /proc has that mount as its top directory, and no trash folder may turn up there.
  QCOMPARE(modeOf("/proc/.Trash-" + kUid), 0u);
}

void TestTrash::topDirectoryTrash_data() {
  QTest::addColumn<QByteArray>("setup");
  QTest::addColumn<QByteArray>("trash");  // relative to the mount; empty: trashing fails

  const QByteArray own = ".Trash-" + kUid;
  const QByteArray shared = ".Trash/" + kUid;
  // The rows form three groups. A real .Trash folder with the sticky bit gets a folder per user
  // inside. A .Trash that is not sticky, a link or a file is passed over for .Trash-<uid>. If
  // .Trash-<uid> itself is a link or belongs to someone else, trashing fails and no other place is
  // tried.
  QTest::newRow("no trash yet") << QByteArray("none") << own;
  QTest::newRow("sticky .Trash") << QByteArray("sticky") << shared;
  QTest::newRow("sticky .Trash with our folder") << QByteArray("sticky with ours") << shared;
  QTest::newRow(".Trash not sticky") << QByteArray("not sticky") << own;
  QTest::newRow(".Trash a link to a sticky folder") << QByteArray("shared link") << own;
  QTest::newRow(".Trash a file") << QByteArray("shared file") << own;
  QTest::newRow("own trash a link") << QByteArray("own link") << QByteArray();
  QTest::newRow("own trash of another user") << QByteArray("own foreign") << QByteArray();
}

void TestTrash::topDirectoryTrash() {
  QFETCH(QByteArray, setup);
  QFETCH(QByteArray, trash);
  const QByteArray top = mountTmpfs();
  if (top.isEmpty())
    QSKIP(qPrintable("cannot mount a tmpfs here: " + QString::fromLocal8Bit(std::strerror(errno))));

  // mkdir() applies the umask, which would turn 01777 into 01755; chmod() then sets the exact
  // mode.
  auto made = [&](const QByteArray& name, mode_t mode) {
    const QByteArray path = joined(top, name);
    return ::mkdir(path.constData(), mode) == 0 && ::chmod(path.constData(), mode) == 0;
  };
  if (setup == "sticky" || setup == "sticky with ours") QVERIFY(made(".Trash", 01777));
  if (setup == "sticky with ours") QVERIFY(made(".Trash/" + kUid, 0700));
  if (setup == "not sticky") QVERIFY(made(".Trash", 0777));
  // The link's target has the very mode the real folder would need, so being a link is the only
  // ground for turning it down.
  if (setup == "shared link" || setup == "own link") {
    QVERIFY(made("elsewhere", setup == "own link" ? 0700 : 01777));
    QCOMPARE(::symlink("elsewhere", joined(top, setup == "own link" ? ".Trash-" + kUid : ".Trash")
                                        .constData()), 0);
  }
  if (setup == "shared file") QVERIFY(writeFile(top + "/.Trash", "not a folder"));
  // The mode is right here too; only the owner is wrong.
  if (setup == "own foreign") {
    QVERIFY(made(".Trash-" + kUid, 0700));
    QCOMPARE(::chown((top + "/.Trash-" + kUid).constData(), ::getuid() + 1234, 0), 0);
  }

  const QByteArray relative = "sub dir/f\xff %.txt";
  QVERIFY(made("sub dir", 0755));
  QVERIFY(writeFile(joined(top, relative), "on tmpfs"));
  const QByteArray topBefore = snapshot(top);
  const QByteArray homeBefore = snapshot(fHomeTrash);

  // An empty trash column stands for an expected failure, so one comparison covers both outcomes.
  QCOMPARE(moveToTrash(decodeFileName(joined(top, relative))), !trash.isEmpty());
  // A file on another mount must not end up in the home trash, not even when its own mount offers
  // no usable place.
  QCOMPARE(snapshot(fHomeTrash), homeBefore);
  if (trash.isEmpty()) {
    // The failed attempt must leave no half-made trash folders on the mount.
    QCOMPARE(snapshot(top), topBefore);
    return;
  }
  for (const char* sub : {"", "/files", "/info"}) {
    const unsigned mode = modeOf(joined(top, trash) + sub);
    QVERIFY2(S_ISDIR(mode) && (mode & 07777) == 0700, sub);
  }
  // In a trash on the file's own mount, the info file names the path relative to that mount, not
  // the absolute path as in the home trash.
  checkTrashed(joined(top, trash), {}, "f\xff %.txt", relative, "file 644 [on tmpfs]");
  QCOMPARE(snapshot(top + "/sub dir"), QByteArray("folder 755 {}"));
  // Nothing may have been written through the link.
  if (setup == "shared link") QCOMPARE(snapshot(top + "/elsewhere"), QByteArray("folder 1777 {}"));
}

// The desktop's own tools as judges. trash-cli shows names that are not UTF-8 with
// replacement characters, so only UTF-8 names are given to it.
void TestTrash::trashCliListsAndRestores_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<bool>("onTmpfs");
  QTest::newRow("quotes and spaces") << QByteArray("it's a \"film\" .mp4") << false;
  QTest::newRow("leading dash") << QByteArray("-rf") << false;
  QTest::newRow("percent") << QByteArray("100% %41.txt") << false;
  QTest::newRow("utf-8") << QByteArray("日本語 ファイル.txt") << false;
  QTest::newRow("top directory trash") << QByteArray("top dir file.txt") << true;
}

void TestTrash::trashCliListsAndRestores() {
  QFETCH(QByteArray, name);
  QFETCH(bool, onTmpfs);
  const QString list = QStandardPaths::findExecutable(QStringLiteral("trash-list"));
  const QString restore = QStandardPaths::findExecutable(QStringLiteral("trash-restore"));
  if (list.isEmpty() || restore.isEmpty()) QSKIP("trash-cli is not installed");

  QByteArray folder;
  if (onTmpfs) {
    const QByteArray top = mountTmpfs();
    if (top.isEmpty()) QSKIP("cannot mount a tmpfs here");
    folder = top + "/sub";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
  } else {
    folder = newFolder();
  }
  const QByteArray path = joined(folder, name);
  QVERIFY(writeFile(path, "judged by trash-cli"));
  const QByteArray before = snapshot(path);
  QVERIFY(moveToTrash(decodeFileName(path)));
  QCOMPARE(snapshot(path), QByteArray("missing"));

  QProcess lister;
  // The child inherits XDG_DATA_HOME as set in initTestCase(), so it lists the test's trash and
  // not the user's.
  lister.start(list, {});
  QVERIFY(lister.waitForFinished(60000));
  QCOMPARE(lister.exitCode(), 0);
  // "YYYY-MM-DD hh:mm:ss /original/path"
  const QList<QByteArray> lines = lister.readAllStandardOutput().split('\n');
  // The date, the time and a blank after each take 10 + 1 + 8 + 1 = 20 characters, and the path
  // follows. Entries of earlier tests may be listed as well, so one matching line is enough.
  QVERIFY2(std::any_of(lines.begin(), lines.end(),
                       [&](const QByteArray& line) { return line.mid(20) == path; }),
           path.constData());

  // It offers the files trashed from below the folder, here just ours, and asks which.
  QProcess restorer;
  restorer.start(restore, {decodeFileName(folder)});
  restorer.write("0\n");
  // Closes after the answer is written, so a further question meets the end of input instead of
  // waiting for the timeout.
  restorer.closeWriteChannel();
  QVERIFY(restorer.waitForFinished(60000));
  QCOMPARE(restorer.exitCode(), 0);
  QCOMPARE(snapshot(path), before);
}

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
