#!/usr/bin/python3
"""A GTK window that is not ours, for the display tests: a button, a text field
and a password field. Prints its X window and the widgets' screen rectangles.
    gtk_penceresi.py BASLIK X Y [GENISLIK YUKSEKLIK [zengin]]
"zengin" adds what real programs have: a menu bar whose item opens a dialog, a
notebook page holding a check box and a combo box, and a second window that
draws its own title bar (a header bar) with a key and a button that closes it.
Popups and windows that appear later are reported on lines of their own."""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import GdkX11, GLib, Gtk  # noqa: E402,F401

baslik, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
boyut = (int(sys.argv[4]), int(sys.argv[5])) if len(sys.argv) > 5 else (420, 260)
zengin = len(sys.argv) > 6 and sys.argv[6] == "zengin"
pencere = Gtk.Window(title=baslik)
pencere.set_default_size(*boyut)
pencere.move(x, y)
dikey = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
pencere.add(dikey)
ogeler = {}


def dikdortgen(w):
    ox, oy = w.get_toplevel().get_window().get_origin()[1:]
    wx, wy = w.translate_coordinates(w.get_toplevel(), 0, 0)
    a = w.get_allocation()
    return "%d,%d,%d,%d" % (ox + wx, oy + wy, a.width, a.height)


def bildir(onek, **widgetler):
    print(onek + " " + " ".join("%s=%s" % (k, dikdortgen(v)) for k, v in widgetler.items()),
          flush=True)


if zengin:
    cubuk = Gtk.MenuBar()
    dosya = Gtk.MenuItem(label="Dosya")
    menu = Gtk.Menu()
    ayarlar = Gtk.MenuItem(label="Ayarlar")
    menu.append(ayarlar)
    menu.append(Gtk.MenuItem(label="Yazdir"))
    dosya.set_submenu(menu)
    cubuk.append(dosya)
    dikey.pack_start(cubuk, False, False, 0)
    ogeler["menu"] = dosya
    # Once the popup is placed, where its item is.
    menu.connect("show", lambda *_: GLib.timeout_add(300, lambda: bildir("menu", ayarlar=ayarlar)))

    def diyalog_ac(*_):
        d = Gtk.Dialog(title="Ayarlar", transient_for=pencere)
        d.move(x + 60, y + 60)
        d.set_default_size(360, 200)
        d.get_content_area().add(Gtk.Label(label="Ayarlar burada"))
        d.show_all()
    ayarlar.connect("activate", diyalog_ac)

kutu = Gtk.Fixed()
dikey.pack_start(kutu, True, True, 0)
dugme = Gtk.Button(label="Gonder")
dugme.set_size_request(160, 40)
kutu.put(dugme, 20, 20)
metin = Gtk.Entry()
metin.set_size_request(240, 30)
kutu.put(metin, 20, 80)
sifre = Gtk.Entry()
# A gradient that changes at every pixel: a field left in the clear is told
# from a pixelated one.
saglayici = Gtk.CssProvider()
saglayici.load_from_data(b"entry.sifre { background-image: linear-gradient(to right, "
                         b"#ff0000, #00ff00, #0000ff); }")
Gtk.StyleContext.add_provider_for_screen(pencere.get_screen(), saglayici,
                                         Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
sifre.get_style_context().add_class("sifre")
sifre.set_visibility(False)
sifre.set_text("gizli-sifre-123")
sifre.set_size_request(240, 30)
kutu.put(sifre, 20, 130)
ogeler.update(dugme=dugme, metin=metin, sifre=sifre)

if zengin:
    defter = Gtk.Notebook()
    defter.set_size_request(300, 150)
    sayfa = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=8)
    onay = Gtk.CheckButton(label="Otomatik kaydet")
    sayfa.pack_start(onay, False, False, 4)
    secim = Gtk.ComboBoxText()
    for renk in ("Kirmizi", "Yesil", "Mavi"):
        secim.append_text(renk)
    secim.set_active(0)
    sayfa.pack_start(secim, False, False, 4)
    defter.append_page(sayfa, Gtk.Label(label="Genel"))
    defter.append_page(Gtk.Label(label="Bos"), Gtk.Label(label="Gelismis"))
    kutu.put(defter, 300, 20)
    ogeler.update(onay=onay, secim=secim)

    # A window that draws its own title bar, as GNOME programs do.
    baslikli = Gtk.Window(title=baslik + " Hesap")
    cubuk2 = Gtk.HeaderBar(title=baslik + " Hesap", show_close_button=True)
    baslikli.set_titlebar(cubuk2)
    baslikli.set_default_size(260, 200)
    baslikli.move(x, y + boyut[1] + 80)
    izgara = Gtk.Fixed()
    tus = Gtk.Button(label="7")
    tus.set_size_request(60, 50)
    izgara.put(tus, 20, 20)
    kapat = Gtk.Button(label="Kapat")
    kapat.set_size_request(100, 40)
    izgara.put(kapat, 120, 25)
    kapat.connect("clicked", lambda *_: baslikli.destroy())
    baslikli.add(izgara)
    baslikli.show_all()
    ogeler.update(tus=tus, kapat=kapat)

pencere.connect("destroy", Gtk.main_quit)
pencere.show_all()


def hazir():
    ek = ""
    if zengin:
        ek = " baslikli=%d" % baslikli.get_window().get_xid()
    bildir("hazir pencere=%d%s" % (pencere.get_window().get_xid(), ek), **ogeler)
    return False


GLib.timeout_add(600, hazir)
Gtk.main()
