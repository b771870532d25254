#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

enum class EntryKind : quint8 { Parent = 0, Folder = 1, File = 2 };

inline constexpr int kSortNewestFirst = 1;  // any other sort mode is name order

struct EntrySortKey {
  EntryKind kind = EntryKind::File;
  quint32 dosTime = 0;  // newest first: the larger, the newer
  QString lowerName;    // name order: the locale's lower case of the name
};

// Entry order: the parent entry, then folders, then files; within a kind newest first in sort
// mode 1 and by lower-cased name, compared by UTF-16 code units, otherwise.
bool entryLess(const EntrySortKey& a, const EntrySortKey& b, int sortMode);

// Positions of the first `limit` keys in entry order. Only those are put fully in order, and
// keys the order holds equal keep their positions' order, as a stable sort would.
std::vector<quint32> firstInEntryOrder(const std::vector<EntrySortKey>& keys, int sortMode,
                                       qsizetype limit);
