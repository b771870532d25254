#pragma once

#include <QString>

// The Japanese proportional Gothic face the windows are designed with.
inline const QString kGothicFace = QStringLiteral(u"ＭＳ Ｐゴシック");

// Maps the face names the windows are designed with to the faces this system has. Must run
// before the first font is made.
void installFontSubstitutions();
