#pragma once

#include <Qt>
#include <span>

#include "platform/PadButton.h"

// What a game controller's button does: the key it stands for, so that the window, its dialogs
// and a screen reader take it as that key. A pad has no button that deletes: A is a remote's
// Select, which in the delete question presses the button that has the focus, and B is its
// Back, which answers Back there.
struct PadBinding {
  PadButton button;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  char16_t text = 0;      // what the key types, if anything
  bool repeats = false;   // held, it repeats as a key does: the moves through the list
  const char* name = "";  // as the help and README call it
};

// Every bound button; the buttons left out do nothing.
std::span<const PadBinding> padLayout();

// The button's binding; null for a button that does nothing.
const PadBinding* padBinding(PadButton button);
