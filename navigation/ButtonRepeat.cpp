#include "navigation/ButtonRepeat.h"

void ButtonRepeat::press(PadButton button, qint64 nowMs) {
  held = button;
  nextMs = nowMs + timing.delayMs;
}

void ButtonRepeat::release(PadButton button) {
  if (held == button) held.reset();
}

std::optional<PadButton> ButtonRepeat::due(qint64 nowMs) {
  if (!held || nowMs < nextMs) return std::nullopt;
  nextMs += timing.intervalMs;
  if (nextMs <= nowMs) nextMs = nowMs + timing.intervalMs;
  return held;
}

std::optional<qint64> ButtonRepeat::nextDueMs() const {
  if (!held) return std::nullopt;
  return nextMs;
}
