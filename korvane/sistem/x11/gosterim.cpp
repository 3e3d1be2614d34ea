// Under X11 a top-level window is shown by a map request that the window
// manager carries out. openbox 3.6 keeps a request that arrives while it starts
// up in a queue of its own and only looks at that queue again when another event
// reaches it; on an otherwise quiet display the window stays unmapped for good.
// A second request is such an event, and harmless to a manager that already
// did its work.
#include "korvane/sistem/gosterim.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace korvane::sistem::gosterim {

namespace {

// Replies of Qt's own connection; a failed request (a window already gone) is
// answered here rather than reaching Qt's event handling as an error event.
template <typename Yanit, typename Istek, typename Okuyucu>
Yanit* yanit_al(xcb_connection_t* c, Istek istek, Okuyucu oku) {
  xcb_generic_error_t* hata = nullptr;
  Yanit* yanit = oku(c, istek, &hata);
  std::free(hata);
  return yanit;
}

}  // namespace

Durum denetle(PencereKimligi pencere) {
  auto* uygulama = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = uygulama != nullptr ? uygulama->nativeInterface<QNativeInterface::QX11Application>()
                                  : nullptr;
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c == nullptr || pencere == 0) return Durum::Gosterildi;
  const auto w = static_cast<xcb_window_t>(pencere);

  auto* nitelik = yanit_al<xcb_get_window_attributes_reply_t>(c, xcb_get_window_attributes(c, w),
                                                              xcb_get_window_attributes_reply);
  if (nitelik == nullptr) return Durum::Gosterildi;
  const bool haritada = nitelik->map_state != XCB_MAP_STATE_UNMAPPED;
  std::free(nitelik);
  if (haritada) return Durum::Gosterildi;

  // A window manager that took the window sets WM_STATE on it (also while it
  // keeps it minimised, unmapped).
  const char ad[] = "WM_STATE";
  auto* atom = yanit_al<xcb_intern_atom_reply_t>(
      c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(ad)), ad),
      xcb_intern_atom_reply);
  bool yonetilen = false;
  if (atom != nullptr && atom->atom != XCB_ATOM_NONE) {
    auto* ozellik = yanit_al<xcb_get_property_reply_t>(
        c, xcb_get_property(c, 0, w, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
        xcb_get_property_reply);
    yonetilen = ozellik != nullptr && ozellik->type != XCB_ATOM_NONE;
    std::free(ozellik);
  }
  std::free(atom);
  if (yonetilen) return Durum::Gosterildi;

  xcb_map_window(c, w);
  xcb_flush(c);
  return Durum::YenidenIstendi;
}

}  // namespace korvane::sistem::gosterim
