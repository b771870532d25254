#pragma once

#include <QtGlobal>
#include <optional>

#include "platform/PadButton.h"

// How a held button repeats: a delay, then a steady rate, as a desktop's keys do by default
// (500 ms, 30 a second).
struct RepeatTiming {
  qint64 delayMs = 500;
  qint64 intervalMs = 33;
};

// The repeat of a held button, as a keyboard's: the newest press repeats, until it is let go or
// another button is pressed. Times are milliseconds of any steady clock.
class ButtonRepeat {
 public:
  explicit ButtonRepeat(RepeatTiming timing = {}) : timing(timing) {}

  // A press of a button that repeats while held.
  void press(PadButton button, qint64 nowMs);
  // A press of a button that does not repeat: what was repeating stops.
  void stop() { held.reset(); }
  void release(PadButton button);

  // The button to repeat now, if a repeat is due. A late call makes up for no missed repeat: the
  // next one is due an interval later.
  std::optional<PadButton> due(qint64 nowMs);
  // When the next repeat is due; none while nothing repeats.
  std::optional<qint64> nextDueMs() const;

 private:
  RepeatTiming timing;
  std::optional<PadButton> held;
  qint64 nextMs = 0;
};
