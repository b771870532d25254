#include "listing/WholeOrder.h"

#include <QString>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/FileNames.h"
#include "platform/LocaleText.h"

// A million names are sorted by their lower case in a few passes of 64-bit keys, four UTF-16
// units at a time, rather than by comparing names: each pass reads a name once, and only runs
// of names that agree so far go on to the next four units. An ASCII name's lower case comes
// from the lower-case table, straight from its bytes; any other is made once.

namespace {

struct Keyed {
  quint64 key;
  quint32 index;
  bool operator<(const Keyed& other) const {
    return key != other.key ? key < other.key : index < other.index;  // then enumeration order
  }
};

constexpr size_t kUnitsPerKey = 4;
constexpr ptrdiff_t kAhead = 16;

class LowerNames {
 public:
  explicit LowerNames(const ReadNames& read) : fRead(read), fTable(asciiLowerTable()) {
    const size_t n = read.kinds.size();
    fWideStart.resize(n + 1);
    for (size_t i = 0; i < n; ++i) {
      fWideStart[i] = quint32(fWide.size());
      const std::string_view name = rawName(quint32(i));
      bool ascii = true;
      for (const char b : name) {
        const auto u = static_cast<unsigned char>(b);
        ascii &= u < 0x80 && fTable[u] != 0;
      }
      if (ascii) continue;
      const QString lower =
          localeLower(decodeFileName(QByteArrayView(name.data(), qsizetype(name.size()))));
      fWide.append(reinterpret_cast<const char16_t*>(lower.utf16()), size_t(lower.size()));
    }
    fWideStart[n] = quint32(fWide.size());
  }

  // Names are visited in another order than they lie: one asked for ahead is in the cache
  // when its turn comes.
  void prefetch(quint32 i) const {
    __builtin_prefetch(fRead.names.data() + fRead.starts[i]);
    __builtin_prefetch(fWide.data() + fWideStart[i]);
  }

  // Units from..from+3 of the lower case, high to low; 0 past its end, which no name holds,
  // so that a name that is the start of another comes first.
  quint64 key(quint32 i, size_t from) const {
    quint64 key = 0;
    if (fWideStart[i] == fWideStart[i + 1]) {
      const std::string_view name = rawName(i);
      for (size_t k = from; k < from + kUnitsPerKey; ++k)
        key = key << 16 | (k < name.size() ? fTable[static_cast<unsigned char>(name[k])] : 0);
    } else {
      const char16_t* wide = fWide.data() + fWideStart[i];
      const size_t size = fWideStart[i + 1] - fWideStart[i];
      for (size_t k = from; k < from + kUnitsPerKey; ++k)
        key = key << 16 | (k < size ? wide[k] : 0);
    }
    return key;
  }

 private:
  std::string_view rawName(quint32 i) const {
    return fRead.names.substr(fRead.starts[i], fRead.starts[i + 1] - fRead.starts[i]);
  }

  const ReadNames& fRead;
  const std::array<char16_t, 128>& fTable;
  std::u16string fWide;
  std::vector<quint32> fWideStart;
};

void sortByName(std::vector<Keyed>::iterator first, std::vector<Keyed>::iterator last,
                const LowerNames& lower) {
  struct Run {
    std::vector<Keyed>::iterator first, last;
    size_t from;
  };
  std::vector<Run> runs{{first, last, 0}};
  while (!runs.empty()) {
    const Run run = runs.back();
    runs.pop_back();
    for (auto it = run.first; it != run.last; ++it) {
      if (run.last - it > kAhead) lower.prefetch((it + kAhead)->index);
      it->key = lower.key(it->index, run.from);
    }
    std::sort(run.first, run.last);
    for (auto begin = run.first; begin != run.last;) {
      auto end = begin + 1;
      while (end != run.last && end->key == begin->key) ++end;
      // Names that ended within these units are equal, already in enumeration order.
      if (end - begin > 1 && (begin->key & 0xFFFF) != 0)
        runs.push_back({begin, end, run.from + kUnitsPerKey});
      begin = end;
    }
  }
}

}  // namespace

std::vector<quint32> wholeEntryOrder(const ReadNames& read) {
  const size_t n = read.kinds.size();
  std::vector<Keyed> keyed(n);
  for (size_t i = 0; i < n; ++i) keyed[i].index = quint32(i);
  // The kinds apart first, each in enumeration order.
  std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    return read.kinds[a.index] < read.kinds[b.index];
  });
  std::optional<LowerNames> lower;
  if (read.dosTimes)
    for (Keyed& k : keyed) k.key = ~quint64((*read.dosTimes)[k.index]);  // newest first
  else
    lower.emplace(read);
  for (auto begin = keyed.begin(); begin != keyed.end();) {
    const EntryKind kind = read.kinds[begin->index];
    const auto end = std::find_if(begin, keyed.end(),
                                  [&](const Keyed& k) { return read.kinds[k.index] != kind; });
    if (lower)
      sortByName(begin, end, *lower);
    else
      std::sort(begin, end);
    begin = end;
  }
  std::vector<quint32> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = keyed[i].index;
  return order;
}
