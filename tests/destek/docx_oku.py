"""Reads a DOCX with python-docx and prints its body as JSON: each paragraph's
style, text and inline pictures (cx, cy in EMU), every drawing id, and whether
every part is well-formed XML covered by a content type."""
import json
import sys
import zipfile
from xml.dom import minidom

import docx
from docx.oxml.ns import qn

yol = sys.argv[1]
belge = docx.Document(yol)
govde = []
for p in belge.paragraphs:
    resimler = [[int(e.get("cx")), int(e.get("cy"))]
                for e in p._p.iter(qn("wp:extent"))]
    govde.append({"bicem": p.style.name, "metin": p.text, "resimler": resimler})
kimlikler = [int(e.get("id")) for e in belge.element.body.iter(qn("wp:docPr"))]

with zipfile.ZipFile(yol) as z:
    adlar = z.namelist()
    turler = minidom.parseString(z.read("[Content_Types].xml"))
    varsayilan = {e.getAttribute("Extension").lower()
                  for e in turler.getElementsByTagName("Default")}
    ozel = {e.getAttribute("PartName") for e in turler.getElementsByTagName("Override")}
    eksik_tur = [a for a in adlar if a != "[Content_Types].xml" and "/" + a not in ozel
                 and a.rsplit(".", 1)[-1].lower() not in varsayilan]
    for a in adlar:
        if a.endswith(".xml") or a.endswith(".rels"):
            minidom.parseString(z.read(a))
    ortam = sorted(a for a in adlar if a.startswith("word/media/"))

json.dump({"govde": govde, "kimlikler": kimlikler, "eksik_tur": eksik_tur, "ortam": ortam},
          sys.stdout, ensure_ascii=False)
