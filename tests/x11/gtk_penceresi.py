#!/usr/bin/python3
"""A GTK window that is not ours, for the display tests: a button, a text field
and a password field. Prints its X window and the widgets' screen rectangles.
    gtk_penceresi.py BASLIK X Y [GENISLIK YUKSEKLIK]"""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402,F401

baslik, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
pencere = Gtk.Window(title=baslik)
boyut = (int(sys.argv[4]), int(sys.argv[5])) if len(sys.argv) > 5 else (420, 260)
pencere.set_default_size(*boyut)
pencere.move(x, y)
kutu = Gtk.Fixed()
pencere.add(kutu)
dugme = Gtk.Button(label="Gonder")
dugme.set_size_request(160, 40)
kutu.put(dugme, 20, 20)
metin = Gtk.Entry()
metin.set_size_request(240, 30)
kutu.put(metin, 20, 80)
sifre = Gtk.Entry()
sifre.set_visibility(False)
sifre.set_text("gizli-sifre-123")
sifre.set_size_request(240, 30)
kutu.put(sifre, 20, 130)
pencere.connect("destroy", Gtk.main_quit)
pencere.show_all()


def dikdortgen(w):
    ox, oy = pencere.get_window().get_origin()[1:]
    wx, wy = w.translate_coordinates(pencere, 0, 0)
    a = w.get_allocation()
    return "%d,%d,%d,%d" % (ox + wx, oy + wy, a.width, a.height)


def bildir():
    print("hazir pencere=%d dugme=%s metin=%s sifre=%s" % (
        pencere.get_window().get_xid(), dikdortgen(dugme), dikdortgen(metin),
        dikdortgen(sifre)), flush=True)
    return False


GLib.timeout_add(600, bildir)
Gtk.main()
