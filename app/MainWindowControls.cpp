// The main window's controls: places, sizes, fonts, colours and hints.
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/CommandRunner.h"
#include "app/DropTarget.h"
#include "app/EventLog.h"
#include "app/FileManagerReach.h"
#include "app/FileOpening.h"
#include "app/FindMode.h"
#include "app/FolderEditFlow.h"
#include "app/HandOvers.h"
#include "app/HelpText.h"
#include "app/KeyboardReach.h"
#include "app/KindDisplay.h"
#include "app/KorvanaMain.h"
#include "app/PadInput.h"
#include "app/PendingWork.h"
#include "app/PreviewPanel.h"
#include "app/TrashFlow.h"
#include "app/WatchedState.h"
#include "listing/SpokenEntry.h"
#include "navigation/CommandTable.h"
#include "ui/ControlLook.h"
#include "ui/ElidedLabel.h"
#include "ui/FormColours.h"
#include "ui/Fonts.h"
#include "ui/HeaderBand.h"
#include "ui/Pictures.h"
#include "ui/StringGrid.h"
#include "ui/WindowFrame.h"

namespace {

// The header's texts at the usual type size, and the slot button's picture beside its number.
constexpr int kPathType = 32;
constexpr int kKindType = 45;
constexpr int kSlotType = 48;
constexpr QSize kSlotPicture(40, 34);

// The window's picture buttons leave a 4-pixel margin around their picture.
QToolButton* speedButton(QWidget* parent, const char* objectName, QRect place, const QString& hint,
                         const QString& name, const QIcon& picture) {
  return pictureButton(parent, objectName, place, hint, name, picture, place.size() - QSize(8, 8));
}

// Its real kind, as the listing found it, which the row's text alone cannot tell: a folder's
// name may hold a dot.
QString spokenListEntry(const Browser& browser, int row, const QString& note) {
  if (row >= browser.entryCount()) return spokenBlankRow(row + 1);
  const QString& name = browser.entries()[row];
  const EntryKind kind = row == 0 && name == QLatin1String("..") ? EntryKind::Parent
                         : browser.isFolderRow(row)              ? EntryKind::Folder
                                                                 : EntryKind::File;
  return spokenEntry(name, kind, row + 1, browser.entryCount(), note);
}

}  // namespace

void TKorvanaM::buildControls() {
  finishReadingFontConfiguration();
  setObjectName(QStringLiteral("KorvanaM"));
  setWindowTitle(QStringLiteral("Korvana"));
  setWindowIcon(pictureIcon(Picture::WindowIcon));
  setFont(pixelFont(QStringLiteral("Tahoma"), 12));

  // Under the list, where it covers them; they carry no command. Hidden, so that no screen
  // reader offers them.
  SpeedButton3 = speedButton(this, "SpeedButton3", {872, 176, 23, 22}, {}, tr("Unused"), {});
  SpeedButton5 = speedButton(this, "SpeedButton5", {800, 240, 23, 22}, {}, tr("Unused"),
                             pictureIcon(Picture::ArrowPrev));
  for (QToolButton* unused : {SpeedButton3, SpeedButton5}) unused->hide();
  PopupActionBar1 = new QMenu(this);
  PopupActionBar1->setObjectName(QStringLiteral("PopupActionBar1"));

  SpeedButtonCurNum = speedButton(this, "SpeedButtonCurNum", {304, 17, 179, 89}, {},
                                  tr("Open the selected entry"), {});
  SpeedButton_PageUp = speedButton(this, "SpeedButton_PageUp", {44, 52, 59, 57}, tr("Bottom"),
                                   tr("Last entry"), pictureIcon(Picture::ArrowBottom));
  SpeedButton_PageDown = speedButton(this, "SpeedButton_PageDown", {45, 5, 59, 57}, tr("Top"),
                                     tr("First entry"), pictureIcon(Picture::ArrowTop));

  Label_CurFolder = new ElidedLabel(this);  // plain text: a path that looks like markup is a path
  Label_CurFolder->setElideMode(Qt::ElideLeft);
  describe(Label_CurFolder, "Label_CurFolder", tr("Folder name"));
  Label_CurFolder->setGeometry(763, 40, 1395, 46);
  Label_CurFolder->setFont(pixelFont(kGothicFace, kPathType, true));
  Label_CurFolder->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  SpeedButton1 = speedButton(this, "SpeedButton1", {824, -7, 41, 41}, tr("Open log"),
                             tr("Help and log"), pictureIcon(Picture::Log));

  LabelCurNum = new QLabel(tr("File 1"), this);
  LabelCurNum->setTextFormat(Qt::PlainText);
  describe(LabelCurNum, "LabelCurNum", tr("Kind of the selected entry"));
  LabelCurNum->setGeometry(121, 34, 180, 54);
  LabelCurNum->setFont(pixelFont(QStringLiteral("Tahoma"), kKindType));

  // Invisible holders of the three launcher pictures.
  SpeedButton_1hon = speedButton(this, "SpeedButton_1hon", {1135, 77, 165, 89}, {},
                                 tr("Folder picture"), pictureIcon(Picture::LauncherFolder));
  SpeedButton_3hon = speedButton(this, "SpeedButton_3hon", {1288, 77, 165, 89}, {},
                                 tr("File picture"), pictureIcon(Picture::LauncherFile));
  SpeedButton_0hon = speedButton(this, "SpeedButton_0hon", {983, 34, 165, 89}, {},
                                 tr("Blank row picture"), pictureIcon(Picture::LauncherBlank));
  for (QToolButton* holder : {SpeedButton_1hon, SpeedButton_3hon, SpeedButton_0hon}) holder->hide();
  SpeedButtonCurNum->setIconSize(SpeedButton_0hon->iconSize());

  SpeedButtonFolder =
      speedButton(this, "SpeedButtonFolder", {473, 35, 145, 57}, tr("Open folder edit dialog"),
                  tr("Slot %1").arg(1), pictureIcon(Picture::Folder));
  SpeedButtonFolder->setIconSize(kSlotPicture);
  SpeedButtonFolder->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SpeedButtonFolder->setFont(pixelFont(kGothicFace, kSlotType, true));

  // Their caption stays a property only: beside the arrows a bare digit would read as a slot.
  SpeedButton_FolderRvs =
      speedButton(this, "SpeedButton_FolderRvs", {615, 27, 72, 72}, tr("Prev folder"),
                  tr("Previous slot"), pictureIcon(Picture::ArrowPrev));
  SpeedButton_FolderFwd =
      speedButton(this, "SpeedButton_FolderFwd", {685, 27, 72, 72}, tr("Next folder"),
                  tr("Next slot"), pictureIcon(Picture::ArrowNext));
  for (QToolButton* step : {SpeedButton_FolderRvs, SpeedButton_FolderFwd}) {
    step->setText(QStringLiteral("8"));
    step->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }

  SpeedButton2 = new QPushButton(tr("Alphabet order"), this);
  describe(SpeedButton2, "SpeedButton2", tr("Sort order"));
  SpeedButton2->setGeometry(871, -6, 161, 34);
  SpeedButton2->setFont(pixelFont(QStringLiteral("Tahoma"), 21));
  SpeedButton2->setFocusPolicy(Qt::NoFocus);

  // The faces that stand in for the designed ones are wider: a button whose captions would not
  // fit grows to the right, and what follows it on its line moves along.
  widenForCaptions(SpeedButton2, {tr("Alphabet order"), tr("Alphabet Order"), tr("New Order"),
                                  tr("New Name Order")});
  QStringList slotCaptions;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    slotCaptions << QStringLiteral("  ") + QString::number(slot);
  const int grown = widenForCaptions(SpeedButtonFolder, slotCaptions);
  for (QWidget* after :
       {static_cast<QWidget*>(SpeedButton_FolderRvs), static_cast<QWidget*>(SpeedButton_FolderFwd),
        static_cast<QWidget*>(Label_CurFolder)})
    after->move(after->x() + grown, after->y());
  // In the order of HeaderControl.
  fHeader = std::make_unique<HeaderBand>(std::array<QWidget*, kHeaderControlCount>{
      SpeedButton_PageDown, SpeedButton_PageUp, LabelCurNum, SpeedButtonCurNum, SpeedButtonFolder,
      SpeedButton_FolderRvs, SpeedButton_FolderFwd, SpeedButton1, SpeedButton2, Label_CurFolder});
  fKind = std::make_unique<KindDisplay>(LabelCurNum, SpeedButtonCurNum, SpeedButton_0hon,
                                        SpeedButton_1hon, SpeedButton_3hon);

  // The table measures its hidden headers in the type it inherits as it is made: made in the
  // list's type, it loads no type of the window's size that nothing shows.
  const QFont windowFont = font();
  setFont(pixelFont(QStringLiteral("Tahoma"), kUsualTypeSize));
  StringGrid1 = new StringGrid(2, 500, this);
  StringGrid1->setFont(font());
  setFont(windowFont);
  describe(StringGrid1, "StringGrid1", tr("Entries of the folder"));
  StringGrid1->verticalHeader()->setDefaultSectionSize(rowHeightFor(kUsualTypeSize));
  StringGrid1->setColumnWidth(0, numberColumnWidthFor(kUsualTypeSize));
  StringGrid1->setColumnWidth(1, 1604);
  StringGrid1->setShowGrid(true);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // The busy sign of a folder that is slow to read, over the list's first entry.
  LabelBusy = new QLabel(tr("Reading the folder…"), this);
  LabelBusy->setTextFormat(Qt::PlainText);
  describe(LabelBusy, "LabelBusy", {}, LabelBusy->text());
  LabelBusy->setFont(StringGrid1->font());
  LabelBusy->setAutoFillBackground(true);
  LabelBusy->hide();
}

// The form's colours, the standard or the high-contrast one (ui/FormColours), on the controls
// that have colours of their own.
void TKorvanaM::applyFormColours() {
  const FormColours& colours = formColours();
  setTextColour(Label_CurFolder, colours.folder);
  setTextColour(SpeedButtonFolder, colours.folder);
  setTextColour(LabelCurNum,
                colours.kind.isValid() ? colours.kind : palette().color(QPalette::Highlight));
  QPalette listColours = StringGrid1->palette();
  listColours.setColor(QPalette::Base, colours.list);
  listColours.setColor(QPalette::Text, colours.listText);
  if (colours.cursor.isValid()) {
    listColours.setColor(QPalette::Highlight, colours.cursor);
    listColours.setColor(QPalette::HighlightedText, colours.cursorText);
  }
  // The cursor row stays plainly marked while the focus is elsewhere.
  for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
    listColours.setColor(QPalette::Inactive, role, listColours.color(QPalette::Active, role));
  StringGrid1->setPalette(listColours);
  QPalette busyColours = LabelBusy->palette();
  busyColours.setColor(QPalette::Window, colours.list);
  busyColours.setColor(QPalette::WindowText, colours.listText);
  LabelBusy->setPalette(busyColours);
}

// The window's parts, each with the controls and the state it looks after.
void TKorvanaM::makeParts() {
  fFrame = new WindowFrame(this);
  fEventLog = new EventLog(this, StringGrid1, helpTextLines());
  fPendingWork = new PendingWork(this, StringGrid1, LabelBusy);
  fFind = new FindMode(this, StringGrid1, fBrowser, fPendingWork);
  fCommands = new CommandRunner(this, StringGrid1, fBrowser, fPendingWork, fEventLog, fFind);
  // The buttons in the order they stand; the log button hands the keys to its panel.
  fKeyboardReach = new KeyboardReach(
      StringGrid1,
      {SpeedButtonCurNum, SpeedButton_PageDown, SpeedButton_PageUp, SpeedButtonFolder,
       SpeedButton_FolderRvs, SpeedButton_FolderFwd, SpeedButton2, SpeedButton1},
      SpeedButton1);
  fOpening = new FileOpening(fPendingWork, this);
  fWatched = new WatchedState(fBrowser, fPendingWork, this);
  fPads = new PadInput(this);
  fPreview = new PreviewPanel(this, StringGrid1, fBrowser);
  fFileManager = new FileManagerReach(StringGrid1, fBrowser, fPendingWork);
  fTrash = new TrashFlow(this, fPendingWork);
  fFolderEdit = new FolderEditFlow(this, fBrowser);
  fDrops = new DropTarget(this);
  fHandOvers = new HandOvers(this);
}

// The list's events, the frame's requests, the buttons and the parts' news go to the window's
// commands. A screen reader hears every wait as it begins, and when Escape ends it; the list
// that ends it says its folder.
void TKorvanaM::connectParts() {
  connect(StringGrid1, &StringGrid::rowSelecting, this, &TKorvanaM::StringGrid1SelectCell);
  StringGrid1->onKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
    return fCommands->StringGrid1KeyDown(key, modifiers);
  };
  connect(StringGrid1, &StringGrid::characterTyped, fCommands, &CommandRunner::StringGrid1KeyPress);
  connect(StringGrid1, &StringGrid::rowDoubleClicked, this, &TKorvanaM::OpenSelectedEntry);
  StringGrid1->entryCount = [this] { return fBrowser.entryCount(); };
  StringGrid1->spokenEntry = [this](int row) {
    return spokenListEntry(fBrowser, row, fWatched->note(row));
  };
  StringGrid1->noteOfRow = [this](int row) { return fWatched->shownNote(row); };
  StringGrid1->newsOnFocus = [this] { return spokenFolder(fBrowser.curFolder()); };
  for (const Command& command : commandTable())
    if (command.button)
      connect(findChild<QAbstractButton*>(QLatin1String(command.button)), &QAbstractButton::clicked,
              this, [this, &command] { fCommands->run(command); });

  connect(fFrame, &WindowFrame::frameKnown, this, &TKorvanaM::FitListToWindow);
  connect(fFrame, &WindowFrame::maximiseRequested, this,
          [this](QRect normalOuter) { fFrame->setRequestedGeometry(WMSysCommand(normalOuter)); });
  connect(fFrame, &WindowFrame::geometryApplied, this, &TKorvanaM::FitListToWindow);

  connect(fPendingWork, &PendingWork::logLine, this, &TKorvanaM::AppendLog);
  connect(fOpening, &FileOpening::logLine, this, &TKorvanaM::AppendLog);
  connect(fFileManager, &FileManagerReach::logLine, this, &TKorvanaM::AppendLog);
  connect(fTrash, &TrashFlow::logLine, this, &TKorvanaM::AppendLog);
  connect(fFolderEdit, &FolderEditFlow::logLine, this, &TKorvanaM::AppendLog);
  connect(fDrops, &DropTarget::logLine, this, &TKorvanaM::AppendLog);
  auto announce = [this](const QString& news) { StringGrid1->announce(news); };
  connect(fOpening, &FileOpening::news, this, announce);
  connect(fFileManager, &FileManagerReach::news, this, announce);
  connect(fFind, &FindMode::news, this, announce);
  connect(fWatched, &WatchedState::news, this, announce);
  connect(fWatched, &WatchedState::logLine, this, &TKorvanaM::AppendLog);
  connect(fPads, &PadInput::logLine, this, &TKorvanaM::AppendLog);
  connect(fPreview, &PreviewPanel::news, this, announce);
  connect(fPreview, &PreviewPanel::shownChanged, this, &TKorvanaM::FitListToWindow);
  connect(fWatched, &WatchedState::notesChanged, this,
          [this] { StringGrid1->viewport()->update(); });
  connect(fOpening, &FileOpening::started, fWatched, &WatchedState::markOpened);
  // The cursor may stay on its row with another entry under it: the row says no selection.
  connect(fFind, &FindMode::matchesFound, this,
          [this](const FolderView& view, const Listing& matches, const QString& news) {
            showListing(view, matches, news);
            fKind->show(StringGrid1->cell(1, StringGrid1->row()));
          });
  connect(fFind, &FindMode::left, this, [this](const FolderView& view) { showFolder(view); });
  connect(fFind, &FindMode::lineChanged, this, &TKorvanaM::FitListToWindow);
  connect(fFind, &FindMode::ended, this,
          [this](CursorPlace placeBefore) { fBrowser.selectRow(placeBefore.row); });
  connect(fTrash, &TrashFlow::moveEnded, this,
          [this, announce](const QString& folder, const QString& news) {
            // The folder is read again if it is still the one shown.
            if (fBrowser.curFolder() == folder && !fPendingWork->pending())
              showFolder(fBrowser.ReadAgain(cursorPlace()), news);
            else
              announce(news);
          });
  connect(fDrops, &DropTarget::pathDropped, this,
          [this](const QString& path) { TakeFolderOf(path, TakenFrom::Drop); });
  connect(fHandOvers, &HandOvers::folderHandedOver, this,
          [this](const QString& path) { TakeFolderOf(path, TakenFrom::Outside); });
  connect(fHandOvers, &HandOvers::foreignUriHandedOver, this, [this](const QString& uri) {
    AppendLog(QStringLiteral("Open : ") + uri + QStringLiteral(" : Not a local file."));
  });

  // Queued: said of the list as it waits, once it has been emptied for the read.
  connect(
      fPendingWork, &PendingWork::busySignShown, this,
      [this] {
        if (fPendingWork->pending()) StringGrid1->announceItself();
      },
      Qt::QueuedConnection);
  connect(fPendingWork, &PendingWork::waitStopped, this,
          [announce] { announce(tr("Stopped waiting")); });
  // Work that was no read leaves the list as it was: a screen reader hears its folder again.
  connect(fPendingWork, &PendingWork::busySignGone, this, [this] {
    if (StringGrid1->accessibleName() != fBrowser.curFolder())
      StringGrid1->setAccessibleName(fBrowser.curFolder());
  });
}

// The list's type, its rows and its number column as the type size says, and the header's texts
// with them; the cursor row stays in view.
void TKorvanaM::applyTypeSize() {
  StringGrid1->setFont(pixelFont(QStringLiteral("Tahoma"), fTypeSize));
  StringGrid1->verticalHeader()->setDefaultSectionSize(rowHeightFor(fTypeSize));
  StringGrid1->setColumnWidth(0, numberColumnWidthFor(fTypeSize));
  LabelBusy->setFont(StringGrid1->font());
  LabelCurNum->setFont(pixelFont(QStringLiteral("Tahoma"), scaledForType(kKindType, fTypeSize)));
  SpeedButtonFolder->setFont(pixelFont(kGothicFace, scaledForType(kSlotType, fTypeSize), true));
  SpeedButtonFolder->setIconSize({scaledForType(kSlotPicture.width(), fTypeSize),
                                  scaledForType(kSlotPicture.height(), fTypeSize)});
  Label_CurFolder->setFont(pixelFont(kGothicFace, scaledForType(kPathType, fTypeSize), true));
  FitListToWindow();
  StringGrid1->scrollTo(StringGrid1->currentIndex());
}
