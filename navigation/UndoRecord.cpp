/*
 * Scans backwards and stops at the first existing folder, leaving older gone ones uncounted.
 */
#include "navigation/UndoRecord.h"

#include "platform/Paths.h"

int goneUndoRecords(const std::vector<UndoRecord>& history) {
  int gone = 0;
  for (auto record = history.rbegin(); record != history.rend(); ++record, ++gone)
    if (isExistingDirectory(record->path)) break;
  return gone;
}
