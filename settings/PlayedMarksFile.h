#pragma once

#include <QString>
#include <QStringList>

#include "settings/PlayedMarks.h"

// What reading the played marks' file found.
struct PlayedMarksLoad {
  PlayedMarks marks;
  // False where a file that is not whole marks could not be moved aside: a save would lose it.
  bool saveable = true;
  QStringList log;  // the lines for the event log
};

// The marks of the file; none where there is no file yet. A file that cannot be read, is too
// large, torn or not a marks file of this version is never taken for marks: it is moved aside
// (moveAside), the log says where, and the marks start empty.
PlayedMarksLoad loadPlayedMarksFile(const QString& path);

// Replaces the file atomically with the marks, making its folder where it is missing, as the
// settings file is saved (what a killed save left beside it is removed first); false where
// nothing was replaced.
bool savePlayedMarksFile(const QString& path, const PlayedMarks& marks);
