#pragma once

#include <QString>
#include <vector>

// A place left by entering a sub-folder.
struct UndoRecord {
  QString path;
  int row = 0;
  int topRow = 0;
};

// How many of the newest records name folders that are gone. It looks at each folder, so it may
// hang on a dead mount: it runs off the user-interface thread.
int goneUndoRecords(const std::vector<UndoRecord>& history);
