// Folder moves: what the browser decides, shown in the window.
#include <QLabel>
#include <QToolButton>

#include "app/FileOpening.h"
#include "app/FindMode.h"
#include "app/KorvanaMain.h"
#include "app/PendingWork.h"
#include "app/PreviewPanel.h"
#include "app/WatchedState.h"
#include "listing/SpokenEntry.h"
#include "ui/ElidedLabel.h"
#include "ui/StringGrid.h"

// A slot left while finding keeps the place its folder had before the find.
void TKorvanaM::ChangeFolder(int slotNo) {
  const CursorPlace here = cursorPlace();
  fFind->end();
  showFolder(fBrowser.ChangeFolder(slotNo, here));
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

void TKorvanaM::StepFolder(int delta) {
  const CursorPlace here = cursorPlace();
  fFind->end();
  showFolder(fBrowser.StepFolder(delta, here));
}

void TKorvanaM::OpenSelectedEntry() {
  const Opening opening = fBrowser.OpenSelectedEntry(cursorPlace());
  if (!opening.file.isEmpty()) fOpening->open(opening.file);
  showFolder(opening.move);
}

// The one order of every folder move: the captions and the folder, the list once read, then
// the cursor. A screen reader hears the new folder once, then the entry under the cursor. A move
// that goes nowhere shows nothing.
void TKorvanaM::showFolder(const std::optional<FolderView>& view, const QString& news) {
  if (!view) return;
  fFind->end();
  showSlotCaptions();
  ScanFolder(*view, news);
}

// A screen reader hears the news (by default, the folder's name), then the row under the cursor.
void TKorvanaM::showListing(const FolderView& view, const Listing& listing, const QString& news) {
  StringGrid1->holdAnnouncements(true);
  fBrowser.takeListing(listing);
  fWatched->lookUp(view.folder, listing.entries);
  FillGrid();
  placeCursor(fBrowser.land(view.landing));
  fPreview->showEntry();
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

CursorPlace TKorvanaM::cursorPlace() const {
  return fFind->placeBeforeFind().value_or(CursorPlace{StringGrid1->row(), StringGrid1->topRow()});
}

void TKorvanaM::placeCursor(const std::optional<CursorPlace>& place) {
  if (!place) return;
  fBrowser.selectRow(place->row);
  StringGrid1->setRow(place->row);
  StringGrid1->setTopRow(place->topRow);
}
