#pragma once

#include <QString>

// The Japanese proportional Gothic face the windows are designed with.
inline const QString kGothicFace = QStringLiteral(u"ＭＳ Ｐゴシック");

// Maps the face names the windows are designed with to the faces this system has. Must run
// before the first font is made.
void installFontSubstitutions();

// Reads the system's font configuration, as the first font made would. Safe on any thread: run
// beside the toolkit's start, it spares the first drawing that wait.
void loadFontConfiguration();
