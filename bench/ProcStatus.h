#pragma once

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// A field of this process's /proc/self/status in KiB (VmRSS, VmHWM); -1 where it is missing.
inline long statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
      return std::atol(line.c_str() + length + 1);
  return -1;
}
