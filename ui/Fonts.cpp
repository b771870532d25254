#include "ui/Fonts.h"

#include <QFont>
#include <QStringList>
#include <fontconfig/fontconfig.h>

void installFontSubstitutions() {
  // Without these, fontconfig resolves the Japanese name, and the Japanese glyphs of any other
  // face, to a fixed-width face.
  QFont::insertSubstitution(kGothicFace, QStringLiteral("IPAPGothic"));
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")});
}

void loadFontConfiguration() { FcInit(); }
