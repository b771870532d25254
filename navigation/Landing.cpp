#include "navigation/Landing.h"

#include <algorithm>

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
  }
  return {0, 0};
}
