#pragma once

#include <QString>
#include <QtGlobal>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The attribute bits a folder listing reports for an entry.
enum FileAttribute : unsigned {
  kAttrReadOnly = 0x01,   // the mode grants the owner no write permission, whoever asks
  kAttrHidden = 0x02,     // the name starts with "." ("." and ".." excepted)
  kAttrSystem = 0x04,     // neither a regular file nor a folder: FIFO, socket, device
  kAttrDirectory = 0x10,  // a folder, or a link to one
};

struct FolderEntry {
  std::string_view name;  // raw bytes, valid until the next call of next()
  unsigned attributes = 0;
  // A link, or an entry whose type the folder does not give, that was read without looking
  // at its target: its attributes hold only the hidden bit until FolderReader::resolve().
  bool unresolved = false;
};

// Entry names stored one after another in large blocks, for lists of a million names without
// an allocation per name. The blocks stay allocated after clear(), so that a list read again
// writes into memory the process already has.
class PackedNames {
 public:
  explicit PackedNames(size_t blockBytes = size_t(256) * 1024);
  ~PackedNames();
  PackedNames(const PackedNames&) = delete;
  PackedNames& operator=(const PackedNames&) = delete;

  void clear();
  void append(std::string_view name);  // a file name: no NUL inside
  qsizetype size() const { return fCount; }

  // Calls visit(index, name) for every name in the order they were appended.
  template <typename Visit>
  void forEach(Visit&& visit) const;

 private:
  friend class FolderReader;
  struct Block {
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;
    size_t used = 0;
    qsizetype first = 0;  // the index of its first name
    qsizetype count = 0;
  };
  // Each name is stored as its length (2 bytes), its bytes and a NUL, ready for a system call.
  static constexpr size_t kHeader = 2;
  static size_t lengthAt(const char* record) {
    quint16 length;
    std::memcpy(&length, record, sizeof length);
    return length;
  }

  size_t fBlockBytes;
  std::vector<Block> fBlocks;
  size_t fBlocksInUse = 0;
  qsizetype fCount = 0;
};

// Reads the entries of one folder in the order the file system returns them. Only links and
// entries of unknown type cost a stat; everything else comes from the directory itself.
// The root "/" reports no parent entry "..", as no other root does.
class FolderReader {
 public:
  FolderReader();
  explicit FolderReader(const QString& folder);
  ~FolderReader();
  FolderReader(const FolderReader&) = delete;
  FolderReader& operator=(const FolderReader&) = delete;

  // Closes any folder open before; the read buffer is kept for the next folder.
  bool open(const QString& folder);
  void close();
  bool isOpen() const;

  // With resolveLinks false, a link or an entry of unknown type comes back unresolved, so
  // that a caller that can tell it needs no such entry saves the stat.
  bool next(FolderEntry& entry, bool resolveLinks = true);
  void resolve(FolderEntry& entry) const;

  // The entry's own last-write time (a link's, not its target's) as a DOS date-time.
  quint32 dosDateTime(const FolderEntry& entry) const;

  // The same for every name of the open folder in `names`, in their order. A long list is
  // shared with a second thread; the call returns when all times are in.
  void dosDateTimes(const PackedNames& names, std::vector<quint32>& times) const;

 private:
  struct State;
  std::unique_ptr<State> fState;
};

// The attributes of one file or folder as a folder listing reports them, with the read-only
// bit besides; none when nothing by that name exists.
std::optional<unsigned> fileAttributes(const QString& path);

template <typename Visit>
void PackedNames::forEach(Visit&& visit) const {
  for (size_t b = 0; b < fBlocksInUse; ++b) {
    const Block& block = fBlocks[b];
    const char* record = block.bytes.get();
    for (qsizetype i = 0; i < block.count; ++i) {
      const size_t length = lengthAt(record);
      visit(block.first + i, std::string_view(record + kHeader, length));
      record += kHeader + length + 1;
    }
  }
}
