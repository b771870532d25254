// Folder moves: slot jumps, entering a folder, the parent, undo and stepping through the slots.
#include <QLabel>
#include <QToolButton>
#include <optional>

#include "app/KorvanaMain.h"
#include "navigation/Landing.h"
#include "navigation/ParentFolder.h"
#include "platform/DesktopLauncher.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "ui/StringGrid.h"

void TKorvanaM::ChangeFolder(int slotNo) {
  if (slotNo < 1 || slotNo > kSlotCount) return;
  showSlot(slotNo);
}

void TKorvanaM::showSlot(int slotNo) {
  rememberSlotPlace();
  fCurFolderNo = slotNo;
  showFolder(fFolderSlots[slotNo], Landing::remembered(fSlotFileNo[slotNo], fSlotTopRow[slotNo]));
}

// The slot being left keeps where its cursor stood, also when it is shown again.
void TKorvanaM::rememberSlotPlace() {
  fSlotFileNo[fCurFolderNo] = fCurFileNo;
  fSlotTopRow[fCurFolderNo] = StringGrid1->topRow();
}

// The one order of every folder move: the captions and the folder, the list, then the cursor.
// A screen reader hears the new folder once, then the entry under the cursor.
void TKorvanaM::showFolder(const QString& path, const Landing& landing) {
  StringGrid1->holdAnnouncements(true);
  showSlotCaptions();
  fCurFolder = path;
  ScanFolder(fCurFolder, fSortByNew);
  FillGrid();
  placeCursor(landingPlace(landing, fEntryList, isExistingDirectory(fCurFolder)));
  StringGrid1->holdAnnouncements(false);
  StringGrid1->announceFolder(fCurFolder);
}

// Moves within the slot: the slot takes the new folder and is shown anew.
void TKorvanaM::moveWithinSlot(const QString& path, const Landing& landing) {
  fFolderSlots[fCurFolderNo] = path;
  fCurFileNo = 1;
  rememberSlotPlace();
  showFolder(path, landing);
}

void TKorvanaM::GoToParentFolder() {
  fCurFolder = fFolderSlots[fCurFolderNo];
  const QString parent = parentFolder(fCurFolder);
  if (parent.isEmpty()) return;
  Landing landing = Landing::first();
  if (!fUndoHistory.empty() && fUndoHistory.back().path == parent) {
    landing = Landing::restored({fUndoHistory.back().row, fUndoHistory.back().topRow});
    fUndoHistory.pop_back();
  }
  moveWithinSlot(parent, landing);
}

void TKorvanaM::PushUndoRecord(const QString& path, int row, int topRow) {
  fUndoHistory.push_back({path, row, topRow});
}

void TKorvanaM::UndoFolderMove() {
  // Records of folders that have gone are dropped one after another.
  while (!fUndoHistory.empty() && !isExistingDirectory(fUndoHistory.back().path))
    fUndoHistory.pop_back();
  if (fUndoHistory.empty()) return;
  const UndoRecord record = fUndoHistory.back();
  fUndoHistory.pop_back();
  // No slot is left: the slot's remembered place stays as it was.
  fFolderSlots[fCurFolderNo] = record.path;
  showFolder(record.path, Landing::restored({record.row, record.topRow}));
}

void TKorvanaM::StepFolder(int delta) {
  if (delta > 0 ? fCurFolderNo >= kSlotCount : fCurFolderNo < 2) return;
  showSlot(fCurFolderNo + delta);
}

void TKorvanaM::OpenSelectedEntry() {
  const QString rowText = StringGrid1->cell(1, fCurFileNo - 1);
  fSelName = trimBlanks(rowText).toString();
  fCurFolder = fFolderSlots[fCurFolderNo];
  if (fSelName.isEmpty()) return;
  BuildSelectedPath();
  if (fSelName == QStringLiteral("..")) {
    GoToParentFolder();
    return;
  }
  if (isExistingDirectory(fSelPath)) {
    PushUndoRecord(fCurFolder, StringGrid1->row(), StringGrid1->topRow());
    moveWithinSlot(fSelPath, Landing::first());
    return;
  }
  // The row text as listed, blanks included: it is the name on disk.
  openWithDefaultAction(fCurFolder + kPathSeparator + rowText);
}

void TKorvanaM::BuildSelectedPath() { fSelPath = withTrailingSeparator(fCurFolder) + fSelName; }

void TKorvanaM::showSlotCaptions() {
  SpeedButtonFolder->setText(QStringLiteral("  ") + QString::number(fCurFolderNo));
  SpeedButtonFolder->setAccessibleName(QStringLiteral("Slot %1").arg(fCurFolderNo));
  Label_CurFolder->setText(fFolderSlots[fCurFolderNo]);
}

CursorPlace TKorvanaM::cursorPlace() const { return {StringGrid1->row(), StringGrid1->topRow()}; }

void TKorvanaM::placeCursor(CursorPlace place) {
  fCurFileNo = place.row + 1;
  StringGrid1->setRow(place.row);
  StringGrid1->setTopRow(place.topRow);
}
