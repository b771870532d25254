#pragma once

#include <unistd.h>

#include <utility>

// An open file descriptor, closed when it goes; -1 holds none.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fFd(fd) {}
  ~FileDescriptor() {
    if (fFd >= 0) ::close(fFd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fFd(std::exchange(other.fFd, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(fFd, other.fFd);
    return *this;
  }
  int get() const { return fFd; }
  bool isValid() const { return fFd >= 0; }
  int release() { return std::exchange(fFd, -1); }

 private:
  int fFd;
};
