#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string_view>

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
};

// Reads the entries of one folder in the order the file system returns them. Only links and
// entries of unknown type cost a stat; everything else comes from the directory itself.
// The root "/" reports no parent entry "..", as no other root does.
class FolderReader {
 public:
  explicit FolderReader(const QString& folder);
  ~FolderReader();
  FolderReader(const FolderReader&) = delete;
  FolderReader& operator=(const FolderReader&) = delete;

  bool isOpen() const;
  bool next(FolderEntry& entry);

  // The entry's own last-write time (a link's, not its target's) as a DOS date-time.
  quint32 dosDateTime(const FolderEntry& entry) const;

 private:
  struct State;
  State* fState;
};

// The attributes of one file or folder as a folder listing reports them, with the read-only
// bit besides; none when nothing by that name exists.
std::optional<unsigned> fileAttributes(const QString& path);
