#pragma once

#include <QString>

enum class KnownFolder { Documents, Desktop, Downloads, Pictures, Videos, Music, ApplicationData };

// The user's folder of that kind as the XDG user directories name it ($XDG_CONFIG_HOME for the
// application data); the empty text when it cannot be resolved or is not an absolute path.
QString knownFolderPath(KnownFolder folder);
