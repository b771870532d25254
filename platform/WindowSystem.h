#pragma once

// What the window system lets a program do with its own top-level window. An X11 window manager
// lets the program place its window, read its place, hold its size with limits and leave a
// maximised or full-screen state by asking. A Wayland compositor places every window itself,
// sizes a maximised or full-screen one and tells the state it gave; it ends the connection of a
// client whose frame then has another size, and the toolkit would cut that size to the limits.
struct WindowSystemRules {
  bool programPlacesWindow = true;  // the program places its window and knows where it stands
  bool sizeLimitsAllowed = true;    // limits may hold the window's size
  bool compositorSetsStates =
      false;  // a state is left once the compositor reports it, not by asking
};

// The rules of the window system the program is shown on.
WindowSystemRules windowSystemRules();
