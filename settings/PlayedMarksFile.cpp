/*
 * Loads and saves the marks while keeping a file that is not whole marks from being overwritten.
 * savePlayedMarksFile does not know of the load's saveable flag, so the caller has to check it
 * before saving.
 */
#include "settings/PlayedMarksFile.h"

#include "platform/PlayedMarksPlace.h"
#include "platform/SettingsStorage.h"

PlayedMarksLoad loadPlayedMarksFile(const QString& path) {
  PlayedMarksLoad load;
  // No file yet is no error: the marks are empty, saveable stays true and nothing is logged.
  if (!fileStatus(path).exists) return load;
  const std::optional<QByteArray> bytes = readWholeFile(path, kPlayedMarksSizeLimit);
  if (bytes) {
    if (std::optional<PlayedMarks> marks = PlayedMarks::fromBytes(*bytes)) {
      load.marks = std::move(*marks);
      return load;
    }
  }
  // Reached both when reading failed and when the content was refused; load.marks is still empty.
  if (const std::optional<QString> aside = moveAside(path, QDateTime::currentDateTime())) {
    load.log << path + QStringLiteral(" : Not a played marks file. Kept aside as ") + *aside;
  } else {
    load.log << path + QStringLiteral(
                           " : Not a played marks file, and it could not be moved "
                           "aside. Marks are not saved.");
    load.saveable = false;
  }
  return load;
}

bool savePlayedMarksFile(const QString& path, const PlayedMarks& marks) {
  if (!makeFoldersAbove(path)) return false;
  removeUnfinishedSaves(path);
  return replaceFileAtomically(path, marks.toBytes());
}
