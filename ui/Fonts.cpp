#include "ui/Fonts.h"

#include <QFont>
#include <QStringList>
#include <fontconfig/fontconfig.h>

#include <thread>

void installFontSubstitutions() {
  // Without these, fontconfig resolves the Japanese name, and the Japanese glyphs of any other
  // face, to a fixed-width face.
  QFont::insertSubstitution(kGothicFace, QStringLiteral("IPAPGothic"));
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")});
}

namespace {

// Joined at the latest as the program ends, whatever ended it.
struct FontConfigurationReading {
  std::thread thread;
  ~FontConfigurationReading() { finish(); }
  void finish() {
    if (thread.joinable()) thread.join();
  }
};

FontConfigurationReading& reading() {
  static FontConfigurationReading theReading;
  return theReading;
}

}  // namespace

void beginReadingFontConfiguration() { reading().thread = std::thread([] { FcInit(); }); }

void finishReadingFontConfiguration() { reading().finish(); }
