#include "shell/TypeSize.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr std::array kTypeSizes = {32, 43, 54, 64, 86};
// At the usual type size.
constexpr int kUsualRowHeight = 60;
constexpr int kUsualNumberColumn = 139;

}  // namespace

int scaledForType(int usual, int typeSize) {
  return (usual * typeSize + kUsualTypeSize / 2) / kUsualTypeSize;
}

bool isTypeSize(int pixels) {
  return std::find(kTypeSizes.begin(), kTypeSizes.end(), pixels) != kTypeSizes.end();
}

int steppedTypeSize(int pixels, int step) {
  if (step == 0) return kUsualTypeSize;
  const auto at = std::find(kTypeSizes.begin(), kTypeSizes.end(), pixels);
  if (at == kTypeSizes.end()) return kUsualTypeSize;
  const auto index = std::clamp<std::ptrdiff_t>(std::distance(kTypeSizes.begin(), at) + step, 0,
                                                std::ssize(kTypeSizes) - 1);
  return kTypeSizes[size_t(index)];
}

int rowHeightFor(int typeSize) { return scaledForType(kUsualRowHeight, typeSize); }

int numberColumnWidthFor(int typeSize) { return scaledForType(kUsualNumberColumn, typeSize); }
