"""A stand-in for the desktop portal on the session bus: it owns org.freedesktop.portal.Desktop
and answers Settings.Read with the settings given on the command line, as
namespace/key=unsigned-integer or namespace/key=true|false; any other key is not found."""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
SETTINGS = "org.freedesktop.portal.Settings"


# As the portal of these years does, the value comes in a variant in a variant.
def value(text):
    if text in ("true", "false"):
        return dbus.Boolean(text == "true", variant_level=2)
    return dbus.UInt32(int(text), variant_level=2)


class Portal(dbus.service.Object):
    def __init__(self, bus, settings):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.settings = settings

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        if (namespace, key) not in self.settings:
            raise dbus.exceptions.DBusException(
                "Requested setting not found", name="org.freedesktop.portal.Error.NotFound")
        return self.settings[(namespace, key)]


if __name__ == "__main__":
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(NAME, bus)
    settings = {}
    for setting in sys.argv[1:]:
        path, text = setting.split("=")
        namespace, key = path.rsplit("/", 1)
        settings[(namespace, key)] = value(text)
    peer = Portal(bus, settings)
    GLib.MainLoop().run()
