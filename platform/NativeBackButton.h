#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

// Sees the mouse back button pressed over any window of the program before the toolkit does,
// which drops a press over a window that a modal dialog blocks. The press is taken and goes to
// `onPress` only. On X11 (core and XInput 2 events); elsewhere it sees nothing, and the
// toolkit's own event stands.
class NativeBackButton : public QAbstractNativeEventFilter {
 public:
  explicit NativeBackButton(std::function<void()> onPress);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<void()> fOnPress;
  int fXInputOpcode = -1;  // the X server's number for XInput 2 events; 0 where it has none
  quint32 fLastPressTime = 0;
};
