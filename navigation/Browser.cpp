#include "navigation/Browser.h"

#include "navigation/ParentFolder.h"
#include "platform/KnownFolders.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/WindowsPaths.h"
#include "settings/SlotPaths.h"

Browser::Browser() : fCurFolder(knownFolderPath(KnownFolder::Documents)) { buildSlotTable(); }

// Slot 0 is no slot: it keeps its start-up values.
void Browser::takeSettings(const Settings& settings) {
  fSortByNew = settings.sortByNew;
  fCurFileNo = settings.curFileNo;
  fCurFolderNo = settings.curFolderNo;
  fCurFolder = settings.curFolder;
  fOmitExt = settings.omitExt;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    fFolderSlots[slot] = settings.folderSlots[slot];
    fSlotFileNo[slot] = settings.slotFileNo[slot];
    fSlotTopRow[slot] = settings.slotTopRow[slot];
  }
}

void Browser::putSettings(Settings& settings) const {
  settings.sortByNew = fSortByNew;
  settings.curFileNo = fCurFileNo;
  settings.curFolderNo = fCurFolderNo;
  settings.curFolder = fCurFolder;
  settings.omitExt = fOmitExt;
  settings.folderSlots = fFolderSlots;
  settings.slotFileNo = fSlotFileNo;
  settings.slotTopRow = fSlotTopRow;
}

void Browser::buildSlotTable() {
  for (int slot = 0; slot <= kSlotCount; ++slot) {
    fFolderSlots[slot] = mapWindowsPath(QStringLiteral(u"C:\\Video") + QString::number(slot));
    fSlotFileNo[slot] = slot;
    fSlotTopRow[slot] = 0;
  }
  GetStandardFolders();
  const char16_t* drives[] = {u"C:\\", u"D:\\", u"E:\\", u"F:\\"};
  for (int i = 0; i < 4; ++i) fFolderSlots[7 + i] = mapWindowsPath(QStringView(drives[i]));
}

void Browser::GetStandardFolders() {
  const KnownFolder folders[] = {KnownFolder::Documents, KnownFolder::Desktop,
                                 KnownFolder::Downloads, KnownFolder::Pictures,
                                 KnownFolder::Videos,    KnownFolder::Music};
  for (int slot = 1; slot <= 6; ++slot) fFolderSlots[slot] = knownFolderPath(folders[slot - 1]);
}

std::optional<FolderView> Browser::ChangeFolder(int slotNo, CursorPlace here) {
  if (slotNo < 1 || slotNo > kSlotCount) return std::nullopt;
  return showSlot(slotNo, here);
}

std::optional<FolderView> Browser::StepFolder(int delta, CursorPlace here) {
  if (delta > 0 ? fCurFolderNo >= kSlotCount : fCurFolderNo < 2) return std::nullopt;
  return showSlot(fCurFolderNo + delta, here);
}

FolderView Browser::showSlot(int slotNo, CursorPlace here) {
  rememberSlotPlace(here.topRow);
  fCurFolderNo = slotNo;
  return show(fFolderSlots[slotNo], Landing::remembered(fSlotFileNo[slotNo], fSlotTopRow[slotNo]));
}

// The slot being left keeps where its cursor stood, also when it is shown again.
void Browser::rememberSlotPlace(int topRow) {
  fSlotFileNo[fCurFolderNo] = fCurFileNo;
  fSlotTopRow[fCurFolderNo] = topRow;
}

FolderView Browser::show(const QString& path, const Landing& landing) {
  fCurFolder = path;
  return {path, landing};
}

// Moves within the slot: the slot takes the new folder and is shown anew.
FolderView Browser::moveWithinSlot(const QString& path, const Landing& landing, CursorPlace here) {
  fFolderSlots[fCurFolderNo] = path;
  fCurFileNo = 1;
  rememberSlotPlace(here.topRow);
  return show(path, landing);
}

std::optional<FolderView> Browser::GoToParentFolder(CursorPlace here) {
  fCurFolder = fFolderSlots[fCurFolderNo];
  const QString parent = parentFolder(fCurFolder);
  if (parent.isEmpty()) return std::nullopt;
  Landing landing = Landing::first();
  if (!fUndoHistory.empty() && fUndoHistory.back().path == parent) {
    landing = Landing::restored({fUndoHistory.back().row, fUndoHistory.back().topRow});
    fUndoHistory.pop_back();
  }
  return moveWithinSlot(parent, landing, here);
}

void Browser::PushUndoRecord(const QString& path, int row, int topRow) {
  fUndoHistory.push_back({path, row, topRow});
}

std::optional<FolderView> Browser::UndoFolderMove(int goneRecords) {
  // Records of folders that have gone are dropped one after another.
  for (; goneRecords > 0 && !fUndoHistory.empty(); --goneRecords) fUndoHistory.pop_back();
  if (fUndoHistory.empty()) return std::nullopt;
  const UndoRecord record = fUndoHistory.back();
  fUndoHistory.pop_back();
  // No slot is left: the slot's remembered place stays as it was.
  fFolderSlots[fCurFolderNo] = record.path;
  return show(record.path, Landing::restored({record.row, record.topRow}));
}

Opening Browser::OpenSelectedEntry(CursorPlace here) {
  const QString rowText = entryUnderCursor();
  fSelName = trimBlanks(rowText).toString();
  fCurFolder = fFolderSlots[fCurFolderNo];
  if (fSelName.isEmpty()) return {};
  BuildSelectedPath();
  if (fSelName == QStringLiteral("..")) return {GoToParentFolder(here), {}};
  // The listing tells a folder: a look at the entry itself could hang on a dead mount point.
  // It is the folder the row names, blanks included: trimmed, it may be another or none.
  if (isFolderRow(fCurFileNo - 1)) {
    PushUndoRecord(fCurFolder, here.row, here.topRow);
    return {moveWithinSlot(withTrailingSeparator(fCurFolder) + rowText, Landing::first(), here),
            {}};
  }
  // The name as listed, blanks included: it is the name on disk.
  return {std::nullopt, fCurFolder + kPathSeparator + rowText};
}

void Browser::BuildSelectedPath() { fSelPath = withTrailingSeparator(fCurFolder) + fSelName; }

FolderView Browser::startUpView() const { return {fCurFolder, Landing::startUp(fCurFileNo)}; }

FolderView Browser::TakeFolder(const QString& folder, std::optional<CursorPlace> recordFrom) {
  if (recordFrom)
    PushUndoRecord(fFolderSlots[fCurFolderNo], recordFrom->row, recordFrom->topRow);
  fFolderSlots[fCurFolderNo] = folder;
  return show(folder, Landing::first());
}

FolderView Browser::ToggleSort() {
  const QString name = entryUnderCursor();
  fSortByNew = fSortByNew == 1 ? 0 : 1;
  return {fCurFolder, Landing::named(name)};
}

FolderView Browser::ReadAgain(CursorPlace here) const { return {fCurFolder, Landing::kept(here)}; }

QString Browser::SelectFileToDelete() {
  if (!hasEntryUnderCursor()) return {};
  fSelName = entryUnderCursor();
  fCurFolder = fFolderSlots[fCurFolderNo];
  BuildSelectedPath();
  if (trimBlanks(fSelName).isEmpty()) return {};
  return fSelPath;
}

std::optional<int> Browser::SetEditedSlotPath(int slotNo, const QString& path) {
  if (path.size() <= kEditedSlotPathLimit) {
    fFolderSlots[slotNo] = path;
    return std::nullopt;
  }
  fFolderSlots[slotNo] = path.left(kEditedSlotPathLimit);
  return int(path.size());
}

void Browser::takeListing(Listing listing) {
  fEntryList = std::move(listing.entries);
  fEntryCount = int(fEntryList.size());
  fFolderRows = listing.folderRows;
  fFolderExists = listing.folderExists;
}

CursorPlace Browser::land(const Landing& landing) const {
  return landingPlace(landing, fEntryList, fFolderExists);
}

QString Browser::entryAt(int row) const {
  return row >= 0 && row < fEntryList.size() ? fEntryList[row] : QString();
}
