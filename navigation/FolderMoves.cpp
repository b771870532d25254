/*
 * Carries out folder moves directly on the window: slot table, folder scan, grid, then cursor,
 * because the cursor's place depends on the entry count. Going to the parent passes through
 * showSlot(), while undo scans by itself, so that the slot's remembered place is not overwritten.
 */
#include <optional>

#include "app/KorvanaMain.h"
#include "navigation/ParentFolder.h"
#include "platform/Paths.h"

void TKorvanaM::ChangeFolder(int slotNo) {
  if (slotNo < 1 || slotNo > kSlotCount) return;
  showSlot(slotNo);
}

void TKorvanaM::showSlot(int slotNo) {
  // Both are stored under the old slot number and are read before the grid is refilled.
  fSlotFileNo[fCurFolderNo] = fCurFileNo;
  fSlotTopRow[fCurFolderNo] = StringGrid1->topRow();
  fCurFolderNo = slotNo;
  showSlotCaptions();
  fCurFolder = fFolderSlots[slotNo];
  ScanFolder(fCurFolder, fSortByNew);
  FillGrid();
  if (!isExistingDirectory(fCurFolder)) {
    placeCursor(0, 0);
    return;
  }
  const int remembered = fSlotFileNo[slotNo];
  // A remembered number past the end goes to the last entry: 40 in a folder of 12 gives row 11,
  // top row 1. The minimum of 1 keeps the row at 0 for an empty folder.
  if (remembered > fEntryCount) {
    showLastEntry(std::max(fEntryCount, 1));
  } else {
    placeCursor(remembered - 1, fSlotTopRow[slotNo]);
  }
}

void TKorvanaM::GoToParentFolder() {
  fCurFolder = fFolderSlots[fCurFolderNo];
  const QString parent = parentFolder(fCurFolder);
  if (parent.isEmpty()) return;
  std::optional<UndoRecord> restore;
  if (!fUndoHistory.empty() && fUndoHistory.back().path == parent) {
    restore = fUndoHistory.back();
    fUndoHistory.pop_back();
  }
  fCurFolder = parent;
  // showSlot() reads the path from the slot table, so the parent must be there before
  // ChangeFolder().
  fFolderSlots[fCurFolderNo] = parent;
  fCurFileNo = 1;
  ChangeFolder(fCurFolderNo);
  if (restore)
    placeCursor(lastEntryRowAtMost(restore->row), restore->topRow);
  else
    placeCursor(0, 0);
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
  fCurFolder = record.path;
  fFolderSlots[fCurFolderNo] = record.path;
  ScanFolder(fCurFolder, fSortByNew);
  FillGrid();
  placeCursor(lastEntryRowAtMost(record.row), record.topRow);
  showSlotCaptions();
}

void TKorvanaM::showSlotCaptions() {
  SpeedButtonFolder->setText(QStringLiteral("  ") + QString::number(fCurFolderNo));
  Label_CurFolder->setText(fFolderSlots[fCurFolderNo]);
}

void TKorvanaM::placeCursor(int row, int topRow) {
  fCurFileNo = row + 1;
  StringGrid1->setRow(row);
  StringGrid1->setTopRow(topRow);
}

// The last entry on the bottom line of the list as designed, which shows 11 rows.
void TKorvanaM::showLastEntry(int fileNo) { placeCursor(fileNo - 1, fileNo < 12 ? 0 : fileNo - 11); }

// Row 30 of 12 entries becomes 11; a negative row or an empty list gives 0.
int TKorvanaM::lastEntryRowAtMost(int row) const {
  row = std::max(row, 0);
  if (row >= fEntryCount) row = fEntryCount > 0 ? fEntryCount - 1 : 0;
  return row;
}
