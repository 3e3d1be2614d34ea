"""Side-by-side figures for the exporters and the step images: each goal's
figure, its anchor and the ratio, in one run. Run from the worktree after a
build (karsilastir.sh calls this with Debian's python3):
    bench/disaaktar/karsilastir.sh [--cekirdekler LIST] [--tekrar N] [--ekransiz]
                                   [--onceki COMMIT]
--cekirdekler pins every measurement (taskset -c LIST), --tekrar repeats each
timed run and reports medians, --ekransiz leaves out the step-image figures,
which need a display session. --onceki names the commit the exporters are
compared with in the same run (its bench_disaaktar is built once from
`git archive` beside the screenshots; an empty value leaves it out).
Screenshots are generated once into $DISAAKTAR_BENCH_DIZINI (default
/tmp/disaaktar-bench)."""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys

KOK = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DERLEME = os.environ.get("VANTIK_DERLEME", os.path.join(KOK, "build"))
BENCH = os.path.join(DERLEME, "bench", "bench_disaaktar")
PY = "/usr/bin/python3"
BURASI = os.path.join(KOK, "bench", "disaaktar")


def yuk():
    return "load %.2f %.2f %.2f" % os.getloadavg()


def calistir(komut, ortam=None):
    sonuc = subprocess.run(komut, capture_output=True, text=True, env=ortam)
    if sonuc.returncode != 0:
        sys.stderr.write(sonuc.stdout + sonuc.stderr)
        raise SystemExit("karsilastir: failed: %s" % " ".join(komut))
    return sonuc.stdout


def degerler(satir):
    """key=value pairs of a figure line, numbers as floats."""
    d = {}
    for anahtar, deger in re.findall(r"(\w+)=(\S+)", satir):
        try:
            d[anahtar] = float(deger)
        except ValueError:
            d[anahtar] = deger
    return d


def medyan(komut, tekrar):
    olcumler = [degerler(calistir(komut).strip().splitlines()[-1]) for _ in range(tekrar)]
    return {k: statistics.median(o[k] for o in olcumler) if isinstance(v, float) else v
            for k, v in olcumler[0].items()}


def medyan_cift(komut, onceki, tekrar):
    """medyan() of two commands whose ratio is printed, run in turn so that the
    machine's changing load falls on both alike."""
    olcumler = ([], [])
    for _ in range(tekrar):
        for k, liste in zip((komut, onceki), olcumler):
            liste.append(degerler(calistir(k).strip().splitlines()[-1]))
    return tuple({k: statistics.median(o[k] for o in liste) if isinstance(v, float) else v
                  for k, v in liste[0].items()} for liste in olcumler)


def disaridan(komut):
    """CPU, wall time and peak memory of an outside program, as /usr/bin/time sees
    them: a child of this script would inherit the script's own peak in ru_maxrss."""
    sonuc = subprocess.run(["/usr/bin/time", "-f", "olcum %e %U %S %M"] + komut,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if sonuc.returncode != 0:
        sys.stderr.write(sonuc.stderr)
        raise SystemExit("karsilastir: failed: %s" % " ".join(komut))
    e, u, s, m = [float(x) for x in sonuc.stderr.strip().splitlines()[-1].split()[1:]]
    return {"sure_sn": e, "cpu_sn": u + s, "tepe_bellek_mib": m / 1024.0}


def medyan_disaridan(komut, tekrar):
    olcumler = [disaridan(komut) for _ in range(tekrar)]
    return {k: statistics.median(o[k] for o in olcumler) for k in olcumler[0]}


def onceki_bench(commit, dizin):
    """bench_disaaktar of `commit`, built once from its sources beside the screenshots."""
    if not commit:
        return None
    kok = os.path.join(dizin, "onceki-" + commit)
    program = os.path.join(kok, "derleme", "bench", "bench_disaaktar")
    if not os.path.exists(program):
        kaynak = os.path.join(kok, "kaynak")
        os.makedirs(kaynak, exist_ok=True)
        arsiv = subprocess.run(["git", "-C", KOK, "archive", commit], capture_output=True,
                               check=True).stdout
        subprocess.run(["tar", "-x", "-C", kaynak], input=arsiv, check=True)
        calistir(["cmake", "-S", kaynak, "-B", os.path.join(kok, "derleme"), "-G", "Ninja",
                  "-DCMAKE_BUILD_TYPE=RelWithDebInfo"])
        calistir(["cmake", "--build", os.path.join(kok, "derleme"), "--target", "bench_disaaktar",
                  "--parallel", os.environ.get("VANTIK_IS", "4")])
    return program


def adim_cogalt(kaynak, hedef, n):
    """A guide of n steps over the pictures of `kaynak`, used in turn."""
    with open(os.path.join(kaynak, "adimlar.json"), encoding="utf-8") as f:
        veri = json.load(f)
    adimlar = veri["adimlar"]
    veri["adimlar"] = [dict(adimlar[i % len(adimlar)], numara=i + 1) for i in range(n)]
    os.makedirs(hedef, exist_ok=True)
    with open(os.path.join(hedef, "adimlar.json"), "w", encoding="utf-8") as f:
        json.dump(veri, f, ensure_ascii=False)


def oran(a, b):
    return a / b if b else float("nan")


def pdf_govdesi(yol):
    """The PDF's bytes without its creation date, which is the time of writing."""
    with open(yol, "rb") as f:
        return re.sub(rb"/CreationDate \([^)]*\)", b"", f.read())


def pdf_resimleri(yol):
    """The PDF's picture streams, in order."""
    with open(yol, "rb") as f:
        return re.findall(rb"/Subtype /Image.*?stream\r?\n(.*?)endstream", f.read(), re.S)


def main():
    ayr = argparse.ArgumentParser()
    ayr.add_argument("--cekirdekler", default="")
    ayr.add_argument("--tekrar", type=int, default=3)
    ayr.add_argument("--ekransiz", action="store_true")
    ayr.add_argument("--onceki", default="579da18")
    a = ayr.parse_args()
    pin = ["taskset", "-c", a.cekirdekler] if a.cekirdekler else []
    # A fixed hash seed: Qt writes a PDF's fonts in hash order, so that two
    # exports of the same guide are comparable byte for byte.
    os.environ.update(QT_QPA_PLATFORM="offscreen", VANTIK_KURULUM_DIZINI=DERLEME, QT_HASH_SEED="0")
    dizin = os.environ.get("DISAAKTAR_BENCH_DIZINI", "/tmp/disaaktar-bench")
    print("machine: %d cores, measured on %s; %s at the start; medians of %d runs"
          % (os.cpu_count(), "cores " + a.cekirdekler if a.cekirdekler else "all cores", yuk(),
             a.tekrar))
    print("(figures on a machine shared with other builds are noisy: compare ratios, not seconds)")
    klasor = {}
    for n in (40, 200):
        klasor[n] = os.path.join(dizin, str(n))
        calistir([BENCH, "uret", klasor[n], str(n)])
    cikti = os.path.join(dizin, "cikti")
    os.makedirs(cikti, exist_ok=True)
    onceki = onceki_bench(a.onceki, dizin)

    print("== GIF, 40 steps (anchors: the same frames with Pillow; %s)" % (a.onceki or "-"))
    gif = pin + [BENCH, "aktar", "gif", klasor[40], os.path.join(cikti, "vantik.gif")]
    if onceki:
        v, o = medyan_cift(gif, pin + [onceki, "aktar", "gif", klasor[40],
                                       os.path.join(cikti, "onceki.gif")], a.tekrar)
    else:
        v = medyan(gif, a.tekrar)
    p = medyan(pin + [PY, os.path.join(BURASI, "pillow_gif.py"), klasor[40],
                      os.path.join(cikti, "pillow.gif"), os.path.join(cikti, "pillow_kareler")],
               a.tekrar)
    print("  CPU time:  vantik %.2f s, Pillow %.2f s, ratio %.2f (goal <= 0.5)"
          % (v["cpu_sn"], p["cpu_sn"], oran(v["cpu_sn"], p["cpu_sn"])))
    print("  wall time: vantik %.2f s, Pillow %.2f s, ratio %.2f (goal <= 0.5 on two cores)"
          % (v["sure_sn"], p["sure_sn"], oran(v["sure_sn"], p["sure_sn"])))
    if onceki:
        ayni = open(os.path.join(cikti, "vantik.gif"), "rb").read() == \
            open(os.path.join(cikti, "onceki.gif"), "rb").read()
        print("  CPU time against %s: %.2f s, ratio %.2f (goal <= 0.7); wall %.2f s, ratio %.2f; "
              "same file: %s" % (a.onceki, o["cpu_sn"], oran(v["cpu_sn"], o["cpu_sn"]), o["sure_sn"],
                                 oran(v["sure_sn"], o["sure_sn"]), "yes" if ayni else "NO"))
    calistir([BENCH, "kareler", klasor[40], os.path.join(cikti, "kareler")])
    print("  " + calistir([PY, os.path.join(BURASI, "psnr.py"), os.path.join(cikti, "vantik.gif"),
                           os.path.join(cikti, "kareler"), "vantik-gif"]).strip()
          + " (goal: PSNR >= 45 dB against the unquantised frames, marker colour exact)")
    print("  " + calistir([PY, os.path.join(BURASI, "psnr.py"), os.path.join(cikti, "pillow.gif"),
                           os.path.join(cikti, "pillow_kareler"), "pillow-gif"]).strip())
    g200 = degerler(calistir(pin + [BENCH, "aktar", "gif", klasor[200],
                                    os.path.join(cikti, "vantik200.gif")]))
    print("  peak memory: 40 steps %.0f MiB, 200 steps %.0f MiB, ratio %.2f (goal: flat); "
          "Pillow at 40 steps %.0f MiB" % (v["tepe_bellek_mib"], g200["tepe_bellek_mib"],
                                           oran(g200["tepe_bellek_mib"], v["tepe_bellek_mib"]),
                                           p["tepe_bellek_mib"]))

    print("== PDF (anchors: img2pdf, which passes the PNG data through, the floor for a PDF of "
          "these pictures; the same export decoding every picture on the calling thread; %s)"
          % (a.onceki or "-"))
    for n in (40, 200):
        hedef, sirali = os.path.join(cikti, "vantik%d.pdf" % n), os.path.join(cikti, "sirali%d.pdf" % n)
        eski = os.path.join(cikti, "onceki%d.pdf" % n)
        pdf = pin + [BENCH, "aktar", "pdf", klasor[n], hedef]
        if onceki:
            o, e = medyan_cift(pdf, pin + [onceki, "aktar", "pdf", klasor[n], eski], a.tekrar)
        else:
            o = medyan(pdf, a.tekrar)
        s = medyan(pin + [BENCH, "aktar", "pdf-sirali", klasor[n], sirali], a.tekrar)
        with open(os.path.join(klasor[n], "adimlar.json"), encoding="utf-8") as f:
            resimler = [x["resim"] for x in json.load(f)["adimlar"]]
        i2p = medyan_disaridan(pin + ["img2pdf", "--pagesize", "A4", "-o",
                                      os.path.join(cikti, "img2pdf%d.pdf" % n)] + resimler,
                               a.tekrar)
        ayni = pdf_govdesi(hedef) == pdf_govdesi(sirali)
        print("  %d steps: CPU %.2f s, img2pdf %.2f s, ratio %.2f (goal <= 1.0); wall %.2f s, "
              "serial %.2f s, img2pdf %.2f s; peak memory %.0f MiB (serial %.0f); same document "
              "serial: %s" % (n, o["cpu_sn"], i2p["cpu_sn"], oran(o["cpu_sn"], i2p["cpu_sn"]),
                              o["sure_sn"], s["sure_sn"], i2p["sure_sn"], o["tepe_bellek_mib"],
                              s["tepe_bellek_mib"], "yes" if ayni else "NO"))
        if onceki:
            # Page breaks may differ where a heading now stays with its picture.
            print("  %d steps against %s: CPU %.2f s, ratio %.2f (goal <= 0.5); wall %.2f s, "
                  "ratio %.2f; same pictures: %s, same document: %s" % (
                      n, a.onceki, e["cpu_sn"], oran(o["cpu_sn"], e["cpu_sn"]), e["sure_sn"],
                      oran(o["sure_sn"], e["sure_sn"]),
                      "yes" if pdf_resimleri(hedef) == pdf_resimleri(eski) else "NO",
                      "yes" if pdf_govdesi(hedef) == pdf_govdesi(eski) else "no"))
    # Peak memory from 200 to 1,000 steps, over the 200 pictures used in turn.
    klasor[1000] = os.path.join(dizin, "1000")
    adim_cogalt(klasor[200], klasor[1000], 1000)
    bin_ = degerler(calistir(pin + [BENCH, "aktar", "pdf", klasor[1000],
                                    os.path.join(cikti, "vantik1000.pdf")]))
    iki = degerler(calistir(pin + [BENCH, "aktar", "pdf", klasor[200],
                                   os.path.join(cikti, "vantik200.pdf")]))
    print("  peak memory: 200 steps %.0f MiB, 1000 steps %.0f MiB, ratio %.2f (goal: flat); "
          "1000 steps CPU %.2f s, wall %.2f s"
          % (iki["tepe_bellek_mib"], bin_["tepe_bellek_mib"],
             oran(bin_["tepe_bellek_mib"], iki["tepe_bellek_mib"]), bin_["cpu_sn"],
             bin_["sure_sn"]))

    print("== PNG decoding of step images (anchor: libpng)")
    print("  " + calistir(pin + [BENCH, "png", klasor[40]]).strip())

    print("== DOCX and HTML, 40 steps (no goal; anchor for DOCX: python-docx, pictures stored "
          "as they are, as ours are)")
    d = medyan(pin + [BENCH, "aktar", "docx", klasor[40], os.path.join(cikti, "vantik.docx")], a.tekrar)
    pd = medyan(pin + [PY, os.path.join(BURASI, "python_docx.py"), klasor[40],
                       os.path.join(cikti, "python.docx")], a.tekrar)
    h = medyan(pin + [BENCH, "aktar", "html", klasor[40], os.path.join(cikti, "vantik.html")], a.tekrar)
    print("  docx %.2f s (python-docx %.2f s, ratio %.2f), %.2f MiB; html %.2f s, %.2f MiB"
          % (d["sure_sn"], pd["sure_sn"], oran(d["sure_sn"], pd["sure_sn"]), d["boyut_mib"],
             h["sure_sn"], h["boyut_mib"]))
    # LibreOffice is too heavy for CI; it checks the DOCX here when installed.
    if shutil.which("soffice"):
        lo = os.path.join(cikti, "lo")
        os.makedirs(lo, exist_ok=True)
        r = subprocess.run(["timeout", "300", "soffice", "--headless", "--convert-to", "pdf",
                            "--outdir", lo, os.path.join(cikti, "vantik.docx")],
                           capture_output=True)
        ok = r.returncode == 0 and os.path.getsize(os.path.join(lo, "vantik.pdf")) > 0
        print("  libreoffice docx->pdf: " + ("ok" if ok else "FAILED"))
    else:
        print("  libreoffice docx->pdf: skipped (soffice not installed)")

    if not a.ekransiz:
        print("== Step images (inside a display session; anchor: scrot)")
        x11 = os.path.join(DERLEME, "bench_x11")
        ortam = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
        sonuc = calistir(pin + [os.path.join(KOK, "tests", "oturum.sh"), "--boyut", "2560x1600x24",
                                x11], ortam)
        for satir in sonuc.splitlines():
            if satir and not satir.startswith("window frame"):
                print("  " + satir)
    print("%s at the end" % yuk())


main()
