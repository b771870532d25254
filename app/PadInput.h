#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include "platform/PadButton.h"

class GamePads;
class QFileSystemWatcher;
class PadPresses;
class QWidget;

// Game controllers as keys: each button the pad layout binds is pressed as its key on the widget
// that has the keyboard, so that the window, its dialogs and a screen reader take it as they take
// the key; only while one of the program's windows is the active one, so that a player in front
// keeps the pad to itself. SDL is started only once the kernel has a game controller's device,
// so that without a pad nothing of it costs a start, memory or a wake-up.
class PadInput : public QObject {
  Q_OBJECT

 public:
  explicit PadInput(QWidget* window);
  ~PadInput() override;

  // Looks for a pad's device now (after the first drawing) and whenever the devices change.
  void start();

 signals:
  void logLine(const QString& line);

 private:
  void press(PadButton button, bool autoRepeat);
  void release(PadButton button);
  bool programInFront() const;
  void startOnPad();

  QWidget* fWindow;
  GamePads* fPads;
  PadPresses* fPresses;
  QSet<QString> fToldRefused;              // the devices the log told of
  QFileSystemWatcher* fDevices = nullptr;  // until a pad's device comes
};
