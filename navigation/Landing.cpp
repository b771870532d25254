#include "navigation/Landing.h"

#include <algorithm>

#include "listing/FolderScanner.h"
#include "platform/LocaleText.h"

namespace {

int lastEntryRowAtMost(int row, int entryCount) {
  return std::clamp(row, 0, std::max(entryCount - 1, 0));
}

// The entry whose name matches without regard to case, else the first.
int rowOfName(const QStringList& entries, const QString& name) {
  if (name.isEmpty()) return 0;
  const QString wanted = localeLower(name);
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (localeLower(entries[i]) == wanted) return int(i);
  return 0;
}

}  // namespace

CursorPlace landingPlace(const Landing& landing, const QStringList& entries, bool folderExists) {
  const int entryCount = int(entries.size());
  const int fileNo = landing.place.row + 1;
  switch (landing.rule) {
    case Landing::Rule::First:
      return {0, 0};
    case Landing::Rule::Kept:
      return landing.place;
    case Landing::Rule::Remembered:
    case Landing::Rule::StartUp:
      if (!folderExists) return {0, 0};
      if (fileNo > entryCount) return lastEntryPlace(std::max(entryCount, 1));
      if (landing.rule == Landing::Rule::Remembered) return landing.place;
      return {landing.place.row, fileNo >= 11 ? fileNo - 6 : 0};
    case Landing::Rule::Restored:
      return {lastEntryRowAtMost(landing.place.row, entryCount), landing.place.topRow};
    case Landing::Rule::Named: {
      const int row = rowOfName(entries, landing.name);
      return {row, std::clamp(row - 5, 0, 490)};
    }
    case Landing::Rule::Returned: {
      const qsizetype row = landing.name.isEmpty() ? -1 : entries.indexOf(landing.name);
      if (row < 0) return landing.place;
      return {int(row), std::clamp(int(row) - 5, 0, int(row))};
    }
  }
  return {0, 0};
}

CursorPlace awaitedPlace(const Landing& landing, CursorPlace here) {
  CursorPlace place = landing.place;
  switch (landing.rule) {
    case Landing::Rule::First:
      return {0, 0};
    case Landing::Rule::Named:
      return here;
    case Landing::Rule::StartUp:
      place.topRow = place.row >= 10 ? place.row - 5 : 0;
      break;
    case Landing::Rule::Kept:
    case Landing::Rule::Remembered:
    case Landing::Rule::Restored:
    case Landing::Rule::Returned:
      break;
  }
  const int row = std::clamp(place.row, 0, kMaxListedEntries - 1);
  return {row, std::clamp(place.topRow, 0, row)};
}
