// libFuzzer target for the INI reader and writer and the settings read from them; built with
// -DKORVANA_FUZZ=ON (clang), run by tools/fuzz-settings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/SettingsProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString fault = settingsPropertyFault(
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (!fault.isEmpty()) {
    std::fprintf(stderr, "settings property broken: %s\n", qPrintable(fault));
    std::abort();
  }
  return 0;
}
