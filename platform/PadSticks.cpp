#include "platform/PadSticks.h"

#include <cstdlib>

namespace {

// How far the stick is pushed towards the direction, negative when away from it.
int towards(PadButton direction, int x, int y) {
  switch (direction) {
    case PadButton::StickUp:
      return -y;
    case PadButton::StickDown:
      return y;
    case PadButton::StickLeft:
      return -x;
    default:
      return x;
  }
}

bool isHorizontal(PadButton direction) {
  return direction == PadButton::StickLeft || direction == PadButton::StickRight;
}

}  // namespace

std::optional<PadButton> stickDirection(int x, int y, std::optional<PadButton> held) {
  const bool horizontal = std::abs(x) > std::abs(y);
  if (held && towards(*held, x, y) >= kAxisLetGo) {
    const int other = isHorizontal(*held) ? std::abs(y) : std::abs(x);
    if (other < kAxisPressed || other <= towards(*held, x, y)) return held;
  }
  if (horizontal && std::abs(x) >= kAxisPressed)
    return x > 0 ? PadButton::StickRight : PadButton::StickLeft;
  if (!horizontal && std::abs(y) >= kAxisPressed)
    return y > 0 ? PadButton::StickDown : PadButton::StickUp;
  return std::nullopt;
}

bool triggerPulled(int value, bool held) { return value >= (held ? kAxisLetGo : kAxisPressed); }
