#pragma once

#include <functional>

// Calls `onLoss` once when the toolkit finds the display's connection broken: the X server or
// the Wayland compositor went away (on many Wayland desktops, a logout). The toolkit then ends
// the process at once, with exit() or _exit(), so `onLoss` runs before that and must finish
// what has to outlive the program. It sees the toolkit's warning, the one sign it gives. One
// per process, for as long as it lives.
class DisplayLoss {
 public:
  explicit DisplayLoss(std::function<void()> onLoss);
  ~DisplayLoss();
  DisplayLoss(const DisplayLoss&) = delete;
  DisplayLoss& operator=(const DisplayLoss&) = delete;
};
