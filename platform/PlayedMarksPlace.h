#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The played marks' file: $XDG_STATE_HOME/korvana/played. Kept apart from the settings file,
// which has a format and a size limit of its own.
QString playedMarksFilePath();

// Makes the missing folders above the path, each readable by its owner alone, as the base
// directory rules ask; false where one cannot be made.
bool makeFoldersAbove(const QString& path);

// Moves a file that must not be taken for data out of the way, to "<path>.bad-<yyyyMMdd-HHmmss>"
// beside it ("-2", "-3", ... added where that name is taken), so that a save does not overwrite
// it; the new path, or none where it could not be moved.
std::optional<QString> moveAside(const QString& path, const QDateTime& when);
