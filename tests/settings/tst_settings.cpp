#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <climits>

#include "platform/IniFile.h"
#include "platform/SettingsStorage.h"
#include "settings/SettingsValues.h"
#include "tests/app/TestAccess.h"

namespace {

// The entry count each load sees: unlike every other limit, so a cap by it shows.
constexpr int kEntries = 37;

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
}

QByteArray number(int n) { return QByteArray::number(n); }

// Every key, each with a value unlike its load default.
QByteArray fullFixture() {
  QByteArray text =
      "[Setting]\nlast_pos_x=-7\nlast_pos_y=8\nkrv_w=300\nkrv_h=400\nSortByNew=1\nomit_ext=.exe\n";
  for (int n = 1; n <= kSlotCount; ++n) text += "folder" + number(n) + "=/pre/" + number(n) + "\n";
  text += "[Log]\nhalf_width=0\ncur_file_no=9\ncur_folder_no=42\ncur_folder=/somewhere\n";
  for (int n = 1; n <= kSlotCount; ++n)
    text += "folder" + number(n) + "_no=" + number(100 + n) + "\n";
  return text;
}

// The keys a save owns, in the order a new file lists them.
QStringList logKeys() {
  QStringList keys = {"cur_file_no", "cur_folder_no", "cur_folder", "half_width"};
  for (int n = 1; n <= kSlotCount; ++n) keys << u"folder%1_no"_qs.arg(n);
  return keys;
}

QStringList settingKeys() {
  QStringList keys = {"omit_ext", "SortByNew", "last_pos_x", "last_pos_y", "krv_w", "krv_h"};
  for (int n = 1; n <= kSlotCount; ++n) keys << u"folder%1"_qs.arg(n);
  return keys;
}

QSet<QByteArray> lowered(const QStringList& keys) {
  QSet<QByteArray> set;
  for (const QString& key : keys) set.insert(key.toLower().toUtf8());
  return set;
}

// The lines of a UTF-8 file, each with its line end.
QList<QByteArray> lines(const QByteArray& bytes) {
  QList<QByteArray> result;
  qsizetype start = 0;
  for (qsizetype end; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1)
    result.append(bytes.mid(start, end + 1 - start));
  if (start < bytes.size()) result.append(bytes.mid(start));
  return result;
}

// The lines a save does not own: all but the key lines of its keys in [Setting] and [Log].
QList<QByteArray> foreignLines(const QByteArray& bytes) {
  static const QSet<QByteArray> setting = lowered(settingKeys());
  static const QSet<QByteArray> log = lowered(logKeys());
  QList<QByteArray> foreign;
  QByteArray section;
  for (const QByteArray& line : lines(bytes)) {
    const QByteArray text = line.trimmed();
    if (text.startsWith('[')) section = text.mid(1, text.indexOf(']') - 1).trimmed().toLower();
    const qsizetype equals = text.indexOf('=');
    const QByteArray key = text.left(equals).trimmed().toLower();
    const bool owned = equals > 0 && !text.startsWith(';') &&
                       ((section == "setting" && setting.contains(key)) ||
                        (section == "log" && log.contains(key)));
    if (!owned) foreign.append(line);
  }
  return foreign;
}

}  // namespace

// One window per process: it holds the single-instance lock until the process ends.
class TestSettings : public QObject {
  Q_OBJECT

  TKorvanaM* fWindow = nullptr;
  QTemporaryDir fDir;
  qsizetype fLogSeen = 0;

  TestAccess state() const { return TestAccess(*fWindow); }
  QString path(const QString& name) const { return fDir.filePath(name); }

  // The log lines appended since the last call.
  QStringList newLog() {
    const QStringList all = fWindow->logText().split(u'\n');
    const QStringList fresh = all.mid(fLogSeen);
    fLogSeen = all.size();
    return fresh;
  }

  bool load(const QString& file) {
    state().setIniPath(file);
    state().setEntryCount(kEntries);
    newLog();
    return fWindow->LoadSettings();
  }

  bool loadBytes(const QByteArray& bytes) {
    const QString file = path("fixture.ini");
    writeAll(file, bytes);
    return load(file);
  }

  void save(const QString& file) {
    state().setIniPath(file);
    newLog();
    fWindow->SaveSettings();
  }

  // What a load sets, the window keys aside.
  QStringList settingsState() const {
    const TestAccess s = state();
    QStringList text = {u"cur_file_no=%1"_qs.arg(s.curFileNo()),
                        u"cur_folder_no=%1"_qs.arg(s.curFolderNo()),
                        u"cur_folder="_qs + s.curFolder(),
                        u"omit_ext="_qs + s.omitExt(),
                        u"SortByNew=%1"_qs.arg(s.sortByNew()),
                        u"half_width=%1 on=%2"_qs.arg(s.halfWidthValue()).arg(s.halfWidth())};
    for (int n = 1; n <= kSlotCount; ++n)
      text << u"folder%1 no=%2 top=%3 path="_qs.arg(n).arg(s.slotFileNo(n)).arg(s.slotTopRow(n)) +
                  s.folderSlots()[n];
    return text;
  }

  QStringList windowState() const {
    const TestAccess s = state();
    QStringList text;
    for (const char axis : {'x', 'y', 'w', 'h'}) text << s.iniLog(axis);
    text << u"%1 %2 %3 %4"_qs.arg(s.iniLeft()).arg(s.iniTop()).arg(s.iniWidth()).arg(s.iniHeight());
    return text;
  }

  int intField(const QString& name) const {
    const TestAccess s = state();
    static const QRegularExpression slotField(u"^folder(\\d+)(_no| top)$"_qs);
    if (const auto match = slotField.match(name); match.hasMatch()) {
      const int slot = match.captured(1).toInt();
      return match.captured(2) == u"_no" ? s.slotFileNo(slot) : s.slotTopRow(slot);
    }
    if (name == u"last_pos_x") return s.iniLeft();
    if (name == u"last_pos_y") return s.iniTop();
    if (name == u"krv_w") return s.iniWidth();
    if (name == u"krv_h") return s.iniHeight();
    if (name == u"SortByNew") return s.sortByNew();
    if (name == u"cur_folder_no") return s.curFolderNo();
    if (name == u"cur_file_no") return s.curFileNo();
    if (name == u"half_width") return s.halfWidthValue();
    if (name == u"half_width on") return s.halfWidth();
    qFatal("no field %s", qPrintable(name));
  }

  QString textField(const QString& name) const {
    const TestAccess s = state();
    if (name == u"omit_ext") return s.omitExt();
    if (name == u"cur_folder") return s.curFolder();
    if (name.startsWith(u"folder")) return s.folderSlots()[name.mid(6).toInt()];
    qFatal("no field %s", qPrintable(name));
  }

 private slots:
  void initTestCase() {
    QVERIFY(fDir.isValid());
    QVERIFY(QDir(fDir.path()).mkdir("a.b"));
    fWindow = startMainWindow();
    QVERIFY(fWindow);
  }

  void cleanupTestCase() { delete fWindow; }

  void missingFileIsNotFound() {
    const QString file = path("absent.ini");
    QVERIFY(!load(file));
    QCOMPARE(newLog(), QStringList{file + " : Not found."});
  }

  void everyKeyIsRead() {
    QVERIFY(loadBytes(fullFixture()));
    const TestAccess s = state();
    QCOMPARE(windowState(), (QStringList{"Ini: last_pos_x = -7", "Ini: last_pos_y = 8",
                                         "Ini: krv_w = 300", "Ini: krv_h = 400", "-7 8 300 400"}));
    QCOMPARE(s.sortByNew(), 1);
    QCOMPARE(s.omitExt(), ".exe");
    QCOMPARE(s.halfWidthValue(), 0);
    QCOMPARE(s.halfWidth(), false);
    QCOMPARE(s.curFileNo(), 9);
    QCOMPARE(s.curFolderNo(), 42);
    QCOMPARE(s.curFolder(), "/somewhere");
    for (int n = 1; n <= kSlotCount; ++n) {
      QCOMPARE(s.folderSlots()[n], u"/pre/%1"_qs.arg(n));
      QCOMPARE(s.slotFileNo(n), 100 + n);
      QCOMPARE(s.slotTopRow(n), 95 + n);
    }
  }

  void emptyFileGivesLoadDefaults() {
    QVERIFY(loadBytes(fullFixture()));
    const QString file = path("empty.ini");
    writeAll(file, {});
    QVERIFY(load(file));
    QCOMPARE(newLog(), QStringList{file + " : 0 bytes"});
    const TestAccess s = state();
    const QStringList firstTen = {
        "/",      "/Video",       "/Image",       "/Picture",       "/Music",
        "/media", "/media/Video", "/media/Image", "/media/Picture", "/media/Music"};
    for (int n = 1; n <= kSlotCount; ++n) {
      QCOMPARE(s.folderSlots()[n], n <= 10 ? firstTen[n - 1] : u"/Video"_qs);
      QCOMPARE(s.slotFileNo(n), n);
      QCOMPARE(s.slotTopRow(n), std::max(n - 5, 0));
    }
    QCOMPARE(s.curFolder(), "/Video");
    QCOMPARE(s.halfWidthValue(), 1);
    QCOMPARE(s.halfWidth(), true);
    QCOMPARE(windowState(),
             (QStringList{"Ini: last_pos_x = no data", "Ini: last_pos_y = no data",
                          "Ini: krv_w = no data", "Ini: krv_h = no data", "-1 -1 -1 -1"}));
    QCOMPARE(s.sortByNew(), 0);
    QCOMPARE(s.omitExt(), ".dll");
    QCOMPARE(s.curFileNo(), 1);
    QCOMPARE(s.curFolderNo(), 1);
  }

  void sizeLimit_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("at the limit") << 52000 << true;
    QTest::newRow("one byte over") << 52001 << false;
  }

  void sizeLimit() {
    QFETCH(int, size);
    QFETCH(bool, read);
    QVERIFY(loadBytes(fullFixture()));
    const QStringList before = settingsState() + windowState();
    QByteArray bytes = "[Setting]\nomit_ext=.big\nkrv_w=999\n;";
    bytes += QByteArray(size - bytes.size() - 1, 'x') + '\n';
    const QString file = path(u"big%1.ini"_qs.arg(size));
    writeAll(file, bytes);

    QCOMPARE(load(file), read);
    const QString sizeLine = file + u" : %1 bytes"_qs.arg(size);
    if (read) {
      QCOMPARE(newLog(), QStringList{sizeLine});
      QCOMPARE(state().omitExt(), ".big");
      QCOMPARE(state().iniWidth(), 999);
    } else {
      QCOMPARE(newLog(), (QStringList{sizeLine, file + " : Size over Limit=52000 bytes"}));
      QCOMPARE(settingsState() + windowState(), before);
    }
  }

  // Each row loads over the full fixture, so a key left unread would keep its value.
  void integerKeys_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");
    const auto row = [](const char* name, const char* text, const char* field, int expected) {
      QTest::newRow(name) << QByteArray(text) << QString::fromLatin1(field) << expected;
    };
    row("x 10000", "[Setting]\nlast_pos_x=10000", "last_pos_x", 10000);
    row("x -10000", "[Setting]\nlast_pos_x=-10000", "last_pos_x", -10000);
    row("x 10001", "[Setting]\nlast_pos_x=10001", "last_pos_x", -1);
    row("x -10001", "[Setting]\nlast_pos_x=-10001", "last_pos_x", -1);
    row("x +12", "[Setting]\nlast_pos_x=+12", "last_pos_x", 12);
    row("x 12px", "[Setting]\nlast_pos_x=12px", "last_pos_x", -1);
    row("x too large for an int", "[Setting]\nlast_pos_x=4294967296", "last_pos_x", -1);
    row("x empty", "[Setting]\nlast_pos_x=", "last_pos_x", -1);
    row("x in [Log] is not read", "[Log]\nlast_pos_x=5", "last_pos_x", -1);
    row("x names without case", "[setting]\nLAST_POS_X=5", "last_pos_x", 5);
    row("y 5000", "[Setting]\nlast_pos_y=5000", "last_pos_y", 5000);
    row("y -5000", "[Setting]\nlast_pos_y=-5000", "last_pos_y", -5000);
    row("y 5001", "[Setting]\nlast_pos_y=5001", "last_pos_y", -1);
    row("y -5001", "[Setting]\nlast_pos_y=-5001", "last_pos_y", -1);
    row("w 199", "[Setting]\nkrv_w=199", "krv_w", -1);
    row("w 200", "[Setting]\nkrv_w=200", "krv_w", 200);
    row("w 10000", "[Setting]\nkrv_w=10000", "krv_w", 10000);
    row("w 10001", "[Setting]\nkrv_w=10001", "krv_w", -1);
    row("h 149", "[Setting]\nkrv_h=149", "krv_h", -1);
    row("h 150", "[Setting]\nkrv_h=150", "krv_h", 150);
    row("h 8000", "[Setting]\nkrv_h=8000", "krv_h", 8000);
    row("h 8001", "[Setting]\nkrv_h=8001", "krv_h", -1);
    row("sort missing", "[Setting]", "SortByNew", 0);
    row("sort 1", "[Setting]\nSortByNew=1", "SortByNew", 1);
    row("sort 2", "[Setting]\nSortByNew=2", "SortByNew", 0);
    row("sort -1", "[Setting]\nSortByNew=-1", "SortByNew", 0);
    row("sort x", "[Setting]\nSortByNew=x", "SortByNew", 0);
    row("folder no missing", "[Log]", "cur_folder_no", 1);
    row("folder no 0", "[Log]\ncur_folder_no=0", "cur_folder_no", 1);
    row("folder no 100", "[Log]\ncur_folder_no=100", "cur_folder_no", 100);
    row("folder no 101", "[Log]\ncur_folder_no=101", "cur_folder_no", 100);
    row("folder no 250", "[Log]\ncur_folder_no=250", "cur_folder_no", 100);
    row("folder no abc", "[Log]\ncur_folder_no=abc", "cur_folder_no", 1);
    row("file no missing", "[Log]", "cur_file_no", 1);
    row("file no 0", "[Log]\ncur_file_no=0", "cur_file_no", 1);
    row("file no -5", "[Log]\ncur_file_no=-5", "cur_file_no", 1);
    row("file no at the entry count", "[Log]\ncur_file_no=37", "cur_file_no", 37);
    row("file no 38", "[Log]\ncur_file_no=38", "cur_file_no", kEntries);
    row("file no 900", "[Log]\ncur_file_no=900", "cur_file_no", kEntries);
    row("file no abc", "[Log]\ncur_file_no=abc", "cur_file_no", 1);
    row("half missing", "[Log]", "half_width", 1);
    row("half missing is on", "[Log]", "half_width on", 1);
    row("half 0", "[Log]\nhalf_width=0", "half_width on", 0);
    row("half 5", "[Log]\nhalf_width=5", "half_width", 5);
    row("half 5 is on", "[Log]\nhalf_width=5", "half_width on", 1);
    row("half -3", "[Log]\nhalf_width=-3", "half_width", -3);
    row("half -3 is off", "[Log]\nhalf_width=-3", "half_width on", 0);
    row("half abc", "[Log]\nhalf_width=abc", "half_width", 0);
    row("slot 3 missing", "[Log]", "folder3_no", 3);
    row("slot 3 missing top", "[Log]", "folder3 top", 0);
    row("slot 3 abc", "[Log]\nfolder3_no=abc", "folder3_no", 1);
    row("slot 3 0", "[Log]\nfolder3_no=0", "folder3_no", 1);
    row("slot 3 4 top", "[Log]\nfolder3_no=4", "folder3 top", 0);
    row("slot 3 6 top", "[Log]\nfolder3_no=6", "folder3 top", 1);
    row("slot 3 500", "[Log]\nfolder3_no=500", "folder3_no", 500);
    row("slot 3 500 top", "[Log]\nfolder3_no=500", "folder3 top", 490);
    row("slot 3 501", "[Log]\nfolder3_no=501", "folder3_no", 500);
    row("slot 10 missing top", "[Log]", "folder10 top", 5);
    row("slot 100 missing", "[Log]", "folder100_no", 100);
    row("slot 100 missing top", "[Log]", "folder100 top", 95);
  }

  void integerKeys() {
    QFETCH(QByteArray, text);
    QFETCH(QString, field);
    QFETCH(int, expected);
    QVERIFY(loadBytes(fullFixture()));
    QVERIFY(loadBytes(text));
    QCOMPARE(intField(field), expected);
  }

  void textKeys_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const QByteArray& text, const QString& field,
                        const QString& expected) {
      QTest::newRow(name) << text << field << expected;
    };
    const QByteArray path260 = '/' + QByteArray(259, 'a');
    const QByteArray path300 = '/' + QByteArray(299, 'b');
    row("omit_ext missing", "[Setting]", "omit_ext", ".dll");
    row("omit_ext empty", "[Setting]\nomit_ext=", "omit_ext", "");
    row("omit_ext blanks", "[Setting]\nomit_ext= .exe ", "omit_ext", ".exe");
    row("cur_folder missing", "[Log]", "cur_folder", "/Video");
    row("cur_folder", "[Log]\ncur_folder=/a b", "cur_folder", "/a b");
    row("folder1 missing", "[Setting]", "folder1", "/");
    row("folder5 missing", "[Setting]", "folder5", "/Music");
    row("folder6 missing", "[Setting]", "folder6", "/media");
    row("folder10 missing", "[Setting]", "folder10", "/media/Music");
    row("folder11 missing", "[Setting]", "folder11", "/Video");
    row("folder100 missing", "[Setting]", "folder100", "/Video");
    row("260 characters stay", "[Setting]\nfolder1=" + path260, "folder1", path260);
    row("261 characters cut", "[Setting]\nfolder1=" + path260 + 'x', "folder1", path260.left(259));
    row("300 characters cut", "[Setting]\nfolder100=" + path300, "folder100", path300.left(259));
  }

  void textKeys() {
    QFETCH(QByteArray, text);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QVERIFY(loadBytes(fullFixture()));
    QVERIFY(loadBytes(text));
    QCOMPARE(textField(field), expected);
  }

  // The log keeps a window key's text as the file holds it, whatever the member takes.
  void windowKeyLog_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("expected");
    const auto row = [](const char* name, const QByteArray& text, const QString& key,
                        const QString& log,
                        int expected) { QTest::newRow(name) << text << key << log << expected; };
    row("out of range", "[Setting]\nlast_pos_x=20000", "last_pos_x", "Ini: last_pos_x = 20000", -1);
    row("blanks", "[Setting]\nlast_pos_y=  -3  ", "last_pos_y", "Ini: last_pos_y = -3", -3);
    row("quoted text", "[Setting]\nkrv_w=\"wide\"", "krv_w", "Ini: krv_w = wide", -1);
    row("empty", "[Setting]\nkrv_h=", "krv_h", "Ini: krv_h = ", -1);
    row("missing", "[Setting]", "krv_h", "Ini: krv_h = no data", -1);
  }

  void windowKeyLog() {
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QString, log);
    QFETCH(int, expected);
    QVERIFY(loadBytes(fullFixture()));
    QVERIFY(loadBytes(text));
    const QStringList keys = {"last_pos_x", "last_pos_y", "krv_w", "krv_h"};
    const char axis = "xywh"[keys.indexOf(key)];
    QCOMPARE(state().iniLog(axis), log);
    QCOMPARE(intField(key), expected);
  }

  void firstSaveCreatesEveryKey() {
    QVERIFY(loadBytes(fullFixture()));
    const QString file = path("created.ini");
    save(file);
    QCOMPARE(newLog(), QStringList());
    const QByteArray bytes = readAll(file);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(bytes.endsWith('\n'));
    QStringList listed;
    QString section;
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

    const IniFile ini = IniFile::fromBytes(bytes);
    const QRect frame = fWindow->frameGeometry();
    QCOMPARE(ini.readString(u"Setting", u"last_pos_x", {}), QString::number(frame.x()));
    QCOMPARE(ini.readString(u"Setting", u"last_pos_y", {}), QString::number(frame.y()));
    QCOMPARE(ini.readString(u"Setting", u"krv_w", {}), QString::number(frame.width()));
    QCOMPARE(ini.readString(u"Setting", u"krv_h", {}), QString::number(frame.height()));
  }

  void saveRoundTrips() {
    QVERIFY(loadBytes(fullFixture()));
    state().setSlot(2, " /blanks at both ends ");
    state().setSlot(3, "\"quoted\"");
    state().setSlot(4, "'single'");
    state().setSlot(5, u"/raw"_qs + QChar(0xDCFF));  // a name byte that is not UTF-8
    state().setSlot(6, "/a;b = c");
    state().setSlot(7, u'/' + QString(259, u'l'));
    state().setCurFolder("\t/tab");
    state().setOmitExt("");
    const QStringList saved = settingsState();
    const QString file = path("roundtrip.ini");
    save(file);
    QCOMPARE(newLog(), QStringList());

    QVERIFY(loadBytes({}));
    QVERIFY(settingsState() != saved);
    QVERIFY(load(file));
    QCOMPARE(settingsState(), saved);
    const QRect frame = fWindow->frameGeometry();
    QCOMPARE(
        windowState().last(),
        u"%1 %2 %3 %4"_qs.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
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
    QVERIFY(loadBytes(text));
    const QString file = path("half.ini");
    QFile::remove(file);
    save(file);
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
    QVERIFY(load(file));
    save(file);
    QCOMPARE(newLog(), QStringList());
    const QByteArray after = readAll(file);
    QCOMPARE(foreignLines(after), foreignLines(before));
    const QList<QByteArray> afterLines = lines(after);
    QCOMPARE(afterLines.size() - foreignLines(after).size(), 210);
    for (const QByteArray& line : afterLines) QVERIFY2(line.endsWith("\r\n"), line.constData());
  }

  // A line break would end the key line early and its rest would read as lines of their own.
  void valueWithLineBreakIsNotSaved() {
    const QString file = path("linebreak.ini");
    writeAll(file, fullFixture());
    QVERIFY(load(file));
    state().setCurFolder("/new");
    state().setSlot(2, "/two\n[Log]\ncur_folder=/injected");
    state().setSlot(3, "/three");
    save(file);
    QCOMPARE(newLog(), QStringList{"Save error : " + file});
    const QByteArray after = readAll(file);
    QCOMPARE(lines(after).size(), lines(fullFixture()).size());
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
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    save(file);
    QCOMPARE(newLog(), QStringList{"Save error : " + file});
    QCOMPARE(readAll(file), before);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"k.ini"});
  }

  void unwritableFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "missing/k.ini";
    QTest::newRow("parent is a regular file") << "plain/k.ini";
  }

  void unwritableFolder() {
    QFETCH(QString, name);
    writeAll(path("plain"), "x");
    const QString file = path(name);
    save(file);
    QCOMPARE(newLog(), QStringList{"Save error : " + file});
    QVERIFY(!QFile::exists(file));
    QCOMPARE(readAll(path("plain")), "x");
  }

  void parseInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    const int fallback = 77;
    QTest::newRow("digits") << "123" << 123;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("minus") << "-42" << -42;
    QTest::newRow("int max") << "2147483647" << INT_MAX;
    QTest::newRow("int min") << "-2147483648" << INT_MIN;
    QTest::newRow("above int max") << "2147483648" << fallback;
    QTest::newRow("below int min") << "-2147483649" << fallback;
    QTest::newRow("leading blank") << " 5" << fallback;
    QTest::newRow("trailing blank") << "5 " << fallback;
    QTest::newRow("hex") << "0x10" << fallback;
    QTest::newRow("exponent") << "1e3" << fallback;
    QTest::newRow("empty") << "" << fallback;
    QTest::newRow("sign only") << "+" << fallback;
    QTest::newRow("two signs") << "+-5" << fallback;
    QTest::newRow("other digits") << u"\uFF15\u0663"_qs << fallback;
  }

  void parseInteger() {
    QFETCH(QString, text);
    QFETCH(int, expected);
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
    row("dot in the folder", "<tmp>/a.b/korvana", "<tmp>/a.b/korvana.ini");
    row("read-only folder", "/proc/self/korvana", "<config>/korvana/korvana.ini");
    row("missing folder", "<tmp>/missing/k.bin", "<config>/korvana/k.ini");
  }

  void settingsFilePath() {
    QFETCH(QString, program);
    QFETCH(QString, expected);
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY(!config.isEmpty());
    const auto place = [&](QString text) {
      return text.replace("<tmp>", fDir.path()).replace("<config>", config);
    };
    const QString result = ::settingsFilePath(place(program));
    QCOMPARE(result, place(expected));
    QVERIFY(QFileInfo(result).dir().exists());
  }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
