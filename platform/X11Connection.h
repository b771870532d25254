#pragma once

#include <xcb/xcb.h>

// The toolkit's connection to the X server; none where the program runs on another platform.
xcb_connection_t* x11Connection();
