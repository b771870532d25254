#include "listing/FolderScanner.h"

#include <string>
#include <utility>

#include "listing/OmittedExtensions.h"
#include "platform/FileNames.h"
#include "platform/Paths.h"
#include "platform/Text.h"

// A million-entry folder is read in one pass without a string per entry: the selection holds
// a few hundred candidates at a time, and the costly steps (decoding, lower-casing, the omit
// check, the stat of a link) are taken only for an entry it would keep.

Listing FolderScanner::scan(const ListingRequest& request) {
  const QString& folder = request.folder;
  const int sortMode = request.sortMode;
  Listing listing;
  if (trimBlanks(folder).isEmpty()) return listing;
  listing.folderExists = isExistingDirectory(withTrailingSeparator(folder));
  if (!listing.folderExists || !fReader.open(folder)) return listing;

  const bool newestFirst = sortMode == kSortNewestFirst;
  RawOmitCheck omit(request.omitExt);
  fSelection.reset(sortMode, kMaxListedEntries);
  fFiles.clear();

  FolderEntry entry;
  while (fReader.next(entry, false)) {
    if (entry.attributes & kAttrHidden) continue;
    const std::string_view name = entry.name;
    if (name == ".") continue;
    if (name == "..") {
      fSelection.keep(EntryKind::Parent, name);
      continue;
    }
    if (newestFirst) {
      quint32 time = 0;
      const bool timed = entry.unresolved;
      if (timed) {
        // Its own time first: once folders fill the list, a link too old to be among them
        // could only be a file, and no file can be listed.
        time = fReader.dosDateTime(entry);
        if (fSelection.full() && !fSelection.wouldKeep(EntryKind::Folder, time)) continue;
        fReader.resolve(entry);
      }
      if (entry.attributes & kAttrSystem) continue;
      if (entry.attributes & kAttrDirectory) {
        if (!timed) time = fReader.dosDateTime(entry);
        if (fSelection.wouldKeep(EntryKind::Folder, time))
          fSelection.keep(EntryKind::Folder, name, time);
      } else if (!fSelection.full()) {
        // Files are timed once all folders are known, and only if fewer than 500 are.
        const std::string_view extension = rawExtension(name);
        if (!extension.empty() && !omit.omits(extension)) fFiles.append(name);
      }
      continue;
    }
    if (entry.unresolved) {
      // A link too late in name order even as a folder is not listed as anything.
      if (!fSelection.wouldKeep(EntryKind::Folder, name)) continue;
      fReader.resolve(entry);
    }
    if (entry.attributes & kAttrSystem) continue;
    if (entry.attributes & kAttrDirectory) {
      if (fSelection.wouldKeep(EntryKind::Folder, name)) fSelection.keep(EntryKind::Folder, name);
    } else {
      const std::string_view extension = rawExtension(name);
      if (!extension.empty() && fSelection.wouldKeep(EntryKind::File, name) &&
          !omit.omits(extension))
        fSelection.keep(EntryKind::File, name);
    }
  }

  if (newestFirst && !fSelection.full() && fFiles.size() > 0) {
    fReader.dosDateTimes(fFiles, fFileTimes);
    fFiles.forEach([&](qsizetype index, std::string_view name) {
      const quint32 time = fFileTimes[size_t(index)];
      if (fSelection.wouldKeep(EntryKind::File, time)) fSelection.keep(EntryKind::File, name, time);
    });
  }
  fReader.close();
  listing.entries = fSelection.takeInOrder(listing.folderRows);
  return listing;
}
