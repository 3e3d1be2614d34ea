#!/usr/bin/python3
"""Real programs from Debian recorded with the real program as a user does, inside
tests/oturum.sh: Start, clicks in a calculator, a text editor's menu and
preferences dialog, a header-bar editor, a password form and a Qt editor, at a
person's pace and fast; Stop; the guide exported in all four formats through
File > Export and each file read back by an outside reader (HTML parser,
pdftotext/pdfimages, python-docx and pandoc, Pillow for the GIF frames).
    gercek_rehber.py DERLEME_DIZINI KAYNAK_DIZINI [ORNEK_DIZINI]
ORNEK_DIZINI, when given, keeps the step pictures, the exports and a table of the
steps. Programs that are not installed are left out."""
import base64
import html.parser
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata
import zipfile

from PIL import Image
from oge_bul import oge_bul
from surucu import (Atspi, T, Uygulama, adim, bekle, cerceve, disa_aktar, metinleri_oku,
                    okunamayan_bildirimi, ortasi, pencere_gorunur, surecler, tikla, xdo)

DERLEME, KAYNAK = sys.argv[1], sys.argv[2]
ORNEK = sys.argv[3] if len(sys.argv) > 3 else None
metinleri_oku(DERLEME)
Atspi.set_timeout(1000, 2000)

PROGRAM_ORTAMI = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", GTK_THEME="Adwaita",
                      NO_AT_BRIDGE="0", LANGUAGE="en", LC_ALL="C.UTF-8")


def mozaik(resim, b):
    """Pixelated: along each row the colour changes at most once in about eight pixels."""
    x0, y0, w, h = b
    degisen = toplam = 0
    for y in range(max(y0, 0), min(y0 + h, resim.height)):
        for x in range(max(x0, 0) + 1, min(x0 + w, resim.width)):
            toplam += 1
            if resim.getpixel((x, y)) != resim.getpixel((x - 1, y)):
                degisen += 1
    return toplam > 0 and degisen * 7 <= toplam


class Program:
    """A real program started before the recording, as a user has it open."""

    def __init__(self, komut, baslik, basliklar):
        self.komut, self.baslik, self.basliklar = komut, baslik, basliklar
        self.surec = subprocess.Popen(komut, env=PROGRAM_ORTAMI, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        self.kaydirma = (0, 0)

    def pencere(self, sure=15):
        def ara():
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.surec.pid), "--name", self.baslik],
                               capture_output=True, text=True)
            return (r.stdout.split() or [None])[0]
        return bekle(ara, sure, "pencere " + self.baslik)

    def one_al(self):
        """Raised without a click (a click on its title bar would be a step)."""
        xdo("windowactivate", "--sync", self.pencere())
        time.sleep(0.4)

    def bul(self, rol, ad, sure=10):
        r = oge_bul(self.surec.pid, rol, ad, self.kaydirma, sure)
        assert r is not None, (self.komut[0], rol, ad)
        return r


def orta(b):
    return b[0] + b[2] // 2, b[1] + b[3] // 2


class Yuruyus:
    """The clicks made, each with what its caption must say."""

    def __init__(self, programlar):
        self.programlar = programlar
        self.beklenen = []

    def tikla(self, program, b, ad, tur, sifre=None, ara=0.0):
        """`sifre`: a password field's rectangle in the picture."""
        # As a person clicks: the button is held for a moment. A press and a
        # release in the same instant leave no time to see the window before
        # a control that acts on release has done so.
        x, y = orta(b)
        xdo("mousemove", x, y)
        time.sleep(0.05)
        xdo("mousedown", 1)
        time.sleep(0.08)
        xdo("mouseup", 1)
        self.beklenen.append({"program": program, "tiklanan": ad or tur, "ad": ad,
                              "pencere": self.programlar[program].basliklar,
                              "tur": T("kontrol." + tur), "sifre": sifre,
                              "nokta": orta(b)})
        time.sleep(ara)


def baslik_kalibi(ad, tur):
    if ad is None:
        return re.compile("^" + re.escape(T("adim.tiklama.adsiz").split("{tur}")[0]) +
                          re.escape(tur) + " in “.*”\\.$")
    return re.compile("^" + re.escape("Click the “%s” %s in “" % (ad, tur)) + ".*”\\.$")


class HtmlOkur(html.parser.HTMLParser):
    """The step titles (class "adim-baslik") and the data-URL images of an exported
    page, in order."""

    def __init__(self):
        super().__init__()
        self.basliklar, self.resimler, self._metin = [], [], None

    def handle_starttag(self, etiket, nitelikler):
        n = dict(nitelikler)
        if etiket == "div" and n.get("class") == "adim-baslik":
            self._metin = ""
        elif etiket == "img":
            self.resimler.append(n.get("src", ""))

    def handle_data(self, veri):
        if self._metin is not None:
            self._metin += veri

    def handle_endtag(self, etiket):
        if etiket == "div" and self._metin is not None:
            self.basliklar.append(" ".join(self._metin.split()))
            self._metin = None


def resim_boyutu(veri):
    with Image.open(io.BytesIO(veri)) as r:
        r.load()
        return r.size


def oku_html(yol):
    okur = HtmlOkur()
    with open(yol, encoding="utf-8") as f:
        okur.feed(f.read())
    on_ek = "data:image/png;base64,"
    assert all(k.startswith(on_ek) for k in okur.resimler), "html resim kaynagi"
    return okur.basliklar, [resim_boyutu(base64.b64decode(k[len(on_ek):]))
                            for k in okur.resimler]


def oku_pdf(yol, klasor):
    metin = subprocess.run(["pdftotext", "-layout", yol, "-"], capture_output=True, text=True,
                           check=True).stdout
    os.makedirs(klasor, exist_ok=True)
    subprocess.run(["pdfimages", "-png", yol, os.path.join(klasor, "r")], check=True)
    resimler = []
    for ad in sorted(os.listdir(klasor)):
        with Image.open(os.path.join(klasor, ad)) as r:
            r.load()
            resimler.append(r.size)
    # Readers search through ligatures ("ﬁ"): compare as they do.
    return unicodedata.normalize("NFKC", " ".join(metin.split())), resimler


def oku_docx(yol):
    py = "/usr/bin/python3"
    docx = json.loads(subprocess.run([py, os.path.join(KAYNAK, "tests/destek/docx_oku.py"), yol],
                                     capture_output=True, text=True, check=True).stdout)
    assert not docx["eksik_tur"], docx["eksik_tur"]
    with zipfile.ZipFile(yol) as z:
        resimler = [resim_boyutu(z.read(ad)) for ad in docx["ortam"]]
    metinler = [p["metin"] for p in docx["govde"] if p["bicem"].startswith("Heading")]
    duz = None
    if shutil.which("pandoc"):
        duz = subprocess.run(["pandoc", "-f", "docx", "-t", "plain", "--wrap=none", yol],
                             capture_output=True, text=True, check=True).stdout
    return metinler, resimler, duz


def oku_gif(yol, klasor):
    os.makedirs(klasor, exist_ok=True)
    return json.loads(subprocess.run(["/usr/bin/python3",
                                      os.path.join(KAYNAK, "tests/destek/gif_oku.py"), yol,
                                      klasor], capture_output=True, text=True, check=True).stdout)


def programlari_ac():
    # Each with its window's name for xdotool and the titles its steps may name.
    istenen = [("hesap", ["gnome-calculator"], "^Calculator$", "^Calculator$"),
               ("mousepad", ["mousepad"], "Mousepad$", "Mousepad"),
               ("gedit", ["gedit", "--standalone"], "gedit$", " - gedit$"),
               ("zenity", ["zenity", "--password", "--title=Oturum"], "^Oturum$", "^Oturum$"),
               ("featherpad", ["featherpad"], "FeatherPad$", "^Untitled$")]
    programlar = {}
    for ad, komut, baslik, basliklar in istenen:
        if shutil.which(komut[0]):
            programlar[ad] = Program(komut, baslik, basliklar)
    for p in programlar.values():
        p.pencere(20)
    return programlar


def metin_ve_menu(y, ad, p, menu_rolu, oge):
    """The text, then the menu bar's Edit menu and, fast, one of its items."""
    y.tikla(ad, p.bul("text", "*"), None, "metin_alani", ara=1.0)
    y.tikla(ad, p.bul(menu_rolu, "Edit"), "Edit", "menu" if menu_rolu == "menu" else "menu_ogesi")
    b = p.bul("menu item", oge)
    time.sleep(0.15)  # the item right after the menu opened
    y.tikla(ad, b, oge, "menu_ogesi", ara=1.5)


def yuru(programlar, y):
    """The clicks, program by program; `hizli` ones 150-300 ms apart."""
    if "hesap" in programlar:
        p = programlar["hesap"]
        p.one_al()
        # GTK 4 reports window-relative extents, centred in the X window's margin.
        c = cerceve(p.pencere())
        ic = p.bul("frame", "Calculator")
        p.kaydirma = (c[0] + (c[2] - ic[2]) // 2, c[1] + (c[3] - ic[3]) // 2)
        tuslar = [p.bul("push button", n) for n in ("7 7", "+ +", "3 3", "= =")]
        for b, ad in zip(tuslar, ("7", "+", "3", "=")):
            y.tikla("hesap", b, ad, "dugme", ara=0.2)  # fast
        time.sleep(0.8)
    if "mousepad" in programlar:
        p = programlar["mousepad"]
        p.one_al()
        metin_ve_menu(y, "mousepad", p, "menu", "Preferences...")
        y.tikla("mousepad", p.bul("page tab", "View"), "View", "sekme_ogesi", ara=1.0)
        y.tikla("mousepad", p.bul("check box", "Show line numbers"), "Show line numbers",
                "onay_kutusu", ara=1.0)
        y.tikla("mousepad", p.bul("page tab", "Editor"), "Editor", "sekme_ogesi", ara=0.8)
        xdo("key", "Escape")  # the dialog has no button of its own to close it
        time.sleep(0.5)
    if "gedit" in programlar:
        p = programlar["gedit"]
        p.one_al()
        y.tikla("gedit", p.bul("push button", "New"), "New", "dugme", ara=1.0)
        y.tikla("gedit", p.bul("text", "*"), None, "metin_alani", ara=1.0)
    if "zenity" in programlar:
        p = programlar["zenity"]
        p.one_al()
        alan = p.bul("password text", "*")
        c = cerceve(p.pencere())  # the picture is of the frame
        sifre = (alan[0] - c[0], alan[1] - c[1], alan[2], alan[3])
        y.tikla("zenity", alan, None, "metin_alani", sifre=sifre, ara=0.3)
        xdo("type", "--delay", 40, "gizli123")
        time.sleep(0.5)
        y.tikla("zenity", alan, None, "metin_alani", sifre=sifre, ara=0.25)
        y.tikla("zenity", p.bul("push button", "OK"), "OK", "dugme", ara=1.0)
    if "featherpad" in programlar:
        p = programlar["featherpad"]
        p.one_al()
        metin_ve_menu(y, "featherpad", p, "menu item", "Select All")  # Qt: its menus are items


def main():
    veri = tempfile.mkdtemp(prefix="vantik-gercek-")
    cikti = os.path.join(veri, "cikti")
    os.makedirs(cikti)
    ortam = dict(os.environ, LOCALAPPDATA=veri, LANGUAGE="en", LC_ALL="C.UTF-8",
                 QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    ortam.pop("VANTIK_KURULUM_DIZINI", None)
    programlar = programlari_ac()
    if not programlar:
        print("SKIP: no real program is installed", flush=True)
        return
    vantik = subprocess.Popen([os.path.join(DERLEME, "vantik")], env=ortam)
    uyg = Uygulama(vantik.pid)
    y = Yuruyus(programlar)
    with surecler(veri, vantik, *[p.surec for p in programlar.values()]):
        adim("baslat")
        bekle(lambda: pencere_gorunur(vantik.pid, "Vantik"), 15, "ana pencere")
        tikla(*ortasi(uyg.bul("push button", T("kayit.baslat"), 20)))
        bekle(lambda: not pencere_gorunur(vantik.pid, "Vantik"), 8, "pencere gizlenir")
        durdur = uyg.bul("push button", T("kayit.durdur"), 5)
        time.sleep(0.5)  # the countdown's end

        adim("tiklamalar")
        yuru(programlar, y)

        adim("durdur")
        time.sleep(1.0)
        tikla(*ortasi(durdur))
        bekle(lambda: pencere_gorunur(vantik.pid, "Vantik"), 15, "pencere geri gelir")
        time.sleep(0.5)
        # On a loaded machine a program may not answer in time: Stop says so.
        bildirim = okunamayan_bildirimi(uyg)
        if bildirim:
            print("okunamayan ogeler:", bildirim, flush=True)
        oturum = [os.path.join(veri, "Vantik", "oturumlar", d)
                  for d in os.listdir(os.path.join(veri, "Vantik", "oturumlar"))]
        assert len(oturum) == 1, oturum

        adim("disa aktar")
        for sira, bicim in enumerate(("html", "pdf", "docx", "gif")):
            disa_aktar(uyg, "disa_aktar." + bicim, os.path.join(cikti, "rehber." + bicim),
                       ilk=sira == 0, klavyeyle=True)
            time.sleep(0.3)
        denetle(y, oturum[0], cikti)
        vantik.kill()


def basliksiz(metin):
    """A step title without its "Step N: "."""
    return re.sub(r"^Step \d+: ", "", metin)


def denetle(y, oturum, cikti):
    """Each export read back by its reader: one picture and one title per click in
    every format, the same titles everywhere, each title naming a window of the
    program clicked; passwords pixelated. How many titles name the control with
    its kind is printed, and most must."""
    adim("oku")
    html_basliklar, html_resim = oku_html(os.path.join(cikti, "rehber.html"))
    pdf_metin, pdf_resim = oku_pdf(os.path.join(cikti, "rehber.pdf"), os.path.join(cikti, "pdf"))
    docx_basliklar, docx_resim, pandoc = oku_docx(os.path.join(cikti, "rehber.docx"))
    gif = oku_gif(os.path.join(cikti, "rehber.gif"), os.path.join(cikti, "gif"))
    resimler = sorted(a for a in os.listdir(oturum) if a.endswith(".png"))
    n = len(y.beklenen)
    hatalar = []
    sayilar = {"clicks": n, "step pictures": len(resimler), "html titles": len(html_basliklar),
               "docx titles": len(docx_basliklar), "html pictures": len(html_resim),
               "pdf pictures": len(pdf_resim), "docx pictures": len(docx_resim),
               "gif frames": gif["kareler"]}
    for ad, sayi in sayilar.items():
        if sayi != n:
            hatalar.append("%s: %d for %d clicks" % (ad, sayi, n))
    if html_basliklar != docx_basliklar:
        hatalar.append("docx titles differ from html")
    pandoc_metin = None if pandoc is None else " ".join(pandoc.split())
    satirlar, dogru = [], 0
    for i, b in enumerate(y.beklenen):
        baslik = html_basliklar[i] if i < len(html_basliklar) else ""
        metin = basliksiz(baslik)
        satir = dict(b, baslik=metin, dogru=bool(baslik_kalibi(b["ad"], b["tur"]).match(metin)))
        dogru += satir["dogru"]
        pencere = re.search(r" in “(.*)”\.$", metin)
        if not pencere or not re.search(b["pencere"], pencere.group(1)):
            hatalar.append("step %d names another window: %r" % (i + 1, metin))
        if unicodedata.normalize("NFKC", baslik) not in pdf_metin:
            hatalar.append("step %d: title not in the pdf text" % (i + 1))
        if pandoc_metin is not None and baslik not in pandoc_metin:
            hatalar.append("step %d: title not in pandoc's reading" % (i + 1))
        if b["sifre"] is not None and i < len(resimler):
            with Image.open(os.path.join(oturum, resimler[i])) as r:
                satir["pikselli"] = mozaik(r.convert("RGB"), b["sifre"])
            if not satir["pikselli"]:
                hatalar.append("step %d: password in the clear" % (i + 1))
        satir["resim"] = resimler[i] if i < len(resimler) else None
        satirlar.append(satir)
        print("%-16s %-20s %-5s %s" % (b["program"], b["tiklanan"],
                                       "ok" if satir["dogru"] else "WRONG", metin), flush=True)
    print("titles naming the control %d/%d; %s" % (dogru, n, sayilar), flush=True)
    if ORNEK:
        shutil.rmtree(ORNEK, ignore_errors=True)
        os.makedirs(ORNEK)
        shutil.copytree(oturum, os.path.join(ORNEK, "adimlar"), dirs_exist_ok=True)
        shutil.copytree(cikti, os.path.join(ORNEK, "cikti"), dirs_exist_ok=True)
        with open(os.path.join(ORNEK, "adimlar.json"), "w", encoding="utf-8") as f:
            json.dump(satirlar, f, ensure_ascii=False, indent=1)
    # A program slow to answer on a loaded machine leaves its click unnamed
    # (and pixelated); the printed figure is the measure.
    if dogru * 5 < n * 4:
        hatalar.append("only %d of %d titles name their control" % (dogru, n))
    assert not hatalar, "\n".join(hatalar)
    print("TAMAM", flush=True)


if __name__ == "__main__":
    main()
