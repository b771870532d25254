/*
 * Picks presses of mouse button 8 out of the raw xcb event stream, in their core and XInput 2
 * forms, and reduces both forms to a button, a window and a time. A press over one of the
 * program's own top-level windows is taken from the toolkit and told to the callback; other events
 * pass on untouched. The extension's number and the time of the last press are kept between
 * events.
 */
#include "platform/NativeBackButton.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#include "platform/X11Connection.h"

namespace {

constexpr quint32 kBackButton = 8;
constexpr quint16 kXInputButtonPress = 4;  // XI_ButtonPress

// The start of an XInput 2 device event, as the protocol lays it out (xcb-xinput's
// xcb_input_button_press_event_t, without needing its library).
struct XInputDeviceEvent {
  quint8 responseType;
  quint8 extension;
  quint16 sequence;
  quint32 length;
  quint16 eventType;
  quint16 deviceId;
  quint32 time;
  quint32 detail;
  quint32 root;
  quint32 event;
};

bool isOurWindow(quint32 window) {
  // The handle is tested first because winId() would create a native window for a QWindow that has
  // none yet.
  for (const QWindow* ours : QGuiApplication::topLevelWindows())
    if (ours->handle() && ours->winId() == WId(window)) return true;
  return false;
}

int xinputOpcode() {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return 0;
  const char name[] = "XInputExtension";
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
      connection, xcb_query_extension(connection, std::strlen(name), name), nullptr);
  const int opcode = reply && reply->present ? reply->major_opcode : 0;
  std::free(reply);
  return opcode;
}

}  // namespace

NativeBackButton::NativeBackButton(std::function<void()> onPress) : fOnPress(std::move(onPress)) {}

bool NativeBackButton::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  quint32 button = 0, window = 0, time = 0;
  // The top bit only marks an event that another client sent, so it is masked off before the type
  // is compared.
  switch (event->response_type & 0x7f) {
    case XCB_BUTTON_PRESS: {
      const auto* press = static_cast<const xcb_button_press_event_t*>(message);
      button = press->detail;
      window = press->event;
      time = press->time;
      break;
    }
    case XCB_GE_GENERIC: {
      // The server assigns this number at run time. It is asked for at the first generic event,
      // with a round trip, and an answer of 0 is kept as well, so the question is not repeated.
      if (fXInputOpcode < 0) fXInputOpcode = xinputOpcode();
      XInputDeviceEvent press;
      // The struct takes 28 bytes, within the 32 that an X event has at least.
      std::memcpy(&press, message, sizeof press);
      if (press.extension != fXInputOpcode || press.eventType != kXInputButtonPress) return false;
      button = press.detail;
      window = press.event;
      time = press.time;
      break;
    }
    default:
      return false;
  }
  if (button != kBackButton || !isOurWindow(window)) return false;
  // XInput 2 reports one press twice, from the mouse and from the pointer it moves.
  if (time != fLastPressTime) fOnPress();
  // The second report of a press has the same time: it skips the callback but is still taken, so
  // the toolkit sees neither.
  fLastPressTime = time;
  return true;
}
