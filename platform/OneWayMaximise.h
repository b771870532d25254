#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>
#include <functional>

// Window managers can maximise a window in one direction only, a state the toolkit does not
// report: the window just moves to the screen's edge. Watches the window manager's state of one
// window and tells when it becomes maximised one way. On X11; elsewhere it never does.
class OneWayMaximise : public QAbstractNativeEventFilter {
 public:
  // `window` is the native id of the watched window.
  OneWayMaximise(quintptr window, std::function<void()> onSet);

  bool isSet() const { return fSet; }
  // Asks the window manager to end the state (both directions, so also a full maximise).
  void leave() const;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void readState();

  quintptr fWindow;
  std::function<void()> fOnSet;
  bool fSet = false;
};
