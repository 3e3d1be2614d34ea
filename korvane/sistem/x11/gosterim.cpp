// Under X11 a top-level window is shown by a map request that the window
// manager carries out. openbox 3.6 keeps a request that arrives while it starts
// up in a queue of its own and only looks at that queue again when another event
// reaches it; on an otherwise quiet display the window stays unmapped for good.
// A second request is such an event, and harmless to a manager that already
// did its work.
#include "korvane/sistem/gosterim.h"

#include <xcb/xcb.h>

#include <QByteArray>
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

// Qt's own connection to the X server; none on another platform plugin.
xcb_connection_t* qt_baglantisi() {
  auto* uygulama = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = uygulama != nullptr ? uygulama->nativeInterface<QNativeInterface::QX11Application>()
                                  : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

// A compositing manager owns the selection _NET_WM_CM_S<screen>; Qt's connection
// uses the default screen.
bool saydamlik_var() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return true;
  xcb_connection_t* baglanti = x11->connection();
  int ekran_no = 0;
  if (const char* ekran = std::getenv("DISPLAY")) {
    const QByteArray metin(ekran);
    const int nokta = metin.lastIndexOf('.');
    if (nokta > metin.lastIndexOf(':')) ekran_no = metin.mid(nokta + 1).toInt();
  }
  const QByteArray ad = "_NET_WM_CM_S" + QByteArray::number(ekran_no);
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      baglanti, xcb_intern_atom(baglanti, 1, static_cast<uint16_t>(ad.size()), ad.constData()),
      nullptr);
  if (!atom) return false;
  bool var = false;
  if (atom->atom != XCB_ATOM_NONE) {
    xcb_get_selection_owner_reply_t* sahip = xcb_get_selection_owner_reply(
        baglanti, xcb_get_selection_owner(baglanti, atom->atom), nullptr);
    var = sahip && sahip->owner != XCB_WINDOW_NONE;
    std::free(sahip);
  }
  std::free(atom);
  return var;
}

bool arac_penceresi_odak_alir() { return true; }

Durum denetle(PencereKimligi pencere) {
  xcb_connection_t* c = qt_baglantisi();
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

std::optional<Bolge> cerceve(PencereKimligi pencere) {
  xcb_connection_t* c = qt_baglantisi();
  if (c == nullptr || pencere == 0) return std::nullopt;
  const auto w = static_cast<xcb_window_t>(pencere);

  auto* nitelik = yanit_al<xcb_get_window_attributes_reply_t>(c, xcb_get_window_attributes(c, w),
                                                              xcb_get_window_attributes_reply);
  const bool gorunur = nitelik != nullptr && nitelik->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(nitelik);
  if (!gorunur) return std::nullopt;
  auto* geo = yanit_al<xcb_get_geometry_reply_t>(c, xcb_get_geometry(c, w), xcb_get_geometry_reply);
  if (geo == nullptr) return std::nullopt;
  const xcb_window_t kok = geo->root;
  Bolge b{0, 0, geo->width, geo->height};
  std::free(geo);
  auto* yer = yanit_al<xcb_translate_coordinates_reply_t>(
      c, xcb_translate_coordinates(c, w, kok, 0, 0), xcb_translate_coordinates_reply);
  if (yer == nullptr) return std::nullopt;
  b.x = yer->dst_x;
  b.y = yer->dst_y;
  std::free(yer);

  // The window manager's frame around the window: left, right, top, bottom.
  const char ad[] = "_NET_FRAME_EXTENTS";
  auto* atom = yanit_al<xcb_intern_atom_reply_t>(
      c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(ad)), ad),
      xcb_intern_atom_reply);
  if (atom != nullptr && atom->atom != XCB_ATOM_NONE) {
    auto* ozellik = yanit_al<xcb_get_property_reply_t>(
        c, xcb_get_property(c, 0, w, atom->atom, XCB_ATOM_CARDINAL, 0, 4), xcb_get_property_reply);
    if (ozellik != nullptr && ozellik->format == 32 &&
        xcb_get_property_value_length(ozellik) == 16) {
      const auto* k = static_cast<const std::uint32_t*>(xcb_get_property_value(ozellik));
      b.x -= static_cast<int>(k[0]);
      b.y -= static_cast<int>(k[2]);
      b.genislik += static_cast<int>(k[0] + k[1]);
      b.yukseklik += static_cast<int>(k[2] + k[3]);
    }
    std::free(ozellik);
  }
  std::free(atom);
  return b;
}

}  // namespace korvane::sistem::gosterim
