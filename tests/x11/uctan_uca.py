#!/usr/bin/python3
"""The real program driven from outside as a user would, inside tests/oturum.sh:
record four steps in another program's window, edit, drag, delete, export all four
formats through File > Export, New by its shortcut, record again and close with the
question.
    uctan_uca.py DERLEME_DIZINI KAYNAK_DIZINI EKRAN_DIZINI"""
import glob
import html as html_modulu
import json
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image
from surucu import (Atspi, T, TS, Uygulama, adim, bekle, cerceve, disa_aktar, ekran_al,
                    klavye_penceresi,
                    menu_sec, metinleri_oku, ortasi, pencere_alani, pencere_gorunur,
                    programi_baslat, satirlar, surecler, tikla, xdo)

DERLEME, KAYNAK, EKRAN = sys.argv[1], sys.argv[2], sys.argv[3]
ARKA_PLAN = (0x30, 0x70, 0xC0)  # the Qt test window's background
os.makedirs(EKRAN, exist_ok=True)
metinleri_oku(DERLEME)


def mozaik(resim, b):
    """Pixelated: along each row the colour changes at most once in about eight pixels."""
    x0, y0, w, h = b
    degisen = toplam = 0
    for y in range(y0, y0 + h):
        for x in range(x0 + 1, x0 + w):
            toplam += 1
            if resim.getpixel((x, y)) != resim.getpixel((x - 1, y)):
                degisen += 1
    return toplam > 0 and degisen * 7 <= toplam


def dikdortgen(metin):
    return tuple(int(v) for v in metin.split(","))


def main():
    veri = tempfile.mkdtemp(prefix="vantik-uctan-")
    cikti = os.path.join(veri, "cikti")
    os.makedirs(cikti)
    deneme, alan, vantik = programi_baslat(DERLEME, veri)
    dugme, metin_kutusu, sifre = (dikdortgen(alan[k]) for k in ("dugme", "metin", "sifre"))
    dis_pencere = int(alan["pencere"])
    ort = lambda b: (b[0] + b[2] // 2, b[1] + b[3] // 2)  # noqa: E731
    uyg = Uygulama(vantik.pid)
    with surecler(veri, vantik, deneme):
        adim("baslat")
        baslat = uyg.bul("push button", T("kayit.baslat"), 20)
        bekle(lambda: pencere_gorunur(vantik.pid, "Vantik"), 10, "ana pencere")
        tikla(*ortasi(baslat))
        time.sleep(0.8)
        # The countdown: a dark disc in the middle of the screen, the window still shown.
        ekran_al(os.path.join(EKRAN, "geri_sayim.png"), (860, 440, 200, 200))
        with Image.open(os.path.join(EKRAN, "geri_sayim.png")) as g:
            assert max(g.convert("RGB").getpixel((40, 100))) < 110, "geri sayim gorunmuyor"
        assert pencere_gorunur(vantik.pid, "Vantik")
        bekle(lambda: not pencere_gorunur(vantik.pid, "Vantik"), 8, "pencere gizlenir")

        adim("cubuk")
        durdur = uyg.bul("push button", T("kayit.durdur"), 5)
        r = durdur.get_extents(Atspi.CoordType.SCREEN)
        assert r.y < 120 and r.x + r.width > 1920 - 120, (r.x, r.y)
        time.sleep(0.3)
        ekran_al(os.path.join(EKRAN, "cubuk.png"), (1920 - 420, 0, 420, 80))
        cerceve_dis = cerceve(dis_pencere)

        adim("tiklamalar")
        for b in (dugme, metin_kutusu, sifre):
            tikla(*ort(b))
            time.sleep(0.3)
        time.sleep(0.5)
        xdo("key", "ctrl+shift+F6")  # pause
        time.sleep(0.5)
        tikla(*ort(dugme))  # no step
        time.sleep(0.5)
        xdo("key", "ctrl+shift+F6")  # resume
        time.sleep(0.5)
        tikla(*ort(metin_kutusu))
        time.sleep(0.8)
        sayac = TS("kayit.adim_sayisi", 4)
        uyg.bul("label", sayac, 5)

        adim("durdur")
        tikla(*ortasi(durdur))
        bekle(lambda: pencere_gorunur(vantik.pid, "Vantik"), 12, "pencere geri gelir")
        klasorler = glob.glob(os.path.join(veri, "Vantik", "oturumlar", "oturum_*"))
        assert len(klasorler) == 1, klasorler
        resimler = sorted(glob.glob(os.path.join(klasorler[0], "adim_*.png")))
        assert [os.path.basename(r) for r in resimler] == [
            "adim_%04d.png" % i for i in range(1, 5)], resimler
        fx, fy, fw, fh = cerceve_dis
        for i, yol in enumerate(resimler):
            with Image.open(yol) as r:
                r = r.convert("RGB")
                assert r.size == (fw, fh), (yol, r.size, cerceve_dis)
                assert r.getpixel((dugme[0] - fx + 300, dugme[1] - fy + 120)) == ARKA_PLAN, yol
                sifre_bolge = (sifre[0] - fx, sifre[1] - fy, sifre[2], sifre[3])
                assert mozaik(r, sifre_bolge) == (i == 2), (yol, "sifre")
        rows = satirlar(uyg)
        assert len(rows) == 4, rows
        assert [s[0] for s in rows] == ["Step %d" % i for i in range(1, 5)], rows
        time.sleep(0.5)

        adim("onizleme")
        tikla(*ortasi(rows[2][2]))
        time.sleep(0.5)
        ekran_al(os.path.join(EKRAN, "ana_pencere_onizleme.png"), pencere_alani(vantik.pid))

        adim("metin duzenle")
        tikla(*ortasi(rows[1][2]), kez=2)
        time.sleep(0.5)
        xdo("key", "ctrl+a")
        xdo("type", "--delay", 10, "Yeni aciklama")
        xdo("key", "Return")
        time.sleep(0.5)
        rows = satirlar(uyg)
        assert rows[1][1] == "Yeni aciklama", rows

        adim("surukle")
        onceki = [s[1] for s in rows]
        (x0, y0), (x1, y1) = ortasi(rows[0][2]), ortasi(rows[2][2])
        xdo("mousemove", x0, y0)
        xdo("mousedown", 1)
        for k in range(1, 16):
            xdo("mousemove", x0, y0 + (y1 + 10 - y0) * k // 15)
            time.sleep(0.04)
        time.sleep(0.2)
        xdo("mouseup", 1)
        time.sleep(0.8)
        rows = satirlar(uyg)
        assert [s[1] for s in rows] == [onceki[1], onceki[2], onceki[0], onceki[3]], (onceki, rows)
        assert [s[0] for s in rows] == ["Step %d" % i for i in range(1, 5)], rows

        adim("sil")
        tikla(*ortasi(rows[3][2]))
        time.sleep(0.3)
        xdo("key", "Delete")
        time.sleep(0.5)
        rows = satirlar(uyg)
        assert [s[1] for s in rows] == [onceki[1], onceki[2], onceki[0]], rows

        adim("disa aktar")
        for sira, (bicim, anahtar) in enumerate(
                [("html", "disa_aktar.html"), ("pdf", "disa_aktar.pdf"),
                 ("docx", "disa_aktar.docx"), ("gif", "disa_aktar.gif")]):
            hedef = os.path.join(cikti, "rehber." + bicim)
            # The notice closed by the keyboard or by its button hands the keyboard
            # back to the main window, not to the other program's window.
            disa_aktar(uyg, anahtar, hedef, ilk=sira == 0, klavyeyle=sira % 2 == 0)
            bekle(lambda: klavye_penceresi() in pencere_gorunur(vantik.pid, "Vantik"), 5,
                  "klavye ana pencereye doner")
        kontrol_et(cikti, onceki)

        adim("yeni")
        xdo("key", "ctrl+n")
        bekle(lambda: not glob.glob(os.path.join(veri, "Vantik", "oturumlar", "oturum_*")), 5,
              "klasor silinir")
        assert not satirlar(uyg)

        adim("ikinci kayit")
        tikla(*ortasi(uyg.bul("push button", T("kayit.baslat"))))
        bekle(lambda: not pencere_gorunur(vantik.pid, "Vantik"), 8, "pencere gizlenir")
        time.sleep(0.3)
        tikla(*ort(dugme))
        time.sleep(0.8)
        xdo("key", "ctrl+shift+F5")  # stop by hotkey
        bekle(lambda: pencere_gorunur(vantik.pid, "Vantik"), 12, "pencere geri gelir")
        bekle(lambda: len(satirlar(uyg)) == 1, 5, "bir satir")
        time.sleep(0.3)

        adim("kayip sorusu")  # a new Start would discard the unexported step
        tikla(*ortasi(uyg.bul("push button", T("kayit.baslat"))))
        uyg.bul("label", TS("pencere.yeni_kayit_onay", 1), 5)
        tikla(*ortasi(uyg.bul("push button", "&No", 5) if uyg.hepsi("push button", "&No")
                      else uyg.bul("push button", "No", 5)))
        uyg.bul("label", T("kayit.durum.durduruldu"), 5)
        time.sleep(0.5)
        assert pencere_gorunur(vantik.pid, "Vantik")
        assert len(satirlar(uyg)) == 1

        adim("kapat")
        menu_sec(uyg, "menu.dosya", "menu.dosya.cikis")
        soru = TS("pencere.aktarilmamis_onay", 1)
        uyg.bul("label", soru, 5)
        tikla(*ortasi(uyg.bul("push button", "&Yes", 5) if uyg.hepsi("push button", "&Yes")
                      else uyg.bul("push button", "Yes", 5)))
        kod = vantik.wait(15)
        assert kod == 0, kod
        assert not glob.glob(os.path.join(veri, "Vantik", "oturumlar", "oturum_*"))
        with open(os.path.join(veri, "Vantik", "log", "korvane.log"), encoding="utf-8") as f:
            son = [s for s in f.read().splitlines() if s][-2:]
        assert son[0].endswith("kapaniyor (kod=0)") and son[1].endswith("cikis"), son
        print("TAMAM", flush=True)


def kacir(metin):
    return html_modulu.escape(metin, quote=True)


def kontrol_et(cikti, onceki):
    """Each format read back as the exporter tests read it: three steps in the new order."""
    beklenen = [onceki[1], onceki[2], onceki[0]]
    with open(os.path.join(cikti, "rehber.html"), encoding="utf-8") as f:
        html = f.read()
    assert html.count("data:image/png;base64,") == 3, "html resimleri"
    konumlar = [max(html.find(m), html.find(kacir(m))) for m in beklenen]
    assert all(k >= 0 for k in konumlar) and konumlar == sorted(konumlar), konumlar
    with open(os.path.join(cikti, "rehber.pdf"), "rb") as f:
        assert f.read(5) == b"%PDF-"
    py = "/usr/bin/python3"
    docx = json.loads(subprocess.run([py, os.path.join(KAYNAK, "tests/destek/docx_oku.py"),
                                      os.path.join(cikti, "rehber.docx")], capture_output=True,
                                     text=True, check=True).stdout)
    metinler = [p["metin"] for p in docx["govde"]]
    assert sum(len(p["resimler"]) for p in docx["govde"]) == 3, docx
    assert any("Yeni aciklama" in m for m in metinler), metinler
    kareler = tempfile.mkdtemp()
    gif = json.loads(subprocess.run([py, os.path.join(KAYNAK, "tests/destek/gif_oku.py"),
                                     os.path.join(cikti, "rehber.gif"), kareler],
                                    capture_output=True, text=True, check=True).stdout)
    assert gif["kareler"] == 3 and gif["boyut"] == [1280, 720], gif


if __name__ == "__main__":
    main()
