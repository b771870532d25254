#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "listing/EntryOrder.h"
#include "platform/FolderReader.h"

inline constexpr int kMaxListedEntries = 500;

// One folder as the list shows it.
struct Listing {
  QStringList entries;
  int folderRows = 0;         // the first rows: the parent entry and the folders
  bool folderExists = false;  // tells an empty folder from one that is missing
};

// What a read of a folder needs; it may run on a thread of its own.
struct ListingRequest {
  QString folder;
  int sortMode = 0;
  QString omitExt;
};

// Reads one folder into the names the list shows: the parent entry "..", the visible folders,
// the visible files with an extension that is not omitted; in entry order, at most 500.
// A blank or missing folder, or one that cannot be read, gives no names.
class FolderScanner {
 public:
  Listing scan(const ListingRequest& request);

 private:
  // Kept between scans with their memory: the program scans again on every refresh, slot
  // change and re-sort.
  FolderReader fReader;
  EntrySelection fSelection;
  PackedNames fFiles;  // newest first: the listable files, timed once the folders are known
  std::vector<quint32> fFileTimes;
};
