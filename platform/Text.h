#pragma once

#include <QStringView>

// Without the blanks and control characters (codes 0 to 32) at both ends; QString::trimmed
// would keep control characters and take other Unicode spaces.
inline QStringView trimBlanks(QStringView text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin].unicode() <= 32) ++begin;
  while (end > begin && text[end - 1].unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}
