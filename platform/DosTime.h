#pragma once

#include <QtGlobal>
#include <ctime>

// A modification time in local time packed as a DOS date-time: years since 1980 in bits 25-31,
// month 21-24, day 16-20, hours 11-15, minutes 5-10, seconds / 2 in 0-4. Compared as unsigned.
// A time before 1980 cannot be packed and gives 0, which ranks below every packable time;
// a time after 2107 gives the largest packable value.
quint32 packDosDateTime(const std::tm& local);

// Converts with the zone read once per process (glibc re-reads it on every localtime() call
// when TZ is unset).
quint32 dosDateTimeOf(std::time_t seconds);
