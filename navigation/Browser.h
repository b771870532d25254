#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "listing/FolderScanner.h"
#include "navigation/CursorMoves.h"
#include "navigation/Landing.h"
#include "navigation/UndoRecord.h"
#include "settings/Settings.h"

// What a folder move asks the window to show: a folder, and where the cursor lands once it is
// listed.
struct FolderView {
  QString folder;
  Landing landing;
};

// What opening the entry under the cursor comes to: a folder move, a file for the desktop's
// default application, or nothing (both empty).
struct Opening {
  std::optional<FolderView> move;
  QString file;
};

// The browser state: which folder is shown under which registered folder slot, where the cursor
// stands, what the list holds, the slot table with each slot's remembered place, and the undo
// history. Each folder move decides here what to show; the window shows it, which has the
// folder read (`listingRequest`, off the user-interface thread), takes the listing and places
// the cursor where `land` says. Nothing here waits on a path that may hang.
//
// `here` is the list's cursor as it stands before a move: leaving a slot keeps its top row.
class Browser {
 public:
  // The start-up values: the user's Documents folder under slot 1, the slot table's defaults.
  Browser();

  void takeSettings(const Settings& settings);
  void putSettings(Settings& settings) const;

  // The moves. None shows anything where the move cannot be made.
  std::optional<FolderView> ChangeFolder(int slotNo, CursorPlace here);
  std::optional<FolderView> StepFolder(int delta, CursorPlace here);
  std::optional<FolderView> GoToParentFolder(CursorPlace here);
  // `goneRecords`: how many of the newest records name folders that are gone (goneUndoRecords).
  std::optional<FolderView> UndoFolderMove(int goneRecords);
  void PushUndoRecord(const QString& path, int row, int topRow);
  Opening OpenSelectedEntry(CursorPlace here);
  FolderView startUpView() const;
  // A folder dropped or handed over from outside becomes the current slot's. A hand-over first
  // records where the slot was (`here`), so that it can be undone; a drop makes no record.
  FolderView TakeFolder(const QString& folder, std::optional<CursorPlace> recordFrom = {});
  // The other order, the cursor on the entry it stood on.
  FolderView ToggleSort();
  // The same folder read again, the cursor where it stood (after a delete).
  FolderView ReadAgain(CursorPlace here) const;

  // The path of the entry under the cursor, to be deleted; empty on a blank row. Whether it
  // may go to the trash is looked at off the user-interface thread (fileops/Deletable).
  QString SelectFileToDelete();
  const QString& omitExt() const { return fOmitExt; }

  // A path edited in the folder edit dialog; where it had to be cut, its length before the cut.
  std::optional<int> SetEditedSlotPath(int slotNo, const QString& path);

  // The current folder's read, then its outcome; then the place the landing gives in it.
  ListingRequest listingRequest() const { return {fCurFolder, fSortByNew, fOmitExt}; }
  void takeListing(Listing listing);
  CursorPlace land(const Landing& landing) const;
  // The list's selection event: the cursor's row, from 0.
  void selectRow(int row) { fCurFileNo = row + 1; }

  const QString& curFolder() const { return fCurFolder; }
  int curFolderNo() const { return fCurFolderNo; }
  int curFileNo() const { return fCurFileNo; }
  const QString& slotPath(int slotNo) const { return fFolderSlots[slotNo]; }
  const QStringList& entries() const { return fEntryList; }
  // The entry's name as listed, blanks included: it is the name on disk. Empty on a blank row.
  QString entryAt(int row) const;
  int entryCount() const { return fEntryCount; }
  bool isFolderRow(int row) const { return row >= 0 && row < fFolderRows; }
  bool folderExists() const { return fFolderExists; }
  // The name of the entry last opened or about to be deleted, as listed.
  const QString& selName() const { return fSelName; }
  int sortByNew() const { return fSortByNew; }
  bool hasEntryUnderCursor() const { return fCurFileNo >= 1 && fCurFileNo <= fEntryList.size(); }
  const std::vector<UndoRecord>& undoHistory() const { return fUndoHistory; }

 private:
  void buildSlotTable();
  void GetStandardFolders();
  void rememberSlotPlace(int topRow);
  FolderView showSlot(int slotNo, CursorPlace here);
  FolderView moveWithinSlot(const QString& path, const Landing& landing, CursorPlace here);
  FolderView show(const QString& path, const Landing& landing);
  void BuildSelectedPath();
  QString entryUnderCursor() const { return entryAt(fCurFileNo - 1); }

  std::vector<UndoRecord> fUndoHistory;
  int fCurFileNo = 1;
  int fCurFolderNo = 1;
  QString fCurFolder;
  QString fSelName;
  QString fSelPath;
  QString fOmitExt = QStringLiteral(".dll");
  QStringList fEntryList;
  Settings::SlotTable<QString> fFolderSlots;
  Settings::SlotTable<int> fSlotFileNo{};
  Settings::SlotTable<int> fSlotTopRow{};
  // Before the first scan, so that the settings file's file number is taken up to the most.
  int fEntryCount = kMaxListedEntries;
  int fFolderRows = 0;
  bool fFolderExists = false;
  int fSortByNew = 0;
};
