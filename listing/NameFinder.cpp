#include "listing/NameFinder.h"

#include <string.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "listing/FindFolding.h"
#include "listing/OmittedExtensions.h"
#include "listing/WholeOrder.h"
#include "platform/FileNames.h"
#include "platform/FolderReader.h"
#include "platform/Paths.h"
#include "platform/Text.h"

struct FindMatches {
  std::weak_ptr<const int> read;
  std::string folded;            // the text they contain
  std::vector<quint32> entries;  // in entry order
};

namespace {

constexpr quint32 kStopCheckEvery = 4096;
constexpr size_t kAhead = 16;
constexpr size_t kMaxTextBytes = std::numeric_limits<quint32>::max();

}  // namespace

void NameFinder::clear() {
  fRaw.clear();
  fRawStart.assign(1, 0);
  fFolded.clear();
  fFoldedStart.assign(1, 0);
  fFolderEntries = fSearchedFrom = 0;
  fReadToken = std::make_shared<const int>(0);
}

bool NameFinder::read(const ListingRequest& request, std::stop_token stop) {
  clear();
  const QString& folder = request.folder;
  if (trimBlanks(folder).isEmpty() || !isExistingDirectory(withTrailingSeparator(folder)))
    return false;
  FolderReader reader;
  if (!reader.open(folder)) return false;

  // In enumeration order first, as FolderScanner filters them; every link is resolved, since
  // any entry may match.
  const bool newestFirst = request.sortMode == kSortNewestFirst;
  RawOmitCheck omit(request.omitExt);
  std::vector<EntryKind> kinds;
  std::vector<quint32> times;
  std::string raw;
  std::vector<quint32> rawStart;
  {
    PackedNames names;
    FolderEntry entry;
    for (quint32 seen = 1; reader.next(entry); ++seen) {
      if (seen % kStopCheckEvery == 0 && stop.stop_requested()) return false;
      if (entry.attributes & (kAttrHidden | kAttrSystem)) continue;
      const std::string_view name = entry.name;
      if (name == ".") continue;
      EntryKind kind = EntryKind::File;
      if (name == "..") {
        kind = EntryKind::Parent;
      } else if (entry.attributes & kAttrDirectory) {
        kind = EntryKind::Folder;
      } else {
        const std::string_view extension = rawExtension(name);
        if (extension.empty() || omit.omits(extension)) continue;
      }
      kinds.push_back(kind);
      names.append(name);
    }
    if (newestFirst) reader.dosDateTimes(names, times);
    reader.close();
    if (stop.stop_requested()) return false;
    rawStart.reserve(kinds.size() + 1);
    names.forEach([&](qsizetype, std::string_view name) {
      if (raw.size() + name.size() >= kMaxTextBytes) return;  // past 4 GiB: the rest is not held
      rawStart.push_back(quint32(raw.size()));
      raw.append(name);
    });
    kinds.resize(rawStart.size());
    rawStart.push_back(quint32(raw.size()));
  }

  const size_t n = kinds.size();
  const std::vector<quint32> order =
      wholeEntryOrder({raw, rawStart, kinds, newestFirst ? &times : nullptr});
  if (stop.stop_requested()) return false;

  // Then in entry order, raw and folded.
  fRaw.reserve(raw.size());
  fRawStart.reserve(n + 1);
  fFolded.reserve(raw.size() + n + raw.size() / 8);
  fFoldedStart.reserve(n + 1);
  for (size_t k = 0; k < n; ++k) {
    // The names are taken in another order than they lie: asked for ahead, they are in the
    // cache when their turn comes.
    if (k + 2 * kAhead < n) __builtin_prefetch(&rawStart[order[k + 2 * kAhead]]);
    if (k + kAhead < n) __builtin_prefetch(raw.data() + rawStart[order[k + kAhead]]);
    const quint32 i = order[k];
    const std::string_view name =
        std::string_view(raw).substr(rawStart[i], rawStart[i + 1] - rawStart[i]);
    const size_t foldedFrom = fFolded.size();
    appendFoldedName(name, fFolded);
    fFolded += '\0';
    if (fFolded.size() >= kMaxTextBytes) {  // past 4 GiB of names: the rest is not held
      fFolded.resize(foldedFrom);
      break;
    }
    fRaw.append(name);
    fRawStart.push_back(quint32(fRaw.size()));
    fFoldedStart.push_back(quint32(fFolded.size()));
    if (kinds[i] != EntryKind::File) ++fFolderEntries;
    if (kinds[i] == EntryKind::Parent) fSearchedFrom = 1;
  }
  if (fFolded.capacity() > fFolded.size() + fFolded.size() / 4) fFolded.shrink_to_fit();
  return true;
}

FoundNames NameFinder::find(QStringView text, const FoundNames* narrowing,
                            std::stop_token stop) const {
  FoundNames found;
  const auto n = quint32(size());
  if (text.isEmpty()) {
    found.total = n;
    const quint32 shown = std::min<quint32>(n, kMaxListedEntries);
    for (quint32 i = 0; i < shown; ++i) found.entries.append(nameAt(i));
    found.folderRows = int(std::min(fFolderEntries, shown));
    return found;
  }

  auto matches = std::make_shared<FindMatches>();
  matches->read = fReadToken;
  matches->folded = foldedForFind(text);
  const std::string& needle = matches->folded;
  std::vector<quint32>& hits = matches->entries;
  const char* const base = fFolded.data();

  const FindMatches* before = narrowing ? narrowing->matches.get() : nullptr;
  const bool sameRead =
      before && !before->read.owner_before(fReadToken) && !fReadToken.owner_before(before->read);
  if (sameRead && needle.find(before->folded) != std::string::npos) {
    hits.reserve(before->entries.size());
    quint32 checked = 0;
    for (const quint32 i : before->entries) {
      if (++checked % kStopCheckEvery == 0 && stop.stop_requested()) break;
      const size_t from = fFoldedStart[i];
      if (memmem(base + from, fFoldedStart[i + 1] - 1 - from, needle.data(), needle.size()))
        hits.push_back(i);
    }
  } else {
    // One search runs over many names at once; a hit moves on to the next name.
    constexpr quint32 kChunkEntries = 65536;
    for (quint32 e = fSearchedFrom; e < n && !stop.stop_requested();) {
      const quint32 chunkEnd = std::min(n, e + kChunkEntries);
      const size_t end = fFoldedStart[chunkEnd];
      for (size_t at = fFoldedStart[e]; at < end;) {
        const void* hit = memmem(base + at, end - at, needle.data(), needle.size());
        if (!hit) break;
        const auto position = size_t(static_cast<const char*>(hit) - base);
        while (fFoldedStart[e + 1] <= position) ++e;
        hits.push_back(e);
        at = fFoldedStart[++e];
      }
      e = chunkEnd;
    }
  }
  if (stop.stop_requested()) {
    found.stopped = true;
    return found;
  }

  found.total = qsizetype(hits.size());
  const size_t shown = std::min<size_t>(hits.size(), kMaxListedEntries);
  for (size_t k = 0; k < shown; ++k) {
    found.entries.append(nameAt(hits[k]));
    if (hits[k] < fFolderEntries) ++found.folderRows;
  }
  found.matches = std::move(matches);
  return found;
}

QString NameFinder::nameAt(quint32 index) const {
  return decodeFileName(QByteArrayView(fRaw.data() + fRawStart[index],
                                       qsizetype(fRawStart[index + 1] - fRawStart[index])));
}

size_t NameFinder::bytesHeld() const {
  return fRaw.capacity() + fFolded.capacity() +
         (fRawStart.capacity() + fFoldedStart.capacity()) * sizeof(quint32);
}
