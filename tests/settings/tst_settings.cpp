/*
 * Reads settings from INI bytes, writes them into new and existing files, and checks what
 * surrounds that: size limit, encodings, links, owners and odd kinds of file. Tests of values
 * alone go through read(), which parses bytes in memory; the others pass files through
 * saveSettingsFile() and loadSettingsFile() in one temporary folder. That folder is not emptied
 * between tests, so they keep to file names of their own. Large tables pair an INI text with a
 * function pointer that picks the field to compare. Tests that give files to another user skip
 * themselves unless run as root.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <climits>

#include "platform/FileNames.h"
#include "platform/SettingsStorage.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsValues.h"
#include "tests/SettingsFixture.h"

namespace {

// The entry count each load sees: unlike every other limit, so a cap by it shows.
constexpr int kEntries = 37;
// Has to differ from the user running the tests; chown() takes the bare number, so no account of
// that id is needed.
constexpr uid_t kNobody = 65534;

using IntField = int (*)(const Settings&);
using TextField = QString (*)(const Settings&);

// The text for an unreadable file equals no expected content, so a file that is missing fails a
// comparison instead of passing as empty.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Ends the whole run on failure, because a check against a file that was never written would say
// nothing about the settings code.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

// Goes past the file layer: the size limit and the load's own log lines play no part here, and
// file numbers are capped at kEntries.
Settings read(const QByteArray& bytes) { return readSettings(IniFile::fromBytes(bytes), kEntries); }

// The keys a save owns, in the order a new file lists them.
QStringList logKeys() {
  // The order counts: firstSaveCreatesEveryKey() compares it with the order in a newly written
  // file, [Log] before [Setting].
  QStringList keys = {"cur_file_no", "cur_folder_no", "cur_folder", "half_width"};
  for (int n = 1; n <= kSlotCount; ++n) keys << u"folder%1_no"_qs.arg(n);
  return keys;
}

QStringList settingKeys() {
  // The spelling counts as well as the order, since a new file must hold these names exactly;
  // foreignLines() compares them without case instead.
  QStringList keys = {"omit_ext",  "SortByNew",  "high_contrast", "full_screen", "preview",
                      "type_size", "last_pos_x", "last_pos_y",    "krv_w",       "krv_h"};
  for (int n = 1; n <= kSlotCount; ++n) keys << u"folder%1"_qs.arg(n);
  return keys;
}

// Section and key names are matched without case when read, so ownership of a line has to be
// judged on lowered names too.
QSet<QByteArray> lowered(const QStringList& keys) {
  QSet<QByteArray> set;
  for (const QString& key : keys) set.insert(key.toLower().toUtf8());
  return set;
}

// The lines of a UTF-8 file, each with its line end.
QList<QByteArray> lines(const QByteArray& bytes) {
  // Splits at '\n' alone, so a '\r' stays with its line and CRLF endings can be checked. "a\nb"
  // gives "a\n" and "b"; empty input gives an empty list.
  QList<QByteArray> result;
  qsizetype start = 0;
  for (qsizetype end; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1)
    result.append(bytes.mid(start, end + 1 - start));
  // Keeps a last line that has no line end; without this, text lost there would go unnoticed.
  if (start < bytes.size()) result.append(bytes.mid(start));
  return result;
}

// The lines a save does not own: all but the key lines of its keys in [Setting] and [Log].
QList<QByteArray> foreignLines(const QByteArray& bytes) {
  static const QSet<QByteArray> setting = lowered(settingKeys());
  static const QSet<QByteArray> log = lowered(logKeys());
  QList<QByteArray> foreign;
  // Carried from line to line. It starts empty, so key lines ahead of the first header belong to
  // no section and count as foreign.
  QByteArray section;
  for (const QByteArray& line : lines(bytes)) {
    const QByteArray text = line.trimmed();
    // For "[Setting]" the closing bracket is at index 8, so seven characters from index 1 are
    // taken and lowered to "setting".
    if (text.startsWith('[')) section = text.mid(1, text.indexOf(']') - 1).trimmed().toLower();
    const qsizetype equals = text.indexOf('=');
    const QByteArray key = text.left(equals).trimmed().toLower();
    // A line without '=' gives -1 and one that starts with '=' gives 0; neither has a key, so both
    // stay foreign. The section decides as well: folder1 is owned under [Setting] but foreign
    // under [Other].
    const bool owned = equals > 0 && !text.startsWith(';') &&
                       ((section == "setting" && setting.contains(key)) ||
                        (section == "log" && log.contains(key)));
    if (!owned) foreign.append(line);
  }
  return foreign;
}

// Every value but the window's, as text: a difference shows which.
QStringList describe(const Settings& s) {
  // Holds both the half width number as read and the on/off state drawn from it, since different
  // numbers can give the same state.
  QStringList text = {u"cur_file_no=%1"_qs.arg(s.curFileNo),
                      u"cur_folder_no=%1"_qs.arg(s.curFolderNo),
                      u"cur_folder="_qs + s.curFolder,
                      u"omit_ext="_qs + s.omitExt,
                      u"SortByNew=%1"_qs.arg(s.sortByNew),
                      u"high_contrast=%1"_qs.arg(s.highContrast),
                      u"full_screen=%1"_qs.arg(s.fullScreen),
                      u"preview=%1"_qs.arg(s.preview),
                      u"type_size=%1"_qs.arg(s.typeSize),
                      u"half_width=%1 on=%2"_qs.arg(s.halfWidthValue).arg(s.halfWidth)};
  // Slots count from 1 to kSlotCount in the arrays as in the key names, so index 0 is left out.
  for (int n = 1; n <= kSlotCount; ++n)
    text << u"folder%1 no=%2 top=%3 path="_qs.arg(n).arg(s.slotFileNo[n]).arg(s.slotTopRow[n]) +
                s.folderSlots[n];
  return text;
}

// The four log texts come first and the four numbers last as one string, so a test that cares just
// for the numbers can compare last().
QStringList describeWindow(const Settings& s) {
  return {s.logX, s.logY, s.logW, s.logH,
          u"%1 %2 %3 %4"_qs.arg(s.left).arg(s.top).arg(s.width).arg(s.height)};
}

}  // namespace

// Lets a QTest data column carry the function pointer. It has to stand at global scope, outside
// the unnamed namespace, and ahead of the tables that use the type.
Q_DECLARE_METATYPE(IntField)
Q_DECLARE_METATYPE(TextField)

// The settings as a value: read from an INI text, written into one, and the file around them.
class TestSettings : public QObject {
  Q_OBJECT

  QTemporaryDir fDir;

  QString path(const QString& name) const { return fDir.filePath(name); }

 private slots:
  // Runs once, before the other tests, and builds the folders that the rows of
  // settingsFilePath_data() name.
  void initTestCase() {
    QVERIFY(fDir.isValid());
    QVERIFY(QDir(fDir.path()).mkdir("a.b"));
    QVERIFY(QDir(fDir.path()).mkdir("nobody"));
    QVERIFY(QDir(fDir.path()).mkpath("prefix/bin"));
    QVERIFY(QDir(fDir.path()).mkpath("prefix/share/applications"));
    // The desktop entry completes prefix/ as an installed tree: the row of that name expects the
    // config folder although prefix/bin can be written.
    QFile entry(path("prefix/share/applications/korvana.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
  }

  // A missing file gives no settings at all, unlike an empty one, which counts as read and gives
  // the defaults.
  void missingFileIsNotFound() {
    const QString file = path("absent.ini");
    const SettingsLoad load = loadSettingsFile(file, kEntries);
    QVERIFY(!load.read);
    QVERIFY(!load.settings);
    QCOMPARE(load.log, QStringList{file + " : Not found."});
  }

  void everyKeyIsRead() {
    const Settings s = read(fullSettingsFixture());
    QCOMPARE(describeWindow(s),
             (QStringList{"Ini: last_pos_x = -7", "Ini: last_pos_y = 8", "Ini: krv_w = 300",
                          "Ini: krv_h = 400", "-7 8 300 400"}));
    QCOMPARE(s.sortByNew, 1);
    QCOMPARE(s.omitExt, ".exe");
    QCOMPARE(s.halfWidthValue, 0);
    QCOMPARE(s.halfWidth, false);
    QCOMPARE(s.curFileNo, 9);
    QCOMPARE(s.curFolderNo, 42);
    QCOMPARE(s.curFolder, "/somewhere");
    // The expected values are built from the slot number, so slots mixed up with each other would
    // show. The top row lies five above the file number: slot 1 has file 101 and top row 96.
    for (int n = 1; n <= kSlotCount; ++n) {
      QCOMPARE(s.folderSlots[n], u"/pre/%1"_qs.arg(n));
      QCOMPARE(s.slotFileNo[n], 100 + n);
      QCOMPARE(s.slotTopRow[n], 95 + n);
    }
  }

  void emptyFileGivesLoadDefaults() {
    const QString file = path("empty.ini");
    writeAll(file, {});
    const SettingsLoad load = loadSettingsFile(file, kEntries);
    QVERIFY(load.read);
    QVERIFY(load.settings);
    QCOMPARE(load.log, QStringList{file + " : 0 bytes"});
    const Settings& s = *load.settings;
    const QStringList firstTen = {
        "/",      "/Video",       "/Image",       "/Picture",       "/Music",
        "/media", "/media/Video", "/media/Image", "/media/Picture", "/media/Music"};
    for (int n = 1; n <= kSlotCount; ++n) {
      // The list counts from 0 and the slots from 1. Past the tenth slot the default is the same
      // folder for the rest.
      QCOMPARE(s.folderSlots[n], n <= 10 ? firstTen[n - 1] : u"/Video"_qs);
      QCOMPARE(s.slotFileNo[n], n);
      // Five less than the file number, but not below 0: slots 1 to 5 give 0, slot 6 gives 1, slot
      // 100 gives 95.
      QCOMPARE(s.slotTopRow[n], std::max(n - 5, 0));
    }
    QCOMPARE(s.curFolder, "/Video");
    QCOMPARE(s.halfWidthValue, 1);
    // A missing key means on, so the default differs from what an explicit 0 gives.
    QCOMPARE(s.halfWidth, true);
    QCOMPARE(describeWindow(s),
             (QStringList{"Ini: last_pos_x = no data", "Ini: last_pos_y = no data",
                          "Ini: krv_w = no data", "Ini: krv_h = no data", "-1 -1 -1 -1"}));
    QCOMPARE(s.sortByNew, 0);
    QCOMPARE(s.omitExt, ".dll");
    QCOMPARE(s.curFileNo, 1);
    QCOMPARE(s.curFolderNo, 1);
  }

  void sizeLimit_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("read");
    // The limit itself is still allowed; the first refused size is one byte more.
    QTest::newRow("at the limit") << int(kSettingsSizeLimit) << true;
    QTest::newRow("one byte over") << int(kSettingsSizeLimit + 1) << false;
  }

  void sizeLimit() {
    QFETCH(int, size);
    QFETCH(bool, read);
    // The keys come first and the text ends in an open comment, so the filling that follows cannot
    // change any value.
    QByteArray bytes = "[Setting]\nomit_ext=.big\nkrv_w=999\n;";
    // One byte is held back for the line end, which makes the file exactly the wanted size.
    bytes += QByteArray(size - bytes.size() - 1, 'x') + '\n';
    const QString file = path(u"big%1.ini"_qs.arg(size));
    writeAll(file, bytes);

    const SettingsLoad load = loadSettingsFile(file, kEntries);
    QCOMPARE(load.read, read);
    const QString sizeLine = file + u" : %1 bytes"_qs.arg(size);
    // A file over the limit is marked refused, and its size is still logged ahead of the reason.
    QCOMPARE(load.refused, !read);
    if (read) {
      QCOMPARE(load.log, QStringList{sizeLine});
      QVERIFY(load.settings);
      QCOMPARE(load.settings->omitExt, ".big");
      QCOMPARE(load.settings->width, 999);
    } else {
      QCOMPARE(load.log, (QStringList{sizeLine, file + " : Size over Limit=1048576 bytes"}));
      QVERIFY(!load.settings);
    }
  }

  // Every path at the longest a folder can have, every number at its widest, in the encodings
  // that take the most bytes for them: the next start reads it whole.
  void largestFileTheProgramWritesLoadsWhole_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("longest");
    const QString japanese = u'/' + QString(1364, QChar(u'日'));  // 4093 bytes in UTF-8
    const QString ascii = u' ' + QString(4094, u'a');             // quoted: blanks at an end
    QTest::newRow("UTF-8, Japanese") << QByteArray() << japanese;
    // The length is given because the text holds null bytes, at which a plain C string would end:
    // 2 for the mark, 10 for "[Log]" and 4 for the line end make 16. ASCII doubles in UTF-16,
    // while the Japanese character needs three bytes in UTF-8 and two here.
    QTest::newRow("UTF-16LE with mark, CRLF, ASCII")
        << QByteArray("\xFF\xFE[\0L\0o\0g\0]\0\r\0\n\0", 16) << ascii;
  }
  void largestFileTheProgramWritesLoadsWhole() {
    QFETCH(QByteArray, start);
    QFETCH(QString, longest);
    // With a PATH_MAX of 4096, one byte goes to the closing null and 4095 are left. The blank and
    // 4094 letters fill them; the slash and 1364 characters of three bytes make 4093, and one more
    // character would not fit.
    QCOMPARE(encodeFileName(longest).size(), PATH_MAX - 1 - (longest.startsWith(u' ') ? 0 : 2));
    Settings widest = read(fullSettingsFixture());
    for (int* number : {&widest.left, &widest.top, &widest.width, &widest.height, &widest.curFileNo,
                        &widest.curFolderNo, &widest.sortByNew})
      *number = INT_MIN;
    for (int n = 1; n <= kSlotCount; ++n) {
      widest.folderSlots[n] = longest;
      widest.slotFileNo[n] = INT_MIN;
    }
    widest.curFolder = longest;
    widest.omitExt = longest;
    const QString file = path(QStringLiteral("largest.ini"));
    writeAll(file, start);
    QVERIFY(saveSettingsFile(file, widest));
    const qint64 size = QFileInfo(file).size();
    // The lower bound proves that the long values were written and not dropped: 100 slots,
    // cur_folder and omit_ext at 4093 bytes or more come to over 417000.
    QVERIFY2(size > 400000 && size <= kSettingsSizeLimit, QByteArray::number(size));

    const SettingsLoad load = loadSettingsFile(file, kEntries);
    QVERIFY(load.read);
    QVERIFY(load.settings);
    for (int n = 1; n <= kSlotCount; ++n)
      QCOMPARE(load.settings->folderSlots[n], longest.left(259));
    QCOMPARE(load.settings->curFolder, longest);
    QCOMPARE(load.settings->omitExt, longest);
    // The value is far out of range for a position, yet the log text still shows what the file
    // holds.
    QCOMPARE(load.settings->logX, u"Ini: last_pos_x = %1"_qs.arg(INT_MIN));
  }

  // Longer than any path: the key keeps its value, so that no save outgrows the limit.
  void valueLongerThanAnyPathIsNotWritten() {
    const QString file = path("overlong.ini");
    writeAll(file, fullSettingsFixture());
    Settings settings = read(fullSettingsFixture());
    // The slash makes this PATH_MAX + 1 characters, more than a path can have.
    settings.folderSlots[4] = u'/' + QString(PATH_MAX, u'x');
    settings.folderSlots[5] = "/five";
    // False does not mean that the file is unchanged: the overlong key keeps its old value, and
    // folder5 is written all the same.
    QVERIFY(!saveSettingsFile(file, settings));
    const IniFile ini = IniFile::fromBytes(readAll(file));
    QCOMPARE(ini.readString(u"Setting", u"folder4", {}), "/pre/4");
    QCOMPARE(ini.readString(u"Setting", u"folder5", {}), "/five");
  }

  // A file made large by hand is read, but a save that would take it over the limit leaves it.
  void saveNeverWritesAFileOverTheLimit() {
    const QString file = path("nearlimit.ini");
    QByteArray bytes = fullSettingsFixture() + ";";
    // Fills a comment so that the file ends exactly at the limit, the line end included; it still
    // loads, but leaves no room to grow.
    bytes += QByteArray(kSettingsSizeLimit - bytes.size() - 1, 'x') + '\n';
    writeAll(file, bytes);
    const SettingsLoad load = loadSettingsFile(file, kEntries);
    QVERIFY(load.settings);
    Settings settings = *load.settings;
    // 28 characters in place of the fixture's 10 ("/somewhere"), which pushes the file over the
    // limit.
    settings.curFolder = "/a/longer/folder/than/before";
    QVERIFY(!saveSettingsFile(file, settings));
    // Here the save fails as a whole, unlike one with a single overlong value: every byte stays as
    // it was.
    QCOMPARE(readAll(file), bytes);
  }

  // Not waited on, not read without end, never replaced.
  void notARegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
  }
  void notARegularFile() {
    QFETCH(QString, kind);
    const QString file = path(kind + ".ini");
    // Opening a FIFO for reading normally waits for a writer, so a load that does not guard
    // against this would hang the test here.
    if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    // /dev/zero never reports an end and its size tells nothing, so reading until the end would
    // not finish.
    if (kind == "zero") QVERIFY(QFile::link("/dev/zero", file));
    if (kind == "folder") QVERIFY(QDir().mkdir(file));
    const SettingsLoad load = loadSettingsFile(file, kEntries);
    QVERIFY(load.refused);
    QVERIFY(!load.settings);
    QCOMPARE(load.log.last(), "Loading error : " + file);
    QVERIFY(!saveSettingsFile(file, read(fullSettingsFixture())));
    const QFileInfo after(file);
    // A save that renames a new file over the name would leave a regular file here, so the kind is
    // checked again after the refused save.
    QCOMPARE(after.isSymLink(), kind == "zero");
    QCOMPARE(after.isDir(), kind == "folder");
    QCOMPARE(after.isFile(), false);
  }

  // As root, a save of a user's file keeps it the user's.
  void ownerModeAndGroupAreKept() {
    // The effective user is what counts, since chown() to another user is refused to ordinary
    // ones.
    if (::geteuid() != 0) QSKIP("only root can give a file to another user");
    const QString file = path("owned.ini");
    writeAll(file, fullSettingsFixture());
    // User and group get different numbers, so a save that mixed up the two would be noticed.
    QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65533), 0);
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    QVERIFY(saveSettingsFile(file, read("[Setting]\nomit_ext=.new")));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
    QCOMPARE(status.st_uid, uid_t(65534));
    QCOMPARE(status.st_gid, gid_t(65533));
    // The mask takes in the set-id and sticky bits, so a save that added one of them would fail
    // here too.
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
    QCOMPARE(IniFile::fromBytes(readAll(file)).readString(u"Setting", u"omit_ext", {}), ".new");
  }

  // A settings file kept elsewhere through a link: the file is saved, the link stays.
  void linkToTheFileStaysALink() {
    const QString file = path("kept-elsewhere.ini");
    const QString link = path("linked.ini");
    writeAll(file, fullSettingsFixture());
    QVERIFY(QFile::link(file, link));
    QVERIFY(saveSettingsFile(link, read("[Setting]\nomit_ext=.new")));
    // Renaming a new file over the link's name would turn the link into a plain file and leave the
    // real settings old; this check and the next cover both halves.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(IniFile::fromBytes(readAll(file)).readString(u"Setting", u"omit_ext", {}), ".new");
  }

  // Through links of another user's, or to another user's file, nothing is written: such a link
  // would make the save write into a file of someone else's.
  void linksOfAnotherOwnerAreNotWrittenThrough_data() {
    QTest::addColumn<QString>("owners");  // of the links, then of the file: "m" mine, "o" other's
    QTest::addColumn<bool>("saved");
    QTest::newRow("link and file mine") << "mm" << true;
    QTest::newRow("a link to another user's file") << "mo" << false;
    QTest::newRow("another user's link to my file") << "om" << false;
    QTest::newRow("through another user's link") << "mom" << false;
    QTest::newRow("two links and the file of one other user") << "ooo" << true;
  }
  void linksOfAnotherOwnerAreNotWrittenThrough() {
    QFETCH(QString, owners);
    QFETCH(bool, saved);
    // Without root the whole table is skipped, the row with just the user's own files included.
    if (::geteuid() != 0) QSKIP("giving files to another user needs root");
    constexpr uid_t kOther = 65534;
    const QDir folder(path("owners-" + owners));
    QVERIFY(folder.mkpath("."));
    const QString file = folder.filePath("target.ini");
    const QByteArray before = "[Setting]\nomit_ext=.old\n";
    writeAll(file, before);
    QString named = file;
    // Builds the chain from the file outwards, so the last link made is the one the save is given.
    // For "mom", link1.ini is the other user's and points to target.ini, then link0.ini is mine
    // and points to link1.ini.
    for (qsizetype link = owners.size() - 2; link >= 0; --link) {
      const QString linkPath = folder.filePath(QStringLiteral("link%1.ini").arg(link));
      QVERIFY(QFile::link(named, linkPath));
      named = linkPath;
      // lchown() changes the link itself; chown() would follow it and give away the file behind
      // it.
      if (owners[link] == u'o')
        QCOMPARE(::lchown(QFile::encodeName(linkPath).constData(), kOther, kOther), 0);
    }
    if (owners.back() == u'o')
      QCOMPARE(::chown(QFile::encodeName(file).constData(), kOther, kOther), 0);
    // The row "ooo" is saved although root owns none of it: what matters is one owner for the
    // links and the file, not that the owner is the caller.
    QCOMPARE(saveSettingsFile(named, read("[Setting]\nomit_ext=.new")), saved);
    QVERIFY(QFileInfo(named).isSymLink());
    const QString omitted =
        IniFile::fromBytes(readAll(file)).readString(u"Setting", u"omit_ext", {});
    QCOMPARE(omitted, saved ? ".new" : ".old");
  }

  // What a killed save left is removed by the next save; other files beside it stay.
  void unfinishedSaveIsRemoved() {
    const QDir folder(path("unfinished"));
    QVERIFY(folder.mkpath("."));
    const QString file = folder.filePath("korvana.ini");
    // Stands for a save cut off halfway: a hidden name built from the settings file's own, holding
    // a value that breaks off in the middle.
    writeAll(folder.filePath(".korvana.ini.saving-4242-1"), "[Setting]\nomit_ext=.ha");
    writeAll(folder.filePath("korvana.ini.bak"), "kept");
    QVERIFY(saveSettingsFile(file, read(fullSettingsFixture())));
    // Hidden files are listed so that a leftover would show. The .bak file shares the name's
    // beginning and must survive the clean-up.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
             (QStringList{"korvana.ini", "korvana.ini.bak"}));
  }

  void integerKeys_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<IntField>("field");
    QTest::addColumn<int>("expected");
    const auto row = [](const char* name, const char* text, IntField field, int expected) {
      QTest::newRow(name) << QByteArray(text) << field << expected;
    };
    // These lambdas capture nothing, which is what lets them turn into the plain function pointers
    // the column holds.
    const IntField x = [](const Settings& s) { return s.left; };
    const IntField y = [](const Settings& s) { return s.top; };
    const IntField w = [](const Settings& s) { return s.width; };
    const IntField h = [](const Settings& s) { return s.height; };
    const IntField sort = [](const Settings& s) { return s.sortByNew; };
    const IntField folderNo = [](const Settings& s) { return s.curFolderNo; };
    const IntField contrast = [](const Settings& s) { return int(s.highContrast); };
    const IntField typeSize = [](const Settings& s) { return s.typeSize; };
    const IntField fullScreen = [](const Settings& s) { return int(s.fullScreen); };
    const IntField preview = [](const Settings& s) { return int(s.preview); };
    const IntField fileNo = [](const Settings& s) { return s.curFileNo; };
    const IntField half = [](const Settings& s) { return s.halfWidthValue; };
    const IntField halfOn = [](const Settings& s) { return int(s.halfWidth); };
    const IntField slot3No = [](const Settings& s) { return s.slotFileNo[3]; };
    const IntField slot3Top = [](const Settings& s) { return s.slotTopRow[3]; };
    const IntField slot10Top = [](const Settings& s) { return s.slotTopRow[10]; };
    const IntField slot100No = [](const Settings& s) { return s.slotFileNo[100]; };
    const IntField slot100Top = [](const Settings& s) { return s.slotTopRow[100]; };
    row("x 10000", "[Setting]\nlast_pos_x=10000", x, 10000);
    row("x -10000", "[Setting]\nlast_pos_x=-10000", x, -10000);
    // A position out of range is dropped to -1, the same as a missing one, and not moved to the
    // nearest bound.
    row("x 10001", "[Setting]\nlast_pos_x=10001", x, -1);
    row("x -10001", "[Setting]\nlast_pos_x=-10001", x, -1);
    row("x +12", "[Setting]\nlast_pos_x=+12", x, 12);
    row("x 12px", "[Setting]\nlast_pos_x=12px", x, -1);
    // This is 2 to the power of 32, which would wrap to 0 in 32 bits and pass as a valid position;
    // it has to count as unreadable.
    row("x too large for an int", "[Setting]\nlast_pos_x=4294967296", x, -1);
    row("x empty", "[Setting]\nlast_pos_x=", x, -1);
    row("x in [Log] is not read", "[Log]\nlast_pos_x=5", x, -1);
    row("x names without case", "[setting]\nLAST_POS_X=5", x, 5);
    row("y 5000", "[Setting]\nlast_pos_y=5000", y, 5000);
    row("y -5000", "[Setting]\nlast_pos_y=-5000", y, -5000);
    row("y 5001", "[Setting]\nlast_pos_y=5001", y, -1);
    row("y -5001", "[Setting]\nlast_pos_y=-5001", y, -1);
    // A width below 200 is not raised to 200 but dropped to -1, as is one above 10000.
    row("w 199", "[Setting]\nkrv_w=199", w, -1);
    row("w 200", "[Setting]\nkrv_w=200", w, 200);
    row("w 10000", "[Setting]\nkrv_w=10000", w, 10000);
    row("w 10001", "[Setting]\nkrv_w=10001", w, -1);
    row("h 149", "[Setting]\nkrv_h=149", h, -1);
    row("h 150", "[Setting]\nkrv_h=150", h, 150);
    row("h 8000", "[Setting]\nkrv_h=8000", h, 8000);
    row("h 8001", "[Setting]\nkrv_h=8001", h, -1);
    row("sort missing", "[Setting]", sort, 0);
    row("sort 1", "[Setting]\nSortByNew=1", sort, 1);
    // Anything but 1 gives 0 for this key, so 2 and -1 do not count as on.
    row("sort 2", "[Setting]\nSortByNew=2", sort, 0);
    row("sort -1", "[Setting]\nSortByNew=-1", sort, 0);
    row("sort x", "[Setting]\nSortByNew=x", sort, 0);
    row("high contrast missing", "[Setting]", contrast, 0);
    row("high contrast 1", "[Setting]\nhigh_contrast=1", contrast, 1);
    row("high contrast 2", "[Setting]\nhigh_contrast=2", contrast, 0);
    row("high contrast yes", "[Setting]\nhigh_contrast=yes", contrast, 0);
    row("full screen missing", "[Setting]", fullScreen, 0);
    row("full screen 1", "[Setting]\nfull_screen=1", fullScreen, 1);
    row("full screen 2", "[Setting]\nfull_screen=2", fullScreen, 0);
    row("preview missing", "[Setting]", preview, 0);
    row("preview 1", "[Setting]\npreview=1", preview, 1);
    row("type size missing", "[Setting]", typeSize, 43);
    row("type size 86", "[Setting]\ntype_size=86", typeSize, 86);
    // Sizes between the known steps are not kept; they fall back to the default of 43.
    row("type size between the steps", "[Setting]\ntype_size=50", typeSize, 43);
    row("type size 0", "[Setting]\ntype_size=0", typeSize, 43);
    row("folder no missing", "[Log]", folderNo, 1);
    row("folder no 0", "[Log]\ncur_folder_no=0", folderNo, 1);
    row("folder no 100", "[Log]\ncur_folder_no=100", folderNo, 100);
    // Unlike the window keys, folder numbers are held within bounds: above 100 gives 100, below 1
    // gives 1.
    row("folder no 101", "[Log]\ncur_folder_no=101", folderNo, 100);
    row("folder no 250", "[Log]\ncur_folder_no=250", folderNo, 100);
    row("folder no abc", "[Log]\ncur_folder_no=abc", folderNo, 1);
    row("file no missing", "[Log]", fileNo, 1);
    row("file no 0", "[Log]\ncur_file_no=0", fileNo, 1);
    row("file no -5", "[Log]\ncur_file_no=-5", fileNo, 1);
    row("file no at the entry count", "[Log]\ncur_file_no=37", fileNo, 37);
    // The upper bound is the entry count handed to the load, so 38 comes back as 37.
    row("file no 38", "[Log]\ncur_file_no=38", fileNo, kEntries);
    row("file no 900", "[Log]\ncur_file_no=900", fileNo, kEntries);
    row("file no abc", "[Log]\ncur_file_no=abc", fileNo, 1);
    row("half missing", "[Log]", half, 1);
    row("half missing is on", "[Log]", halfOn, 1);
    row("half 0", "[Log]\nhalf_width=0", halfOn, 0);
    // The number is kept as read and the state is on when it is above 0, so 5 stays 5 and is on,
    // while -3 stays -3 and is off.
    row("half 5", "[Log]\nhalf_width=5", half, 5);
    row("half 5 is on", "[Log]\nhalf_width=5", halfOn, 1);
    row("half -3", "[Log]\nhalf_width=-3", half, -3);
    row("half -3 is off", "[Log]\nhalf_width=-3", halfOn, 0);
    // Text that is no number gives 0, thus off, while a missing key gives 1, thus on.
    row("half abc", "[Log]\nhalf_width=abc", half, 0);
    row("slot 3 missing", "[Log]", slot3No, 3);
    row("slot 3 missing top", "[Log]", slot3Top, 0);
    // An unreadable slot number gives 1, not the slot's own number, which is used just when the
    // key is missing.
    row("slot 3 abc", "[Log]\nfolder3_no=abc", slot3No, 1);
    row("slot 3 0", "[Log]\nfolder3_no=0", slot3No, 1);
    // 4 less 5 would be -1 and is raised to 0; with 6 the top row is 1.
    row("slot 3 4 top", "[Log]\nfolder3_no=4", slot3Top, 0);
    row("slot 3 6 top", "[Log]\nfolder3_no=6", slot3Top, 1);
    row("slot 3 500", "[Log]\nfolder3_no=500", slot3No, 500);
    // 500 less 5 would be 495, but 490 is expected, so the top row has an upper bound as well as a
    // lower one.
    row("slot 3 500 top", "[Log]\nfolder3_no=500", slot3Top, 490);
    // Slot numbers stop at 500 whatever the entry count is; kEntries bounds cur_file_no but not
    // these.
    row("slot 3 501", "[Log]\nfolder3_no=501", slot3No, 500);
    row("slot 10 missing top", "[Log]", slot10Top, 5);
    row("slot 100 missing", "[Log]", slot100No, 100);
    row("slot 100 missing top", "[Log]", slot100Top, 95);
  }

  void integerKeys() {
    QFETCH(QByteArray, text);
    QFETCH(IntField, field);
    QFETCH(int, expected);
    QCOMPARE(field(read(text)), expected);
  }

  void textKeys_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TextField>("field");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const QByteArray& text, TextField field,
                        const QString& expected) {
      QTest::newRow(name) << text << field << expected;
    };
    const TextField omit = [](const Settings& s) { return s.omitExt; };
    const TextField folder = [](const Settings& s) { return s.curFolder; };
    const TextField slot1 = [](const Settings& s) { return s.folderSlots[1]; };
    const TextField slot5 = [](const Settings& s) { return s.folderSlots[5]; };
    const TextField slot6 = [](const Settings& s) { return s.folderSlots[6]; };
    const TextField slot10 = [](const Settings& s) { return s.folderSlots[10]; };
    const TextField slot11 = [](const Settings& s) { return s.folderSlots[11]; };
    const TextField slot100 = [](const Settings& s) { return s.folderSlots[100]; };
    // The slash counts, so the two paths have 260 and 300 characters. They are ASCII, which makes
    // bytes and characters the same number.
    const QByteArray path260 = '/' + QByteArray(259, 'a');
    const QByteArray path300 = '/' + QByteArray(299, 'b');
    row("omit_ext missing", "[Setting]", omit, ".dll");
    // A key that is there but empty gives an empty text; the default ".dll" is for a missing key.
    row("omit_ext empty", "[Setting]\nomit_ext=", omit, "");
    row("omit_ext blanks", "[Setting]\nomit_ext= .exe ", omit, ".exe");
    row("cur_folder missing", "[Log]", folder, "/Video");
    row("cur_folder", "[Log]\ncur_folder=/a b", folder, "/a b");
    row("folder1 missing", "[Setting]", slot1, "/");
    row("folder5 missing", "[Setting]", slot5, "/Music");
    row("folder6 missing", "[Setting]", slot6, "/media");
    row("folder10 missing", "[Setting]", slot10, "/media/Music");
    row("folder11 missing", "[Setting]", slot11, "/Video");
    row("folder100 missing", "[Setting]", slot100, "/Video");
    row("260 characters stay", "[Setting]\nfolder1=" + path260, slot1, path260);
    // A text of 260 characters stays whole, but a longer one is cut to 259, not 260: the 261
    // characters here lose two.
    row("261 characters cut", "[Setting]\nfolder1=" + path260 + 'x', slot1, path260.left(259));
    row("300 characters cut", "[Setting]\nfolder100=" + path300, slot100, path300.left(259));
  }

  void textKeys() {
    QFETCH(QByteArray, text);
    QFETCH(TextField, field);
    QFETCH(QString, expected);
    QCOMPARE(field(read(text)), expected);
  }

  // The log keeps a window key's text as the file holds it, whatever the value takes.
  void windowKeyLog_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("window");
    const auto row = [](const char* name, const QByteArray& text, const QStringList& window) {
      QTest::newRow(name) << text << window;
    };
    // The log shows 20000 although the value is refused and becomes -1.
    row("out of range", "[Setting]\nlast_pos_x=20000",
        {"Ini: last_pos_x = 20000", "Ini: last_pos_y = no data", "Ini: krv_w = no data",
         "Ini: krv_h = no data", "-1 -1 -1 -1"});
    // "As the file holds it" still means without outer blanks and quotes. An empty value logs
    // nothing after the equals sign, which keeps it apart from "no data".
    row("blanks, quoted text, empty", "[Setting]\nlast_pos_y=  -3  \nkrv_w=\"wide\"\nkrv_h=",
        {"Ini: last_pos_x = no data", "Ini: last_pos_y = -3", "Ini: krv_w = wide",
         "Ini: krv_h = ", "-1 -3 -1 -1"});
  }

  void windowKeyLog() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, window);
    QCOMPARE(describeWindow(read(text)), window);
  }

  void firstSaveCreatesEveryKey() {
    const QString file = path("created.ini");
    QVERIFY(saveSettingsFile(file, read(fullSettingsFixture())));
    const QByteArray bytes = readAll(file);
    // A new file is UTF-8 without a byte order mark and with plain '\n' line ends; other forms
    // come from a file that was there before.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(bytes.endsWith('\n'));
    QStringList listed;
    QString section;
    // Gathers section and key in file order. A line without a key, such as a blank one, would add
    // an entry and fail the comparison, so the file holds headers and keys alone.
    for (const QByteArray& line : lines(bytes)) {
      if (line.startsWith('['))
        section = QString::fromUtf8(line.trimmed());
      else
        listed << section + QString::fromUtf8(line.left(line.indexOf('=')));
    }
    QStringList expected;
    for (const QString& key : logKeys()) expected << "[Log]" + key;
    for (const QString& key : settingKeys()) expected << "[Setting]" + key;
    QCOMPARE(listed, expected);
    QCOMPARE(describe(read(bytes)), describe(read(fullSettingsFixture())));
    // Just the numbers are compared; the log texts are left aside.
    QCOMPARE(describeWindow(read(bytes)).last(), "-7 8 300 400");
  }

  void saveRoundTrips() {
    Settings settings = read(fullSettingsFixture());
    // Reading strips outer blanks, so such a value comes back whole only if the save protects
    // them, as it must for the tab in cur_folder.
    settings.folderSlots[2] = " /blanks at both ends ";
    // Reading also takes off enclosing quotes, so quotes that belong to the value need protection
    // of their own.
    settings.folderSlots[3] = "\"quoted\"";
    settings.folderSlots[4] = "'single'";
    settings.folderSlots[5] = u"/raw"_qs + QChar(0xDCFF);  // a name byte that is not UTF-8
    // Neither a semicolon nor an equals sign inside a value may end it or start a comment.
    settings.folderSlots[6] = "/a;b = c";
    // 260 characters in all, the longest slot path that reading leaves uncut.
    settings.folderSlots[7] = u'/' + QString(259, u'l');
    settings.curFolder = "\t/tab";
    // Has to come back empty; were the key left out of the file, the default ".dll" would appear.
    settings.omitExt = "";
    const QString file = path("roundtrip.ini");
    QVERIFY(saveSettingsFile(file, settings));

    const SettingsLoad load = loadSettingsFile(file, kEntries);
    QVERIFY(load.settings);
    QCOMPARE(describe(*load.settings), describe(settings));
    QCOMPARE(describeWindow(*load.settings).last(), "-7 8 300 400");
  }

  void halfWidthSavedAsZeroOrOne_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("saved");
    QTest::newRow("5") << QByteArray("[Log]\nhalf_width=5") << "1";
    QTest::newRow("-3") << QByteArray("[Log]\nhalf_width=-3") << "0";
    QTest::newRow("0") << QByteArray("[Log]\nhalf_width=0") << "0";
    QTest::newRow("missing") << QByteArray("[Log]") << "1";
  }

  void halfWidthSavedAsZeroOrOne() {
    QFETCH(QByteArray, text);
    QFETCH(QString, saved);
    const QString file = path("half.ini");
    // The rows share one file name, so the file of the row before is removed and each save starts
    // a new one.
    QFile::remove(file);
    QVERIFY(saveSettingsFile(file, read(text)));
    // The state is written, not the number: 5 is read as on and goes out as "1", -3 is off and
    // goes out as "0".
    QCOMPARE(IniFile::fromBytes(readAll(file)).readString(u"Log", u"half_width", {}), saved);
  }

  void saveKeepsForeignLines() {
    const QByteArray before =
        "\xEF\xBB\xBF; written by hand\r\n"
        "[Setting]\r\n"
        "omit_ext=.tmp\r\n"
        "  theme = dark \r\n"
        "; folder1=/commented\r\n"
        "\r\n"
        "[Other]\r\n"
        "folder1=/not a slot\r\n"
        "raw=\xFF\xFE\x80 bytes\r\n"
        "\r\n"
        "[Log]\r\n"
        "cur_folder=/old\r\n"
        "window=kept\r\n"
        ";end\r\n";
    const QString file = path("foreign.ini");
    writeAll(file, before);
    const SettingsLoad load = loadSettingsFile(file, kEntries);
    QVERIFY(load.settings);
    QVERIFY(saveSettingsFile(file, *load.settings));
    const QByteArray after = readAll(file);
    // Compares bytes and order, so the broken UTF-8 in raw=, the blanks around theme and the
    // commented folder1 must come through untouched.
    QCOMPARE(foreignLines(after), foreignLines(before));
    const QList<QByteArray> afterLines = lines(after);
    // The lines a save owns: 4 keys and 100 slot numbers in [Log], 10 keys and 100 slot paths in
    // [Setting], which makes 104 + 110. The file had two of them before.
    QCOMPARE(afterLines.size() - foreignLines(after).size(), 214);
    // The added key lines must take on the CRLF of the existing file, not the '\n' of a new one.
    for (const QByteArray& line : afterLines) QVERIFY2(line.endsWith("\r\n"), line.constData());
  }

  // A line break would end the key line early and its rest would read as lines of their own.
  void valueWithLineBreakIsNotSaved() {
    const QString file = path("linebreak.ini");
    writeAll(file, fullSettingsFixture());
    Settings settings = read(fullSettingsFixture());
    settings.curFolder = "/new";
    settings.folderSlots[2] = "/two\n[Log]\ncur_folder=/injected";
    settings.folderSlots[3] = "/three";
    // Reports failure for the one refused value, while the other changed keys are still written,
    // as the checks below show.
    QVERIFY(!saveSettingsFile(file, settings));
    const QByteArray after = readAll(file);
    // An unchanged line count shows that no part of the refused value got in as a line of its own.
    QCOMPARE(lines(after).size(), lines(fullSettingsFixture()).size());
    const IniFile ini = IniFile::fromBytes(after);
    QCOMPARE(ini.readString(u"Log", u"cur_folder", {}), "/new");
    QCOMPARE(ini.readString(u"Setting", u"folder2", {}), "/pre/2");
    QCOMPARE(ini.readString(u"Setting", u"folder3", {}), "/three");
  }

  void readOnlyFileIsNeverReplaced() {
    const QString folder = path("readonly");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/k.ini";
    const QByteArray before = "[Setting]\nomit_ext=.ro\n";
    writeAll(file, before);
    // Renaming over a file needs write access to its folder, not to the file, so the file's own
    // mode has to be respected separately.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(!saveSettingsFile(file, read(fullSettingsFixture())));
    QCOMPARE(readAll(file), before);
    // The refused save must not leave a temporary file behind either.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"k.ini"});
  }

  void unwritableFolder_data() {
    QTest::addColumn<QString>("name");
    // A save does not create the folder it writes to; that has to exist beforehand.
    QTest::newRow("missing folder") << "missing/k.ini";
    QTest::newRow("parent is a regular file") << "plain/k.ini";
  }

  void unwritableFolder() {
    QFETCH(QString, name);
    writeAll(path("plain"), "x");
    const QString file = path(name);
    QVERIFY(!saveSettingsFile(file, read(fullSettingsFixture())));
    QVERIFY(!QFile::exists(file));
    // The regular file standing where a folder is needed must not be touched by the attempt.
    QCOMPARE(readAll(path("plain")), "x");
  }

  void parseInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // Differs from every number the valid rows give, so a fallback cannot pass for a parsed value.
    // It has to match the 77 handed over in parseInteger().
    const int fallback = 77;
    QTest::newRow("digits") << "123" << 123;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("minus") << "-42" << -42;
    QTest::newRow("int max") << "2147483647" << INT_MAX;
    QTest::newRow("int min") << "-2147483648" << INT_MIN;
    // One past the largest int, and the row after it one below the smallest: both are refused,
    // neither wraps nor stops at the bound.
    QTest::newRow("above int max") << "2147483648" << fallback;
    QTest::newRow("below int min") << "-2147483649" << fallback;
    // Blanks are not skipped here, so a caller has to trim the text first.
    QTest::newRow("leading blank") << " 5" << fallback;
    QTest::newRow("trailing blank") << "5 " << fallback;
    QTest::newRow("hex") << "0x10" << fallback;
    QTest::newRow("exponent") << "1e3" << fallback;
    QTest::newRow("empty") << "" << fallback;
    QTest::newRow("sign only") << "+" << fallback;
    QTest::newRow("two signs") << "+-5" << fallback;
    // A fullwidth 5 and an Arabic-Indic 3: Unicode counts both as digits, but just ASCII digits
    // are taken.
    QTest::newRow("other digits") << u"\uFF15\u0663"_qs << fallback;
  }

  void parseInteger() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    // The leading :: reaches the free function; without it the test method of the same name would
    // be found first.
    QCOMPARE(::parseInteger(text, 77), expected);
  }

  void slotLoadDefault_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("expected");
    const QStringList firstTen = {
        "/",      "/Video",       "/Image",       "/Picture",       "/Music",
        "/media", "/media/Video", "/media/Image", "/media/Picture", "/media/Music"};
    for (int slot = 1; slot <= 10; ++slot) QTest::addRow("%d", slot) << slot << firstTen[slot - 1];
    QTest::newRow("11") << 11 << "/Video";
    QTest::newRow("100") << 100 << "/Video";
  }

  void slotLoadDefault() {
    QFETCH(int, slot);
    QFETCH(QString, expected);
    // Called directly by slot number, which counts from 1, with the global function named because
    // this method hides it.
    QCOMPARE(::slotLoadDefault(slot), expected);
  }

  // <tmp> is a writable folder, <config> is $XDG_CONFIG_HOME.
  void settingsFilePath_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const QString& program, const QString& expected) {
      QTest::newRow(name) << program << expected;
    };
    row("no extension", "<tmp>/korvana", "<tmp>/korvana.ini");
    row("extension replaced", "<tmp>/k.bin", "<tmp>/k.ini");
    // The dot in the folder's name must not be taken for the start of an extension, or the result
    // would be "<tmp>/a.ini".
    row("dot in the folder", "<tmp>/a.b/korvana", "<tmp>/a.b/korvana.ini");
    // Nobody can create files under /proc, root included, so this row holds for whichever user
    // runs the tests.
    row("read-only folder", "/proc/self/korvana", "<config>/korvana/korvana.ini");
    row("missing folder", "<tmp>/missing/k.bin", "<config>/korvana/k.ini");
    // An installed copy never writes beside itself, even where root could.
    row("system folder", "/usr/bin/korvana", "<config>/korvana/korvana.ini");
    row("under /opt", "/opt/korvana/bin/korvana", "<config>/korvana/korvana.ini");
    row("installed tree", "<tmp>/prefix/bin/korvana", "<config>/korvana/korvana.ini");
    row("another user's folder", "<tmp>/nobody/korvana", "<config>/korvana/korvana.ini");
  }

  void settingsFilePath() {
    QFETCH(QString, program);
    QFETCH(QString, expected);
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The variable must be set by whoever starts the tests, as the expected paths are built from
    // it.
    QVERIFY(!config.isEmpty());
    // Takes the text by value because replace() changes it in place.
    const auto place = [&](QString text) {
      return text.replace("<tmp>", fDir.path()).replace("<config>", config);
    };
    // The owner is changed for this row alone. Root could still write there, so the config folder
    // is expected because of the owner, not for lack of access.
    if (QTest::currentDataTag() == QByteArray("another user's folder") &&
        ::chown(QFile::encodeName(path("nobody")).constData(), kNobody, kNobody) != 0)
      QSKIP("only root can give a folder to another user");
    const QString result = ::settingsFilePath(place(program));
    QCOMPARE(result, place(expected));
    // The folder must exist by the time the path is returned, since a save into a missing folder
    // fails.
    QVERIFY(QFileInfo(result).dir().exists());
  }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
