#pragma once

#include <QString>
#include <QStringList>

// The folder that a dropped or handed-over path gives, with its lines for the event log.
struct TakenFolder {
  QString folder;
  QStringList log;
};

// A folder itself, a file (or anything else that is no folder) its folder. `how` starts the log
// lines: "Drop" or "Open".
TakenFolder folderToTake(const QString& path, const QString& how);
