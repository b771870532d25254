#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "navigation/ButtonRepeat.h"
#include "platform/PadButton.h"

class GamePads;

// The pads' presses as the window takes them: each button's press and release, and while a
// button that moves through the list is held, its repeats. Its timer runs only while one repeats.
class PadPresses : public QObject {
  Q_OBJECT

 public:
  explicit PadPresses(GamePads* pads, RepeatTiming timing = {}, QObject* parent = nullptr);

  // Stops a repeat, as when the window is no longer in front.
  void stopRepeat();

 signals:
  void pressed(PadButton button, bool autoRepeat);
  void released(PadButton button);

 private:
  void press(PadButton button);
  void release(PadButton button);
  void repeatDue();
  void schedule();

  ButtonRepeat repeat;
  QElapsedTimer clock;
  QTimer timer;
};
