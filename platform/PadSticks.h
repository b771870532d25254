#pragma once

#include <optional>

#include "platform/PadButton.h"

// The left stick and the triggers as buttons. Their axes run from -32768 to 32767 (a trigger
// from 0), down and right positive. A control counts as pressed past half its travel and as let
// go below a quarter, so that a stick resting near the edge does not chatter.
inline constexpr int kAxisPressed = 16384;
inline constexpr int kAxisLetGo = 8192;

// The stick's direction: that of its farther axis once past the dead zone; the held one stays
// while its axis has not come back and the other has not gone farther.
std::optional<PadButton> stickDirection(int x, int y, std::optional<PadButton> held);

// Whether a trigger counts as pressed, given whether it did.
bool triggerPulled(int value, bool held);
