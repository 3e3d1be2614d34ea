#!/usr/bin/python3
"""Finds a shown widget of a running program through the accessibility bus, on
the test's side and independently of the code under test. Prints its screen
rectangle as x,y,w,h (nothing when not found within the wait).
    oge_bul.py PID ROL AD [--pencere-goreli XW,YW]
ROL is an AT-SPI role name ("push button"); AD the widget's name, or "*" for
any. For programs that report window-relative coordinates, --pencere-goreli
gives the screen position of the window's (0,0)."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def _ara(o, rol, ad, derinlik):
    try:
        if derinlik > 0:
            r = o.get_extents(Atspi.CoordType.SCREEN)
            if r.width <= 0 or r.height <= 0 or r.x < -10000:
                if o.get_role_name() != "page tab":
                    return None
            elif (o.get_role_name() == rol and (ad == "*" or o.get_name().strip() == ad)):
                return r
        if derinlik > 25:
            return None
        for i in range(min(o.get_child_count(), 300)):
            c = o.get_child_at_index(i)
            if c is not None:
                bulunan = _ara(c, rol, ad, derinlik + 1)
                if bulunan is not None:
                    return bulunan
    except Exception:  # a widget that went away meanwhile
        return None
    return None


def oge_bul(pid, rol, ad, kaydirma=(0, 0), sure=10.0):
    """The widget's screen rectangle (x, y, w, h), or None after `sure` seconds."""
    son = time.time() + sure
    while True:
        masaustu = Atspi.get_desktop(0)
        for i in range(masaustu.get_child_count()):
            uygulama = masaustu.get_child_at_index(i)
            try:
                if uygulama is None or uygulama.get_process_id() != pid:
                    continue
                uygulama.clear_cache()
            except Exception:
                continue
            r = _ara(uygulama, rol, ad, 0)
            if r is not None:
                return (r.x + kaydirma[0], r.y + kaydirma[1], r.width, r.height)
        if time.time() >= son:
            return None
        time.sleep(0.1)


if __name__ == "__main__":
    Atspi.set_timeout(1000, 2000)
    kaydirma = (0, 0)
    if len(sys.argv) > 5 and sys.argv[4] == "--pencere-goreli":
        kaydirma = tuple(int(v) for v in sys.argv[5].split(","))
    r = oge_bul(int(sys.argv[1]), sys.argv[2], sys.argv[3], kaydirma)
    if r is None:
        sys.exit(1)
    print("%d,%d,%d,%d" % r)
