#pragma once

#include <QString>

// A place left by entering a sub-folder.
struct UndoRecord {
  QString path;
  int row = 0;
  int topRow = 0;
};
