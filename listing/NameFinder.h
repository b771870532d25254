#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "listing/FolderScanner.h"

struct FindMatches;

// What a find shows of one folder.
struct FoundNames {
  QStringList entries;   // the first 500 matches in entry order, decoded as the list shows them
  int folderRows = 0;    // how many of them, from the first, are the parent entry and folders
  qsizetype total = 0;   // all matches in the folder
  bool stopped = false;  // the stop token came first: entries and total are not all there are
  // Every match, for a find of longer text to narrow from.
  std::shared_ptr<const FindMatches> matches;
};

// Finds names in a whole folder as the user types: read() takes every entry the list would
// show (the same filters, the same order, without the 500 limit) in a compact form once, and
// each find() is then a pass over names folded in advance (listing/FindFolding.h), with no
// system call. Text that extends the text of an earlier find of the same read searches only
// that find's matches.
//
// Empty text matches every entry, so that it gives the list itself; typed text never matches
// the parent entry "..", which is no name in the folder, and text that folds to nothing (an
// accent alone) matches every other entry. Names past the first 4 GiB are not held.
//
// find() is const and touches nothing shared: any number of finds may run at once, on any
// threads, while no read() runs. A find started for a letter the user has since typed past
// is stopped through its token, or left to end unseen.
class NameFinder {
 public:
  // False for a blank, missing or unreadable folder, which then finds nothing. A stop leaves
  // the finder empty too. The buffers of the read before are reused.
  bool read(const ListingRequest& request, std::stop_token stop = {});

  // `narrowing`: the result of an earlier find, reused when it came from this read and its
  // text is part of `text` once both are folded.
  FoundNames find(QStringView text, const FoundNames* narrowing = nullptr,
                  std::stop_token stop = {}) const;

  // The entries held, the parent entry among them.
  qsizetype size() const { return qsizetype(fFoldedStart.size()) - 1; }
  // What the read keeps, in bytes (its buffers' capacities).
  size_t bytesHeld() const;

 private:
  void clear();
  QString nameAt(quint32 index) const;

  // Per entry in entry order: its raw name and its folded name. Each folded name ends in a NUL,
  // which no folded text holds, so one search may run over many names without a hit across
  // two of them.
  std::string fRaw;
  std::vector<quint32> fRawStart{0};  // size() + 1 offsets
  std::string fFolded;
  std::vector<quint32> fFoldedStart{0};
  quint32 fFolderEntries = 0;  // the parent entry and folders come first
  quint32 fSearchedFrom = 0;   // 1 past a parent entry
  // Tells one read from another for narrowing; a weak reference keeps its control block, so no
  // later read can be taken for it.
  std::shared_ptr<const int> fReadToken;
};
