#pragma once

#include <QString>

// The user's base folders as the XDG base directory rules name them: the variable's value where
// it is an absolute path, else the default under $HOME (a relative value is to be ignored).
QString xdgStateHome();   // $XDG_STATE_HOME, else ~/.local/state
QString xdgConfigHome();  // $XDG_CONFIG_HOME, else ~/.config
QString xdgCacheHome();   // $XDG_CACHE_HOME, else ~/.cache
