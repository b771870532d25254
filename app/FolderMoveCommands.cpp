// Folder moves: what the browser decides, shown in the window.
#include <QLabel>
#include <QToolButton>

#include "app/KorvanaMain.h"
#include "platform/DesktopLauncher.h"
#include "ui/StringGrid.h"

void TKorvanaM::ChangeFolder(int slotNo) {
  showFolder(fBrowser.ChangeFolder(slotNo, cursorPlace()));
}

void TKorvanaM::GoToParentFolder() { showFolder(fBrowser.GoToParentFolder(cursorPlace())); }

void TKorvanaM::UndoFolderMove() { showFolder(fBrowser.UndoFolderMove()); }

void TKorvanaM::StepFolder(int delta) { showFolder(fBrowser.StepFolder(delta, cursorPlace())); }

void TKorvanaM::OpenSelectedEntry() {
  const Opening opening = fBrowser.OpenSelectedEntry(cursorPlace());
  if (!opening.file.isEmpty()) openWithDefaultAction(opening.file);
  showFolder(opening.move);
}

void TKorvanaM::showFolder(const std::optional<FolderView>& view) {
  if (view) showFolder(*view);
}

// The one order of every folder move: the captions and the folder, the list, then the cursor.
// A screen reader hears the new folder once, then the entry under the cursor.
void TKorvanaM::showFolder(const FolderView& view) {
  StringGrid1->holdAnnouncements(true);
  showSlotCaptions();
  ScanFolder();
  FillGrid();
  placeCursor(fBrowser.land(view.landing));
  StringGrid1->holdAnnouncements(false);
  StringGrid1->announceFolder(view.folder);
}

void TKorvanaM::showSlotCaptions() {
  const int slotNo = fBrowser.curFolderNo();
  SpeedButtonFolder->setText(QStringLiteral("  ") + QString::number(slotNo));
  SpeedButtonFolder->setAccessibleName(QStringLiteral("Slot %1").arg(slotNo));
  Label_CurFolder->setText(fBrowser.slotPath(slotNo));
}

CursorPlace TKorvanaM::cursorPlace() const { return {StringGrid1->row(), StringGrid1->topRow()}; }

void TKorvanaM::placeCursor(CursorPlace place) {
  fBrowser.selectRow(place.row);
  StringGrid1->setRow(place.row);
  StringGrid1->setTopRow(place.topRow);
}
