#pragma once

#include <QStringList>
#include <QtGlobal>
#include <array>
#include <string>
#include <string_view>
#include <vector>

enum class EntryKind : quint8 { Parent = 0, Folder = 1, File = 2 };

inline constexpr int kSortNewestFirst = 1;  // any other sort mode is name order

// Entry order: the parent entry, then folders, then files; within a kind newest first (by DOS
// date-time, compared unsigned) in sort mode 1, otherwise by the locale's lower case of the
// name compared by UTF-16 code units, the shorter first where one is the start of the other;
// entries still equal keep their enumeration order.
//
// EntrySelection finds the first `limit` entries in that order among entries offered one by
// one in enumeration order, holding at most twice `limit` of them however many are offered.
// Once it holds `limit`, most entries of a big folder are refused by one comparison with a
// threshold, made from the first characters of their raw name, before anything is decoded,
// lower-cased or copied.
class EntrySelection {
 public:
  void reset(int sortMode, qsizetype limit);
  // True once `limit` entries are held that every entry offered later must beat to be kept.
  bool full() const { return qsizetype(fHeld.size()) >= fLimit; }

  // Whether an entry offered now may belong to the first `limit`: by its raw name in name
  // order, by its DOS time when newest first. What it refuses cannot; what it accepts is
  // passed to keep(), unless the caller rules the entry out for another reason.
  bool wouldKeep(EntryKind kind, std::string_view name);
  bool wouldKeep(EntryKind kind, quint32 dosTime) const;
  void keep(EntryKind kind, std::string_view name, quint32 dosTime = 0);

  // The first `limit` names, decoded, in entry order; the selection is empty afterwards.
  // `folderRows`: how many of them, from the first, are the parent entry and folders.
  QStringList takeInOrder(int& folderRows);

 private:
  struct Entry {
    EntryKind kind = EntryKind::File;
    quint32 dosTime = 0;
    quint64 position = 0;  // in the order of keep() calls, i.e. of enumeration
    std::string name;      // raw bytes
    std::u16string lower;  // name order: the locale's lower case of the decoded name
  };
  int compare(const Entry& a, const Entry& b) const;
  bool less(int a, int b) const { return compare(fEntries[size_t(a)], fEntries[size_t(b)]) < 0; }
  void lowerInto(std::string_view name, std::u16string& lower) const;
  void dropAllButFirst();

  bool fNewestFirst = false;
  qsizetype fLimit = 0;
  quint64 fNextPosition = 0;
  const std::array<char16_t, 128>* fAsciiLower = nullptr;
  std::vector<Entry> fEntries;  // slots, reused between scans with their buffers
  std::vector<int> fHeld;       // the slots in use, in no order
  std::vector<int> fFree;
  int fThreshold = -1;  // a held slot that `limit` held entries are not worse than
  // The lower case wouldKeep() had to build, reused by keep() for the same name.
  std::string fCandidateName;
  std::u16string fCandidateLower;
  bool fCandidateLowered = false;
};
