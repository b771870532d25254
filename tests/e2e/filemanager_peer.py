"""A stand-in for the desktop's file manager on the session bus: it owns
org.freedesktop.FileManager1 and appends every call it receives, one JSON line each, to the
file named on the command line."""

import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.FileManager1"


class FileManager(dbus.service.Object):
    def __init__(self, bus, record):
        super().__init__(bus, "/org/freedesktop/FileManager1")
        self.record = record

    def write(self, method, uris):
        with open(self.record, "a") as file:
            file.write(json.dumps([method, [str(uri) for uri in uris]]) + "\n")

    @dbus.service.method(NAME, in_signature="ass")
    def ShowFolders(self, uris, startup_id):
        self.write("ShowFolders", uris)

    @dbus.service.method(NAME, in_signature="ass")
    def ShowItems(self, uris, startup_id):
        self.write("ShowItems", uris)

    @dbus.service.method(NAME, in_signature="ass")
    def ShowItemProperties(self, uris, startup_id):
        self.write("ShowItemProperties", uris)


if __name__ == "__main__":
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(NAME, bus)
    peer = FileManager(bus, sys.argv[1])
    GLib.MainLoop().run()
