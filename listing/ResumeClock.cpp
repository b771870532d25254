#include "listing/ResumeClock.h"

#include <cmath>

QString resumeClock(double seconds) {
  const qint64 whole = seconds > 0 ? qint64(std::floor(seconds)) : 0;
  const auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
  const qint64 hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
  if (hours > 0) return QString::number(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(rest);
  return QString::number(minutes) + u':' + twoDigits(rest);
}
