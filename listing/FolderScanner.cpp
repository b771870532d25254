#include "listing/FolderScanner.h"

#include <cstring>

#include "app/Text.h"
#include "listing/OmittedExtensions.h"
#include "platform/FileNames.h"
#include "platform/FolderReader.h"
#include "platform/LocaleText.h"
#include "platform/Paths.h"

QStringList FolderScanner::scan(const QString& folder, int sortMode, const QString& omitExt) {
  fNames.clear();
  fKeys.clear();
  if (trimBlanks(folder).isEmpty()) return {};
  if (!isExistingDirectory(withTrailingSeparator(folder))) return {};

  const bool newestFirst = sortMode == kSortNewestFirst;
  const OmittedExtensions omitted(omitExt);
  FolderReader reader(folder);
  FolderEntry entry;
  while (reader.next(entry)) {
    EntryKind kind;
    if (entry.name == ".") continue;
    if (entry.name == "..") {
      kind = EntryKind::Parent;
    } else if (entry.attributes & (kAttrHidden | kAttrSystem)) {
      continue;
    } else if (entry.attributes & kAttrDirectory) {
      kind = EntryKind::Folder;
    } else {
      // A name without a dot has no extension: skip it before paying for its decoding.
      if (!std::memchr(entry.name.data(), '.', entry.name.size())) continue;
      kind = EntryKind::File;
    }
    QString name = decodeFileName(entry.name);
    if (kind == EntryKind::File) {
      const QStringView extension = extensionOf(name);
      if (extension.isEmpty() || omitted.contains(extension)) continue;
    }
    EntrySortKey key;
    key.kind = kind;
    if (newestFirst)
      key.dosTime = reader.dosDateTime(entry);
    else
      key.lowerName = localeLower(name);
    fKeys.push_back(std::move(key));
    fNames.push_back(std::move(name));
  }

  QStringList listed;
  for (quint32 position : firstInEntryOrder(fKeys, sortMode, kMaxListedEntries))
    listed.append(fNames[position]);
  return listed;
}
