"""Reads an animated GIF with Pillow: every frame as an RGB PNG into a folder,
and the frame count, size, durations and loop count as JSON on stdout."""
import json
import os
import sys

from PIL import Image

gif, klasor = sys.argv[1], sys.argv[2]
with Image.open(gif) as resim:
    sureler = []
    for i in range(resim.n_frames):
        resim.seek(i)
        sureler.append(resim.info.get("duration"))
        resim.convert("RGB").save(os.path.join(klasor, "kare_%03d.png" % i))
    json.dump({"bicim": resim.format, "kareler": resim.n_frames, "boyut": list(resim.size),
               "sureler": sureler, "dongu": resim.info.get("loop")}, sys.stdout)
