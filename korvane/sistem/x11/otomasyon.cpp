// The element under a point on X11: AT-SPI first, the X window under the point
// as the fall-back.
#include "korvane/sistem/otomasyon.h"

#include <X11/Xlib.h>
#include <atspi/atspi.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "korvane/gunluk.h"
#include "korvane/sistem/x11/x11_baglanti.h"

namespace korvane::sistem::otomasyon {

namespace {

const gunluk::Gunlukcu& log() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.otomasyon");
  return *g;
}

// A program that stops answering costs at most this per query; the rest of the
// query is then given up.
constexpr int ATSPI_ZAMAN_ASIMI_MS = 200;
constexpr int ATSPI_BASLANGIC_ZAMAN_ASIMI_MS = 400;
constexpr int EN_COK_DERINLIK = 48;
constexpr auto YANITSIZ_BEKLEME = std::chrono::seconds(5);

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
  // Programs that let a call time out, and until when they are left alone: a
  // burst of clicks on a hung program must not cost a time-out each.
  std::map<unsigned long, std::chrono::steady_clock::time_point> yanitsizlar;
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
    log().debug("UIA baslatilamadi: erisilebilirlik veri yolu yok");
    return false;
  }
  atspi_init();
  atspi_set_main_context(o.baglam);
  atspi_set_timeout(ATSPI_ZAMAN_ASIMI_MS, ATSPI_BASLANGIC_ZAMAN_ASIMI_MS);
  o.hazir = true;
  return true;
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

std::optional<Bolge> kapsam(AtspiAccessible* oge) {
  GPtr<AtspiComponent> bilesen(atspi_accessible_get_component_iface(oge));
  if (!bilesen) return std::nullopt;
  GError* hata = nullptr;
  AtspiRect* r = atspi_component_get_extents(bilesen.get(), ATSPI_COORD_TYPE_SCREEN, &hata);
  if (hata != nullptr) {
    g_error_free(hata);
    return std::nullopt;
  }
  if (r == nullptr) return std::nullopt;
  Bolge b{r->x, r->y, r->width, r->height};
  g_free(r);
  return b;
}

bool icinde(const Bolge& b, int x, int y) {
  return x >= b.x && y >= b.y && x < b.x + b.genislik && y < b.y + b.yukseklik;
}

// The application that owns process `pid`, looked up on the registry's list;
// only the bus is asked for the pids, so a program that hangs is not touched.
GPtr<AtspiAccessible> uygulama_bul(unsigned long pid) {
  GPtr<AtspiAccessible> masaustu(atspi_get_desktop(0));
  if (!masaustu) return nullptr;
  GError* hata = nullptr;
  const int n = atspi_accessible_get_child_count(masaustu.get(), &hata);
  denetle(hata);
  for (int i = 0; i < n; ++i) {
    GPtr<AtspiAccessible> uygulama(atspi_accessible_get_child_at_index(masaustu.get(), i, &hata));
    if (hata != nullptr) {
      g_error_free(hata);
      hata = nullptr;
      continue;
    }
    if (!uygulama) continue;
    const guint uygulama_pid = atspi_accessible_get_process_id(uygulama.get(), &hata);
    if (hata != nullptr) {
      g_error_free(hata);
      hata = nullptr;
      continue;
    }
    if (uygulama_pid == pid) return uygulama;
  }
  return nullptr;
}

// The application's top-level window at the point: the one titled like the X
// window there, else the first that contains the point.
GPtr<AtspiAccessible> pencere_bul(AtspiAccessible* uygulama, int x, int y,
                                  const std::string& baslik) {
  GError* hata = nullptr;
  const int n = atspi_accessible_get_child_count(uygulama, &hata);
  denetle(hata);
  GPtr<AtspiAccessible> ilk;
  for (int i = 0; i < n; ++i) {
    GPtr<AtspiAccessible> pencere(atspi_accessible_get_child_at_index(uygulama, i, &hata));
    denetle(hata);
    if (!pencere) continue;
    const auto b = kapsam(pencere.get());
    if (!b || !icinde(*b, x, y)) continue;
    if (metin_al(atspi_accessible_get_name(pencere.get(), &hata)) == baslik) {
      denetle(hata);
      return pencere;
    }
    denetle(hata);
    if (!ilk) ilk = std::move(pencere);
  }
  return ilk;
}

// The deepest element at the point below `ust`.
GPtr<AtspiAccessible> en_derin(GPtr<AtspiAccessible> ust, int x, int y) {
  for (int i = 0; i < EN_COK_DERINLIK; ++i) {
    GPtr<AtspiComponent> bilesen(atspi_accessible_get_component_iface(ust.get()));
    if (!bilesen) break;
    GError* hata = nullptr;
    GPtr<AtspiAccessible> cocuk(atspi_component_get_accessible_at_point(
        bilesen.get(), x, y, ATSPI_COORD_TYPE_SCREEN, &hata));
    denetle(hata);
    if (!cocuk || cocuk.get() == ust.get()) break;
    ust = std::move(cocuk);
  }
  return ust;
}

// The element at the point in the program `pid`'s window titled `baslik`.
std::optional<std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>>> uygulamada_oge(
    unsigned long pid, int x, int y, const std::string& baslik) {
  GPtr<AtspiAccessible> uygulama = uygulama_bul(pid);
  if (!uygulama) return std::nullopt;
  GPtr<AtspiAccessible> ust = pencere_bul(uygulama.get(), x, y, baslik);
  if (!ust) return std::nullopt;
  GPtr<AtspiAccessible> oge = en_derin(std::move(ust), x, y);

  GError* hata = nullptr;
  cekirdek::OgeBilgisi bilgi;
  bilgi.ad = metin_al(atspi_accessible_get_name(oge.get(), &hata));
  denetle(hata);
  const AtspiRole rol = atspi_accessible_get_role(oge.get(), &hata);
  denetle(hata);
  bilgi.kontrol_turu = kontrol_kelimesi(kontrol_turu(rol));
  bilgi.pencere_basligi = baslik;
  std::optional<Bolge> sifre_bolgesi;
  if (rol == ATSPI_ROLE_PASSWORD_TEXT) {
    bilgi.sifre_alani = true;
    sifre_bolgesi = kapsam(oge.get());
  }
  return std::make_pair(std::move(bilgi), sifre_bolgesi);
}

std::optional<std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>>> atspi_ile(int x, int y) {
  Display* ekran = x11::baglanti();
  if (ekran == nullptr) return std::nullopt;
  const Window pencere = x11::noktadaki_pencere(ekran, x, y);
  const unsigned long pid = x11::pencere_pid(ekran, pencere);
  if (pid == 0) return std::nullopt;
  const std::string baslik = x11::pencere_basligi(ekran, pencere);

  auto& ortak = atspi_ortak();
  std::lock_guard<std::mutex> kilit(ortak.kilit);
  if (!atspi_al()) return std::nullopt;
  // Signals queued since the last query (windows and programs come and go).
  while (g_main_context_iteration(ortak.baglam, FALSE)) {
  }

  const auto simdi = std::chrono::steady_clock::now();
  if (auto yanitsiz = ortak.yanitsizlar.find(pid); yanitsiz != ortak.yanitsizlar.end()) {
    if (simdi < yanitsiz->second) return std::nullopt;
    ortak.yanitsizlar.erase(yanitsiz);
  }

  // A time-out shows as an error or, for some calls, as an empty answer: a
  // query that found nothing and took as long as one time-out marks the
  // program. One that found its element was only slow.
  struct Sure {
    AtspiOrtak& ortak;
    unsigned long pid;
    std::chrono::steady_clock::time_point bas;
    bool bulundu = false;
    ~Sure() {
      const auto son = std::chrono::steady_clock::now();
      if (!bulundu && son - bas >= std::chrono::milliseconds(ATSPI_ZAMAN_ASIMI_MS)) {
        ortak.yanitsizlar[pid] = son + YANITSIZ_BEKLEME;
      }
    }
  } sure{ortak, pid, simdi};
  auto sonuc = uygulamada_oge(pid, x, y, baslik);
  sure.bulundu = sonuc.has_value();
  return sonuc;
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

}  // namespace

std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> oge_bilgisi(int x, int y) {
  try {
    if (auto sonuc = atspi_ile(x, y)) return *std::move(sonuc);
  } catch (const std::exception& hata) {
    log().debug("UIA sorgusu basarisiz: %s", hata.what());
  }
  return temel_bilgi(x, y);
}

// The thread's X connection and capture memory are made here, so that the
// first click of a recording does not wait for them.
void is_parcacigi_baslat() { x11::ekran_bellegi(); }

// The AT-SPI connection outlives the thread (see atspi_al); the thread's own
// X connection does not.
void is_parcacigi_bitir() { x11::baglantiyi_kapat(); }

}  // namespace korvane::sistem::otomasyon
