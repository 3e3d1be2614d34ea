// Global left-button presses through the RECORD extension, and the window queries.
#include "korvane/sistem/tiklama.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/is_parcacigi.h"
#include "korvane/sistem/x11/x11_baglanti.h"

namespace korvane::sistem::tiklama {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.tiklama");
  return *g;
}

std::int64_t simdi_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Xvfb holds RECORD data back until some client talks to it: while no data
// comes, the hook thread pokes the server this often.
constexpr int DURTME_MS = 10;
constexpr auto HAZIR_BEKLEME = std::chrono::seconds(2);
constexpr auto DURMA_BEKLEME = std::chrono::seconds(3);

// The last press any hook delivered, for on_plandaki_pencere: the window manager
// activates a clicked window only after the press has reached it.
struct SonTiklama {
  std::mutex kilit;
  int x = 0, y = 0;
  std::int64_t teslim_ms = 0;
  bool var = false;
};
SonTiklama& son_tiklama() {
  static auto* s = new SonTiklama;
  return *s;
}

// How long a press counts as the one being handled, and how long after it the
// worker waits for the window manager to activate the clicked window.
constexpr std::int64_t TIKLAMA_GECERLILIK_MS = 1000;
constexpr std::int64_t ETKINLESME_BEKLEME_MS = 150;

}  // namespace

struct FareKancasi::Durum {
  TiklamaGeriCagir geri_cagir;
  std::thread is_parcacigi;
  int boru[2] = {-1, -1};  // self-pipe: a byte written ends the hook thread
  std::atomic<bool> durdur_istendi{false};
  Display* kontrol = nullptr;  // the hook thread's own, while it runs

  enum class Asama { BASLIYOR, HAZIR, BITTI };
  std::mutex kilit;
  std::condition_variable degisti;
  Asama asama = Asama::BASLIYOR;

  ~Durum() {
    for (int fd : boru) {
      if (fd >= 0) close(fd);
    }
  }

  void asamaya_gec(Asama yeni) {
    {
      std::lock_guard<std::mutex> k(kilit);
      if (asama == Asama::BITTI) return;
      asama = yeni;
    }
    degisti.notify_all();
  }

  static void kayit_geldi(XPointer ozel, XRecordInterceptData* veri);
  static void dongu(std::shared_ptr<Durum> durum);
};

void FareKancasi::Durum::kayit_geldi(XPointer ozel, XRecordInterceptData* veri) {
  auto* durum = reinterpret_cast<Durum*>(ozel);
  if (veri->category == XRecordStartOfData) {
    durum->asamaya_gec(Asama::HAZIR);
  } else if (veri->category == XRecordFromServer && veri->data != nullptr &&
             veri->data_len * 4 >= sizeof(xEvent)) {
    const auto* olay = reinterpret_cast<const xEvent*>(veri->data);
    if (olay->u.u.type == ButtonPress && olay->u.u.detail == Button1) {
      const int x = olay->u.keyButtonPointer.rootX;
      const int y = olay->u.keyButtonPointer.rootY;
      const std::uint32_t zaman = olay->u.keyButtonPointer.time;
      // The window under the press, asked at once: by the time the recorder
      // handles the click, a popup the click opened may lie over the point,
      // or the window it closed may be gone.
      if (durum->kontrol != nullptr) {
        Window kok = DefaultRootWindow(durum->kontrol), cocuk = 0;
        int hx = 0, hy = 0;
        x11::HataTuzagi tuzak(durum->kontrol);
        if (XTranslateCoordinates(durum->kontrol, kok, kok, x, y, &hx, &hy, &cocuk)) {
          x11::tiklanan_pencereyi_hatirla(x, y, cocuk);
        }
      }
      {
        auto& son = son_tiklama();
        std::lock_guard<std::mutex> k(son.kilit);
        son.x = x;
        son.y = y;
        son.teslim_ms = simdi_ms();
        son.var = true;
      }
      // Nothing may leave a C callback of Xlib.
      try {
        if (durum->geri_cagir) durum->geri_cagir(Basim{x, y, zaman, std::nullopt});
      } catch (const std::exception& hata) {
        gunlukcu().hata_ayrintili(hata, "kanca geri cagri hatasi");
      } catch (...) {
        gunlukcu().error("kanca geri cagri hatasi");
      }
    }
  }
  XRecordFreeData(veri);
}

void FareKancasi::Durum::dongu(std::shared_ptr<Durum> durum) {
  is_parcacigina_ad_ver("fare-kancasi");
  x11::hazirla();
  // Two connections of the thread's own: the context lives on the control one
  // (which also pokes the server), the data one carries the recorded events.
  Display* kontrol = XOpenDisplay(nullptr);
  durum->kontrol = kontrol;
  Display* veri = kontrol != nullptr ? XOpenDisplay(nullptr) : nullptr;
  XRecordContext baglam = 0;
  bool kuruldu = false;

  auto bitir = [&] {
    if (baglam != 0) {
      // Freeing the context also disables it, whether or not the server has
      // enabled it yet; after that the data connection can be closed safely.
      XRecordFreeContext(kontrol, baglam);
      XSync(kontrol, False);
    }
    if (veri != nullptr) XCloseDisplay(veri);
    durum->kontrol = nullptr;
    if (kontrol != nullptr) XCloseDisplay(kontrol);
    if (kuruldu) gunlukcu().info("fare kancasi kaldirildi");
    durum->asamaya_gec(Asama::BITTI);
  };

  if (veri == nullptr) {
    gunlukcu().error("XOpenDisplay basarisiz: %d", 0);
    bitir();
    return;
  }
  int ana = 0, alt = 0;
  if (!XRecordQueryVersion(kontrol, &ana, &alt)) {
    gunlukcu().error("XRecordQueryVersion basarisiz: %d", 0);
    bitir();
    return;
  }
  if (durum->durdur_istendi.load()) {
    bitir();
    return;
  }

  {
    XRecordRange* aralik = XRecordAllocRange();
    if (aralik == nullptr) {
      gunlukcu().error("XRecordAllocRange basarisiz: %d", 0);
      bitir();
      return;
    }
    aralik->device_events.first = ButtonPress;
    aralik->device_events.last = ButtonPress;
    XRecordClientSpec istemciler = XRecordAllClients;
    x11::HataTuzagi tuzak(kontrol);
    baglam = XRecordCreateContext(kontrol, 0, &istemciler, 1, &aralik, 1);
    XFree(aralik);
    if (const int kod = tuzak.hata(); baglam == 0 || kod != 0) {
      gunlukcu().error("XRecordCreateContext basarisiz: %d", kod);
      baglam = 0;
      bitir();
      return;
    }
  }
  if (!XRecordEnableContextAsync(veri, baglam, &Durum::kayit_geldi,
                                 reinterpret_cast<XPointer>(durum.get()))) {
    gunlukcu().error("XRecordEnableContextAsync basarisiz: %d", 0);
    bitir();
    return;
  }
  XFlush(veri);
  kuruldu = true;
  gunlukcu().info("fare kancasi kuruldu");

  pollfd izlenen[2] = {{ConnectionNumber(veri), POLLIN, 0}, {durum->boru[0], POLLIN, 0}};
  while (!durum->durdur_istendi.load()) {
    const int n = poll(izlenen, 2, DURTME_MS);
    if (n < 0 && errno != EINTR) break;
    if (izlenen[1].revents != 0) break;
    if (izlenen[0].revents & (POLLERR | POLLHUP | POLLNVAL)) break;
    XRecordProcessReplies(veri);
    if (n == 0) XSync(kontrol, False);
  }
  bitir();
}

FareKancasi::FareKancasi(TiklamaGeriCagir geri_cagir) : durum_(std::make_shared<Durum>()) {
  durum_->geri_cagir = std::move(geri_cagir);
}

FareKancasi::~FareKancasi() { durdur(); }

void FareKancasi::baslat() {
  if (durum_->is_parcacigi.joinable()) return;
  x11::hazirla();
  if (durum_->boru[0] < 0 && pipe2(durum_->boru, O_CLOEXEC | O_NONBLOCK) != 0) {
    gunlukcu().error("pipe2 basarisiz: %d", errno);
    return;
  }
  durum_->is_parcacigi = std::thread(&Durum::dongu, durum_);
  // Returns once the server records, so the first click of a recording counts.
  std::unique_lock<std::mutex> k(durum_->kilit);
  durum_->degisti.wait_for(k, HAZIR_BEKLEME,
                           [&] { return durum_->asama != Durum::Asama::BASLIYOR; });
}

void FareKancasi::durdur() {
  if (!durum_->is_parcacigi.joinable()) return;
  durum_->durdur_istendi.store(true);
  const char bayt = 1;
  [[maybe_unused]] const auto yazilan = write(durum_->boru[1], &bayt, 1);
  bool bitti = false;
  {
    std::unique_lock<std::mutex> k(durum_->kilit);
    bitti = durum_->degisti.wait_for(k, DURMA_BEKLEME,
                                     [&] { return durum_->asama == Durum::Asama::BITTI; });
  }
  if (bitti) {
    durum_->is_parcacigi.join();
  } else {
    durum_->is_parcacigi.detach();  // it co-owns its state and ends on its own
  }
}

PencereKimligi on_plandaki_pencere() {
  Display* ekran = x11::baglanti();
  if (ekran == nullptr) return 0;
  Window etkin = x11::etkin_pencere(ekran);

  int x = 0, y = 0;
  std::int64_t teslim = 0;
  {
    auto& son = son_tiklama();
    std::lock_guard<std::mutex> k(son.kilit);
    if (!son.var) return etkin;
    x = son.x;
    y = son.y;
    teslim = son.teslim_ms;
  }
  if (simdi_ms() - teslim > TIKLAMA_GECERLILIK_MS) return etkin;
  // A press on a managed window that is not active yet activates it: give the
  // window manager a moment, then answer with that window either way. Popups
  // (menus, tooltips) are not managed and leave the active window as it is.
  const Window hedef = x11::noktadaki_pencere(ekran, x, y);
  if (hedef == 0 || hedef == etkin || !x11::yonetilen(ekran, hedef)) return etkin;
  while (simdi_ms() - teslim < ETKINLESME_BEKLEME_MS) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (x11::etkin_pencere(ekran) == hedef) break;
  }
  return hedef;
}

PencereKimligi tiklanan_kok_pencere(int x, int y) {
  Display* ekran = x11::baglanti();
  return ekran == nullptr ? 0 : x11::tiklanan_pencere(ekran, x, y);
}

// The queries above answer client windows, or the top-level window itself for
// unmanaged ones (menus); Qt marks each of them with our pid and host name.
bool kendi_penceremiz_mi(PencereKimligi pencere) {
  Display* ekran = x11::baglanti();
  if (ekran == nullptr || pencere == 0) return false;
  const auto w = static_cast<Window>(pencere);
  if (x11::pencere_pid(ekran, w) != static_cast<unsigned long>(getpid())) return false;
  // The same pid on another machine is another process.
  const std::string makine = x11::pencere_makinesi(ekran, w);
  if (makine.empty()) return true;
  char bu_makine[256] = {};
  if (gethostname(bu_makine, sizeof bu_makine - 1) != 0) return true;
  return makine == bu_makine;
}

}  // namespace korvane::sistem::tiklama
