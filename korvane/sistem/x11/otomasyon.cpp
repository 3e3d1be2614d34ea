// The element under a point on X11: AT-SPI first, the X window under the point
// as the fall-back.
#include "korvane/sistem/otomasyon.h"

#include <X11/Xlib.h>
#include <atspi/atspi.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/x11/x11_baglanti.h"

// libatspi's own reader of an object reference, (bus name, path), out of a
// D-Bus reply: the one way to reach a program that the registry does not list.
// It takes the message over.
extern "C" AtspiAccessible* _atspi_dbus_return_accessible_from_message(DBusMessage* mesaj);

namespace korvane::sistem::otomasyon {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.otomasyon");
  return *g;
}

// A program that stops answering costs at most the read's budget per call; the
// rest of the query is then given up.
constexpr int ATSPI_BASLANGIC_ZAMAN_ASIMI_MS = 400;
constexpr int EN_COK_DERINLIK = 48;

struct GNesneSil {
  void operator()(gpointer p) const {
    if (p != nullptr) g_object_unref(p);
  }
};
template <typename T>
using GPtr = std::unique_ptr<T, GNesneSil>;

// A failed AT-SPI call: the query falls back to the X window.
struct AtspiHatasi : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The program under the point did not answer in time (or has not answered
// since it last did not): the query falls back to the X window.
struct YanitYok : AtspiHatasi {
  YanitYok() : AtspiHatasi("uygulama yanit vermiyor") {}
};

// It did not answer within a short read's budget: a longer read may find it.
struct ZamanAsti : YanitYok {};

void denetle(GError* hata) {
  if (hata == nullptr) return;
  std::string mesaj = hata->message != nullptr ? hata->message : "";
  g_error_free(hata);
  throw AtspiHatasi(mesaj);
}

// libatspi keeps one connection for the process and cannot be set up again once
// released, so it is made on the first query that finds the accessibility bus
// and kept. Its D-Bus traffic is dispatched on a main context of its own, by
// the querying thread, never by the GUI thread's event loop (GLib's default
// context); queries run one at a time.
struct AtspiOrtak {
  std::mutex kilit;
  GMainContext* baglam = g_main_context_new();
  bool hazir = false;
  // The running read's wait for each call (libatspi's time-out is one for the
  // process; reads run one at a time).
  std::chrono::milliseconds zaman_asimi = KISA_OKUMA;
  // A longer read's end: no call starts after it.
  std::chrono::steady_clock::time_point son_an = std::chrono::steady_clock::time_point::max();
  // Programs that let a query time out, each with a probe sent to it then: a
  // burst of clicks on a hung program must not cost a time-out each, so clicks
  // in it are not queried until the probe is answered, which is the moment it
  // answers again.
  std::map<unsigned long, DBusPendingCall*> yanitsizlar;
  // The items of the menu the last click opened, as its popup showed them: a
  // click choosing one closes the popup on release, often before its own query.
  struct AcikMenu {
    std::chrono::steady_clock::time_point zaman;
    std::string pencere_basligi;  // the window holding the menu
    std::vector<std::pair<Bolge, std::string>> ogeler;
  };
  std::optional<AcikMenu> son_menu;
};
AtspiOrtak& atspi_ortak() {
  static auto* o = new AtspiOrtak;
  return *o;
}

// False when AT-SPI cannot be set up; the next query tries again. Called with
// the lock held.
bool atspi_al() {
  auto& o = atspi_ortak();
  if (o.hazir) return true;
  // atspi_init cannot be retried after a failure: look for the bus first.
  if (atspi_get_a11y_bus() == nullptr) {
    gunlukcu().debug("UIA baslatilamadi: erisilebilirlik veri yolu yok");
    return false;
  }
  atspi_init();
  atspi_set_main_context(o.baglam);
  o.hazir = true;
  return true;
}

// Sets the wait for each call of the read about to run. Called with the lock held.
void zaman_asimi_ata(std::chrono::milliseconds sure) {
  atspi_ortak().zaman_asimi = sure;
  atspi_set_timeout(static_cast<gint>(sure.count()), ATSPI_BASLANGIC_ZAMAN_ASIMI_MS);
}

// Sends the application a request that it answers from the same loop as every
// AT-SPI call (a property of its root object). It goes over the accessibility
// bus, whose traffic this module's own main context carries (libatspi may talk
// to the application over a direct connection that it dispatches elsewhere).
// nullptr when it cannot be sent.
DBusPendingCall* yokla(AtspiAccessible* uygulama) {
  AtspiApplication* kayit = ATSPI_OBJECT(uygulama)->app;
  DBusConnection* veri_yolu = atspi_get_a11y_bus();
  if (kayit == nullptr || kayit->bus_name == nullptr || veri_yolu == nullptr) return nullptr;
  DBusMessage* istek = dbus_message_new_method_call(
      kayit->bus_name, "/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Properties", "Get");
  if (istek == nullptr) return nullptr;
  const char* arayuz = "org.a11y.atspi.Accessible";
  const char* ozellik = "ChildCount";
  DBusPendingCall* bekleyen = nullptr;
  // No time-out of its own: the answer, whenever it comes, is what is waited for.
  if (!dbus_message_append_args(istek, DBUS_TYPE_STRING, &arayuz, DBUS_TYPE_STRING, &ozellik,
                                DBUS_TYPE_INVALID) ||
      !dbus_connection_send_with_reply(veri_yolu, istek, &bekleyen, DBUS_TIMEOUT_INFINITE)) {
    bekleyen = nullptr;
  }
  dbus_message_unref(istek);
  if (bekleyen != nullptr) dbus_connection_flush(veri_yolu);
  return bekleyen;
}

void yoklamayi_birak(DBusPendingCall* yoklama) {
  dbus_pending_call_cancel(yoklama);
  dbus_pending_call_unref(yoklama);
}

// AT-SPI roles as the UI Automation control types of the same kind, so that
// both platforms name controls with one table.
int kontrol_turu(AtspiRole rol) {
  switch (rol) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
    case ATSPI_ROLE_PUSH_BUTTON_MENU:
      return 50000;
    case ATSPI_ROLE_CALENDAR:
      return 50001;
    case ATSPI_ROLE_CHECK_BOX:
      return 50002;
    case ATSPI_ROLE_COMBO_BOX:
      return 50003;
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_ENTRY:
    case ATSPI_ROLE_PASSWORD_TEXT:
    case ATSPI_ROLE_EDITBAR:
      return 50004;
    case ATSPI_ROLE_LINK:
      return 50005;
    case ATSPI_ROLE_IMAGE:
    case ATSPI_ROLE_ICON:
      return 50006;
    case ATSPI_ROLE_LIST_ITEM:
      return 50007;
    case ATSPI_ROLE_LIST:
    case ATSPI_ROLE_LIST_BOX:
      return 50008;
    case ATSPI_ROLE_MENU:
      return 50009;
    case ATSPI_ROLE_MENU_BAR:
      return 50010;
    case ATSPI_ROLE_MENU_ITEM:
    case ATSPI_ROLE_CHECK_MENU_ITEM:
    case ATSPI_ROLE_RADIO_MENU_ITEM:
    case ATSPI_ROLE_TEAROFF_MENU_ITEM:
      return 50011;
    case ATSPI_ROLE_PROGRESS_BAR:
      return 50012;
    case ATSPI_ROLE_RADIO_BUTTON:
      return 50013;
    case ATSPI_ROLE_SCROLL_BAR:
      return 50014;
    case ATSPI_ROLE_SLIDER:
      return 50015;
    case ATSPI_ROLE_SPIN_BUTTON:
      return 50016;
    case ATSPI_ROLE_STATUS_BAR:
      return 50017;
    case ATSPI_ROLE_PAGE_TAB_LIST:
      return 50018;
    case ATSPI_ROLE_PAGE_TAB:
      return 50019;
    case ATSPI_ROLE_LABEL:
    case ATSPI_ROLE_STATIC:
    case ATSPI_ROLE_CAPTION:
    case ATSPI_ROLE_HEADING:
    case ATSPI_ROLE_PARAGRAPH:
      return 50020;
    case ATSPI_ROLE_TOOL_BAR:
      return 50021;
    case ATSPI_ROLE_TOOL_TIP:
      return 50022;
    case ATSPI_ROLE_TREE:
    case ATSPI_ROLE_TREE_TABLE:
      return 50023;
    case ATSPI_ROLE_TREE_ITEM:
      return 50024;
    case ATSPI_ROLE_GROUPING:
      return 50026;
    case ATSPI_ROLE_TABLE_CELL:
      return 50029;
    case ATSPI_ROLE_DOCUMENT_FRAME:
    case ATSPI_ROLE_DOCUMENT_TEXT:
    case ATSPI_ROLE_DOCUMENT_WEB:
      return 50030;
    case ATSPI_ROLE_FRAME:
    case ATSPI_ROLE_WINDOW:
    case ATSPI_ROLE_DIALOG:
    case ATSPI_ROLE_ALERT:
    case ATSPI_ROLE_FILE_CHOOSER:
      return 50032;
    case ATSPI_ROLE_PANEL:
    case ATSPI_ROLE_FILLER:
    case ATSPI_ROLE_SCROLL_PANE:
    case ATSPI_ROLE_VIEWPORT:
    case ATSPI_ROLE_ROOT_PANE:
    case ATSPI_ROLE_LAYERED_PANE:
    case ATSPI_ROLE_GLASS_PANE:
    case ATSPI_ROLE_OPTION_PANE:
    case ATSPI_ROLE_SPLIT_PANE:
      return 50033;
    case ATSPI_ROLE_TABLE:
      return 50036;
    case ATSPI_ROLE_SEPARATOR:
      return 50038;
    default:
      return 0;
  }
}

std::string metin_al(gchar* metin) {
  std::string sonuc = metin != nullptr ? metin : "";
  g_free(metin);
  return sonuc;
}

// A call that failed or came back empty after as long as a time-out is a
// time-out, never an answer: a walk that took it for "nothing here" would stop
// above the element (and a password field would pass as something else).
class Cagri {
 public:
  Cagri() {
    if (bas_ >= atspi_ortak().son_an) throw AtspiHatasi("zaman asimi");
  }
  bool zaman_asti() const {
    return std::chrono::steady_clock::now() - bas_ >= atspi_ortak().zaman_asimi;
  }
  void bos_ise_denetle(bool bos) const {
    if (bos && zaman_asti()) throw AtspiHatasi("zaman asimi");
  }
  // An error: a time-out throws; a quick error (an object that is gone) is
  // only reported, for the caller to pass the object over.
  bool hata_var(GError* hata) const {
    if (hata == nullptr) return false;
    g_error_free(hata);
    if (zaman_asti()) throw AtspiHatasi("zaman asimi");
    return true;
  }

 private:
  std::chrono::steady_clock::time_point bas_ = std::chrono::steady_clock::now();
};

// False only for an element known not to be shown. GTK 4 marks its widgets
// VISIBLE but never SHOWING.
bool gosteriliyor(AtspiAccessible* oge) {
  const GPtr<AtspiStateSet> durum(atspi_accessible_get_state_set(oge));
  return !durum || atspi_state_set_contains(durum.get(), ATSPI_STATE_SHOWING) ||
         atspi_state_set_contains(durum.get(), ATSPI_STATE_VISIBLE);
}

// Roles of what opens over its window: a menu, a combo box's list, a popup.
bool popup_rolu(AtspiRole rol) {
  return rol == ATSPI_ROLE_MENU || rol == ATSPI_ROLE_POPUP_MENU || rol == ATSPI_ROLE_WINDOW ||
         rol == ATSPI_ROLE_TOOL_TIP;
}

bool satir_rolu(AtspiRole rol) {
  return rol == ATSPI_ROLE_LIST_ITEM || rol == ATSPI_ROLE_TABLE_CELL || rol == ATSPI_ROLE_TREE_ITEM;
}

// What holds rows: lists, tables, trees, menus, and a row (a tree row's cells).
bool liste_rolu(AtspiRole rol) {
  switch (rol) {
    case ATSPI_ROLE_LIST:
    case ATSPI_ROLE_LIST_BOX:
    case ATSPI_ROLE_TABLE:
    case ATSPI_ROLE_TREE:
    case ATSPI_ROLE_TREE_TABLE:
    case ATSPI_ROLE_TABLE_ROW:
    case ATSPI_ROLE_MENU:
    case ATSPI_ROLE_POPUP_MENU:
    case ATSPI_ROLE_LIST_ITEM:
    case ATSPI_ROLE_TABLE_CELL:
    case ATSPI_ROLE_TREE_ITEM:
      return true;
    default:
      return false;
  }
}

bool gecerli(const Bolge& b) {
  // Hidden widgets report INT_MIN or -1 corners, or no size.
  return b.genislik > 0 && b.yukseklik > 0 && b.x > -100000 && b.y > -100000;
}

// The element's rectangle as the program reports it; nothing when it has none,
// is hidden or is gone. A time-out throws.
std::optional<Bolge> kapsam(AtspiAccessible* oge) {
  GPtr<AtspiComponent> bilesen(atspi_accessible_get_component_iface(oge));
  if (!bilesen) return std::nullopt;
  const Cagri cagri;
  GError* hata = nullptr;
  AtspiRect* r = atspi_component_get_extents(bilesen.get(), ATSPI_COORD_TYPE_SCREEN, &hata);
  if (cagri.hata_var(hata) || r == nullptr) return std::nullopt;
  Bolge b{r->x, r->y, r->width, r->height};
  g_free(r);
  if (!gecerli(b)) return std::nullopt;
  return b;
}

bool icinde(const Bolge& b, int x, int y) {
  return x >= b.x && y >= b.y && x < b.x + b.genislik && y < b.y + b.yukseklik;
}

Bolge kaydir(const Bolge& b, int dx, int dy) {
  return {b.x + dx, b.y + dy, b.genislik, b.yukseklik};
}

AtspiRole rol_oku(AtspiAccessible* oge) {
  GError* hata = nullptr;
  const AtspiRole rol = atspi_accessible_get_role(oge, &hata);
  denetle(hata);
  return rol;
}

// Menu items pad their name before the accelerator column; GTK keeps the
// mnemonic underscore in some names.
std::string ad_oku(AtspiAccessible* oge) {
  GError* hata = nullptr;
  std::string ad = metin_al(atspi_accessible_get_name(oge, &hata));
  denetle(hata);
  return ad_temizle(ad);
}

int cocuk_sayisi(AtspiAccessible* oge) {
  const Cagri cagri;
  GError* hata = nullptr;
  const int n = atspi_accessible_get_child_count(oge, &hata);
  if (cagri.hata_var(hata)) return 0;
  // A call that timed out may give no count and no error.
  cagri.bos_ise_denetle(n < 0);
  return std::max(n, 0);
}

GPtr<AtspiAccessible> cocuk(AtspiAccessible* oge, int i) {
  const Cagri cagri;
  GError* hata = nullptr;
  GPtr<AtspiAccessible> c(atspi_accessible_get_child_at_index(oge, i, &hata));
  if (cagri.hata_var(hata)) return nullptr;
  cagri.bos_ise_denetle(!c);
  return c;
}

// The application's top-level window at the point, and what to add to the
// coordinates it reports to get screen ones. Programs that draw their own
// title bar may report their window relative to itself (0,0,w,h): such a
// window is matched to the X window under the point by its title (or as the
// only window that could be it), centred in it (the X window may hold an
// invisible resize margin around what the program draws).
struct Pencere {
  GPtr<AtspiAccessible> oge;
  Bolge kapsam;  // in screen coordinates
  int dx = 0, dy = 0;
};
std::optional<Pencere> pencere_bul(AtspiAccessible* uygulama, int x, int y,
                                   const std::string& baslik, const std::optional<Bolge>& x_alani,
                                   bool popup) {
  GError* hata = nullptr;
  const int n = atspi_accessible_get_child_count(uygulama, &hata);
  denetle(hata);
  std::optional<Pencere> adli, ilk, goreli;
  long long ilk_alan = 0;
  int goreli_sayisi = 0;
  for (int i = 0; i < n; ++i) {
    GPtr<AtspiAccessible> pencere = cocuk(uygulama, i);
    if (!pencere) continue;
    // A press on a managed window is not on a popup the press opened since.
    if (!popup && popup_rolu(rol_oku(pencere.get()))) continue;
    const auto b = kapsam(pencere.get());
    if (!b) continue;
    // A window at (0,0) while its X window lies elsewhere, or smaller than it,
    // reports itself relative to itself: its place is added below, once.
    const bool kendine_goreli =
        b->x == 0 && b->y == 0 && x_alani && b->genislik <= x_alani->genislik &&
        b->yukseklik <= x_alani->yukseklik &&
        (x_alani->x != 0 || x_alani->y != 0 || b->genislik != x_alani->genislik ||
         b->yukseklik != x_alani->yukseklik);
    if (!kendine_goreli && icinde(*b, x, y)) {
      // A menu's popup lies over its window: the smallest window that holds
      // the point is the one on top.
      const long long alan = static_cast<long long>(b->genislik) * b->yukseklik;
      if (!popup && !adli && ad_oku(pencere.get()) == baslik) {
        adli = Pencere{std::move(pencere), *b};
      } else if (!ilk || alan < ilk_alan) {
        ilk = Pencere{std::move(pencere), *b};
        ilk_alan = alan;
      }
      continue;
    }
    if (!kendine_goreli) continue;
    const int dx = x_alani->x + (x_alani->genislik - b->genislik) / 2;
    const int dy = x_alani->y + (x_alani->yukseklik - b->yukseklik) / 2;
    if (!icinde(kaydir(*b, dx, dy), x, y)) continue;
    ++goreli_sayisi;
    if (ad_oku(pencere.get()) == baslik || !goreli) {
      goreli = Pencere{std::move(pencere), kaydir(*b, dx, dy), dx, dy};
    }
  }
  if (adli) return adli;
  if (ilk) return ilk;
  if (goreli && (goreli_sayisi == 1 || ad_oku(goreli->oge.get()) == baslik)) return goreli;
  return std::nullopt;
}

// One element on the way from the window down to the point.
struct Adim {
  GPtr<AtspiAccessible> oge;
  std::optional<Bolge> kapsam;  // as the program reports it
  AtspiRole rol = ATSPI_ROLE_INVALID;
  bool ustte = false;  // lies over a sibling that holds the point too (a popover)
};

// Containers that do not hold their content inside their own rectangle: a
// notebook's page (its rectangle is its tab's), and anything hidden-looking
// that may still hold what is shown (a page with one document hides its tab).
bool icine_bakilir(AtspiRole rol, const std::optional<Bolge>& b) {
  return !b || rol == ATSPI_ROLE_PAGE_TAB;
}

// The child of `ust` (or, through containers as above, a deeper element) on
// top at the point, among all that hold it (see ustteki): a popover or an open
// list lies over the widgets that still report themselves under it. Huge lists
// are only asked at the point.
constexpr int EN_COK_COCUK = 200;
constexpr int AZ_COCUK = 24;
// `acilirlar`: the press was on a popup's own X window. Else a popup holding the
// point (a menu, a combo box's list, a GTK 4 popover, which reports itself at
// its button) was opened by the press: it lies in an X window of its own.
std::optional<Adim> noktadaki_cocuk(AtspiAccessible* ust, int x, int y, int gecis, bool acilirlar) {
  const int n = cocuk_sayisi(ust);
  if (n <= 0 || n > EN_COK_COCUK) return std::nullopt;
  std::vector<Adim> adimlar;
  std::vector<Aday> adaylar;
  const auto ekle = [&](Adim a) {
    adaylar.push_back(Aday{*a.kapsam, gosteriliyor(a.oge.get()), popup_rolu(a.rol)});
    adimlar.push_back(std::move(a));
  };
  for (int i = 0; i < n; ++i) {
    GPtr<AtspiAccessible> c = cocuk(ust, i);
    if (!c) continue;
    const auto b = kapsam(c.get());
    if (b && icinde(*b, x, y)) {
      const AtspiRole rol = rol_oku(c.get());
      // A row outside a list is a combo box's popup list that Qt hangs
      // elsewhere while it opens: not what was clicked.
      if (satir_rolu(rol) && !liste_rolu(rol_oku(ust))) continue;
      // A menu bar's menus are its titles, not popups.
      if (!acilirlar && popup_rolu(rol) && rol_oku(ust) != ATSPI_ROLE_MENU_BAR) continue;
      ekle(Adim{std::move(c), b, rol});
      continue;
    }
    if (gecis <= 0) continue;
    const AtspiRole rol = rol_oku(c.get());
    // A list without a rectangle of its own is the same stray popup list.
    if (!icine_bakilir(rol, b) || (!b && liste_rolu(rol))) continue;
    if (auto d = noktadaki_cocuk(c.get(), x, y, gecis - 1, acilirlar)) ekle(std::move(*d));
  }
  const auto secilen = ustteki(adaylar, x, y);
  if (!secilen) return std::nullopt;
  for (std::size_t i = 0; i < adaylar.size(); ++i) {
    if (i != *secilen && adaylar[i].gosteriliyor) adimlar[*secilen].ustte = true;
  }
  return std::move(adimlar[*secilen]);
}

// The way from the window down to the deepest element at the point (x, y in
// the window's own coordinates). The program's own answer at the point is
// taken where it holds the point; where it stops early (frame, filler, page
// tab list) or is empty, the children whose rectangles hold the point are walked.
std::vector<Adim> en_derin(Pencere& pencere, int x, int y, bool menuye_gir) {
  std::vector<Adim> yol;
  yol.push_back(Adim{GPtr<AtspiAccessible>(ATSPI_ACCESSIBLE(g_object_ref(pencere.oge.get()))),
                     kaydir(pencere.kapsam, -pencere.dx, -pencere.dy), ATSPI_ROLE_INVALID});
  for (int i = 0; i < EN_COK_DERINLIK; ++i) {
    AtspiAccessible* ust = yol.back().oge.get();
    // A click on a combo box or a menu of the menu bar is on it, not on the
    // list it has just opened over itself.
    if (!menuye_gir && i > 0) {
      yol.back().rol = rol_oku(ust);
      if (yol.back().rol == ATSPI_ROLE_COMBO_BOX || yol.back().rol == ATSPI_ROLE_MENU) break;
    }
    // The window's own children are each asked: a popover or a dialog's part
    // lying over the rest shows only so. Below, the program's own answer at the
    // point costs one call; an answer it gives from a popup the press opened,
    // or a stray row, is passed over for the children's.
    std::optional<Adim> sonraki;
    if (i == 0 && cocuk_sayisi(ust) <= AZ_COCUK) {
      sonraki = noktadaki_cocuk(ust, x, y, 2, menuye_gir);
    }
    if (GPtr<AtspiComponent> bilesen(atspi_accessible_get_component_iface(ust));
        !sonraki && bilesen) {
      const Cagri cagri;
      GError* hata = nullptr;
      GPtr<AtspiAccessible> c(atspi_component_get_accessible_at_point(
          bilesen.get(), x, y, ATSPI_COORD_TYPE_SCREEN, &hata));
      if (!cagri.hata_var(hata) && c && c.get() != ust) {
        const auto b = kapsam(c.get());
        const AtspiRole rol = b && icinde(*b, x, y) ? rol_oku(c.get()) : ATSPI_ROLE_INVALID;
        const bool gecersiz =
            rol == ATSPI_ROLE_INVALID ||
            (!menuye_gir && popup_rolu(rol) && yol.back().rol != ATSPI_ROLE_MENU_BAR) ||
            (satir_rolu(rol) && !liste_rolu(rol_oku(ust)));
        if (!gecersiz) sonraki = Adim{std::move(c), b, rol};
      }
    }
    if (!sonraki) sonraki = noktadaki_cocuk(ust, x, y, 2, menuye_gir);
    if (!sonraki) break;
    yol.push_back(std::move(*sonraki));
  }
  return yol;
}

// Roles a user clicks on; a click on their label or icon means them.
bool tiklanan_rol(AtspiRole rol) {
  switch (rol) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
    case ATSPI_ROLE_PUSH_BUTTON_MENU:
    case ATSPI_ROLE_CHECK_BOX:
    case ATSPI_ROLE_RADIO_BUTTON:
    case ATSPI_ROLE_COMBO_BOX:
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_ENTRY:
    case ATSPI_ROLE_PASSWORD_TEXT:
    case ATSPI_ROLE_SPIN_BUTTON:
    case ATSPI_ROLE_SLIDER:
    case ATSPI_ROLE_LINK:
    case ATSPI_ROLE_MENU:
    case ATSPI_ROLE_MENU_ITEM:
    case ATSPI_ROLE_CHECK_MENU_ITEM:
    case ATSPI_ROLE_RADIO_MENU_ITEM:
    case ATSPI_ROLE_PAGE_TAB:
    case ATSPI_ROLE_LIST_ITEM:
    case ATSPI_ROLE_TREE_ITEM:
    case ATSPI_ROLE_TABLE_CELL:
      return true;
    default:
      return false;
  }
}

// A name made of the toolkit's own type name ("GtkButton") names nothing.
bool tur_adi_mi(const std::string& ad) {
  for (const char* onek : {"Gtk", "Adw", "Gdk"}) {
    const std::size_t n = std::strlen(onek);
    if (ad.size() > n && ad.compare(0, n, onek) == 0 &&
        std::isupper(static_cast<unsigned char>(ad[n])) && ad.find(' ') == std::string::npos) {
      return true;
    }
  }
  return false;
}

// The text of the element's label among its first children; empty when none.
std::string etiket_cocugu(AtspiAccessible* oge) {
  const int n = std::min(cocuk_sayisi(oge), 4);
  for (int i = 0; i < n; ++i) {
    const GPtr<AtspiAccessible> c = cocuk(oge, i);
    if (!c || rol_oku(c.get()) != ATSPI_ROLE_LABEL) continue;
    if (std::string ad = ad_oku(c.get()); !ad.empty() && !tur_adi_mi(ad)) return ad;
  }
  return {};
}

// Whether the clicked button (yol[secilen]) is one of a column of buttons of one
// width in something that lies over its window (a popover menu): it lies inside
// a smaller rectangle than its window's own content at that point.
bool menu_dizisinde(const std::vector<Adim>& yol, std::size_t secilen) {
  const Adim& oge = yol[secilen];
  if (secilen < 2 || !oge.kapsam) return false;
  switch (oge.rol) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_CHECK_BOX:
    case ATSPI_ROLE_RADIO_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
      break;
    default:
      return false;
  }
  if (!yol[1].ustte) return false;
  const Adim& ust = yol[secilen - 1];
  const int n = std::min(cocuk_sayisi(ust.oge.get()), 30);
  int ayni = 0;
  for (int i = 0; i < n; ++i) {
    const GPtr<AtspiAccessible> c = cocuk(ust.oge.get(), i);
    const auto b = c ? kapsam(c.get()) : std::nullopt;
    if (b && b->x == oge.kapsam->x && b->genislik == oge.kapsam->genislik &&
        b->y != oge.kapsam->y) {
      ++ayni;
    }
  }
  return ayni >= 1;
}

// Menu items of an open popup menu, which lies outside the rectangles of the
// menu bar that holds them: asked of the window in one request (the shown
// menu items), the smallest that holds the point.
bool menu_rolu(AtspiRole rol) {
  return rol == ATSPI_ROLE_MENU_ITEM || rol == ATSPI_ROLE_CHECK_MENU_ITEM ||
         rol == ATSPI_ROLE_RADIO_MENU_ITEM || rol == ATSPI_ROLE_MENU;
}

// The same without the one request (toolkits that do not offer it): down the
// menu bars and menus only, and the containers near the top that hold them.
std::optional<Adim> menulerde_ara(AtspiAccessible* ust, int x, int y, int derinlik) {
  if (derinlik > 8) return std::nullopt;
  const int n = cocuk_sayisi(ust);
  if (n <= 0 || n > EN_COK_COCUK) return std::nullopt;
  std::optional<Adim> en_iyi;
  long long en_iyi_alan = 0;
  const auto aday = [&](std::optional<Adim> a) {
    if (!a) return;
    const long long alan = static_cast<long long>(a->kapsam->genislik) * a->kapsam->yukseklik;
    if (!en_iyi || alan < en_iyi_alan) {
      en_iyi = std::move(a);
      en_iyi_alan = alan;
    }
  };
  for (int i = 0; i < n; ++i) {
    GPtr<AtspiAccessible> c = cocuk(ust, i);
    if (!c) continue;
    const AtspiRole rol = rol_oku(c.get());
    const bool menu_kabi =
        menu_rolu(rol) || rol == ATSPI_ROLE_MENU_BAR || rol == ATSPI_ROLE_POPUP_MENU;
    const bool ust_kap = derinlik < 2 && (rol == ATSPI_ROLE_FILLER || rol == ATSPI_ROLE_PANEL);
    if (!menu_kabi && !ust_kap) continue;
    aday(menulerde_ara(c.get(), x, y, derinlik + 1));
    if (menu_rolu(rol)) {
      // Menus not shown keep the rectangles they last had (Qt): only what is
      // shown was clicked.
      const auto b = kapsam(c.get());
      if (b && icinde(*b, x, y) && gosteriliyor(c.get())) aday(Adim{std::move(c), b, rol});
    }
  }
  return en_iyi;
}

std::optional<Adim> acik_menude(AtspiAccessible* pencere, int x, int y) {
  GPtr<AtspiCollection> koleksiyon(atspi_accessible_get_collection_iface(pencere));
  if (!koleksiyon) return menulerde_ara(pencere, x, y, 0);
  GArray* durumlar = g_array_new(FALSE, FALSE, sizeof(AtspiStateType));
  const AtspiStateType gorunur = ATSPI_STATE_SHOWING;
  g_array_append_val(durumlar, gorunur);
  GPtr<AtspiStateSet> durum_kumesi(atspi_state_set_new(durumlar));
  g_array_free(durumlar, TRUE);
  GArray* roller = g_array_new(FALSE, FALSE, sizeof(AtspiRole));
  for (const AtspiRole r : {ATSPI_ROLE_MENU_ITEM, ATSPI_ROLE_CHECK_MENU_ITEM,
                            ATSPI_ROLE_RADIO_MENU_ITEM, ATSPI_ROLE_MENU}) {
    g_array_append_val(roller, r);
  }
  GPtr<AtspiMatchRule> kural(atspi_match_rule_new(
      durum_kumesi.get(), ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_NONE, roller,
      ATSPI_Collection_MATCH_ANY, nullptr, ATSPI_Collection_MATCH_NONE, FALSE));
  g_array_free(roller, TRUE);
  const Cagri cagri;
  GError* hata = nullptr;
  GArray* bulunanlar = atspi_collection_get_matches(
      koleksiyon.get(), kural.get(), ATSPI_Collection_SORT_ORDER_CANONICAL, 0, TRUE, &hata);
  if (cagri.hata_var(hata) || bulunanlar == nullptr) return std::nullopt;
  std::optional<Adim> en_iyi;
  long long en_iyi_alan = 0;
  for (guint i = 0; i < bulunanlar->len; ++i) {
    GPtr<AtspiAccessible> oge(g_array_index(bulunanlar, AtspiAccessible*, i));
    if (!oge || (en_iyi && oge.get() == en_iyi->oge.get())) continue;
    const auto b = kapsam(oge.get());
    if (!b || !icinde(*b, x, y)) continue;
    const long long alan = static_cast<long long>(b->genislik) * b->yukseklik;
    if (!en_iyi || alan < en_iyi_alan) {
      en_iyi = Adim{std::move(oge), b, ATSPI_ROLE_INVALID};
      en_iyi_alan = alan;
    }
  }
  g_array_free(bulunanlar, TRUE);
  return en_iyi;
}

// What opens over its window in an X window of its own (a GTK 4 popover), found
// by that X window's size: the shown element of that size below one of the
// program's windows (a popup's role preferred). GTK 4 reports it where its
// button is, its content relative to that: the X window's place gives what to
// add. `baslik`: the title of the window it belongs to. Lists and tables are
// not searched (a popup does not hang below their rows).
std::optional<Pencere> acilir_bul(AtspiAccessible* uygulama, const Bolge& alan,
                                  std::string* baslik) {
  int butce = 800;
  std::optional<Pencere> bulunan;
  bool bulunan_popup = false;
  const auto ara = [&](auto&& kendi, AtspiAccessible* ust, int derinlik) -> void {
    const int n = std::min(cocuk_sayisi(ust), EN_COK_COCUK);
    for (int i = 0; i < n && butce > 0 && !bulunan_popup; ++i, --butce) {
      GPtr<AtspiAccessible> c = cocuk(ust, i);
      if (!c) continue;
      const AtspiRole rol = rol_oku(c.get());
      if (rol == ATSPI_ROLE_LIST || rol == ATSPI_ROLE_TABLE || rol == ATSPI_ROLE_TREE ||
          rol == ATSPI_ROLE_TREE_TABLE || rol == ATSPI_ROLE_LIST_BOX) {
        continue;
      }
      if (derinlik > 0 && (popup_rolu(rol) || rol == ATSPI_ROLE_PANEL)) {
        const auto b = kapsam(c.get());
        if (b && b->genislik == alan.genislik && b->yukseklik == alan.yukseklik &&
            (!bulunan || popup_rolu(rol)) && gosteriliyor(c.get())) {
          bulunan_popup = popup_rolu(rol);
          bulunan = Pencere{GPtr<AtspiAccessible>(ATSPI_ACCESSIBLE(g_object_ref(c.get()))), alan,
                            alan.x - b->x, alan.y - b->y};
          continue;
        }
      }
      if (derinlik < EN_COK_DERINLIK) kendi(kendi, c.get(), derinlik + 1);
    }
  };
  const int n = std::min(cocuk_sayisi(uygulama), EN_COK_COCUK);
  for (int i = 0; i < n && !bulunan_popup; ++i) {
    GPtr<AtspiAccessible> pencere = cocuk(uygulama, i);
    if (!pencere || !gosteriliyor(pencere.get())) continue;
    const bool onceden = bulunan.has_value();
    ara(ara, pencere.get(), 1);
    if (bulunan.has_value() != onceden) *baslik = ad_oku(pencere.get());
  }
  return bulunan;
}

// The element's parent; nothing at the top or when the call fails.
GPtr<AtspiAccessible> ebeveyn(AtspiAccessible* oge) {
  GError* hata = nullptr;
  GPtr<AtspiAccessible> ust(atspi_accessible_get_parent(oge, &hata));
  if (hata != nullptr) {
    g_error_free(hata);
    return nullptr;
  }
  return ust;
}

// The combo box (up to four levels above an element) whose own rectangle
// holds the point.
std::optional<Adim> secim_kutusu_altinda(AtspiAccessible* oge, int x, int y) {
  GPtr<AtspiAccessible> ust(ATSPI_ACCESSIBLE(g_object_ref(oge)));
  for (int i = 0; i < 4; ++i) {
    GPtr<AtspiAccessible> sonraki = ebeveyn(ust.get());
    if (!sonraki) return std::nullopt;
    ust = std::move(sonraki);
    if (rol_oku(ust.get()) != ATSPI_ROLE_COMBO_BOX) continue;
    const auto b = kapsam(ust.get());
    if (!b || !icinde(*b, x, y)) return std::nullopt;
    return Adim{std::move(ust), b, ATSPI_ROLE_COMBO_BOX};
  }
  return std::nullopt;
}

// One reading of the shown items of `menu` with their rectangles.
std::vector<std::pair<Bolge, std::string>> menu_ogeleri(AtspiAccessible* menu) {
  std::vector<std::pair<Bolge, std::string>> ogeler;
  const int n = std::min(cocuk_sayisi(menu), EN_COK_COCUK);
  for (int i = 0; i < n; ++i) {
    const GPtr<AtspiAccessible> c = cocuk(menu, i);
    const auto b = c ? kapsam(c.get()) : std::nullopt;
    if (!b) continue;
    if (std::string ad = ad_oku(c.get()); !ad.empty()) ogeler.emplace_back(*b, std::move(ad));
  }
  return ogeler;
}

// Reads the items of the menu a click has just opened (`ekle`: a submenu, kept
// beside its parent's items), once its popup has settled: two readings that
// agree and do not report the popup's own corner (0,0). Waited for at most
// about a second, on the worker only (captures go on meanwhile); a reading the
// program was slow to answer is only tried again.
void menuyu_hatirla(AtspiAccessible* menu, const std::string& baslik, bool ekle) {
  auto& son = atspi_ortak().son_menu;
  if (!ekle || !son) son = AtspiOrtak::AcikMenu{std::chrono::steady_clock::now(), baslik, {}};
  GPtr<AtspiAccessible> kap(ATSPI_ACCESSIBLE(g_object_ref(menu)));
  const auto ayni = [](const auto& a, const auto& b) {
    return a.first.x == b.first.x && a.first.y == b.first.y &&
           a.first.genislik == b.first.genislik && a.second == b.second;
  };
  const auto son_an = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  std::vector<std::pair<Bolge, std::string>> onceki;
  while (std::chrono::steady_clock::now() < son_an) {
    try {
      // Qt hangs the items under one menu below the menu bar's item.
      if (cocuk_sayisi(kap.get()) == 1) {
        if (GPtr<AtspiAccessible> c = cocuk(kap.get(), 0); c && cocuk_sayisi(c.get()) > 1) {
          kap = std::move(c);
        }
      }
      auto ogeler = menu_ogeleri(kap.get());
      const bool yerinde =
          !ogeler.empty() && (ogeler.front().first.x != 0 || ogeler.front().first.y != 0);
      if (yerinde && std::equal(ogeler.begin(), ogeler.end(), onceki.begin(), onceki.end(), ayni)) {
        son->ogeler.insert(son->ogeler.end(), ogeler.begin(), ogeler.end());
        return;
      }
      onceki = std::move(ogeler);
    } catch (const AtspiHatasi&) {
      onceki.clear();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

// The shown unmanaged window of this size, topmost first: the X window of a
// popup that reports its size but not its place.
std::optional<Bolge> acilir_x_penceresi(int genislik, int yukseklik) {
  Display* ekran = x11::baglanti();
  if (ekran == nullptr) return std::nullopt;
  x11::HataTuzagi tuzak(ekran);
  Window kok = 0, ust = 0;
  Window* cocuklar = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(ekran, DefaultRootWindow(ekran), &kok, &ust, &cocuklar, &n)) return std::nullopt;
  std::optional<Bolge> sonuc;
  for (unsigned int i = n; i-- > 0 && !sonuc;) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(ekran, cocuklar[i], &a) && a.map_state == IsViewable &&
        a.override_redirect && a.width == genislik && a.height == yukseklik) {
      sonuc = Bolge{a.x, a.y, a.width, a.height};
    }
  }
  if (cocuklar != nullptr) XFree(cocuklar);
  return sonuc;
}

// The menu items below `ust` (a popover's), each with its name and rectangle.
void menu_ogelerini_topla(AtspiAccessible* ust, int dx, int dy, int derinlik,
                          std::vector<std::pair<Bolge, std::string>>* ogeler) {
  const int n = std::min(cocuk_sayisi(ust), EN_COK_COCUK);
  for (int i = 0; i < n && ogeler->size() < EN_COK_COCUK; ++i) {
    const GPtr<AtspiAccessible> c = cocuk(ust, i);
    if (!c) continue;
    if (menu_rolu(rol_oku(c.get()))) {
      const auto b = kapsam(c.get());
      if (std::string ad = ad_oku(c.get()); b && !ad.empty()) {
        ogeler->emplace_back(kaydir(*b, dx, dy), std::move(ad));
      }
    } else if (derinlik < EN_COK_DERINLIK) {
      menu_ogelerini_topla(c.get(), dx, dy, derinlik + 1, ogeler);
    }
  }
}

// The popover a button opens (GTK 4 hangs it below the button), read once it
// shows in its X window, for the click that chooses from it: that click closes
// it on release, mostly before its own query. Waited for at most about a
// second, on the worker only.
void acilir_menuyu_hatirla(AtspiAccessible* menu, const std::string& baslik) {
  auto& son = atspi_ortak().son_menu;
  son = AtspiOrtak::AcikMenu{std::chrono::steady_clock::now(), baslik, {}};
  const auto son_an = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  while (std::chrono::steady_clock::now() < son_an) {
    try {
      const auto b = gosteriliyor(menu) ? kapsam(menu) : std::nullopt;
      if (const auto x = b ? acilir_x_penceresi(b->genislik, b->yukseklik) : std::nullopt) {
        menu_ogelerini_topla(menu, x->x - b->x, x->y - b->y, 0, &son->ogeler);
        if (!son->ogeler.empty()) return;
      }
    } catch (const AtspiHatasi&) {
      son->ogeler.clear();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

// The popover a clicked menu button holds: a button inside a button (GTK 4),
// the outer one given the popover as a child once it opens, which may be a
// moment after the click. Nothing for other buttons.
GPtr<AtspiAccessible> dugmenin_acilir_menusu(const std::vector<Adim>& yol, std::size_t secilen) {
  const auto dugme = [](AtspiRole r) {
    return r == ATSPI_ROLE_PUSH_BUTTON || r == ATSPI_ROLE_TOGGLE_BUTTON;
  };
  if (secilen == 0 || !dugme(yol[secilen].rol) || !dugme(yol[secilen - 1].rol)) return nullptr;
  AtspiAccessible* dis = yol[secilen - 1].oge.get();
  const auto son_an = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  try {
    do {
      const int n = std::min(cocuk_sayisi(dis), 4);
      for (int j = 0; j < n; ++j) {
        GPtr<AtspiAccessible> c = cocuk(dis, j);
        if (c && rol_oku(c.get()) == ATSPI_ROLE_MENU) return c;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    } while (std::chrono::steady_clock::now() < son_an);
  } catch (const AtspiHatasi&) {
    // The click was read; only its popover is not kept.
  }
  return nullptr;
}

// The item of the menu the click before opened, as its popup showed it at the
// point (the smallest: a submenu's items lie over its parent's); nothing when
// none or when that menu was read too long ago. An item chosen closes its menu.
constexpr auto MENU_OMRU = std::chrono::seconds(10);
std::optional<cekirdek::OgeBilgisi> hatirlanan_menu_ogesi(int x, int y) {
  auto& son = atspi_ortak().son_menu;
  if (!son || std::chrono::steady_clock::now() - son->zaman > MENU_OMRU) return std::nullopt;
  const auto alan = [](const Bolge& b) { return static_cast<long long>(b.genislik) * b.yukseklik; };
  const std::pair<Bolge, std::string>* en_iyi = nullptr;
  for (const auto& o : son->ogeler) {
    if (icinde(o.first, x, y) && (en_iyi == nullptr || alan(o.first) < alan(en_iyi->first))) {
      en_iyi = &o;
    }
  }
  if (en_iyi == nullptr) return std::nullopt;
  cekirdek::OgeBilgisi bilgi;
  bilgi.ad = en_iyi->second;
  bilgi.kontrol_turu = kontrol_kelimesi(kontrol_turu(ATSPI_ROLE_MENU_ITEM));
  bilgi.pencere_basligi = son->pencere_basligi;
  son.reset();
  return bilgi;
}

// The element at the point in the application's window at the point. `popup`:
// the X window the press found there is an unmanaged popup (a menu);
// `popup_kapandi`: it has closed since.
std::optional<std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>>> uygulamada_oge(
    AtspiAccessible* uygulama, int x, int y, const std::string& baslik,
    const std::optional<Bolge>& x_alani, bool popup, bool popup_kapandi) {
  std::vector<Adim> yol;
  std::optional<Pencere> pencere;
  std::string menu_basligi;  // a popup's: the title of the window holding the menu
  if (popup) {
    // A menu's popup: its items hang below the menu bar of one of the windows.
    GError* hata = nullptr;
    const int n = atspi_accessible_get_child_count(uygulama, &hata);
    denetle(hata);
    for (int i = 0; i < n && yol.empty(); ++i) {
      GPtr<AtspiAccessible> p = cocuk(uygulama, i);
      if (!p) continue;
      if (auto oge = acik_menude(p.get(), x, y)) {
        const auto b = kapsam(p.get());
        menu_basligi = ad_oku(p.get());
        pencere = Pencere{std::move(p), b.value_or(*oge->kapsam)};
        yol.push_back(std::move(*oge));
      }
    }
    if (yol.empty() && x_alani && !popup_kapandi) {
      if (auto acilir = acilir_bul(uygulama, *x_alani, &menu_basligi)) {
        pencere = std::move(acilir);
        yol = en_derin(*pencere, x - pencere->dx, y - pencere->dy, true);
      }
    }
    // The popup has closed since the press (the click chose its item), or is
    // closing while a menu is open from the click before: what lies under the
    // point now was not clicked. A menu item it was.
    if (yol.empty() && (popup_kapandi || atspi_ortak().son_menu)) {
      auto bilgi = hatirlanan_menu_ogesi(x, y);
      if (!bilgi) {
        // The menu belongs to the window whose menu the click before opened.
        const auto& son = atspi_ortak().son_menu;
        bilgi.emplace();
        bilgi->kontrol_turu = kontrol_kelimesi(kontrol_turu(ATSPI_ROLE_MENU_ITEM));
        bilgi->pencere_basligi = son ? son->pencere_basligi : baslik;
      }
      return std::make_pair(*std::move(bilgi), std::nullopt);
    }
  } else if (auto bilgi = hatirlanan_menu_ogesi(x, y)) {
    // The press reached us after the program had closed the popup (a quick
    // click while the hook's data was held back): the window under it then
    // was the one below. Where the open menu showed an item, it was chosen.
    return std::make_pair(*std::move(bilgi), std::nullopt);
  }
  if (yol.empty()) {
    pencere = pencere_bul(uygulama, x, y, baslik, x_alani, popup);
    // An X window of its own that none of the program's windows is: what
    // opens over them (a GTK 4 popover), found by its size.
    if (!pencere && x_alani) pencere = acilir_bul(uygulama, *x_alani, &menu_basligi);
    if (!pencere) return std::nullopt;
    yol = en_derin(*pencere, x - pencere->dx, y - pencere->dy, popup);
  }
  for (Adim& a : yol) {
    if (a.rol == ATSPI_ROLE_INVALID) a.rol = rol_oku(a.oge.get());
  }

  // What was clicked: the deepest element a user clicks on (a button rather
  // than its label); without one, the deepest element.
  std::size_t secilen = yol.size() - 1;
  for (std::size_t i = yol.size(); i-- > 0;) {
    if (tiklanan_rol(yol[i].rol)) {
      secilen = i;
      break;
    }
  }
  // Where the program's own answer skipped the control (a text field's
  // viewport found straight from the window), its parents are asked.
  if (!tiklanan_rol(yol[secilen].rol)) {
    GPtr<AtspiAccessible> ust(ATSPI_ACCESSIBLE(g_object_ref(yol[secilen].oge.get())));
    for (int i = 0; i < 3; ++i) {
      GPtr<AtspiAccessible> sonraki = ebeveyn(ust.get());
      if (!sonraki || sonraki.get() == yol.front().oge.get()) break;
      ust = std::move(sonraki);
      if (const AtspiRole rol = rol_oku(ust.get()); tiklanan_rol(rol)) {
        auto b = kapsam(ust.get());
        yol.push_back(Adim{std::move(ust), b, rol});
        secilen = yol.size() - 1;
        break;
      }
    }
  }
  // A combo box opens its list over itself on the press, the current item on
  // it: what the press found there (in the list, or any part of the box) is
  // the box. Only a press on the open list's own window chooses from it.
  if (yol[secilen].rol != ATSPI_ROLE_COMBO_BOX) {
    bool liste_ogesi = false;
    switch (yol[secilen].rol) {
      case ATSPI_ROLE_LIST_ITEM:
      case ATSPI_ROLE_LIST:
      case ATSPI_ROLE_MENU_ITEM:
      case ATSPI_ROLE_MENU:
      case ATSPI_ROLE_TABLE_CELL:
        liste_ogesi = true;
        break;
      default:
        break;
    }
    if (!popup || liste_ogesi) {
      if (auto kutu =
              secim_kutusu_altinda(yol[secilen].oge.get(), x - pencere->dx, y - pencere->dy)) {
        yol.push_back(std::move(*kutu));
        secilen = yol.size() - 1;
      }
    }
  }
  const Adim& oge = yol[secilen];
  cekirdek::OgeBilgisi bilgi;
  bilgi.ad = ad_oku(oge.oge.get());
  if (tur_adi_mi(bilgi.ad)) bilgi.ad.clear();
  // Without a name of its own (or with a tab's generic one, GTK 4), a control
  // is named by its label: the element clicked inside it, or its child.
  if (bilgi.ad.empty() || oge.rol == ATSPI_ROLE_PAGE_TAB) {
    std::string etiket;
    for (std::size_t i = secilen + 1; i < yol.size() && etiket.empty(); ++i) {
      etiket = ad_oku(yol[i].oge.get());
      if (tur_adi_mi(etiket)) etiket.clear();
    }
    if (etiket.empty()) etiket = etiket_cocugu(oge.oge.get());
    if (!etiket.empty()) bilgi.ad = etiket;
  }
  bilgi.kontrol_turu = kontrol_kelimesi(kontrol_turu(oge.rol));
  // A popover's items are buttons to its toolkit; a column of them is a menu.
  if (menu_dizisinde(yol, secilen)) {
    bilgi.kontrol_turu = kontrol_kelimesi(kontrol_turu(ATSPI_ROLE_MENU_ITEM));
  }
  bilgi.pencere_basligi = menu_basligi.empty() ? baslik : menu_basligi;
  // The menu a click opens is kept for the click that chooses from it.
  // A menu (GTK), or a menu bar's item that holds its menu (Qt).
  if (oge.rol == ATSPI_ROLE_MENU ||
      (oge.rol == ATSPI_ROLE_MENU_ITEM && !popup && cocuk_sayisi(oge.oge.get()) > 0)) {
    menuyu_hatirla(oge.oge.get(), bilgi.pencere_basligi, popup);
  } else if (const auto menu = dugmenin_acilir_menusu(yol, secilen)) {
    acilir_menuyu_hatirla(menu.get(), bilgi.pencere_basligi);
  } else {
    atspi_ortak().son_menu.reset();  // a click elsewhere, or an item chosen, closes it
  }
  std::optional<Bolge> sifre_bolgesi;
  if (oge.rol == ATSPI_ROLE_PASSWORD_TEXT) {
    bilgi.sifre_alani = true;
    // Its own rectangle; else the best known one around it.
    for (std::size_t i = secilen + 1; i-- > 0;) {
      if (yol[i].kapsam) {
        sifre_bolgesi = kaydir(*yol[i].kapsam, pencere->dx, pencere->dy);
        break;
      }
    }
  }
  return std::make_pair(std::move(bilgi), sifre_bolgesi);
}

// The application that owns process `pid`, looked up on the registry's list;
// only the bus is asked for the pids, so a program that hangs is not touched.
// A registry that does not answer in time throws (see Cagri): the program may
// well be on the bus, and "not there" would leave its password fields unhidden.
GPtr<AtspiAccessible> uygulama_bul(unsigned long pid) {
  GPtr<AtspiAccessible> masaustu(atspi_get_desktop(0));
  if (!masaustu) return nullptr;
  GError* hata = nullptr;
  const int n = atspi_accessible_get_child_count(masaustu.get(), &hata);
  denetle(hata);
  // A registry that timed out gives no count and no error.
  if (n < 0) throw AtspiHatasi("kayit defteri yanit vermiyor");
  for (int i = 0; i < n; ++i) {
    GPtr<AtspiAccessible> uygulama = cocuk(masaustu.get(), i);
    if (!uygulama) continue;
    const Cagri cagri;
    const guint uygulama_pid = atspi_accessible_get_process_id(uygulama.get(), &hata);
    if (cagri.hata_var(hata)) {
      hata = nullptr;
      continue;
    }
    if (uygulama_pid == pid) return uygulama;
  }
  return nullptr;
}

// One call to the accessibility bus's own daemon; nullptr when it fails.
DBusMessage* veri_yolu_sor(DBusConnection* veri_yolu, const char* yontem, const char* ad) {
  DBusMessage* istek = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", yontem);
  if (istek == nullptr) return nullptr;
  if (ad != nullptr && !dbus_message_append_args(istek, DBUS_TYPE_STRING, &ad, DBUS_TYPE_INVALID)) {
    dbus_message_unref(istek);
    return nullptr;
  }
  DBusMessage* yanit = dbus_connection_send_with_reply_and_block(
      veri_yolu, istek, static_cast<int>(atspi_ortak().zaman_asimi.count()), nullptr);
  dbus_message_unref(istek);
  return yanit;
}

// The program of process `pid` looked up on the accessibility bus itself: a
// program may be on the bus without the registry listing it (it registered
// before the registry was up, or its registration failed). Its connections are
// asked for their process ids, and the one whose root object answers is taken.
GPtr<AtspiAccessible> veri_yolunda_bul(unsigned long pid) {
  DBusConnection* veri_yolu = atspi_get_a11y_bus();
  if (veri_yolu == nullptr) return nullptr;
  std::vector<std::string> adlar;
  if (DBusMessage* yanit = veri_yolu_sor(veri_yolu, "ListNames", nullptr)) {
    char** dizi = nullptr;
    int n = 0;
    if (dbus_message_get_args(yanit, nullptr, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &dizi, &n,
                              DBUS_TYPE_INVALID)) {
      for (int i = 0; i < n; ++i) {
        if (dizi[i][0] == ':') adlar.emplace_back(dizi[i]);  // connections, not well-known names
      }
      dbus_free_string_array(dizi);
    }
    dbus_message_unref(yanit);
  }
  for (const std::string& ad : adlar) {
    DBusMessage* yanit = veri_yolu_sor(veri_yolu, "GetConnectionUnixProcessID", ad.c_str());
    if (yanit == nullptr) continue;
    dbus_uint32_t bulunan = 0;
    const bool oldu =
        dbus_message_get_args(yanit, nullptr, DBUS_TYPE_UINT32, &bulunan, DBUS_TYPE_INVALID);
    dbus_message_unref(yanit);
    if (!oldu || bulunan != pid) continue;
    DBusMessage* referans = dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN);
    if (referans == nullptr) continue;
    const char* yol = "/org/a11y/atspi/accessible/root";
    const char* isim = ad.c_str();
    DBusMessageIter it, yapi;
    dbus_message_iter_init_append(referans, &it);
    if (!dbus_message_iter_open_container(&it, DBUS_TYPE_STRUCT, nullptr, &yapi) ||
        !dbus_message_iter_append_basic(&yapi, DBUS_TYPE_STRING, &isim) ||
        !dbus_message_iter_append_basic(&yapi, DBUS_TYPE_OBJECT_PATH, &yol) ||
        !dbus_message_iter_close_container(&it, &yapi)) {
      dbus_message_unref(referans);
      continue;
    }
    GPtr<AtspiAccessible> uygulama(_atspi_dbus_return_accessible_from_message(referans));
    // A connection without an accessible root (a library's own) is passed over.
    if (uygulama && cocuk_sayisi(uygulama.get()) > 0) return uygulama;
  }
  return nullptr;
}

// Why a click's element was not read through AT-SPI.
enum class Sebep { YOK, VERI_YOLU_YOK, PID_YOK, UYGULAMA_YOK, PENCERE_YOK };

const char* sebep_adi(Sebep sebep) {
  switch (sebep) {
    case Sebep::VERI_YOLU_YOK:
      return "veri_yolu_yok";
    case Sebep::PID_YOK:
      return "pid_yok";
    case Sebep::UYGULAMA_YOK:
      return "uygulama_yok";
    case Sebep::PENCERE_YOK:
      return "pencere_yok";
    case Sebep::YOK:
      break;
  }
  return "";
}

// An unmanaged window that shows a menu (override-redirect popups carry no
// WM_STATE; GTK names their type).
bool menu_penceresi(Display* ekran, Window w) {
  if (w == 0 || x11::yonetilen(ekran, w)) return false;
  const std::string tur = x11::pencere_turu(ekran, w);
  return tur.empty() || tur == "_NET_WM_WINDOW_TYPE_POPUP_MENU" ||
         tur == "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU" || tur == "_NET_WM_WINDOW_TYPE_COMBO";
}

std::optional<std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>>> atspi_ile(
    int x, int y, std::chrono::milliseconds sure, Sebep* sebep) {
  using Saat = std::chrono::steady_clock;
  const auto son = Saat::now() + sure;
  const auto kalan = [&] {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now()));
  };
  // A short read that times out is asked again by a longer one; a longer read
  // that times out is the last.
  const bool uzun = sure > KISA_OKUMA;
  Display* ekran = x11::baglanti();
  if (ekran == nullptr) return std::nullopt;
  // The window as the click found it: a popup the click opened since (a combo
  // box's list) lies over it now.
  const Window pencere = x11::tiklanan_pencere(ekran, x, y);
  if (pencere == 0) return std::nullopt;  // the bare desktop: nothing to read
  const bool popup = menu_penceresi(ekran, pencere);
  unsigned long pid = x11::pencere_pid(ekran, pencere);
  // Some toolkits leave their menus unmarked; a menu belongs to the program
  // whose window is active (it holds the input while the menu is open).
  if (pid == 0 && popup) pid = x11::pencere_pid(ekran, x11::etkin_pencere(ekran));
  if (pid == 0) {
    *sebep = Sebep::PID_YOK;
    return std::nullopt;
  }
  const std::string baslik = x11::pencere_basligi(ekran, pencere);
  const auto x_alani = x11::istemci_bolgesi(ekran, pencere);

  auto& ortak = atspi_ortak();
  std::lock_guard<std::mutex> kilit(ortak.kilit);
  if (!atspi_al()) {
    *sebep = Sebep::VERI_YOLU_YOK;
    return std::nullopt;
  }
  // Signals queued since the last query (windows and programs come and go).
  while (g_main_context_iteration(ortak.baglam, FALSE)) {
  }

  // A program that did not answer a read is left alone until it has answered
  // the probe sent to it then (or has gone: the bus answers for it), so that a
  // burst of clicks on a hung program does not cost a time-out each. The longer
  // read, a click's last chance, asks it all the same: a program that was only
  // slow (a loaded machine, a program busy for a moment) answers it.
  std::erase_if(ortak.yanitsizlar, [](const auto& yanitsiz) {
    if (!dbus_pending_call_get_completed(yanitsiz.second)) return false;
    yoklamayi_birak(yanitsiz.second);
    return true;
  });
  if (!uzun && ortak.yanitsizlar.contains(pid)) throw YanitYok();

  // Each call may take half of what is left of the budget (a call that times
  // out can cost libatspi two waits), never less than a short read's wait.
  zaman_asimi_ata(std::max(KISA_OKUMA, kalan() / 2));
  ortak.son_an = uzun ? son : Saat::time_point::max();
  GPtr<AtspiAccessible> uygulama;
  try {
    uygulama = uygulama_bul(pid);
    if (!uygulama) uygulama = veri_yolunda_bul(pid);
  } catch (const AtspiHatasi&) {
    if (uzun) throw YanitYok();
    throw ZamanAsti();
  }
  if (!uygulama) {
    *sebep = Sebep::UYGULAMA_YOK;
    return std::nullopt;
  }
  // A call that timed out throws (see Cagri); a query that found nothing and
  // took as long as one time-out counts as one too. One that found its element
  // was only slow.
  const auto bas = Saat::now();
  const auto zaman_asimi = [&] { return Saat::now() - bas >= ortak.zaman_asimi; };
  std::optional<std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>>> sonuc;
  bool asildi = false;
  try {
    sonuc = uygulamada_oge(uygulama.get(), x, y, baslik, x_alani, popup,
                           popup && !x11::istemci_bolgesi(ekran, pencere));
  } catch (const AtspiHatasi&) {
    if (!zaman_asimi()) throw;
    asildi = true;
  }
  const auto yoklamasi = ortak.yanitsizlar.find(pid);
  if (!asildi && (sonuc || !zaman_asimi())) {
    if (!sonuc) *sebep = Sebep::PENCERE_YOK;
    // It answered: the probe of its last time-out no longer holds its clicks back.
    if (yoklamasi != ortak.yanitsizlar.end()) {
      yoklamayi_birak(yoklamasi->second);
      ortak.yanitsizlar.erase(yoklamasi);
    }
    return sonuc;
  }
  if (yoklamasi == ortak.yanitsizlar.end()) {
    if (DBusPendingCall* yoklama = yokla(uygulama.get()); yoklama != nullptr) {
      ortak.yanitsizlar[pid] = yoklama;
    }
  }
  if (uzun) throw YanitYok();
  throw ZamanAsti();
}

// What the X window under the point tells: its name and class.
std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> temel_bilgi(int x, int y) {
  cekirdek::OgeBilgisi bilgi;
  Display* ekran = x11::baglanti();
  if (ekran == nullptr) return {bilgi, std::nullopt};
  const Window ust_duzey = x11::noktadaki_pencere(ekran, x, y);
  bilgi.pencere_basligi = x11::pencere_basligi(ekran, ust_duzey);
  // The deepest X window at the point: toolkits that give widgets windows of
  // their own name them here.
  Window w = 0;
  {
    x11::HataTuzagi tuzak(ekran);
    Window kaynak = DefaultRootWindow(ekran), cocuk = 0;
    int hx = x, hy = y;
    for (int i = 0; i < EN_COK_DERINLIK; ++i) {
      if (!XTranslateCoordinates(ekran, DefaultRootWindow(ekran), kaynak, x, y, &hx, &hy, &cocuk) ||
          cocuk == 0) {
        break;
      }
      w = kaynak = cocuk;
    }
  }
  if (w != 0) {
    bilgi.ad = x11::pencere_basligi(ekran, w);
    bilgi.kontrol_turu = sinif_kelimesi(x11::pencere_sinifi(ekran, w));
  }
  if (bilgi.ad == bilgi.pencere_basligi) bilgi.ad.clear();
  return {bilgi, std::nullopt};
}

// What the X window tells, with the whole window under the point to pixelate
// (the screen when it cannot be read): an unread element may be a password field.
std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> kapali_kal(int x, int y) {
  auto sonuc = temel_bilgi(x, y);
  Display* ekran = x11::baglanti();
  if (ekran == nullptr) return sonuc;
  sonuc.second = x11::cerceve_bolgesi(ekran, x11::noktadaki_pencere(ekran, x, y));
  if (!sonuc.second) sonuc.second = x11::ekran_boyutu(ekran);
  return sonuc;
}

// The click's window has gone since the press (this click or a later one closed
// it): nothing of it can be read any more, and what lies under the point now
// was not clicked. Its title as the press found it; the picture, taken before
// it went, is pixelated whole: the element may have been a password field.
std::optional<std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>>> kapanan_pencerede(int x,
                                                                                       int y) {
  Display* ekran = x11::baglanti();
  if (ekran == nullptr) return std::nullopt;
  auto baslik = x11::kapanan_pencere_basligi(ekran, x, y);
  if (!baslik) return std::nullopt;
  gunlukcu().warning("oge_bilgisi=okunamadi sebep=pencere_kapandi");
  cekirdek::OgeBilgisi bilgi;
  bilgi.pencere_basligi = *std::move(baslik);
  return std::make_pair(std::move(bilgi), std::optional<Bolge>(x11::ekran_boyutu(ekran)));
}

}  // namespace

OgeOkumasi oge_oku(int x, int y, std::chrono::milliseconds sure) {
  // Every click whose element is not read is logged once, without anything of
  // the program's own. One whose program did not answer, or answered with an
  // error, may be on a password field: its window is pixelated whole (fail
  // closed). A program that is not on the bus at all tells nothing either way.
  const auto okunan = [](std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> sonuc, Okuma okuma) {
    return OgeOkumasi{std::move(sonuc.first), sonuc.second, okuma};
  };
  Sebep sebep = Sebep::YOK;
  try {
    if (auto sonuc = atspi_ile(x, y, sure, &sebep)) return okunan(*std::move(sonuc), Okuma::OKUNDU);
  } catch (const ZamanAsti&) {
    // Not yet given up: logged by the read that gives it up.
    if (auto kapanan = kapanan_pencerede(x, y)) return okunan(*std::move(kapanan), Okuma::KAPALI);
    return okunan(kapali_kal(x, y), Okuma::ZAMAN_ASTI);
  } catch (const YanitYok&) {
    if (auto kapanan = kapanan_pencerede(x, y)) return okunan(*std::move(kapanan), Okuma::KAPALI);
    gunlukcu().warning("oge_bilgisi=okunamadi sebep=yanit_yok");
    return okunan(kapali_kal(x, y), Okuma::KAPALI);
  } catch (const std::exception& hata) {
    if (auto kapanan = kapanan_pencerede(x, y)) return okunan(*std::move(kapanan), Okuma::KAPALI);
    gunlukcu().debug("UIA sorgusu basarisiz: %s", hata.what());
    gunlukcu().warning("oge_bilgisi=okunamadi sebep=hata");
    return okunan(kapali_kal(x, y), Okuma::KAPALI);
  }
  if (auto kapanan = kapanan_pencerede(x, y)) return okunan(*std::move(kapanan), Okuma::KAPALI);
  if (sebep == Sebep::YOK) return okunan(temel_bilgi(x, y), Okuma::OKUNDU);
  gunlukcu().warning("oge_bilgisi=okunamadi sebep=%s", sebep_adi(sebep));
  return okunan(temel_bilgi(x, y), Okuma::GORUNMEZ);
}

// The thread's X connection and capture memory are made here, so that the
// first click of a recording does not wait for them.
void is_parcacigi_baslat() {
  x11::ekran_bellegi();
  auto& ortak = atspi_ortak();
  std::lock_guard<std::mutex> kilit(ortak.kilit);
  ortak.son_menu.reset();  // a menu open in an earlier recording is not this one's
}

// The AT-SPI connection outlives the thread (see atspi_al); the thread's own
// X connection does not.
void is_parcacigi_bitir() { x11::baglantiyi_kapat(); }

}  // namespace korvane::sistem::otomasyon
