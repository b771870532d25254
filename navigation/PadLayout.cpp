#include "navigation/PadLayout.h"

#include <algorithm>
#include <array>

namespace {

using enum PadButton;

// The directions move as the arrow keys do, D-pad and stick alike; the triggers a screen at a
// time. The shoulders step the slots as a television's channel keys. Start, the pads' Menu or
// Options button, shows the help as a remote's Menu key does; Back, their View, the full screen.
// X marks a file played, Y shows its preview, the left stick pressed in undoes the last move.
// Finding needs typing, so it has no button.
constexpr std::array kLayout{
    PadBinding{DPadUp, Qt::Key_Up, {}, 0, true, "D-pad up"},
    PadBinding{DPadDown, Qt::Key_Down, {}, 0, true, "D-pad down"},
    PadBinding{DPadLeft, Qt::Key_Left, {}, 0, true, "D-pad left"},
    PadBinding{DPadRight, Qt::Key_Right, {}, 0, true, "D-pad right"},
    PadBinding{StickUp, Qt::Key_Up, {}, 0, true, "left stick up"},
    PadBinding{StickDown, Qt::Key_Down, {}, 0, true, "left stick down"},
    PadBinding{StickLeft, Qt::Key_Left, {}, 0, true, "left stick left"},
    PadBinding{StickRight, Qt::Key_Right, {}, 0, true, "left stick right"},
    PadBinding{LeftTrigger, Qt::Key_PageUp, {}, 0, true, "left trigger"},
    PadBinding{RightTrigger, Qt::Key_PageDown, {}, 0, true, "right trigger"},
    PadBinding{A, Qt::Key_Select, {}, 0, false, "A"},
    PadBinding{B, Qt::Key_Back, {}, 0, false, "B"},
    PadBinding{LeftShoulder, Qt::Key_ChannelDown, {}, 0, false, "left shoulder"},
    PadBinding{RightShoulder, Qt::Key_ChannelUp, {}, 0, false, "right shoulder"},
    PadBinding{Start, Qt::Key_Menu, {}, 0, false, "Start"},
    PadBinding{Guide, Qt::Key_Menu, {}, 0, false, "Guide"},
    PadBinding{Back, Qt::Key_F11, {}, 0, false, "Back"},
    PadBinding{X, Qt::Key_W, {}, u'w', false, "X"},
    PadBinding{Y, Qt::Key_P, {}, u'p', false, "Y"},
    PadBinding{LeftStick, Qt::Key_Z, Qt::ControlModifier, 0, false, "left stick pressed"},
};

}  // namespace

std::span<const PadBinding> padLayout() { return kLayout; }

const PadBinding* padBinding(PadButton button) {
  const auto found = std::ranges::find(kLayout, button, &PadBinding::button);
  return found == kLayout.end() ? nullptr : &*found;
}
