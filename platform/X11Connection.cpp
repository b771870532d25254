/*
 * Asks the running application object for its X server connection, so that object must exist
 * first.
 */
#include "platform/X11Connection.h"

#include <QGuiApplication>

xcb_connection_t* x11Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}
