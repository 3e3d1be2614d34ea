// Just enough of X11 for the display tests: find a program's top-level window,
// change its state as a user would, and read what the window manager says.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <vector>

namespace kabuk_testi {

// Holds one Xlib connection of its own. Queries read EWMH properties the window manager keeps, and
// changes are requests it acts on later, so results appear only after it has handled them.
class X11 {
 public:
  // The display `ekran` (":N"), else $DISPLAY.
  explicit X11(const char* ekran = nullptr) : d_(XOpenDisplay(ekran)) {}
  ~X11() {
    if (d_) XCloseDisplay(d_);
  }
  // Copies are deleted because each would close the same connection.
  X11(const X11&) = delete;
  X11& operator=(const X11&) = delete;

  bool acik() const { return d_ != nullptr; }

  std::vector<unsigned long> pencereler(const char* ozellik = "_NET_CLIENT_LIST") {
    return ozellik_oku(DefaultRootWindow(d_), ozellik, XA_WINDOW);
  }

  // The client window of process `pid` (0 when none yet).
  Window pid_penceresi(qint64 pid) {
    for (unsigned long w : pencereler()) {
      const auto p = ozellik_oku(w, "_NET_WM_PID", XA_CARDINAL);
      if (!p.empty() && static_cast<qint64>(p[0]) == pid) return w;
    }
    return 0;
  }

  Window aktif() {
    const auto a = ozellik_oku(DefaultRootWindow(d_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return a.empty() ? 0 : a[0];
  }
  Window en_ustteki() {
    const auto s = pencereler("_NET_CLIENT_LIST_STACKING");
    // EWMH orders the stacking list from bottom to top, so the last entry is the topmost client; 0
    // when the list is empty.
    return s.empty() ? 0 : s.back();
  }

  QList<QString> durum(Window w) {
    QList<QString> sonuc;
    for (unsigned long a : ozellik_oku(w, "_NET_WM_STATE", XA_ATOM)) {
      char* ad = XGetAtomName(d_, a);
      if (ad) {
        sonuc.append(QString::fromLatin1(ad));
        XFree(ad);
      }
    }
    return sonuc;
  }
  bool gorunur(Window w) {
    XWindowAttributes n{};
    // IsViewable needs the window and every ancestor mapped, so a minimized window gives false, as
    // does a failed query.
    return XGetWindowAttributes(d_, w, &n) && n.map_state == IsViewable;
  }

  // Root property changes are reported from here on, for kok_ozelligi_bekle.
  void kok_olaylarini_izle() {
    XSelectInput(d_, DefaultRootWindow(d_), PropertyChangeMask);
    XSync(d_, False);
  }
  // Waits until the root property `ad` is set anew; false after `ms`.
  bool kok_ozelligi_bekle(const char* ad, int ms) {
    const Atom hedef = atom(ad);
    const QDeadlineTimer son(ms);
    while (!son.hasExpired()) {
      // Events for other properties, or deletions of `ad`, are read and dropped; a matching event
      // queued before the call also counts.
      while (XPending(d_) > 0) {
        XEvent e;
        XNextEvent(d_, &e);
        if (e.type == PropertyNotify && e.xproperty.atom == hedef &&
            e.xproperty.state == PropertyNewValue) {
          return true;
        }
      }
      // Sleeps up to 10 ms for new data so the loop does not spin before it rechecks the deadline.
      pollfd p{ConnectionNumber(d_), POLLIN, 0};
      ::poll(&p, 1, 10);
    }
    return false;
  }

  void kucult(Window w) {
    XIconifyWindow(d_, w, DefaultScreen(d_));
    XFlush(d_);
  }
  void buyut(Window w) {
    // Action 1 is _NET_WM_STATE_ADD, which sets both maximized states in one request.
    istemci_iletisi(w, "_NET_WM_STATE", 1, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                    atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
  }
  // Source indication 2 marks a pager-like tool, and CurrentTime fills the timestamp.
  void etkinlestir(Window w) { istemci_iletisi(w, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0); }
  // As the title bar's close button does.
  void kapat(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = atom("WM_PROTOCOLS");
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty mask the event goes to the window's owner, not the window manager; the client
    // decides whether to close.
    XSendEvent(d_, w, False, NoEventMask, &e);
    XFlush(d_);
  }

 private:
  Atom atom(const char* ad) { return XInternAtom(d_, ad, False); }

  void istemci_iletisi(Window w, const char* tur, long a0, unsigned long a1, unsigned long a2) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = atom(tur);
    e.xclient.format = 32;
    e.xclient.data.l[0] = a0;
    e.xclient.data.l[1] = static_cast<long>(a1);
    e.xclient.data.l[2] = static_cast<long>(a2);
    // data.l[3] is the _NET_WM_STATE source indication, where 1 means a normal application.
    e.xclient.data.l[3] = 1;
    // Sent to the root with the substructure masks so the window manager, which redirects there,
    // receives it.
    XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XFlush(d_);
  }

  std::vector<unsigned long> ozellik_oku(Window w, const char* ad, Atom tur) {
    std::vector<unsigned long> sonuc;
    Atom gercek = 0;
    int bicim = 0;
    unsigned long n = 0, kalan = 0;
    unsigned char* veri = nullptr;
    // Reads at most 4096 items; a mismatched type or a format other than 32 yields an empty
    // vector.
    if (XGetWindowProperty(d_, w, atom(ad), 0, 4096, False, tur, &gercek, &bicim, &n, &kalan,
                           &veri) == Success &&
        veri) {
      if (bicim == 32) {
        // Xlib hands format-32 items back as longs, hence the unsigned long array.
        const auto* v = reinterpret_cast<const unsigned long*>(veri);
        sonuc.assign(v, v + n);
      }
      XFree(veri);
    }
    return sonuc;
  }

  Display* d_;
};

}  // namespace kabuk_testi
