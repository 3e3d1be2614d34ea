"""Driving the real program from outside as a user would, inside tests/oturum.sh:
xdotool for the pointer and the keys, the accessibility bus to find widgets by the
texts they show, xwininfo for where windows are."""
import contextlib
import json
import os
import re
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from PIL import ImageGrab  # noqa: E402

METIN = {}


def metinleri_oku(derleme):
    """The English texts of the installed language file in the build tree."""
    with open(os.path.join(derleme, "korvane", "diller", "en.json"), encoding="utf-8") as f:
        METIN.update(json.load(f))


def T(anahtar):
    """A key's English text as the accessibility bus names it (no mnemonic)."""
    return METIN[anahtar].replace("&", "")


def TS(anahtar, sayi):
    """The English text of a key with a count, in its singular form for 1."""
    if sayi == 1 and METIN.get(anahtar + ".tekil"):
        anahtar += ".tekil"
    return T(anahtar).replace("{sayi}", str(sayi))


def adim(ne):
    print("-- " + ne, flush=True)


def bekle(kosul, sure=10.0, ne="kosul"):
    son = time.time() + sure
    while time.time() < son:
        sonuc = kosul()
        if sonuc:
            return sonuc
        time.sleep(0.1)
    raise AssertionError("zaman asimi: " + ne)


def xdo(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


def tikla(x, y, kez=1):
    xdo("mousemove", x, y)
    time.sleep(0.05)
    xdo("click", "--repeat", kez, "--delay", 80, 1)


def ortasi(el):
    r = el.get_extents(Atspi.CoordType.SCREEN)
    return r.x + r.width // 2, r.y + r.height // 2


def agac(el, derinlik=0):
    if el is None or derinlik > 40:
        return
    yield el
    try:
        n = el.get_child_count()
    except Exception:  # an object gone meanwhile
        return
    for i in range(n):
        try:
            yield from agac(el.get_child_at_index(i), derinlik + 1)
        except Exception:
            continue


def gorunur(el):
    try:
        return el.get_state_set().contains(Atspi.StateType.SHOWING)
    except Exception:
        return False


class Uygulama:
    def __init__(self, pid):
        self.pid = pid

    def kok(self):
        masa = Atspi.get_desktop(0)
        for i in range(masa.get_child_count()):
            u = masa.get_child_at_index(i)
            try:
                if u is not None and u.get_process_id() == self.pid:
                    u.clear_cache()
                    return u
            except Exception:
                continue
        return None

    def hepsi(self, rol, ad=None):
        bulunan = []
        for el in agac(self.kok()):
            try:
                if el.get_role_name() == rol and (ad is None or el.get_name() == ad) and gorunur(el):
                    bulunan.append(el)
            except Exception:
                continue
        return bulunan

    def bul(self, rol, ad, sure=10.0):
        return bekle(lambda: (self.hepsi(rol, ad) or [None])[0], sure, "%s %r" % (rol, ad))


def pencere_gorunur(pid, baslik):
    """The program's visible windows of that title that are as large as the main window
    (Qt names the untitled bar and countdown after the program too)."""
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                        "^%s$" % baslik], capture_output=True, text=True)
    buyuk = []
    for p in r.stdout.split():
        g = subprocess.run(["xwininfo", "-id", p], capture_output=True, text=True).stdout
        genislik = [int(s.split(":")[1]) for s in g.splitlines() if s.strip().startswith("Width:")]
        if genislik and genislik[0] >= 600:
            buyuk.append(p)
    return buyuk


def klavye_penceresi():
    """The window that has the X input focus."""
    return subprocess.run(["xdotool", "getwindowfocus"], capture_output=True,
                          text=True).stdout.strip()


def ekran_al(yol, kirp=None):
    """The screen, or the rectangle (x, y, w, h) of it, saved as a PNG."""
    resim = ImageGrab.grab(xdisplay=None)
    if kirp:
        x, y, w, h = kirp
        resim = resim.crop((x, y, x + w, y + h))
    resim.save(yol)


def pencere_alani(pid):
    """The main window's frame rectangle."""
    return cerceve(int(pencere_gorunur(pid, "Vantik")[0]))


def geometri(pencere):
    """A window's absolute (x, y, w, h) as the server has it."""
    g = subprocess.run(["xwininfo", "-id", str(pencere)], capture_output=True, text=True,
                       check=True).stdout
    deger = {}
    for s in g.splitlines():
        s = s.strip()
        for anahtar in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            if s.startswith(anahtar + ":"):
                deger[anahtar] = int(s.split(":")[1])
    return (deger["Absolute upper-left X"], deger["Absolute upper-left Y"], deger["Width"],
            deger["Height"])


def cerceve(pencere):
    """The window manager's frame of a client window: (x, y, w, h)."""
    r = subprocess.run(["xwininfo", "-children", "-id", str(pencere)], capture_output=True,
                       text=True, check=True).stdout
    return geometri([s for s in r.splitlines() if "Parent window id" in s][0].split()[3])


def menu_sec(uyg, menu, oge):
    tikla(*ortasi(uyg.bul("menu item", T(menu))))
    tikla(*ortasi(uyg.bul("menu item", T(oge))))


def satirlar(uyg):
    """The step list's rows top to bottom as (title, caption, row). The rows' texts
    are drawn by widgets the bus does not show: each row is selected in turn and
    read back from the preview's title, "Step N: caption"."""
    liste = uyg.bul("list", None)
    ogeler = []
    for i in range(liste.get_child_count()):
        el = liste.get_child_at_index(i)
        if el is not None and el.get_role_name() == "list item" and gorunur(el):
            ogeler.append((el.get_extents(Atspi.CoordType.SCREEN).y, el))
    ogeler.sort(key=lambda e: e[0])
    sonuc = []
    for _, el in ogeler:
        tikla(*ortasi(el))
        time.sleep(0.25)
        baslik = [e.get_name() for e in uyg.hepsi("label") if e.get_name().startswith("Step ")]
        assert baslik, "onizleme basligi yok"
        numara, _, metin = baslik[0].partition(": ")
        sonuc.append((numara, metin, el))
    return sonuc


@contextlib.contextmanager
def surecler(veri, *calisanlar):
    """Shows the program's last log lines when the body fails, and ends the processes
    given, whatever happened."""
    try:
        yield
    except BaseException:
        gunluk = os.path.join(veri, "Vantik", "log", "korvane.log")
        if os.path.exists(gunluk):
            with open(gunluk, encoding="utf-8") as f:
                print("".join(f.readlines()[-30:]))
        raise
    finally:
        for p in calisanlar:
            if p.poll() is None:
                p.kill()


def programi_baslat(derleme, veri):
    """The other program's test form and then the program itself, English, its data in
    `veri`, on the accessibility bus. Returns (form, its fields as "x,y,w,h" texts and
    its window id, the program)."""
    ortam = dict(os.environ, LOCALAPPDATA=veri, LANGUAGE="en", LC_ALL="C.UTF-8",
                 QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    ortam.pop("VANTIK_KURULUM_DIZINI", None)
    deneme = subprocess.Popen([os.path.join(derleme, "testler", "deneme_penceresi"),
                               "Deneme Formu", "80", "260"], stdout=subprocess.PIPE, text=True)
    satir = deneme.stdout.readline().split()
    assert satir and satir[0] == "hazir", satir
    alan = dict(s.split("=") for s in satir[1:])
    return deneme, alan, subprocess.Popen([os.path.join(derleme, "vantik")], env=ortam)


def disa_aktar(uyg, anahtar, hedef, ilk, klavyeyle):
    """Exports through File > Export: the format (`anahtar`, its list text's key;
    the box starts on the first format), the file dialog typed into, and the
    notice closed by Return or by its OK button."""
    menu_sec(uyg, "menu.dosya", "menu.dosya.disa_aktar")
    kutu = uyg.bul("combo box", None)
    if not ilk:
        # A slow program (under the sanitizers) can miss a click on a list that
        # is not open yet: the box is read back and the choice made again.
        for _ in range(3):
            tikla(*ortasi(kutu))
            tikla(*ortasi(uyg.bul("list item", T(anahtar))))
            with contextlib.suppress(AssertionError):
                bekle(lambda: kutu.get_name() == T(anahtar), 3, "bicim secildi")
                break
        assert kutu.get_name() == T(anahtar), kutu.get_name()
    tikla(*ortasi(uyg.bul("push button", T("disa_aktar.baslik"))))
    dosya_sec = T("disa_aktar.dosya_sec")
    uyg.bul("dialog", dosya_sec)
    # The name typed again if the dialog had not taken the keys yet.
    for _ in range(3):
        time.sleep(0.5)
        xdo("key", "ctrl+a")
        xdo("type", "--delay", 5, hedef)
        xdo("key", "Return")
        with contextlib.suppress(AssertionError):
            bekle(lambda: not uyg.hepsi("dialog", dosya_sec), 10, "dosya secimi kapanir")
            break
    try:
        bekle(lambda: os.path.exists(hedef), 20, os.path.basename(hedef))
    except AssertionError:
        print("klasorde:", sorted(os.listdir(os.path.dirname(hedef))), flush=True)
        raise
    tamam = uyg.bul("push button", "OK", 10)
    if klavyeyle:
        xdo("key", "Return")
    else:
        tikla(*ortasi(tamam))
    bekle(lambda: not uyg.hepsi("combo box"), 5, "diyalog kapanir")


def okunamayan_bildirimi(uyg, sure=2.0):
    """Closes the notice a Stop shows when steps' elements could not be read (a
    program that did not answer on a loaded machine) and returns its text; None
    when none came within `sure` seconds."""
    desenler = [re.escape(T(k)).replace(re.escape("{sayi}"), r"\d+")
                for k in ("kayit.oge_bulanik", "kayit.oge_bulanik.tekil", "kayit.oge_gizlenmedi",
                          "kayit.oge_gizlenmedi.tekil")]
    son = time.time() + sure
    while time.time() < son:
        for el in uyg.hepsi("label"):
            metin = el.get_name() or ""
            if any(re.search(d, metin) for d in desenler):
                tamam = uyg.hepsi("push button", "&OK") or uyg.hepsi("push button", "OK")
                tikla(*ortasi(tamam[0]))
                bekle(lambda: not [e for e in uyg.hepsi("label") if e.get_name() == metin], 5,
                      "bildirim kapanir")
                return metin
        time.sleep(0.1)
    return None
