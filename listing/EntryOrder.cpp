#include "listing/EntryOrder.h"

#include <algorithm>

#include "platform/FileNames.h"
#include "platform/LocaleText.h"

namespace {

int sign(int c) { return (c > 0) - (c < 0); }

constexpr int kUndecided = 2;

// Compares the locale's lower case of a raw name with a lower-cased name by code units, using
// only the ASCII characters at the start of the name; kUndecided where they do not settle it.
// A character before a non-ASCII one is not trusted: its lower case may depend on what follows
// (a Turkish "I" before a combining dot above).
int compareAsciiStart(std::string_view name, std::u16string_view lower,
                      const std::array<char16_t, 128>& asciiLower) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
  const size_t n = name.size();
  const size_t m = lower.size();
  for (size_t i = 0;; ++i) {
    if (i == n) return i == m ? 0 : -1;
    if (bytes[i] >= 0x80 || (i + 1 < n && bytes[i + 1] >= 0x80)) return kUndecided;
    const char16_t c = asciiLower[bytes[i]];
    if (c == 0) return kUndecided;
    if (i == m) return 1;
    if (c != lower[i]) return c < lower[i] ? -1 : 1;
  }
}

}  // namespace

void EntrySelection::reset(int sortMode, qsizetype limit) {
  fNewestFirst = sortMode == kSortNewestFirst;
  fLimit = std::max<qsizetype>(limit, 0);
  fNextPosition = 0;
  fAsciiLower = &asciiLowerTable();
  fFree.insert(fFree.end(), fHeld.begin(), fHeld.end());
  fHeld.clear();
  fThreshold = -1;
  fCandidateLowered = false;
}

int EntrySelection::compare(const Entry& a, const Entry& b) const {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  if (fNewestFirst) {
    if (a.dosTime != b.dosTime) return a.dosTime > b.dosTime ? -1 : 1;
  } else if (const int c = std::u16string_view(a.lower).compare(b.lower)) {
    return sign(c);
  }
  return a.position < b.position ? -1 : a.position > b.position ? 1 : 0;
}

void EntrySelection::lowerInto(std::string_view name, std::u16string& lower) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
  const size_t n = name.size();
  lower.resize(n);  // keeps the buffer a slot had
  size_t i = 0;
  for (; i < n && bytes[i] < 0x80 && (*fAsciiLower)[bytes[i]]; ++i)
    lower[i] = (*fAsciiLower)[bytes[i]];
  if (i == n) return;
  const QString full = localeLower(decodeFileName(QByteArrayView(name.data(), qsizetype(n))));
  lower.assign(reinterpret_cast<const char16_t*>(full.utf16()), size_t(full.size()));
}

bool EntrySelection::wouldKeep(EntryKind kind, std::string_view name) {
  if (fLimit == 0) return false;
  if (fThreshold < 0) return true;
  const Entry& worst = fEntries[size_t(fThreshold)];
  if (kind != worst.kind) return kind < worst.kind;
  int c = compareAsciiStart(name, worst.lower, *fAsciiLower);
  if (c == kUndecided) {
    fCandidateName.assign(name);
    lowerInto(name, fCandidateLower);
    fCandidateLowered = true;
    c = sign(std::u16string_view(fCandidateLower).compare(worst.lower));
  }
  return c < 0;  // an equal name came later in enumeration order
}

bool EntrySelection::wouldKeep(EntryKind kind, quint32 dosTime) const {
  if (fLimit == 0) return false;
  if (fThreshold < 0) return true;
  const Entry& worst = fEntries[size_t(fThreshold)];
  if (kind != worst.kind) return kind < worst.kind;
  return dosTime > worst.dosTime;
}

void EntrySelection::keep(EntryKind kind, std::string_view name, quint32 dosTime) {
  if (fLimit == 0) return;
  int slot;
  if (!fFree.empty()) {
    slot = fFree.back();
    fFree.pop_back();
  } else {
    slot = int(fEntries.size());
    fEntries.emplace_back();
  }
  Entry& entry = fEntries[size_t(slot)];
  entry.kind = kind;
  entry.dosTime = dosTime;
  entry.position = fNextPosition++;
  entry.name.assign(name);
  if (!fNewestFirst) {
    if (fCandidateLowered && fCandidateName == name)
      entry.lower.swap(fCandidateLower);
    else
      lowerInto(name, entry.lower);
  }
  fCandidateLowered = false;
  fHeld.push_back(slot);

  // A threshold as soon as `limit` are held; then the held entries are cut back to the first
  // `limit` each time they double, which costs a few comparisons per entry however they come.
  const auto held = qsizetype(fHeld.size());
  if (held == 2 * fLimit) {
    dropAllButFirst();
  } else if (held == fLimit && fThreshold < 0) {
    fThreshold =
        *std::max_element(fHeld.begin(), fHeld.end(), [this](int a, int b) { return less(a, b); });
  }
}

void EntrySelection::dropAllButFirst() {
  const auto last = fHeld.begin() + (fLimit - 1);
  std::nth_element(fHeld.begin(), last, fHeld.end(), [this](int a, int b) { return less(a, b); });
  fThreshold = *last;
  fFree.insert(fFree.end(), last + 1, fHeld.end());
  fHeld.erase(last + 1, fHeld.end());
}

QStringList EntrySelection::takeInOrder(int& folderRows) {
  if (qsizetype(fHeld.size()) > fLimit) dropAllButFirst();
  std::sort(fHeld.begin(), fHeld.end(), [this](int a, int b) { return less(a, b); });
  QStringList names;
  names.reserve(qsizetype(fHeld.size()));
  folderRows = 0;
  for (int slot : fHeld) {
    if (fEntries[size_t(slot)].kind != EntryKind::File) ++folderRows;
    const std::string& name = fEntries[size_t(slot)].name;
    names.append(decodeFileName(QByteArrayView(name.data(), qsizetype(name.size()))));
  }
  fFree.insert(fFree.end(), fHeld.begin(), fHeld.end());
  fHeld.clear();
  fThreshold = -1;
  return names;
}
