#include "navigation/PadPresses.h"

#include "navigation/PadLayout.h"
#include "platform/GamePads.h"

PadPresses::PadPresses(GamePads* pads, RepeatTiming timing, QObject* parent)
    : QObject(parent), repeat(timing) {
  clock.start();
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  connect(&timer, &QTimer::timeout, this, &PadPresses::repeatDue);
  connect(pads, &GamePads::buttonPressed, this, &PadPresses::press);
  connect(pads, &GamePads::buttonReleased, this, &PadPresses::release);
}

void PadPresses::stopRepeat() {
  repeat.stop();
  timer.stop();
}

void PadPresses::press(PadButton button) {
  const PadBinding* binding = padBinding(button);
  if (binding && binding->repeats)
    repeat.press(button, clock.elapsed());
  else
    repeat.stop();
  schedule();
  emit pressed(button, false);
}

void PadPresses::release(PadButton button) {
  repeat.release(button);
  schedule();
  emit released(button);
}

void PadPresses::repeatDue() {
  const std::optional<PadButton> button = repeat.due(clock.elapsed());
  schedule();
  if (button) emit pressed(*button, true);
}

void PadPresses::schedule() {
  const std::optional<qint64> next = repeat.nextDueMs();
  if (!next) {
    timer.stop();
    return;
  }
  timer.start(int(std::max<qint64>(0, *next - clock.elapsed())));
}
