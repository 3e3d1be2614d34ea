// What the X11 layer's modules share: the process-wide error handler, one Xlib
// connection per thread, and the window queries on it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <optional>
#include <string>

#include "korvane/sistem/pencere.h"

namespace korvane::sistem::x11 {

// Makes Xlib thread-safe and installs the process-wide error handler. Xlib's
// default handler ends the process on a BadWindow or BadMatch; ours records the
// code for the thread whose request failed. Every entry of the layer calls it
// before its Xlib calls.
void hazirla();

// The calling thread's connection to $DISPLAY, opened on first use and closed
// when the thread ends (or by baglantiyi_kapat). nullptr when no display opens.
Display* baglanti();
void baglantiyi_kapat();

// A shared-memory segment of the calling thread's connection for MIT-SHM
// captures, of at least `gereken` bytes and as large as the screen; kept until
// the connection closes, and touched once so captures take no page faults.
// nullptr when the server cannot share memory with us (another machine, no
// extension).
XShmSegmentInfo* ekran_bellegi(std::size_t gereken = 0);

// The root window's current size (it changes with the screen configuration,
// which DisplayWidth does not follow).
Bolge ekran_boyutu(Display* ekran);

// Counts the X errors of the calling thread's requests between its construction
// and hata(); hata() syncs first, so every request sent before it is answered.
class HataTuzagi {
 public:
  explicit HataTuzagi(Display* ekran);
  ~HataTuzagi();
  HataTuzagi(const HataTuzagi&) = delete;
  HataTuzagi& operator=(const HataTuzagi&) = delete;
  int hata();  // the first error code caught, 0 when none

 private:
  Display* ekran_;
  bool sahip_ = false;
};

Atom atom(Display* ekran, const char* ad);

// The top-level client window (the one carrying WM_STATE) that contains `w`, or
// that `w` (a child of the root, e.g. a frame) contains. 0 when `w` is 0 or gone.
Window istemci_penceresi(Display* ekran, Window w);

// The top-level client window under a screen point; 0 over the bare root.
Window noktadaki_pencere(Display* ekran, int x, int y);

// The hook tells, for each press, the child of the root under it at that
// moment (a frame, or an unmanaged popup).
void tiklanan_pencereyi_hatirla(int x, int y, Window w);
// The top-level client window under a click at (x, y) as the press found it,
// when the hook told one in the last seconds: a popup the click has opened
// since (a combo box's list) does not count, and 0 when that window has gone
// since (the click closed it; what lies under the point now was not clicked).
// Without such a press, the window under the point now. The first answer for a
// press keeps the window's title for `kapanan_pencere_basligi`.
Window tiklanan_pencere(Display* ekran, int x, int y);
// The title of the click's window when that window has gone since the press
// and was seen before it went; nothing otherwise.
std::optional<std::string> kapanan_pencere_basligi(Display* ekran, int x, int y);

// True for a window the window manager manages (it carries WM_STATE).
bool yonetilen(Display* ekran, Window w);

// _NET_ACTIVE_WINDOW, or the top-level client holding the input focus when the
// window manager does not publish one.
Window etkin_pencere(Display* ekran);

std::string pencere_basligi(Display* ekran, Window w);   // _NET_WM_NAME, else WM_NAME
std::string pencere_sinifi(Display* ekran, Window w);    // WM_CLASS class part
unsigned long pencere_pid(Display* ekran, Window w);     // _NET_WM_PID, 0 when unknown
std::string pencere_makinesi(Display* ekran, Window w);  // WM_CLIENT_MACHINE, "" when unknown

// The first of _NET_WM_WINDOW_TYPE as its atom's name ("_NET_WM_WINDOW_TYPE_POPUP_MENU"),
// "" when the window has none.
std::string pencere_turu(Display* ekran, Window w);

// The window's own area on the screen, without the frame the window manager
// draws. Nothing when the window is gone or not viewable.
std::optional<Bolge> istemci_bolgesi(Display* ekran, Window w);

// The window's visible frame on the screen: client area plus _NET_FRAME_EXTENTS.
// Nothing when the window is gone or not viewable. Not clipped.
std::optional<Bolge> cerceve_bolgesi(Display* ekran, Window w);

}  // namespace korvane::sistem::x11
