#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "listing/EntryOrder.h"
#include "platform/FolderReader.h"

inline constexpr int kMaxListedEntries = 500;

// Reads one folder into the names the list shows: the parent entry "..", the visible folders,
// the visible files with an extension that is not omitted; in entry order, at most 500.
// A blank or missing folder, or one that cannot be read, gives no names.
class FolderScanner {
 public:
  QStringList scan(const QString& folder, int sortMode, const QString& omitExt);

 private:
  // Kept between scans with their memory: the program scans again on every refresh, slot
  // change and re-sort.
  FolderReader fReader;
  EntrySelection fSelection;
  PackedNames fFiles;  // newest first: the listable files, timed once the folders are known
  std::vector<quint32> fFileTimes;
};
