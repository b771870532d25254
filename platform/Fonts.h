#pragma once

// Maps the face names the windows are designed with to the faces this system has. Must run
// before the first font is made.
void installFontSubstitutions();
