#!/usr/bin/python3
"""The recording flow of the real program where a user meets its edges, inside
tests/oturum.sh: the floating bar dragged, then Pause and Resume clicked at one
place; Export during the count; the count while Settings is open; New during the
count, answered No; the system's request to end (SIGTERM) during a recording; a
click on a program that does not answer and one on a program without the
accessibility bus, told at Stop.
    kayit_akisi.py DERLEME_DIZINI"""
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time

from surucu import (Atspi, T, TS, Uygulama, adim, bekle, geometri, menu_sec, metinleri_oku,
                    ortasi, pencere_gorunur, programi_baslat, satirlar, surecler, tikla, xdo)

DERLEME = sys.argv[1]
metinleri_oku(DERLEME)


def cubuk(pid):
    """The floating bar: the program's one small visible window while it records."""
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                        "^Vantik$"], capture_output=True, text=True)
    for p in r.stdout.split():
        x, y, w, h = geometri(p)
        if 100 < w < 700 and 20 < h < 80:
            return p
    return None


def dugme_ortasi(alan):
    x, y, w, h = (int(v) for v in alan["dugme"].split(","))
    return (x + w // 2, y + h // 2)


def sayac(n):
    return T("kayit.adim_sayisi").replace("{sayi}", str(n))


def ilk_adim(uyg, gorunur, dugme):
    """Start once the window is up, then one click on the form's button: step 1."""
    baslat = uyg.bul("push button", T("kayit.baslat"), 20)
    bekle(gorunur, 10, "ana pencere")
    tikla(*ortasi(baslat))
    bekle(lambda: not gorunur(), 8, "pencere gizlenir")
    tikla(*dugme)
    uyg.bul("label", sayac(1), 5)


def cevapla(uyg, dugme):
    """Yes or No in a question box (Qt names them with or without the mnemonic)."""
    ad = "&" + dugme if uyg.hepsi("push button", "&" + dugme) else dugme
    tikla(*ortasi(uyg.bul("push button", ad, 5)))


def okunamayan_tiklama(uyg, gorunur, tiklanan, anahtar):
    """One recording of one click at `tiklanan`; at Stop the notice tells that one
    step's element could not be read, in the words of `anahtar`."""
    tikla(*ortasi(uyg.bul("push button", T("kayit.baslat"))))
    uyg.bul("label", TS("pencere.yeni_kayit_onay", 1), 5)
    cevapla(uyg, "Yes")
    bekle(lambda: not gorunur(), 8, "pencere gizlenir")
    tikla(*tiklanan)
    uyg.bul("label", sayac(1), 5)
    xdo("key", "ctrl+shift+F5")
    bekle(gorunur, 12, "pencere geri gelir")
    uyg.bul("label", TS(anahtar, 1), 10)
    cevapla(uyg, "OK")
    bekle(lambda: not uyg.hepsi("label", TS(anahtar, 1)), 5,
          "bildirim kapanir")


def main():
    veri = tempfile.mkdtemp(prefix="vantik-akis-")
    deneme, alan, vantik = programi_baslat(DERLEME, veri)
    dugme = dugme_ortasi(alan)
    oturumlar = os.path.join(veri, "Vantik", "oturumlar", "oturum_*")
    uyg = Uygulama(vantik.pid)
    gorunur = lambda: pencere_gorunur(vantik.pid, "Vantik")  # noqa: E731
    with surecler(veri, vantik, deneme):
        adim("kayit")
        ilk_adim(uyg, gorunur, dugme)

        # The buttons sit at the bar's right end, 28 px wide, 8 apart, 12 from the edge.
        adim("cubuk suruklenir, ayni yerde durakla ve surdur")
        c = bekle(lambda: cubuk(vantik.pid), 5, "cubuk")
        x, y, w, h = geometri(c)
        xdo("mousemove", x + 5, y + h // 2)
        xdo("mousedown", 1)
        for k in range(1, 11):
            xdo("mousemove", x + 5 - 40 * k, y + h // 2 + 30 * k)
            time.sleep(0.03)
        xdo("mouseup", 1)
        time.sleep(0.5)
        x2, y2, w2, h2 = geometri(c)
        assert (x2, y2) != (x, y), "cubuk suruklenmedi"
        durakla = (x2 + w2 - 12 - 28 - 8 - 14, y2 + h2 // 2)
        tikla(*durakla)
        uyg.bul("label", T("kayit.kayan.duraklatildi"), 5)
        time.sleep(0.3)
        tikla(*durakla)
        uyg.bul("label", T("kayit.kayan.kaydediyor"), 5)
        time.sleep(1.0)
        assert not gorunur(), "Surdur tiklamasi kaydi durdurdu"
        tikla(*dugme)
        uyg.bul("label", sayac(2), 5)
        xdo("key", "ctrl+shift+F5")
        bekle(gorunur, 12, "pencere geri gelir")
        uyg.bul("label", T("kayit.durum.durduruldu"), 5)

        adim("geri sayimda disa aktarma kapali")
        tikla(*ortasi(uyg.bul("push button", T("kayit.baslat"))))
        uyg.bul("label", TS("pencere.yeni_kayit_onay", 2), 5)
        cevapla(uyg, "Yes")
        tikla(*ortasi(uyg.bul("menu item", T("menu.dosya"))))
        aktar = uyg.bul("menu item", T("menu.dosya.disa_aktar"), 3)
        assert not aktar.get_state_set().contains(Atspi.StateType.ENABLED), "disa aktar acik"
        tikla(*ortasi(aktar))
        xdo("key", "Escape")
        bekle(lambda: not gorunur(), 8, "kayit baslar")
        assert not uyg.hepsi("combo box"), "disa aktarma penceresi acildi"
        xdo("key", "ctrl+shift+F5")
        bekle(gorunur, 12, "pencere geri gelir")

        adim("ayarlar acikken geri sayim")
        tikla(*ortasi(uyg.bul("push button", T("kayit.baslat"))))
        menu_sec(uyg, "menu.araclar", "menu.araclar.ayarlar")
        uyg.bul("dialog", T("ayarlar.baslik"), 5)
        time.sleep(4)
        assert gorunur(), "kayit ayarlarin arkasinda basladi"
        assert cubuk(vantik.pid) is None, "cubuk acik"
        xdo("key", "Escape")
        bekle(lambda: not uyg.hepsi("dialog", T("ayarlar.baslik")), 5, "ayarlar kapanir")
        uyg.bul("label", T("kayit.durum.durduruldu"), 5)

        adim("geri sayimda yeni, hayir")
        tikla(*ortasi(uyg.bul("push button", T("kayit.baslat"))))
        bekle(lambda: not gorunur(), 8, "pencere gizlenir")
        tikla(*dugme)
        uyg.bul("label", sayac(1), 5)
        xdo("key", "ctrl+shift+F5")
        bekle(gorunur, 12, "pencere geri gelir")
        klasorler = glob.glob(oturumlar)
        assert len(klasorler) == 1, klasorler
        tikla(*ortasi(uyg.bul("push button", T("kayit.baslat"))))
        uyg.bul("label", TS("pencere.yeni_kayit_onay", 1), 5)
        cevapla(uyg, "Yes")
        time.sleep(0.3)
        xdo("key", "ctrl+n")
        uyg.bul("label", TS("pencere.yeni_kayit_onay", 1), 5)
        time.sleep(3.5)  # past the end the count would have had
        assert glob.glob(oturumlar) == klasorler, "klasor cevaptan once silindi"
        cevapla(uyg, "No")
        time.sleep(1.0)
        assert gorunur(), "Hayir sonrasi kayit suruyor"
        assert cubuk(vantik.pid) is None, "cubuk acik"
        assert glob.glob(oturumlar) == klasorler
        uyg.bul("label", T("kayit.durum.durduruldu"), 5)
        assert len(satirlar(uyg)) == 1

        adim("yanit vermeyen program: resim butunuyle bulanik")
        gtk = subprocess.Popen(["/usr/bin/python3",
                                os.path.join(os.path.dirname(__file__), "gtk_penceresi.py"),
                                "Durmus Program", "1250", "300"], stdout=subprocess.PIPE, text=True)
        xm = None
        try:
            satir = gtk.stdout.readline().split()
            assert satir and satir[0] == "hazir", satir
            sifre = tuple(int(v) for v in dict(s.split("=") for s in satir[1:])["sifre"].split(","))
            os.kill(gtk.pid, signal.SIGSTOP)
            okunamayan_tiklama(uyg, gorunur, (sifre[0] + sifre[2] // 2, sifre[1] + sifre[3] // 2),
                               "kayit.oge_bulanik")
            os.kill(gtk.pid, signal.SIGCONT)

            adim("erisilebilirlik veri yolunda olmayan program: hicbir sey gizlenmez")
            xm = subprocess.Popen(["xmessage", "-title", "Eski Program", "-geometry", "+1250+700",
                                   "eski bir program"])
            pencere = bekle(lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^Eski Program$"],
                capture_output=True, text=True).stdout.split(), 5, "eski program")[0]
            x, y, w, h = geometri(pencere)
            okunamayan_tiklama(uyg, gorunur, (x + w // 2, y + h // 4), "kayit.oge_gizlenmedi")
        finally:
            os.kill(gtk.pid, signal.SIGCONT)
            gtk.kill()
            if xm is not None:
                xm.kill()

        adim("kapat")
        menu_sec(uyg, "menu.dosya", "menu.dosya.cikis")
        uyg.bul("label", TS("pencere.aktarilmamis_onay", 1), 5)
        cevapla(uyg, "Yes")
        assert vantik.wait(15) == 0
        assert not glob.glob(oturumlar)

    adim("sistemin sonlandirmasi: kayit durur, klasor silinir, olagan cikis")
    deneme, alan, vantik = programi_baslat(DERLEME, veri)
    dugme = dugme_ortasi(alan)
    uyg = Uygulama(vantik.pid)
    with surecler(veri, vantik, deneme):
        ilk_adim(uyg, gorunur, dugme)
        assert len(glob.glob(oturumlar)) == 1
        vantik.send_signal(signal.SIGTERM)
        assert vantik.wait(15) == 0
        assert not glob.glob(oturumlar), "kayit klasoru kaldi"
        assert not os.path.exists(os.path.join(veri, "Vantik", "calisiyor.lock")), "kilit kaldi"
        with open(os.path.join(veri, "Vantik", "log", "korvane.log"), encoding="utf-8") as f:
            son = f.read().splitlines()[-6:]
        assert any(s.endswith("korvane.arayuz.ana_pencere: sonlandirma istendi") for s in son), son
        assert son[-2].endswith(" INFO     korvane: kapaniyor (kod=0)"), son
    print("TAMAM", flush=True)


if __name__ == "__main__":
    main()
