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

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.otomasyon");
  return *g;
}

// A program that stops answering costs at most this per query; the rest of the
// query is then given up.
constexpr int ATSPI_ZAMAN_ASIMI_MS = 200;
constexpr int ATSPI_BASLANGIC_ZAMAN_ASIMI_MS = 400;
constexpr auto ZAMAN_ASIMI = std::chrono::milliseconds(ATSPI_ZAMAN_ASIMI_MS);
constexpr int EN_COK_DERINLIK = 48;
// After a time-out, how long the click waits for the program to answer again
// before it is given up; a program that was only slow is then asked once more.
constexpr auto YENIDEN_YANIT_BEKLEME = std::chrono::milliseconds(400);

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
  // Programs that let a query time out, each with a probe sent to it then: a
  // burst of clicks on a hung program must not cost a time-out each, so clicks
  // in it are not queried until the probe is answered, which is the moment it
  // answers again.
  std::map<unsigned long, DBusPendingCall*> yanitsizlar;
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
  atspi_set_timeout(ATSPI_ZAMAN_ASIMI_MS, ATSPI_BASLANGIC_ZAMAN_ASIMI_MS);
  o.hazir = true;
  return true;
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

// Runs the AT-SPI main context until the probe is answered, for at most `sure`.
bool yanit_bekle(GMainContext* baglam, DBusPendingCall* yoklama, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (!dbus_pending_call_get_completed(yoklama)) {
    const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(
                           son - std::chrono::steady_clock::now())
                           .count();
    if (kalan <= 0) return false;
    // A timer of its own ends the blocking iteration when nothing arrives.
    GSource* zamanlayici = g_timeout_source_new(static_cast<guint>(kalan));
    g_source_set_callback(
        zamanlayici, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_source_attach(zamanlayici, baglam);
    g_main_context_iteration(baglam, TRUE);
    g_source_destroy(zamanlayici);
    g_source_unref(zamanlayici);
  }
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

// The element's screen rectangle; nothing when it has none or the call fails
// (then *basarisiz is set, when given).
std::optional<Bolge> kapsam(AtspiAccessible* oge, bool* basarisiz = nullptr) {
  GPtr<AtspiComponent> bilesen(atspi_accessible_get_component_iface(oge));
  if (!bilesen) return std::nullopt;
  GError* hata = nullptr;
  AtspiRect* r = atspi_component_get_extents(bilesen.get(), ATSPI_COORD_TYPE_SCREEN, &hata);
  if (hata != nullptr) {
    g_error_free(hata);
    if (basarisiz != nullptr) *basarisiz = true;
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
    // A program that stopped answering fails here first: one time-out is
    // enough, not one per window. A window that is gone is only passed over.
    bool basarisiz = false;
    const auto bas = std::chrono::steady_clock::now();
    const auto b = kapsam(pencere.get(), &basarisiz);
    if (basarisiz && std::chrono::steady_clock::now() - bas >= ZAMAN_ASIMI) {
      throw AtspiHatasi("pencere kapsami okunamadi");
    }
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

// The element at the point in the application's window titled `baslik`.
std::optional<std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>>> uygulamada_oge(
    AtspiAccessible* uygulama, int x, int y, const std::string& baslik) {
  GPtr<AtspiAccessible> ust = pencere_bul(uygulama, x, y, baslik);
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

  // A program that did not answer a query is asked again once it has answered
  // the probe sent to it then (or has gone: the bus answers for it).
  std::erase_if(ortak.yanitsizlar, [](const auto& yanitsiz) {
    if (!dbus_pending_call_get_completed(yanitsiz.second)) return false;
    yoklamayi_birak(yanitsiz.second);
    return true;
  });
  if (ortak.yanitsizlar.contains(pid)) throw YanitYok();

  GPtr<AtspiAccessible> uygulama = uygulama_bul(pid);
  if (!uygulama) return std::nullopt;
  for (int deneme = 0;; ++deneme) {
    // A time-out shows as an error or, for some calls, as an empty answer: a
    // query that found nothing and took as long as one time-out counts as one.
    // One that found its element was only slow.
    const auto bas = std::chrono::steady_clock::now();
    const auto zaman_asimi = [&] { return std::chrono::steady_clock::now() - bas >= ZAMAN_ASIMI; };
    std::optional<std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>>> sonuc;
    try {
      sonuc = uygulamada_oge(uygulama.get(), x, y, baslik);
    } catch (const AtspiHatasi&) {
      if (!zaman_asimi()) throw;
    }
    if (sonuc || !zaman_asimi()) return sonuc;

    DBusPendingCall* yoklama = yokla(uygulama.get());
    if (yoklama == nullptr) throw YanitYok();
    // Only slow (a loaded machine, a program busy for a moment): it answers
    // soon, and the click is read after all.
    if (deneme == 0 && yanit_bekle(ortak.baglam, yoklama, YENIDEN_YANIT_BEKLEME)) {
      yoklamayi_birak(yoklama);
      continue;
    }
    ortak.yanitsizlar[pid] = yoklama;
    throw YanitYok();
  }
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
  // A click whose element cannot be read is not checked for a password field:
  // say so, without anything of the program's own.
  try {
    if (auto sonuc = atspi_ile(x, y)) return *std::move(sonuc);
  } catch (const YanitYok&) {
    gunlukcu().warning("oge_bilgisi=okunamadi sebep=yanit_yok");
  } catch (const std::exception& hata) {
    gunlukcu().debug("UIA sorgusu basarisiz: %s", hata.what());
    gunlukcu().warning("oge_bilgisi=okunamadi sebep=hata");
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
