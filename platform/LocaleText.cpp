#include "platform/LocaleText.h"

#include <QLocale>

#include "platform/FileNames.h"

namespace {

// Lower-cases text without lone surrogates.
QString lowerRun(QStringView run) {
  // Only these languages lower-case differently from Unicode's default mapping (dotted and
  // dotless i); QLocale::toLower goes through ICU and costs far more than QString::toLower.
  static const bool turkic = [] {
    const QLocale::Language language = QLocale::system().language();
    return language == QLocale::Turkish || language == QLocale::Azerbaijani;
  }();
  if (turkic) return QLocale::system().toLower(run.toString());
  return run.toString().toLower();
}

}  // namespace

QString localeLower(QStringView text) {
  // Names that are not UTF-8 carry their bytes as lone surrogates, and QString::toLower turns
  // a lone surrogate after the first changed character into U+FFFD: convert around them.
  QString result;
  splitAtLoneSurrogates(
      text, [&result](QStringView run) { result += lowerRun(run); },
      [&result](QChar lone) { result += lone; });
  return result;
}

const std::array<char16_t, 128>& asciiLowerTable() {
  // Derived from localeLower itself, so it follows the same locale (Turkish "I" is "ı").
  static const std::array<char16_t, 128> table = [] {
    std::array<char16_t, 128> lower{};
    for (char16_t c = 1; c < 128; ++c) {
      const QString one = localeLower(QStringView(&c, 1));
      lower[c] = one.size() == 1 ? one.front().unicode() : u'\0';
    }
    return lower;
  }();
  return table;
}
