"""The same DOCX with python-docx, for comparison. The pictures are stored in
the package as they are, as our writer stores them, not compressed again.
    python_docx.py <folder with adimlar.json> <target.docx>"""
import json
import os
import resource
import sys
import time

import zipfile

import docx
from docx.opc.phys_pkg import _ZipPkgWriter
from docx.shared import Inches


def _yaz(self, pack_uri, blob):
    # PNG data is compressed already: stored, as our writer stores it.
    sikistirma = zipfile.ZIP_STORED if pack_uri.startswith("/word/media/") else \
        zipfile.ZIP_DEFLATED
    self._zipf.writestr(pack_uri.membername, blob, compress_type=sikistirma)


_ZipPkgWriter.write = _yaz


def main():
    klasor, hedef = sys.argv[1], sys.argv[2]
    with open(os.path.join(klasor, "adimlar.json"), encoding="utf-8") as f:
        veri = json.load(f)
    bas = time.perf_counter()
    cpu_bas = time.process_time()
    belge = docx.Document()
    belge.add_heading(veri["baslik"], 0)
    for adim in veri["adimlar"]:
        belge.add_heading(adim["baslik"], 2)
        belge.add_picture(adim["resim"], width=Inches(5.5))
    belge.add_paragraph(veri["altbilgi"])
    belge.save(hedef)
    sure = time.perf_counter() - bas
    cpu = time.process_time() - cpu_bas
    tepe = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
    print("python-docx adim=%d sure_sn=%.2f cpu_sn=%.2f tepe_bellek_mib=%.0f boyut_mib=%.2f"
          % (len(veri["adimlar"]), sure, cpu, tepe, os.path.getsize(hedef) / 1048576))


main()
