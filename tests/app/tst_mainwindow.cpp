#include <sys/stat.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include "app/FileManagerReach.h"
#include "app/HelpText.h"
#include "app/Version.h"
#include "dialogs/OKCANCL2.h"
#include "dialogs/UnitFolderEdit.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "tests/SettingsFixture.h"
#include "tests/TestFiles.h"
#include "tests/app/TestAccess.h"
#include "ui/AccessibleList.h"
#include "ui/ElidedLabel.h"
#include "ui/StringGrid.h"

namespace {

QString documents() { return QDir::homePath() + "/Documents"; }

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace

// A fresh window for every test, started as the program starts it, on the offscreen platform's
// screen of 800x800 pixels.
class TestMainWindow : public MainWindowTest {
  Q_OBJECT

  QPlainTextEdit* openHelpPanel() const {
    QTest::mouseClick(find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    return find<QPlainTextEdit>("Memo1");
  }

 private slots:
  void initTestCase() {
    installAccessibleInterfaces();  // as the program does before its first window
    QDir().mkpath(documents() + "/Music");
    QDir().mkpath(documents() + "/Backup.old");
    for (const char* file : {"clip.mp4", "song.MP3", "readme", "lib.dll"})
      makeFile(documents() + "/" + file);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 800));
  }

  void init() {
    fWindow = startMainWindow();
    QVERIFY(fWindow);
  }

  void cleanup() { fWindow.reset(); }

  void startsInDocumentsWithDefaults() {
    const Settings settings = now();
    QCOMPARE(settings.curFolder, documents());
    QCOMPARE(settings.curFolderNo, 1);
    QCOMPARE(settings.curFileNo, 1);
    QCOMPARE(settings.sortByNew, 0);
    QCOMPARE(settings.omitExt, ".dll");
    QCOMPARE(state().iniPath(), QCoreApplication::applicationDirPath() + "/tst_mainwindow.ini");
    const DragGesture& drag = fWindow->findChild<FileManagerReach*>()->drag();
    QVERIFY(!drag.armed());
    QCOMPARE(drag.row(), -1);
    QCOMPARE(find<QToolButton>("SpeedButtonFolder")->text(), "  1");
    QCOMPARE(find<QLabel>("Label_CurFolder")->text(), documents());
    QCOMPARE(find<QPushButton>("SpeedButton2")->text(), "Alphabet Order");
    QCOMPARE(fWindow->windowTitle(), "Korvana");
  }

  void slotTableHasItsDefaults() {
    const Settings settings = now();
    const QString home = QDir::homePath();
    const QStringList expected = {"/Video0",          home + "/Documents",
                                  home + "/Desktop",  home + "/Downloads",
                                  home + "/Pictures", home + "/Videos",
                                  home + "/Music",    "/",
                                  "/media",           "/mnt",
                                  "/run/media",       "/Video11"};
    for (int slot = 0; slot < expected.size(); ++slot)
      QCOMPARE(settings.folderSlots[slot], expected[slot]);
    QCOMPARE(settings.folderSlots[42], "/Video42");
    QCOMPARE(settings.folderSlots[100], "/Video100");
    for (int slot = 0; slot <= 100; ++slot) {
      QCOMPARE(settings.slotFileNo[slot], slot);
      QCOMPARE(settings.slotTopRow[slot], 0);
    }
  }

  // 0.8 of the 800 pixels wide, 0.9 of the 800 high; 10 pixels from the right edge, centred.
  // So narrow a window takes the header's band on three lines; the list starts below them.
  void windowTakesTheStartSizeAndPlace() {
    QCOMPARE(fWindow->frameGeometry(), QRect(150, 40, 640, 720));
    QCOMPARE(grid()->geometry(), QRect(10, 230, 620, 482));
  }

  void gridShowsNumbersAndEntries() {
    const QStringList expected = {"..", "Backup.old", "Music", "clip.mp4", "song.MP3"};
    QCOMPARE(state().browser().entries(), expected);
    QCOMPARE(state().browser().entryCount(), 5);
    QCOMPARE(grid()->rowCount(), 500);
    for (int row = 0; row < 500; ++row) {
      QCOMPARE(grid()->cell(0, row), "  " + QString::number(row + 1));
      QCOMPARE(grid()->cell(1, row), row < 5 ? expected[row] : QStringLiteral(" "));
    }
    QCOMPARE(grid()->columnWidth(1), 6500);
    QCOMPARE(grid()->row(), 0);
    QCOMPARE(grid()->topRow(), 0);
  }

  // The cursor starts on row 0, where no selection event comes: the picture is set anyway and
  // the label keeps its first caption.
  void firstRowPictureIsSetAtStartUp() {
    QCOMPARE(find<QToolButton>("SpeedButtonCurNum")->icon().cacheKey(),
             find<QToolButton>("SpeedButton_1hon")->icon().cacheKey());
    QCOMPARE(find<QLabel>("LabelCurNum")->text(), "File 1");
  }

  void kindFollowsTheCursor_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("picture");
    QTest::newRow("file") << 3 << ".mp4"
                          << "SpeedButton_3hon";
    QTest::newRow("other file") << 4 << ".MP3"
                                << "SpeedButton_3hon";
    QTest::newRow("folder") << 2 << "Folder"
                            << "SpeedButton_1hon";
    QTest::newRow("folder with a dot looks like a file") << 1 << ".old"
                                                         << "SpeedButton_3hon";
    QTest::newRow("parent entry") << 0 << "Top"
                                  << "SpeedButton_1hon";
    QTest::newRow("blank row") << 7 << " "
                               << "SpeedButton_0hon";
    QTest::newRow("last row") << 499 << " "
                              << "SpeedButton_0hon";
  }
  void kindFollowsTheCursor() {
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, picture);
    // From a row of another kind, so that the picture has to change.
    grid()->setRow(row == 0 || row == 2 ? 3 : 2);
    QVERIFY(grid()->setRow(row));
    QCOMPARE(now().curFileNo, row + 1);
    QCOMPARE(find<QLabel>("LabelCurNum")->text(), label);
    QCOMPARE(find<QToolButton>("SpeedButtonCurNum")->icon().cacheKey(),
             find<QToolButton>(qPrintable(picture))->icon().cacheKey());
  }

  void cursorStaysWithinTheRows() {
    QVERIFY(grid()->setRow(4));
    for (int row : {-1, 500}) {
      QVERIFY(!grid()->setRow(row));
      QCOMPARE(grid()->row(), 4);
      QCOMPARE(now().curFileNo, 5);
    }
  }

  void keysMoveTheCursorThroughTheSelectionEvent() {
    QTest::keyClick(grid(), Qt::Key_Down);
    QCOMPARE(now().curFileNo, 2);
    QTest::keyClick(grid(), Qt::Key_End);
    QCOMPARE(now().curFileNo, 500);
    QTest::keyClick(grid(), Qt::Key_Home);
    QCOMPARE(now().curFileNo, 1);
  }

  void helpPanelHoldsTheHelpTextThenTheStartUpLines() {
    const QStringList lines = fWindow->logText().split(u'\n');
    const QStringList help = helpTextLines();
    QCOMPARE(lines.mid(0, help.size()), help);
    QCOMPARE(help[0], "Korvana Version " KORVANA_VERSION);  // the version of project()

    const QStringList startUp = {state().iniPath() + " : Not found.",
                                 "PC: Screen w=800 h=800",
                                 "PC: My size w=640 h=720",
                                 " -> 150",
                                 " -> 40",
                                 "",
                                 ""};
    QCOMPARE(lines.mid(help.size()), startUp);
  }

  // A flood of events keeps the help and the newest lines, before and after the panel is made.
  void theLogKeepsTheHelpAndItsNewestLines() {
    const QStringList help = helpTextLines();
    const auto expectBounded = [&](int last) {
      const QStringList lines = fWindow->logText().split(u'\n');
      QCOMPARE(lines.size(), help.size() + 1000);
      QCOMPARE(lines.mid(0, help.size()), help);
      QCOMPARE(lines[help.size()], "Log : older lines left out.");
      QCOMPARE(lines[help.size() + 1], QStringLiteral("Open : /media/%1").arg(last - 998));
      QCOMPARE(lines.last(), QStringLiteral("Open : /media/%1").arg(last));
    };
    for (int i = 1; i <= 2500; ++i) fWindow->AppendLog(QStringLiteral("Open : /media/%1").arg(i));
    expectBounded(2500);
    QVERIFY(openHelpPanel());
    for (int i = 2501; i <= 2600; ++i)
      fWindow->AppendLog(QStringLiteral("Open : /media/%1").arg(i));
    expectBounded(2600);
  }

  // Names that look like markup are shown as they are: a label lays out rich text in a document
  // of its own.
  void namesAreShownAsPlainText() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("<h2>dir");
    QVERIFY(QDir().mkpath(folder));
    makeFile(folder + "/a.<b>x");
    state().setSlot(20, folder);
    fWindow->ChangeFolder(20);
    QVERIFY(grid()->setRow(1));
    for (const char* name : {"Label_CurFolder", "LabelCurNum"})
      QVERIFY2(!find<QLabel>(name)->findChild<QTextDocument*>(), name);
    QCOMPARE(find<QLabel>("Label_CurFolder")->text(), folder);
    QCOMPARE(find<QLabel>("LabelCurNum")->text(), ".<b>x");
  }

  // A name longer than the list keeps its start and its extension in view; the list and a
  // screen reader keep the whole name.
  void longNamesKeepTheirExtensionInView() {
    QTemporaryDir dir;
    const QString name = "Episode 10 of a long series about the planets and their moons.mkv";
    makeFile(dir.filePath(name));
    makeFile(dir.filePath("short.mkv"));
    state().setSlot(20, dir.path());
    state().setOuterSize({1366 - 32, 700});  // a laptop's screen
    fWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
    fWindow->ChangeFolder(20);
    const QString shown = grid()->shownText(1, 1);
    QVERIFY2(shown.startsWith("Episode 10") && shown.endsWith(u"….mkv"), qPrintable(shown));
    QCOMPARE(grid()->cell(1, 1), name);
    QCOMPARE(grid()->shownText(1, 2), "short.mkv");
    QVERIFY(grid()->spokenRow(1).startsWith(name));
  }

  // On the screens people have, every control of the band lies whole in the window, above the
  // list, and the path is shortened at its start: the folder's own name stays.
  void theBandFitsAndThePathKeepsTheFoldersOwnName_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("typeSize");
    QTest::newRow("1920x1080") << QSize(1536, 972) << 43;
    QTest::newRow("1920x1080, largest type") << QSize(1536, 972) << 86;
    QTest::newRow("1366x768") << QSize(1366 - 32, 700) << 43;
    QTest::newRow("1280x720 at 150 %") << QSize(682, 432) << 43;
    QTest::newRow("1280x720 at 150 %, larger type") << QSize(682, 432) << 64;
    QTest::newRow("portrait 1080x1920, half width") << QSize(540, 1728) << 43;
    QTest::newRow("narrowest") << QSize(480, 600) << 43;
  }
  void theBandFitsAndThePathKeepsTheFoldersOwnName() {
    QFETCH(QSize, window);
    QFETCH(int, typeSize);
    QTemporaryDir dir;
    const QString folder = dir.filePath("Films and series/Documentaries/Planet Earth II");
    QVERIFY(QDir().mkpath(folder));
    state().setSlot(20, folder);
    state().setOuterSize(window);
    while (now().typeSize < typeSize) fWindow->StepTypeSize(1);
    fWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
    fWindow->ChangeFolder(20);
    for (const char* name :
         {"SpeedButton_PageDown", "SpeedButton_PageUp", "LabelCurNum", "SpeedButtonCurNum",
          "SpeedButtonFolder", "SpeedButton_FolderRvs", "SpeedButton_FolderFwd", "SpeedButton1",
          "SpeedButton2", "Label_CurFolder"}) {
      const QRect place = find<QWidget>(name)->geometry();
      QVERIFY2(fWindow->rect().contains(place) && place.bottom() < grid()->y(), name);
    }
    const QString shown = find<ElidedLabel>("Label_CurFolder")->shownText();
    QVERIFY2(shown.startsWith(u'…') && shown.endsWith("/Planet Earth II"), qPrintable(shown));
  }

  // Made after the window changed, the panel stands over the list as it is then.
  void helpPanelStandsOverTheList() {
    state().setOuterSize({700, 400});
    QCOMPARE(openHelpPanel()->geometry(), QRect(20, 213, 660, 159));
  }

  void logPanelOpensAndHides() {
    fWindow->show();
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    QVERIFY(grid()->hasFocus());
    QVERIFY(!find<QPlainTextEdit>("Memo1"));  // made when first opened
    const QString logSoFar = fWindow->logText();

    QPlainTextEdit* panel = openHelpPanel();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QVERIFY(grid()->geometry().contains(panel->geometry()));
    QCOMPARE(panel->y(), grid()->y() + 10);
    QVERIFY(panel->hasFocus());
    QCOMPARE(panel->toPlainText(), logSoFar);
    QCOMPARE(panel->verticalScrollBar()->value(), 0);  // the help text's first line
    QTest::mouseClick(find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    fWindow->AppendLog(QStringLiteral("Delete fail. : /media/a.mp4"));
    QCOMPARE(panel->toPlainText(), logSoFar + "\nDelete fail. : /media/a.mp4");
    QCOMPARE(fWindow->logText(), panel->toPlainText());

    QCOMPARE(openHelpPanel(), panel);
    QVERIFY(panel->isVisible());
    const QPoint lastRowVisible(grid()->width() - 20, grid()->height() - 10);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, lastRowVisible);
    QVERIFY(!panel->isVisible());
  }

  void japaneseTextIsDrawnInAProportionalFace() {
    for (QWidget* shown :
         {static_cast<QWidget*>(openHelpPanel()), find<QWidget>("Label_CurFolder")}) {
      const QFontMetrics metrics(shown->font());
      QVERIFY2(metrics.horizontalAdvance(QChar(u'ッ')) < metrics.horizontalAdvance(QChar(u'ア')),
               qPrintable(shown->objectName()));
      QVERIFY(metrics.inFont(u'ア'));
    }
    QCOMPARE(QFontInfo(find<QWidget>("Label_CurFolder")->font()).family(), "IPAPGothic");
    QCOMPARE(QFontInfo(grid()->font()).family(), "DejaVu Sans");
  }

  // In the faces the program uses, every caption of the window and both dialogs is whole in
  // every state: a button's caption within what the style needs, a label's text within its
  // contents.
  void captionsFitTheirControls() {
    QStringList failures;
    const auto check = [&](QWidget* control, const QStringList& captions) {
      auto* button = qobject_cast<QAbstractButton*>(control);
      auto* label = qobject_cast<QLabel*>(control);
      const QString shown = button ? button->text() : label->text();
      for (const QString& caption : captions) {
        bool fits;
        if (button) {
          button->setText(caption);
          fits = button->sizeHint().width() <= button->width();
        } else {
          label->setText(caption);
          const QFontMetrics metrics(label->font());
          fits = metrics.horizontalAdvance(caption) <= label->contentsRect().width() &&
                 metrics.height() <= label->contentsRect().height();
        }
        if (!fits) failures << control->objectName() + QStringLiteral(": ") + caption;
      }
      button ? button->setText(shown) : label->setText(shown);
    };
    QStringList slotCaptions;
    for (int slot = 1; slot <= kSlotCount; ++slot) slotCaptions << "  " + QString::number(slot);
    check(find<QWidget>("SpeedButton2"),
          {"Alphabet order", "Alphabet Order", "New Order", "New Name Order"});
    check(find<QWidget>("SpeedButtonFolder"), slotCaptions);
    check(find<QWidget>("LabelCurNum"), {"File 1", "Top", "Folder"});
    TOKRightDlg2 question;
    check(control(&question, "OKBtn"), {u"はい"_qs, "Yes"});
    check(control(&question, "CancelBtn"), {u"戻る"_qs, "Back"});
    check(control(&question, "Label2"), {"Folder"});
    check(control(&question, "Label5"), {"File"});
    check(control(&question, "Panel1"),
          {u"   ファイルをゴミ箱に移動しますか？"_qs, "   Move this file to the trash?"});
    TOKRightDlg folders;
    check(control(&folders, "OKBtn"), {"OK"});
    check(control(&folders, "CancelBtn"), {"Cancel"});
    check(control(&folders, "Button1"), {u"元に戻す"_qs, "Revert"});
    QCOMPARE(failures, QStringList());
  }

  // A screen reader names each control by what it shows (a picture button by what it does) and
  // describes it by its hint; the list offers its entries, each said with its kind and place.
  void controlsTellScreenReadersWhatTheyShow() {
    const auto accessible = [](QObject* object) {
      return QAccessible::queryAccessibleInterface(object);
    };
    for (QWidget* shown : fWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!shown->isVisibleTo(fWindow.get())) continue;  // offered to no reader
      QVERIFY2(!accessible(shown)->text(QAccessible::Name).trimmed().isEmpty(),
               qPrintable(shown->objectName()));
      QVERIFY2(!shown->objectName().isEmpty(), shown->metaObject()->className());
    }
    QCOMPARE(accessible(fWindow.get())->role(), QAccessible::Window);
    QAccessibleInterface* folder = accessible(find<QLabel>("Label_CurFolder"));
    QCOMPARE(folder->text(QAccessible::Name), documents());
    QCOMPARE(folder->text(QAccessible::Description), "Folder name");
    QAccessibleInterface* top = accessible(find<QWidget>("SpeedButton_PageDown"));
    QCOMPARE(top->text(QAccessible::Name), "First entry");
    QCOMPARE(top->text(QAccessible::Description), "Top");
    fWindow->ChangeFolder(2);
    QCOMPARE(accessible(find<QWidget>("SpeedButtonFolder"))->text(QAccessible::Name), "Slot 2");
    fWindow->ChangeFolder(1);

    QAccessibleInterface* list = accessible(grid());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), documents());
    QCOMPARE(list->childCount(), 5);  // "..", Backup.old, Music, clip.mp4, song.MP3
    QStringList said;
    for (int entry = 0; entry < list->childCount(); ++entry) {
      QCOMPARE(list->child(entry)->role(), QAccessible::ListItem);
      QCOMPARE(list->indexOfChild(list->child(entry)), entry);
      said << list->child(entry)->text(QAccessible::Name);
    }
    QCOMPARE(said, (QStringList{"parent folder, 1 of 5", "Backup.old, folder, 2 of 5",
                                "Music, folder, 3 of 5", "clip.mp4, file, 4 of 5",
                                "song.MP3, file, 5 of 5"}));
    QCOMPARE(list->child(5), nullptr);  // the blank rows are no entries
    QTest::keyClick(grid(), Qt::Key_Down);
    QVERIFY(list->child(1)->state().selected);
    QVERIFY(!list->child(0)->state().selected);
  }

  // Every move of the cursor and every folder shown is told as a focus on the row under the
  // cursor as an object a screen reader has not seen, so it is said also where the row stays
  // the same; the news of a folder move or of the order comes first, once.
  void aScreenReaderHearsEveryMove() {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid());
    QAccessible::Id lastObject = 0;
    // What the focused row says now, and whether it is an object not seen before.
    const auto told = [&] {
      QAccessibleInterface* row = list->focusChild();
      if (!row) return QString("nothing focused");
      const QAccessible::Id object = QAccessible::uniqueId(row);
      if (std::exchange(lastObject, object) == object) return QString("the same object");
      return row->text(QAccessible::Name);
    };
    fWindow->show();
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    // At start, once the toolkit has told of the list's own focus.
    QTRY_COMPARE(list->focusChild() ? list->focusChild()->text(QAccessible::Name) : QString(),
                 "Documents. parent folder, 1 of 5");
    told();
    QTest::keyClick(grid(), Qt::Key_Down);
    QCOMPARE(told(), "Backup.old, folder, 2 of 5");
    QTest::keyClick(grid(), Qt::Key_End);
    QCOMPARE(told(), "blank row 500");
    QCOMPARE(list->childCount(), 6);  // the entries and the blank row under the cursor
    QTest::keyClick(grid(), Qt::Key_Home);
    QCOMPARE(told(), "parent folder, 1 of 5");
    state().setSlot(2, documents() + "/Music");
    QTest::keyClick(grid(), Qt::Key_2);
    QCOMPARE(told(), "Music. parent folder, 1 of 1");
    QTest::keyClick(grid(), Qt::Key_1);  // the same row as before
    QCOMPARE(told(), "Documents. parent folder, 1 of 5");
    QTest::mouseClick(find<QPushButton>("SpeedButton2"), Qt::LeftButton);
    QCOMPARE(told(), "New Order. parent folder, 1 of 5");
    QTest::keyClick(grid(), Qt::Key_Up);  // no move
    QCOMPARE(told(), "the same object");
    QTest::keyClick(grid(), Qt::Key_Down);  // the news is said once
    const QString next = told();
    QVERIFY2(next.endsWith(", folder, 2 of 5") && !next.startsWith("New Order"), qPrintable(next));
  }

  // Tab goes from the list through the buttons in the order they stand, and back to the list;
  // a button pressed with Space acts and gives the keys back to the list, as Escape does.
  void everyButtonIsReachedByKeyboard() {
    fWindow->show();
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    QStringList reached;
    for (int press = 0; press < 9; ++press) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached,
             (QStringList{"SpeedButtonCurNum", "SpeedButton_PageDown", "SpeedButton_PageUp",
                          "SpeedButtonFolder", "SpeedButton_FolderRvs", "SpeedButton_FolderFwd",
                          "SpeedButton2", "SpeedButton1", "StringGrid1"}));
    QTest::keyClick(grid(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "SpeedButton2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(find<QPushButton>("SpeedButton2")->text(), "New Order");
    QVERIFY(grid()->hasFocus());
    QTest::keyClick(grid(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(grid()->hasFocus());
  }

  // Only the button with the keyboard focus wears the thick frame, in the cursor row's colour.
  void theFocusedButtonAloneIsFramed() {
    fWindow->show();
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    auto* sort = find<QPushButton>("SpeedButton2");
    auto* log = find<QAbstractButton>("SpeedButton1");
    const auto framed = [](QWidget* button) {
      return button->grab().toImage().pixelColor(1, button->height() / 2) ==
             button->palette().color(QPalette::Highlight);
    };
    QVERIFY(!framed(sort) && !framed(log));
    sort->setFocus(Qt::TabFocusReason);
    QVERIFY(framed(sort) && !framed(log));
    QTest::keyClick(sort, Qt::Key_Tab);
    QVERIFY(log->hasFocus());
    QVERIFY(!framed(sort) && framed(log));
  }

  // What the file gives comes into the window whole, and goes back whole; the window's place
  // and size are saved as it stands.
  void settingsPassThroughTheWindowWhole() {
    QTemporaryDir dir;
    const QString loaded = dir.filePath("loaded.ini");
    const QString saved = dir.filePath("saved.ini");
    QFile file(loaded);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fullSettingsFixture());
    file.close();
    state().setIniPath(loaded);
    QVERIFY(fWindow->LoadSettings());
    state().setIniPath(saved);
    fWindow->SaveSettings();

    const IniFile before = IniFile::fromBytes(fullSettingsFixture());
    const IniFile after = IniFile::fromBytes(readAll(saved));
    QStringList keys = {"Log/cur_folder_no", "Log/cur_folder", "Log/half_width", "Setting/omit_ext",
                        "Setting/SortByNew"};
    for (int slot = 1; slot <= kSlotCount; ++slot)
      keys << u"Setting/folder%1"_qs.arg(slot) << u"Log/folder%1_no"_qs.arg(slot);
    for (const QString& key : keys) {
      const QString section = key.section(u'/', 0, 0), name = key.section(u'/', 1);
      QCOMPARE(after.value(section, name), before.value(section, name));
    }
    QCOMPARE(after.value(u"Log", u"cur_file_no"), "5");  // limited to the five entries listed
    const QRect frame = fWindow->frameGeometry();
    QCOMPARE(after.value(u"Setting", u"last_pos_x"), QString::number(frame.x()));
    QCOMPARE(after.value(u"Setting", u"last_pos_y"), QString::number(frame.y()));
    QCOMPARE(after.value(u"Setting", u"krv_w"), QString::number(frame.width()));
    QCOMPARE(after.value(u"Setting", u"krv_h"), QString::number(frame.height()));
  }

  // A file the start refused holds what this run never saw: its save leaves it as it was.
  void refusedFileIsLeftAsItWas_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("over the size limit") << false;
    QTest::newRow("a FIFO") << true;
  }
  void refusedFileIsLeftAsItWas() {
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    const QString file = dir.filePath("korvana.ini");
    QByteArray bytes = fullSettingsFixture() + ";";
    bytes += QByteArray(kSettingsSizeLimit + 1 - bytes.size() - 1, 'x') + '\n';
    if (fifo) {
      QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else {
      QFile oversized(file);
      QVERIFY(oversized.open(QIODevice::WriteOnly));
      oversized.write(bytes);
    }
    state().setIniPath(file);
    QCOMPARE(fWindow->LoadSettings(), fifo);  // a file that cannot be read counts as read
    fWindow->SaveSettings();
    QCOMPARE(fWindow->logText().split(u'\n').last(), "Save error : " + file);
    if (!fifo) QCOMPARE(readAll(file), bytes);
    QCOMPARE(QFileInfo(file).isFile(), !fifo);
  }

  void failedSaveIsLogged() {
    const QString file = QDir::homePath() + "/missing/korvana.ini";
    state().setIniPath(file);
    fWindow->SaveSettings();
    QCOMPARE(fWindow->logText().split(u'\n').last(), "Save error : " + file);
  }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
