#pragma once

#include <QString>

// The Japanese proportional Gothic face the windows are designed with.
inline const QString kGothicFace = QStringLiteral(u"ＭＳ Ｐゴシック");

// Maps the face names the windows are designed with to the faces this system has. Must run
// before the first font is made.
void installFontSubstitutions();

// Begins to read the system's font configuration on a thread of its own, as the first font
// measured would read it on the caller's: begun before the toolkit starts, it is read while the
// toolkit connects to the display and the window is made.
void beginReadingFontConfiguration();
// Waits for the reading begun above (at once where none was begun); before the first font is
// measured, so that the toolkit does not read it a second time.
void finishReadingFontConfiguration();
