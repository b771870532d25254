/*
 * Follows the _NET_WM_STATE property of one X11 window and calls back when exactly one of the two
 * maximised atoms appears in it. The filter reads the whole property again at each change and lets
 * the event pass on. leave() only sends a request: the stored flag stays as it is until the window
 * manager changes the property and that change arrives through the filter.
 */
#include "platform/OneWayMaximise.h"

#include <QByteArray>
#include <cstdlib>
#include <cstring>

#include "platform/X11Connection.h"

namespace {

constexpr quint32 kRemoveState = 0;   // _NET_WM_STATE_REMOVE
constexpr quint32 kFromProgram = 1;   // source indication: a normal application

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  // The false argument lets the server create an atom it does not know yet, so XCB_ATOM_NONE is
  // left for a request that fails.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr);
  const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return found;
}

struct StateAtoms {
  xcb_atom_t state, vertical, horizontal;
};

const StateAtoms& stateAtoms(xcb_connection_t* connection) {
  // Looked up once, at the first call, since each name costs a round trip to the server; atoms
  // keep their values as long as the server runs.
  static const StateAtoms atoms{atom(connection, "_NET_WM_STATE"),
                                atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ")};
  return atoms;
}

}  // namespace

OneWayMaximise::OneWayMaximise(quintptr window, std::function<void()> onSet)
    : fWindow(window), fOnSet(std::move(onSet)) {}

bool OneWayMaximise::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
  xcb_connection_t* connection = x11Connection();
  if (connection && change->window == fWindow && change->atom == stateAtoms(connection).state)
    readState();
  return false;  // the toolkit reads the full maximise and full screen from the same change
}

void OneWayMaximise::readState() {
  xcb_connection_t* connection = x11Connection();
  const StateAtoms& atoms = stateAtoms(connection);
  // Waits for the server's answer. The length is counted in units of 32 bits, so up to 1024 atoms
  // are read.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, false, xcb_window_t(fWindow), atoms.state, XCB_ATOM_ATOM, 0,
                       1024),
      nullptr);
  bool vertical = false, horizontal = false;
  // A window without the property gives format 0, which leaves both flags false and so clears the
  // state.
  if (reply && reply->format == 32) {
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
      vertical = vertical || states[i] == atoms.vertical;
      horizontal = horizontal || states[i] == atoms.horizontal;
    }
  }
  std::free(reply);
  const bool wasSet = fSet;
  // Vertical alone gives true != false, which is set; a full maximise has both and a normal window
  // neither, and equal flags are not set.
  fSet = vertical != horizontal;
  // Only the step from unset to set is told, so other changes of the property during a one-way
  // maximise do not repeat the call.
  if (fSet && !wasSet && fOnSet) fOnSet();
}

void OneWayMaximise::leave() const {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return;
  const StateAtoms& atoms = stateAtoms(connection);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = xcb_window_t(fWindow);
  request.type = atoms.state;
  request.data.data32[0] = kRemoveState;
  request.data.data32[1] = atoms.vertical;
  request.data.data32[2] = atoms.horizontal;
  request.data.data32[3] = kFromProgram;
  // Window managers listen for such requests on the root window, through these two event masks;
  // the window meant is named inside the message.
  xcb_send_event(connection, false, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  // No reply is awaited that would push the request out, so without the flush it could stay in
  // xcb's buffer.
  xcb_flush(connection);
}
