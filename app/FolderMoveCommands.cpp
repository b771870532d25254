// Folder moves: what the browser decides, shown in the window.
#include <QLabel>
#include <QToolButton>

#include "app/KorvanaMain.h"
#include "app/PendingWork.h"
#include "listing/SpokenEntry.h"
#include "ui/ElidedLabel.h"
#include "platform/DesktopLauncher.h"
#include "ui/StringGrid.h"

void TKorvanaM::ChangeFolder(int slotNo) {
  showFolder(fBrowser.ChangeFolder(slotNo, cursorPlace()));
}

void TKorvanaM::GoToParentFolder() { showFolder(fBrowser.GoToParentFolder(cursorPlace())); }

// The folders of the undo records are looked at off the user-interface thread.
void TKorvanaM::UndoFolderMove() {
  const std::vector<UndoRecord>& history = fBrowser.undoHistory();
  if (history.empty()) return;
  const QString newest = history.back().path;
  fPendingWork->start(
      newest,
      [this, history] {
        const int gone = goneUndoRecords(history);
        return PathWork::Finish([this, gone] { showFolder(fBrowser.UndoFolderMove(gone)); });
      },
      [this, newest] { AppendLog(QStringLiteral("Undo abandoned. : ") + newest); });
}

void TKorvanaM::StepFolder(int delta) { showFolder(fBrowser.StepFolder(delta, cursorPlace())); }

void TKorvanaM::OpenSelectedEntry() {
  const Opening opening = fBrowser.OpenSelectedEntry(cursorPlace());
  if (!opening.file.isEmpty()) launch(opening.file);
  showFolder(opening.move);
}

// How the file starts is found off the user-interface thread; the start itself never waits.
// Where nothing opened it the user is told: no desktop opener tells of it.
void TKorvanaM::launch(const QString& file) {
  fPendingWork->start(
      file,
      [this, file] {
        const HowToOpen how = howToOpen(file);
        return PathWork::Finish(
            [this, file, how] { tellUnopened(file, openWithDefaultAction(file, how)); });
      },
      [this, file] { AppendLog(QStringLiteral("Open abandoned. : ") + file); });
}

void TKorvanaM::tellUnopened(const QString& file, Opened opened) {
  switch (opened) {
    case Opened::Started:
      return;
    case Opened::NoApplication:
      AppendLog(QStringLiteral("Open : ") + file + QStringLiteral(" : No application."));
      StringGrid1->announce(tr("No application opens this file"));
      return;
    case Opened::Failed:
      AppendLog(QStringLiteral("Open fail. : ") + file);
      StringGrid1->announce(tr("The file could not be opened"));
      return;
  }
}

void TKorvanaM::showFolder(const std::optional<FolderView>& view) {
  if (view) showFolder(*view);
}

// The one order of every folder move: the captions and the folder, the list once read, then
// the cursor. A screen reader hears the new folder once, then the entry under the cursor.
void TKorvanaM::showFolder(const FolderView& view, const QString& news) {
  showSlotCaptions();
  ScanFolder(view, news);
}

// A screen reader hears the news (by default, the folder's name), then the row under the cursor.
void TKorvanaM::showListing(const FolderView& view, const Listing& listing, const QString& news) {
  StringGrid1->holdAnnouncements(true);
  fBrowser.takeListing(listing);
  FillGrid();
  placeCursor(fBrowser.land(view.landing));
  StringGrid1->holdAnnouncements(false);
  StringGrid1->setAccessibleName(view.folder);
  StringGrid1->announce(news.isEmpty() ? spokenFolder(view.folder) : news);
}

// While the folder is read the list is empty, its cursor where it will land: what is saved
// meanwhile, or left for another slot, is the place the user is going to.
void TKorvanaM::awaitListing(const FolderView& view) {
  StringGrid1->holdAnnouncements(true);
  fBrowser.takeListing({});
  FillGrid();
  placeCursor(awaitedPlace(view.landing, cursorPlace()));
  StringGrid1->holdAnnouncements(false);
}

void TKorvanaM::showSlotCaptions() {
  const int slotNo = fBrowser.curFolderNo();
  SpeedButtonFolder->setText(QStringLiteral("  ") + QString::number(slotNo));
  SpeedButtonFolder->setAccessibleName(tr("Slot %1").arg(slotNo));
  Label_CurFolder->setText(fBrowser.slotPath(slotNo));
}

CursorPlace TKorvanaM::cursorPlace() const { return {StringGrid1->row(), StringGrid1->topRow()}; }

void TKorvanaM::placeCursor(CursorPlace place) {
  fBrowser.selectRow(place.row);
  StringGrid1->setRow(place.row);
  StringGrid1->setTopRow(place.topRow);
}
