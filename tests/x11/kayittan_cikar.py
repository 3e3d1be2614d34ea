#!/usr/bin/python3
"""Takes a running program off the accessibility registry's list while it stays
on the accessibility bus, as a program whose registration failed:
    kayittan_cikar.py PID
Exit 1 when the program has no connection on the bus."""
import sys

from gi.repository import Gio, GLib

KOK = "/org/a11y/atspi/accessible/root"


def main(pid):
    oturum = Gio.bus_get_sync(Gio.BusType.SESSION)
    adres = oturum.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                             GLib.VariantType("(s)"), 0, 2000).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        adres, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)

    def sor(yontem, arg=None, tur="(as)"):
        return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             yontem, arg, GLib.VariantType(tur), 0, 2000).unpack()[0]

    for ad in sor("ListNames"):
        if not ad.startswith(":"):
            continue
        try:
            if sor("GetConnectionUnixProcessID", GLib.Variant("(s)", (ad,)), "(u)") != pid:
                continue
            bus.call_sync("org.a11y.atspi.Registry", KOK, "org.a11y.atspi.Socket", "Unembed",
                          GLib.Variant("((so))", ((ad, KOK),)), None, 0, 2000)
            return 0
        except GLib.Error:
            continue
    return 1


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1])))
