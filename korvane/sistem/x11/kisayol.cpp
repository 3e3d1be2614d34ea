// Global hotkeys on X11: passive key grabs on the root window, made on Qt's own
// xcb connection, whose events reach us through a native event filter.
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/kisayol_platform.h"

namespace korvane::sistem::kisayol {

namespace {

// Made on the first call and never deleted; every later call returns the same logger.
const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.kisayol");
  return *g;
}

// X protocol error codes (BadAccess, BadValue), handed back through *hata, so a refusal made in
// this file reads like one the server would send.
constexpr int X_BAD_ACCESS = 10;
constexpr int X_BAD_VALUE = 2;
// The bit of the mod argument for the Windows key, beside MOD_ALT, MOD_CONTROL and MOD_SHIFT;
// x_degistiricileri maps it to Mod4.
constexpr int MOD_WIN = 8;

// The modifiers a chord is told apart by; Lock and NumLock are not among them.
constexpr std::uint16_t ILGILI_DEGISTIRICILER =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// The Windows virtual-key codes of the hotkey texts, as X keysyms.
xcb_keysym_t tus_simgesi(int vk) {
  // 0x70–0x7B are F1–F12: 0x72 gives XK_F1 + 2, which is F3. Letters map to their lowercase
  // keysyms: 'C' (0x43) gives XK_a + 2, which is XK_c.
  if (vk >= 0x70 && vk <= 0x7B) return XK_F1 + static_cast<xcb_keysym_t>(vk - 0x70);
  if (vk >= 'A' && vk <= 'Z') return XK_a + static_cast<xcb_keysym_t>(vk - 'A');
  if (vk >= '0' && vk <= '9') return XK_0 + static_cast<xcb_keysym_t>(vk - '0');
  switch (vk) {
    case 0x13:
      return XK_Pause;
    case 0x91:
      return XK_Scroll_Lock;
    case 0x2C:
      return XK_Print;
    case 0x2D:
      return XK_Insert;
    case 0x2E:
      return XK_Delete;
    case 0x24:
      return XK_Home;
    case 0x23:
      return XK_End;
    case 0x21:
      return XK_Prior;
    case 0x22:
      return XK_Next;
    default:
      // 0 means no keysym; kaydet answers it with BadValue without asking the server.
      return 0;
  }
}

// MOD_NOREPEAT has no X modifier and is left out here; kaydet reads it on its own. For example,
// MOD_CONTROL|MOD_SHIFT gives Control|Shift.
std::uint16_t x_degistiricileri(int mod) {
  std::uint16_t m = 0;
  if (mod & MOD_ALT) m |= XCB_MOD_MASK_1;
  if (mod & MOD_CONTROL) m |= XCB_MOD_MASK_CONTROL;
  if (mod & MOD_SHIFT) m |= XCB_MOD_MASK_SHIFT;
  if (mod & MOD_WIN) m |= XCB_MOD_MASK_4;
  return m;
}

// The keycodes that carry `simge` in the server's current keyboard map.
std::vector<xcb_keycode_t> tus_kodlari(xcb_connection_t* c, xcb_keysym_t simge) {
  // One request fetches the whole keyboard map. The reply is a table with keysyms_per_keycode
  // columns for each keycode: with ilk 8 and 7 columns, keycode 38 uses entries 210–216. The break
  // lists each keycode at most once, and a failed reply gives an empty list.
  std::vector<xcb_keycode_t> sonuc;
  const xcb_setup_t* kurulum = xcb_get_setup(c);
  const int ilk = kurulum->min_keycode, son = kurulum->max_keycode;
  auto cerez = xcb_get_keyboard_mapping(c, static_cast<xcb_keycode_t>(ilk),
                                        static_cast<std::uint8_t>(son - ilk + 1));
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> yanit(
      xcb_get_keyboard_mapping_reply(c, cerez, nullptr), &std::free);
  if (!yanit) return sonuc;
  const xcb_keysym_t* simgeler = xcb_get_keyboard_mapping_keysyms(yanit.get());
  const int sutun = yanit->keysyms_per_keycode;
  for (int kod = ilk; kod <= son && sutun > 0; ++kod) {
    for (int s = 0; s < sutun; ++s) {
      if (simgeler[(kod - ilk) * sutun + s] == simge) {
        sonuc.push_back(static_cast<xcb_keycode_t>(kod));
        break;
      }
    }
  }
  return sonuc;
}

// The modifier bit NumLock sets (Mod2 on most keyboards).
std::uint16_t numlock_maskesi(xcb_connection_t* c) {
  // The modifier map has 8 rows (Shift, Lock, Control, Mod1–Mod5), each keycodes_per_modifier
  // wide. The row holding a NumLock keycode gives the bit 1 << m, so row 4 gives 0x10, which is
  // Mod2. Zero entries are empty slots. Mod2 is also the answer when there is no reply or no row
  // holds NumLock.
  const auto numlock = tus_kodlari(c, XK_Num_Lock);
  std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> yanit(
      xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr), &std::free);
  if (!yanit) return XCB_MOD_MASK_2;
  const xcb_keycode_t* kodlar = xcb_get_modifier_mapping_keycodes(yanit.get());
  const int her_biri = yanit->keycodes_per_modifier;
  for (int m = 0; m < 8; ++m) {
    for (int i = 0; i < her_biri; ++i) {
      const xcb_keycode_t k = kodlar[m * her_biri + i];
      for (xcb_keycode_t n : numlock) {
        if (k != 0 && k == n) return static_cast<std::uint16_t>(1u << m);
      }
    }
  }
  return XCB_MOD_MASK_2;
}

// Chords this process holds: X lets one client grab a chord twice without an
// error, so a second registration is refused here.
struct TutulanAkorlar {
  std::mutex kilit;
  std::set<std::pair<xcb_keycode_t, std::uint16_t>> akorlar;
};
// A single set for the whole process, shared by every Platform and guarded by its mutex.
TutulanAkorlar& tutulan_akorlar() {
  static auto* t = new TutulanAkorlar;
  return *t;
}

}  // namespace

// A registration is grabbed on the root window, and matching presses reach yonetici_->tetikle
// through the native event filter.
class GlobalKisayolYoneticisi::Platform : public KisayolPlatformu,
                                          public QAbstractNativeEventFilter {
 public:
  // Without an X11 connection the object does nothing: baglanti_ stays null, and kaydet returns
  // false with *hata left at 0.
  explicit Platform(GlobalKisayolYoneticisi* yonetici) : yonetici_(yonetici) {
    auto* guiapp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 =
        guiapp != nullptr ? guiapp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return;
    baglanti_ = x11->connection();
    // Grabs are made on the root window of the connection's first screen only.
    kok_ = xcb_setup_roots_iterator(xcb_get_setup(baglanti_)).data->root;
    guiapp->installNativeEventFilter(this);
    filtre_kurulu_ = true;
  }

  // The filter goes first, so no key event is handled while the registrations are being released.
  ~Platform() override {
    filtreyi_kaldir();
    while (!kayitlar_.empty()) sil(kayitlar_.back().kimlik);
  }

  bool kaydet(int kimlik, int mod, int vk, int* hata) override {
    *hata = 0;
    if (baglanti_ == nullptr) return false;
    const xcb_keysym_t simge = tus_simgesi(vk);
    const auto kodlar = simge != 0 ? tus_kodlari(baglanti_, simge) : std::vector<xcb_keycode_t>{};
    if (kodlar.empty()) {
      *hata = X_BAD_VALUE;
      return false;
    }
    // Only the first keycode that carries the keysym is grabbed.
    Kayit kayit{kimlik, kodlar.front(), x_degistiricileri(mod), (mod & MOD_NOREPEAT) != 0};
    const std::pair akor{kayit.tus, kayit.mod};

    auto& tutulan = tutulan_akorlar();
    std::lock_guard<std::mutex> k(tutulan.kilit);
    // The lock is held through the grabs, so two registrations of one chord cannot both pass this
    // check.
    if (tutulan.akorlar.count(akor) != 0) {
      *hata = X_BAD_ACCESS;
      return false;
    }
    // Lock and NumLock change the state a press carries: grab every variant.
    const auto varyantlar = kilit_varyantlari();
    // All four grab requests are sent before any is checked, so the server answers them together.
    // Only the first error code is kept.
    std::vector<xcb_void_cookie_t> cerezler;
    for (std::uint16_t v : varyantlar) {
      cerezler.push_back(xcb_grab_key_checked(baglanti_, 1, kok_,
                                              static_cast<std::uint16_t>(kayit.mod | v), kayit.tus,
                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    int ilk_hata = 0;
    for (auto cerez : cerezler) {
      if (xcb_generic_error_t* e = xcb_request_check(baglanti_, cerez)) {
        if (ilk_hata == 0) ilk_hata = e->error_code;
        std::free(e);
      }
    }
    if (ilk_hata != 0) {
      birak(kayit);  // another client holds some variant: give ours back
      *hata = ilk_hata;
      return false;
    }
    // A chord is recorded only after every variant was grabbed.
    tutulan.akorlar.insert(akor);
    kayitlar_.push_back(kayit);
    return true;
  }

  // An unknown id is ignored. The first match is released and dropped from the shared set, and the
  // loop ends before the iterator could be used after the erase.
  void sil(int kimlik) override {
    for (auto i = kayitlar_.begin(); i != kayitlar_.end(); ++i) {
      if (i->kimlik != kimlik) continue;
      birak(*i);
      {
        auto& tutulan = tutulan_akorlar();
        std::lock_guard<std::mutex> k(tutulan.kilit);
        tutulan.akorlar.erase({i->tus, i->mod});
      }
      kayitlar_.erase(i);
      return;
    }
  }

  // Safe to call again, and also once the application object is gone.
  void filtreyi_kaldir() override {
    if (!filtre_kurulu_) return;
    filtre_kurulu_ = false;
    if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
  }

  // Masking response_type with 0x7f clears the bit set on events that came through SendEvent.
  // Returning true keeps the key event from Qt.
  bool nativeEventFilter(const QByteArray& tur, void* mesaj, qintptr*) override {
    // Nothing may leave an event filter into Qt's event loop.
    try {
      if (tur != "xcb_generic_event_t" || mesaj == nullptr) return false;
      auto* olay = static_cast<xcb_generic_event_t*>(mesaj);
      const std::uint8_t tip = olay->response_type & 0x7f;
      if (tip == XCB_KEY_PRESS) return basildi(*reinterpret_cast<xcb_key_press_event_t*>(olay));
      if (tip == XCB_KEY_RELEASE) {
        return birakildi(*reinterpret_cast<xcb_key_release_event_t*>(olay));
      }
      return false;
    } catch (const std::exception& hata) {
      gunlukcu().hata_ayrintili(hata, "kisayol filtre hatasi");
    } catch (...) {
      gunlukcu().error("kisayol filtre hatasi");
    }
    return false;
  }

 private:
  // tekrarsiz comes from MOD_NOREPEAT. basili is set from a press until its release, and
  // son_birakma keeps the server time of the last release.
  struct Kayit {
    int kimlik;
    xcb_keycode_t tus;
    std::uint16_t mod;
    bool tekrarsiz;
    bool basili = false;
    xcb_timestamp_t son_birakma = 0;
  };

  // NumLock's bit is looked up again on every call. With NumLock on Mod2, Ctrl+F3 is grabbed as
  // Control, Control|Lock, Control|Mod2 and Control|Lock|Mod2.
  std::vector<std::uint16_t> kilit_varyantlari() const {
    const std::uint16_t numlock = numlock_maskesi(baglanti_);
    return {0, XCB_MOD_MASK_LOCK, numlock, static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numlock)};
  }

  // The ungrabs are not checked; the flush sends them at once.
  void birak(const Kayit& kayit) {
    for (std::uint16_t v : kilit_varyantlari()) {
      xcb_ungrab_key(baglanti_, kayit.tus, kok_, static_cast<std::uint16_t>(kayit.mod | v));
    }
    xcb_flush(baglanti_);
  }

  // The press state is masked to ILGILI_DEGISTIRICILER, so Lock and NumLock do not stop a match,
  // and the first matching registration handles the press. Example: a release at time 5000
  // followed by a press at time 5000 counts as a repeat.
  bool basildi(const xcb_key_press_event_t& olay) {
    for (auto& kayit : kayitlar_) {
      if (kayit.tus != olay.detail || (olay.state & ILGILI_DEGISTIRICILER) != kayit.mod) continue;
      // Auto-repeat shows as presses while held (detectable repeat) or as a
      // release and a press with the same time stamp.
      const bool tekrar = kayit.basili || olay.time == kayit.son_birakma;
      kayit.basili = true;
      if (tekrar && kayit.tekrarsiz) return true;
      const int kimlik = kayit.kimlik;
      yonetici_->tetikle(kimlik);  // may unregister: kayitlar_ is not touched after it
      return true;
    }
    return false;
  }

  // Every held registration on the keycode is released whatever the modifiers are, so letting go
  // of Ctrl before the key still ends the press.
  bool birakildi(const xcb_key_release_event_t& olay) {
    bool bizim = false;
    for (auto& kayit : kayitlar_) {
      if (kayit.tus != olay.detail || !kayit.basili) continue;
      kayit.basili = false;
      kayit.son_birakma = olay.time;
      bizim = true;
    }
    return bizim;
  }

  GlobalKisayolYoneticisi* yonetici_;
  // Null when Qt has no X11 connection.
  xcb_connection_t* baglanti_ = nullptr;
  xcb_window_t kok_ = 0;
  std::vector<Kayit> kayitlar_;
  bool filtre_kurulu_ = false;
};

std::unique_ptr<KisayolPlatformu> platform_olustur(GlobalKisayolYoneticisi* yonetici) {
  return std::make_unique<GlobalKisayolYoneticisi::Platform>(yonetici);
}

}  // namespace korvane::sistem::kisayol
