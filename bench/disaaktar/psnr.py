"""PSNR of a GIF's frames against the unquantised frames in a folder, and
whether the marker red of each reference frame is exact in the GIF.
    psnr.py <gif> <folder of kare_NNN.png> <label>"""
import math
import os
import sys

from PIL import Image, ImageChops, ImageStat

KIRMIZI = (229, 57, 53)
gif, klasor, etiket = sys.argv[1], sys.argv[2], sys.argv[3]
degerler, kirmizi_hatali = [], 0
with Image.open(gif) as g:
    for i in range(g.n_frames):
        g.seek(i)
        kare = g.convert("RGB")
        ref = Image.open(os.path.join(klasor, "kare_%03d.png" % i)).convert("RGB")
        mse = sum(v for v in ImageStat.Stat(ImageChops.difference(kare, ref)).sum2) / (
            3 * ref.size[0] * ref.size[1])
        degerler.append(99.0 if mse == 0 else 10 * math.log10(255 * 255 / mse))
        # Where the reference is marker red, the GIF must be too.
        maske = None
        for kanal, deger in zip(ref.split(), KIRMIZI):
            m = kanal.point(lambda v, d=deger: 255 if v == d else 0)
            maske = m if maske is None else ImageChops.multiply(maske, m)
        fark = ImageChops.difference(kare, Image.new("RGB", kare.size, KIRMIZI)).convert("L")
        fark = fark.point(lambda v: 255 if v else 0)
        if ImageChops.multiply(maske, fark).getbbox() is not None:
            kirmizi_hatali += 1
print("%s psnr_en_az_db=%.2f psnr_ort_db=%.2f kirmizi_tam=%s"
      % (etiket, min(degerler), sum(degerler) / len(degerler),
         "evet" if kirmizi_hatali == 0 else "HAYIR (%d kare)" % kirmizi_hatali))
