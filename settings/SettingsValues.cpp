#include "settings/SettingsValues.h"

#include "platform/WindowsPaths.h"

int parseInteger(const QString& text, int fallback) {
  const qsizetype digitsFrom = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
  if (text.size() == digitsFrom) return fallback;
  for (qsizetype i = digitsFrom; i < text.size(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return fallback;
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  return ok ? value : fallback;
}

QString slotLoadDefault(int slot) {
  static const char16_t* const kFirstTen[] = {
      u"C:\\",       u"C:\\Video", u"C:\\Image",   u"C:\\Picture",   u"C:\\Music",
      u"D:\\",       u"D:\\Video", u"D:\\Image",   u"D:\\Picture",   u"D:\\Music"};
  return mapWindowsPath(slot >= 1 && slot <= 10 ? QStringView(kFirstTen[slot - 1])
                                                : QStringView(u"C:\\Video"));
}
