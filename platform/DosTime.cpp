#include "platform/DosTime.h"

#include <mutex>

namespace {

// Larger units take higher bits, so comparing values compares times. Odd seconds round down: 31 is
// stored as 15 and reads back as 30.
constexpr quint32 pack(unsigned yearsSince1980, unsigned month, unsigned day, unsigned hour,
                       unsigned minute, unsigned second) {
  return (yearsSince1980 << 25) | (month << 21) | (day << 16) | (hour << 11) | (minute << 5) |
         (second / 2);
}

constexpr quint32 kLatest = pack(127, 12, 31, 23, 59, 58);

}  // namespace

quint32 packDosDateTime(const std::tm& local) {
  const int year = local.tm_year + 1900;
  // The year field has seven bits, 0 to 127, so only 1980 to 2107 fit.
  if (year < 1980) return 0;
  if (year > 1980 + 127) return kLatest;
  return pack(unsigned(year - 1980), unsigned(local.tm_mon + 1), unsigned(local.tm_mday),
              unsigned(local.tm_hour), unsigned(local.tm_min), unsigned(local.tm_sec));
}

quint32 dosDateTimeOf(std::time_t seconds) {
  static std::once_flag zoneRead;
  // localtime_r() need not read the zone itself, so this comes first.
  std::call_once(zoneRead, [] { tzset(); });
  std::tm local;
  if (!localtime_r(&seconds, &local)) return seconds < 0 ? 0 : kLatest;  // beyond int years
  return packDosDateTime(local);
}
