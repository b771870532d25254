#include "platform/FolderReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/DosTime.h"
#include "platform/FileNames.h"

// getdents64 over QDir: QDir stats every entry and mangles names that are not UTF-8. Here only
// links and entries of unknown type are stat'ed, relative to the open folder, and the names
// are read straight from the kernel's records into one buffer kept between folders.

namespace {

constexpr size_t kReadBufferBytes = 64 * 1024;

bool isDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

// Attributes of the entry's target, for links and entries whose type the folder does not give.
unsigned attributesOfTarget(int folderFd, const char* name) {
  struct stat st;
  if (::fstatat(folderFd, name, &st, 0) != 0) return 0;  // dangling link or loop: a file
  if (S_ISDIR(st.st_mode)) return kAttrDirectory;
  if (S_ISREG(st.st_mode)) return 0;
  return kAttrSystem;
}

// The name with a NUL of its own, as a system call wants it (a view need not end in one);
// false for a name no folder can hold.
bool terminatedName(std::string_view name, char (&out)[NAME_MAX + 1]) {
  if (name.empty() || name.size() > NAME_MAX) return false;
  std::memcpy(out, name.data(), name.size());
  out[name.size()] = '\0';
  return true;
}

quint32 ownDosDateTime(int folderFd, const char* name) {
  struct stat st;
  if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  return dosDateTimeOf(st.st_mtime);
}

}  // namespace

PackedNames::PackedNames(size_t blockBytes) : fBlockBytes(std::max<size_t>(blockBytes, 64)) {}

PackedNames::~PackedNames() = default;

void PackedNames::clear() {
  for (size_t b = 0; b < fBlocksInUse; ++b) {
    fBlocks[b].used = 0;
    fBlocks[b].count = 0;
  }
  fBlocksInUse = 0;
  fCount = 0;
}

void PackedNames::append(std::string_view name) {
  const size_t length = std::min<size_t>(name.size(), 0xFFFF);
  const size_t need = kHeader + length + 1;
  Block* block = fBlocksInUse ? &fBlocks[fBlocksInUse - 1] : nullptr;
  if (!block || block->capacity - block->used < need) {
    if (fBlocksInUse == fBlocks.size()) fBlocks.emplace_back();
    block = &fBlocks[fBlocksInUse++];
    if (block->capacity < need) {
      // Left uninitialised: only the pages written to cost memory.
      block->capacity = std::max(fBlockBytes, need);
      block->bytes.reset(new char[block->capacity]);
    }
    block->used = 0;
    block->count = 0;
    block->first = fCount;
  }
  char* record = block->bytes.get() + block->used;
  const quint16 stored = quint16(length);
  std::memcpy(record, &stored, kHeader);
  std::memcpy(record + kHeader, name.data(), length);
  record[kHeader + length] = '\0';
  block->used += need;
  ++block->count;
  ++fCount;
}

struct FolderReader::State {
  int fd = -1;
  bool isRoot = false;
  bool atEnd = true;
  std::unique_ptr<char[]> buffer;
  size_t position = 0;  // of the next record in buffer
  size_t filled = 0;
};

FolderReader::FolderReader() : fState(std::make_unique<State>()) {}

FolderReader::FolderReader(const QString& folder) : FolderReader() { open(folder); }

FolderReader::~FolderReader() { close(); }

bool FolderReader::open(const QString& folder) {
  close();
  // O_NONBLOCK: should the path name a FIFO after all, opening it must not wait for a writer.
  const int fd = ::open(encodeFileName(folder).constData(),
                        O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  fState->fd = fd;
  fState->atEnd = false;
  fState->position = fState->filled = 0;
  if (!fState->buffer) fState->buffer.reset(new char[kReadBufferBytes]);
  // Only the root is its own parent; a mount point's ".." lies on another device.
  struct stat self, parent;
  fState->isRoot = ::fstat(fd, &self) == 0 && ::fstatat(fd, "..", &parent, 0) == 0 &&
                   self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
  return true;
}

void FolderReader::close() {
  if (fState->fd >= 0) ::close(fState->fd);
  fState->fd = -1;
  fState->atEnd = true;
}

bool FolderReader::isOpen() const { return fState->fd >= 0; }

bool FolderReader::next(FolderEntry& entry, bool resolveLinks) {
  State& s = *fState;
  for (;;) {
    if (s.position >= s.filled) {
      if (s.atEnd) return false;
      const ssize_t got = ::getdents64(s.fd, s.buffer.get(), kReadBufferBytes);
      if (got <= 0) {  // the end, or an error that ends the listing as readdir() would
        s.atEnd = true;
        return false;
      }
      s.position = 0;
      s.filled = size_t(got);
    }
    // The kernel aligns each record for its type.
    const auto* d = reinterpret_cast<const struct dirent64*>(s.buffer.get() + s.position);
    s.position += d->d_reclen;
    const std::string_view name(d->d_name);
    if (name.empty() || (s.isRoot && name == "..")) continue;

    unsigned attributes = 0;
    if (name.front() == '.' && !isDotOrDotDot(name)) attributes |= kAttrHidden;
    entry.unresolved = false;
    switch (d->d_type) {
      case DT_DIR: attributes |= kAttrDirectory; break;
      case DT_REG: break;
      case DT_LNK:
      case DT_UNKNOWN:
        if (resolveLinks)
          attributes |= attributesOfTarget(s.fd, d->d_name);
        else
          entry.unresolved = true;
        break;
      default: attributes |= kAttrSystem; break;  // FIFO, socket, device
    }
    entry.name = name;
    entry.attributes = attributes;
    return true;
  }
}

void FolderReader::resolve(FolderEntry& entry) const {
  if (!entry.unresolved) return;
  entry.unresolved = false;
  char name[NAME_MAX + 1];
  if (fState->fd >= 0 && terminatedName(entry.name, name))
    entry.attributes |= attributesOfTarget(fState->fd, name);
}

quint32 FolderReader::dosDateTime(const FolderEntry& entry) const {
  char name[NAME_MAX + 1];
  if (fState->fd < 0 || !terminatedName(entry.name, name)) return 0;
  return ownDosDateTime(fState->fd, name);
}

void FolderReader::dosDateTimes(const PackedNames& names, std::vector<quint32>& times) const {
  times.resize(size_t(names.size()));
  const int fd = fState->fd;
  if (fd < 0) {
    std::fill(times.begin(), times.end(), 0u);
    return;
  }
  // The shares are runs of a few hundred names, each thread claiming the next one not yet
  // taken: a warm stat is a few microseconds of system time, so a second core nearly halves
  // the wait of any folder big enough to notice it.
  struct Share {
    const char* record;
    quint32* out;
    qsizetype count;
  };
  constexpr qsizetype kShareNames = 512;
  std::vector<Share> shares;
  shares.reserve(size_t(names.size() / kShareNames + names.fBlocksInUse));
  for (size_t b = 0; b < names.fBlocksInUse; ++b) {
    const PackedNames::Block& block = names.fBlocks[b];
    const char* record = block.bytes.get();
    for (qsizetype i = 0; i < block.count; ++i) {
      if (i % kShareNames == 0)
        shares.push_back({record, times.data() + block.first + i,
                          std::min(kShareNames, block.count - i)});
      record += PackedNames::kHeader + PackedNames::lengthAt(record) + 1;
    }
  }
  std::atomic<size_t> nextShare{0};
  auto work = [&] {
    for (size_t n; (n = nextShare.fetch_add(1, std::memory_order_relaxed)) < shares.size();) {
      const char* record = shares[n].record;
      for (qsizetype i = 0; i < shares[n].count; ++i) {
        shares[n].out[i] = ownDosDateTime(fd, record + PackedNames::kHeader);
        record += PackedNames::kHeader + PackedNames::lengthAt(record) + 1;
      }
    }
  };
  std::thread helper;
  if (shares.size() > 1 && std::thread::hardware_concurrency() > 1) {
    try {
      helper = std::thread(work);
    } catch (const std::system_error&) {
      // No thread to be had: this one does it all.
    }
  }
  work();
  if (helper.joinable()) helper.join();
}

std::optional<unsigned> fileAttributes(const QString& path) {
  const QByteArray bytes = encodeFileName(path);
  struct stat own;
  if (::lstat(bytes.constData(), &own) != 0) return std::nullopt;
  const QByteArray name = bytes.mid(bytes.lastIndexOf('/') + 1);
  unsigned attributes = 0;
  if (name.startsWith('.') && name != "." && name != "..") attributes |= kAttrHidden;
  if (S_ISLNK(own.st_mode)) {
    attributes |= attributesOfTarget(AT_FDCWD, bytes.constData());
    struct stat target;
    if (::stat(bytes.constData(), &target) == 0) own = target;
  } else if (S_ISDIR(own.st_mode)) {
    attributes |= kAttrDirectory;
  } else if (!S_ISREG(own.st_mode)) {
    attributes |= kAttrSystem;
  }
  if (!(own.st_mode & S_IWUSR)) attributes |= kAttrReadOnly;
  return attributes;
}
