"""The same GIF algorithm with Pillow, for comparison: LANCZOS fit, paste,
ring and dot, strip, default-font text, save_all (3000 ms, loop 0, optimize).
Debian's default font has no Turkish letters, so characters outside Latin-1
become "?".
    pillow_gif.py <folder with adimlar.json> <target.gif> [<folder for unquantised frames>]"""
import json
import os
import resource
import sys
import time

from PIL import Image, ImageDraw, ImageFont

KARE = (1280, 720)
KIRMIZI = (229, 57, 53)


def latin1(metin):
    return "".join(c if ord(c) < 256 else "?" for c in metin)


def kare(adim, yazi):
    resim = Image.open(adim["resim"]).convert("RGB")
    w0, h0 = resim.size
    resim.thumbnail(KARE, Image.LANCZOS)
    w1, h1 = resim.size
    cerceve = Image.new("RGB", KARE, (0, 0, 0))
    xo, yo = (KARE[0] - w1) // 2, (KARE[1] - h1) // 2
    cerceve.paste(resim, (xo, yo))
    ciz = ImageDraw.Draw(cerceve)
    px_, py_, pw, ph = adim["pencere"]
    tx, ty = adim["tiklama"]
    px = int((tx - px_) * (w1 / w0)) + xo
    py = int((ty - py_) * (h1 / h0)) + yo
    ciz.ellipse((px - 12, py - 12, px + 12, py + 12), outline=KIRMIZI, width=3)
    ciz.ellipse((px - 3, py - 3, px + 3, py + 3), fill=KIRMIZI)
    ciz.rectangle((0, 0, 1280, 32), fill=(0, 0, 0))
    ciz.text((8, 6), latin1(adim["baslik"]), fill=(255, 255, 255), font=yazi)
    return cerceve


def main():
    klasor, hedef = sys.argv[1], sys.argv[2]
    with open(os.path.join(klasor, "adimlar.json"), encoding="utf-8") as f:
        adimlar = json.load(f)["adimlar"]
    yazi = ImageFont.load_default()
    bas = time.perf_counter()
    cpu_bas = time.process_time()
    kareler = [kare(a, yazi) for a in adimlar]
    kareler[0].save(hedef, save_all=True, append_images=kareler[1:], duration=3000, loop=0,
                    optimize=True)
    sure = time.perf_counter() - bas
    cpu = time.process_time() - cpu_bas
    tepe = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
    print("pillow-gif adim=%d sure_sn=%.2f cpu_sn=%.2f tepe_bellek_mib=%.0f boyut_mib=%.2f"
          % (len(adimlar), sure, cpu, tepe, os.path.getsize(hedef) / 1048576))
    if len(sys.argv) > 3:
        os.makedirs(sys.argv[3], exist_ok=True)
        for i, k in enumerate(kareler):
            k.save(os.path.join(sys.argv[3], "kare_%03d.png" % i))


main()
