#pragma once

#include <QtGlobal>
#include <string_view>
#include <vector>

#include "listing/EntryOrder.h"

// The names of a folder read in enumeration order: name i is names.substr(starts[i],
// starts[i + 1] - starts[i]).
struct ReadNames {
  std::string_view names;
  const std::vector<quint32>& starts;
  const std::vector<EntryKind>& kinds;
  const std::vector<quint32>* dosTimes = nullptr;  // newest first; name order without
};

// Every entry's index in entry order, the order EntrySelection gives its first entries.
std::vector<quint32> wholeEntryOrder(const ReadNames& read);
