#!/usr/bin/python3
"""A panel's StatusNotifier side, as small as a desktop can offer it: owns
org.kde.StatusNotifierWatcher on the session bus, says a host is registered, prints
"registered SERVICE SENDER" for every item that registers and "unregistered SERVICE" when its
bus name goes, and "ready" once it owns the name. On standard input it takes what a panel
does with an item, one command a line, and answers on one line:
    tooltip SERVICE        -> "tooltip TITLE"
    picture SERVICE        -> "picture SHA256" of the item's largest pixmap
    menu SERVICE           -> "menu JSON" with [label, enabled, toggle-state] per entry
    click SERVICE LABEL    -> "clicked LABEL" once the entry's "clicked" event is delivered
    pid SERVICE            -> "pid N", the process behind the item's bus name
A failing call answers "error MESSAGE". Runs until it is terminated.

Debian's interpreter on purpose: python3-dbus and python3-gi are installed for it, not for
whatever python3 comes first on the PATH."""
import hashlib
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"
# Qt reads IsStatusNotifierHostRegistered through an introspecting interface, which sees only
# the properties the introspection data declares; dbus-python declares none by itself.
INTROSPECTION = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg direction="out" type="s"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg direction="in" type="s"/><arg direction="in" type="s"/>
      <arg direction="out" type="v"/></method>
    <method name="GetAll"><arg direction="in" type="s"/><arg direction="out" type="a{sv}"/>
    </method>
  </interface>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg direction="in" type="s"/></method>
    <method name="RegisterStatusNotifierHost"><arg direction="in" type="s"/></method>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
  </interface>
</node>
"""


def say(*words):
    print(*words, flush=True)


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.items = []
        bus.add_signal_receiver(self.owner_changed, "NameOwnerChanged", "org.freedesktop.DBus",
                                "org.freedesktop.DBus", "/org/freedesktop/DBus")

    def owner_changed(self, name, old, new):
        if new == "" and name in self.items:
            self.items.remove(name)
            say("unregistered", name)
            self.StatusNotifierItemUnregistered(name)

    @dbus.service.method(NAME, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        self.items.append(str(service))
        say("registered", service, sender)
        self.StatusNotifierItemRegistered(service)

    @dbus.service.method(NAME, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(NAME, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.signal(NAME, signature="s")
    def StatusNotifierItemUnregistered(self, service):
        pass

    def _properties(self):
        return {"IsStatusNotifierHostRegistered": dbus.Boolean(True),
                "ProtocolVersion": dbus.Int32(0),
                "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s")}

    @dbus.service.method("org.freedesktop.DBus.Introspectable", in_signature="",
                         out_signature="s", path_keyword="path", connection_keyword="connection")
    def Introspect(self, path, connection):
        return INTROSPECTION

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self._properties()[str(name)]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self._properties()


class Panel:
    def __init__(self, bus):
        self.bus = bus

    def get(self, service, name):
        item = self.bus.get_object(service, "/StatusNotifierItem", introspect=False)
        return item.Get(ITEM, name, dbus_interface=PROPERTIES)

    def menu_object(self, service):
        return self.bus.get_object(service, str(self.get(service, "Menu")), introspect=False)

    def entries(self, service):
        _, (_, _, children) = self.menu_object(service).GetLayout(
            dbus.Int32(0), dbus.Int32(-1), dbus.Array([], signature="s"), dbus_interface=MENU)
        found = []
        for number, properties, _ in children:
            found.append((int(number), str(properties.get("label", "")).replace("_", ""),
                          bool(properties.get("enabled", True)),
                          int(properties.get("toggle-state", -1))))
        return found

    def run(self, words):
        command, service = words[0], words[1]
        if command == "pid":
            bus = self.bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
            say("pid", int(bus.GetConnectionUnixProcessID(
                service, dbus_interface="org.freedesktop.DBus")))
        elif command == "tooltip":
            say("tooltip", str(self.get(service, "ToolTip")[2]))
        elif command == "picture":
            pixmaps = sorted(self.get(service, "IconPixmap"), key=lambda p: int(p[0]))
            data = bytes(bytearray(pixmaps[-1][2])) if pixmaps else b""
            say("picture", hashlib.sha256(data).hexdigest() if data else "none")
        elif command == "menu":
            say("menu", json.dumps([[label, enabled, toggle]
                                    for _, label, enabled, toggle in self.entries(service)]))
        elif command == "click":
            label = " ".join(words[2:])
            number = next(n for n, text, _, _ in self.entries(service) if text == label)
            self.menu_object(service).Event(dbus.Int32(number), "clicked",
                                            dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                                            dbus_interface=MENU)
            say("clicked", label)
        else:
            say("error unknown command", command)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    panel = Panel(bus)
    loop = GLib.MainLoop()

    def command(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        try:
            panel.run(line.split())
        except Exception as error:  # every failure is the test's to see, on one line
            say("error", " ".join(str(error).split()))
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    say("ready")
    loop.run()
    del watcher, name


if __name__ == "__main__":
    sys.exit(main())
