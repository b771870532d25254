#include "listing/EntryOrder.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

std::u16string_view codeUnits(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())};
}

}  // namespace

bool entryLess(const EntrySortKey& a, const EntrySortKey& b, int sortMode) {
  if (a.kind != b.kind) return a.kind < b.kind;
  if (sortMode == kSortNewestFirst) return a.dosTime > b.dosTime;
  return codeUnits(a.lowerName) < codeUnits(b.lowerName);
}

std::vector<quint32> firstInEntryOrder(const std::vector<EntrySortKey>& keys, int sortMode,
                                       qsizetype limit) {
  std::vector<quint32> order(keys.size());
  std::iota(order.begin(), order.end(), 0u);
  const auto taken = std::min<size_t>(order.size(), size_t(std::max<qsizetype>(limit, 0)));
  // The position as the last key makes the selection stable without a stable sort of all.
  std::partial_sort(order.begin(), order.begin() + taken, order.end(),
                    [&](quint32 a, quint32 b) {
                      if (entryLess(keys[a], keys[b], sortMode)) return true;
                      if (entryLess(keys[b], keys[a], sortMode)) return false;
                      return a < b;
                    });
  order.resize(taken);
  return order;
}
