#pragma once

#include <QString>

enum class KnownFolder { Documents, Desktop, Downloads, Pictures, Videos, Music };

// The user's folder of that kind as the XDG user directories name it; the empty text when it
// cannot be resolved or is not an absolute path.
QString knownFolderPath(KnownFolder folder);
