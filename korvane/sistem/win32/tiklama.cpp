// Global left-button presses through a low-level mouse hook, and the window queries.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/is_parcacigi.h"
#include "korvane/sistem/kanca_bekcisi.h"
#include "korvane/sistem/tiklama.h"
#include "korvane/sistem/win32/dpi.h"
#include "korvane/sistem/win32/gorunurluk.h"
#include "korvane/sistem/win32/tiklama_kanca.h"

namespace korvane::sistem::tiklama {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.tiklama");
  return *g;
}

constexpr auto DURDURMA_SURESI = std::chrono::seconds(3);
// How often the hook thread checks that its hook still receives input.
constexpr UINT BEKCI_ARALIGI_MS = 500;

std::atomic<HHOOK> son_kanca{nullptr};
std::atomic<unsigned> kurulum_sayaci{0};

// The system's last input time and the pointer, as the watchdog reads them.
struct Girdi {
  std::uint32_t zaman = 0;
  POINT imlec{};
};
Girdi girdi_oku(const POINT& onceki) {
  Girdi g;
  LASTINPUTINFO bilgi{};
  bilgi.cbSize = sizeof bilgi;
  if (GetLastInputInfo(&bilgi)) g.zaman = bilgi.dwTime;
  // Fails on a secure desktop: the pointer counts as unmoved.
  if (!GetCursorPos(&g.imlec)) g.imlec = onceki;
  return g;
}

// Made by one thread: a program's menus and drop-down lists come from the thread
// of the window they belong to. (The taskbar is not File Explorer's window,
// although one process runs both.)
bool ayni_is_parcacigi(HWND a, HWND b) {
  const DWORD ia = GetWindowThreadProcessId(a, nullptr);
  return ia != 0 && ia == GetWindowThreadProcessId(b, nullptr);
}

// A window that takes no clicks of its own: they fall through to what lies below.
bool tiklama_gecirir(HWND pencere) {
  const LONG_PTR ek = GetWindowLongPtrW(pencere, GWL_EXSTYLE);
  return (ek & WS_EX_TRANSPARENT) != 0 && (ek & WS_EX_LAYERED) != 0;
}

bool acilir(HWND pencere) {
  const LONG_PTR stil = GetWindowLongPtrW(pencere, GWL_STYLE);
  return (stil & WS_POPUP) != 0 && (stil & WS_CAPTION) != WS_CAPTION;
}

// The presses the hooks delivered lately, newest last.
struct Basimlar {
  struct Kayit {
    int x, y;
    std::chrono::steady_clock::time_point zaman;
    BasimKaydi basim;
  };
  std::mutex kilit;
  std::deque<Kayit> kayitlar;
};
Basimlar& basimlar() {
  static auto* b = new Basimlar;
  return *b;
}
// Long and many enough for the worker's lag: pictures wait in a queue of 8, and a
// program that does not answer holds each element read up to 1.5 s.
constexpr auto BASIM_HATIRLAMA_SURESI = std::chrono::seconds(60);
constexpr std::size_t BASIM_HATIRLAMA_SAYISI = 256;

void basimi_hatirla(int x, int y, HWND pencere) {
  Basimlar::Kayit kayit{x, y, std::chrono::steady_clock::now(), {pencere, {}}};
  // Another program's title is read without a message to it; ours would wait
  // for our own busy GUI thread, and our windows make no steps anyway.
  DWORD surec = 0;
  if (pencere && GetWindowThreadProcessId(pencere, &surec) != 0 && surec != GetCurrentProcessId()) {
    wchar_t tampon[512];
    const int n = GetWindowTextW(pencere, tampon, static_cast<int>(std::size(tampon)));
    if (n > 0) kayit.basim.baslik.assign(tampon, static_cast<std::size_t>(n));
  }
  auto& b = basimlar();
  std::lock_guard<std::mutex> kilitle(b.kilit);
  b.kayitlar.push_back(std::move(kayit));
  while (b.kayitlar.size() > BASIM_HATIRLAMA_SAYISI) b.kayitlar.pop_front();
}

// The integrity level of a process's token (its mandatory label's last RID).
std::optional<DWORD> butunluk_duzeyi(HANDLE surec, bool* erisim_yok) {
  HANDLE belirtec = nullptr;
  if (!OpenProcessToken(surec, TOKEN_QUERY, &belirtec)) {
    *erisim_yok = GetLastError() == ERROR_ACCESS_DENIED;
    return std::nullopt;
  }
  DWORD boyut = 0;
  GetTokenInformation(belirtec, TokenIntegrityLevel, nullptr, 0, &boyut);
  std::vector<BYTE> tampon(boyut);
  std::optional<DWORD> duzey;
  if (boyut != 0 &&
      GetTokenInformation(belirtec, TokenIntegrityLevel, tampon.data(), boyut, &boyut)) {
    const PSID sid = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(tampon.data())->Label.Sid;
    const UCHAR sayi = *GetSidSubAuthorityCount(sid);
    if (sayi > 0) duzey = *GetSidSubAuthority(sid, sayi - 1u);
  }
  CloseHandle(belirtec);
  return duzey;
}

// Whether the window under `nokta` belongs to a program above our integrity
// level (run as administrator): the system keeps its input from our hook. A
// program of our own user and level always lets us read its token, so one that
// refuses counts as above.
bool yukseltilmis_ustunde(POINT nokta) {
  const HWND pencere = WindowFromPoint(nokta);
  DWORD kimlik = 0;
  if (!pencere || !GetWindowThreadProcessId(pencere, &kimlik) || kimlik == GetCurrentProcessId()) {
    return false;
  }
  static const std::optional<DWORD> bizim = [] {
    bool erisim_yok = false;
    return butunluk_duzeyi(GetCurrentProcess(), &erisim_yok);
  }();
  const HANDLE surec = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, kimlik);
  if (!surec) return GetLastError() == ERROR_ACCESS_DENIED;
  bool erisim_yok = false;
  const std::optional<DWORD> onun = butunluk_duzeyi(surec, &erisim_yok);
  CloseHandle(surec);
  if (erisim_yok) return true;
  return onun && bizim && *onun > *bizim;
}

// The next top-level window below `ustteki` that shows itself at `nokta`.
HWND alttaki_gorunen(HWND ustteki, POINT nokta) {
  for (HWND p = GetWindow(ustteki, GW_HWNDNEXT); p; p = GetWindow(p, GW_HWNDNEXT)) {
    RECT r{};
    if (win32::ekranda_mi(p) && !tiklama_gecirir(p) && GetWindowRect(p, &r) &&
        PtInRect(&r, nokta)) {
      return p;
    }
  }
  return nullptr;
}

}  // namespace

HWND basilan_pencere(POINT nokta) {
  HWND kok = nullptr;
  if (const HWND p = WindowFromPoint(nokta)) kok = GetAncestor(p, GA_ROOT);
  // A cloaked window still answers hit tests: the press went to what the user sees.
  if (kok && !win32::ekranda_mi(kok)) kok = alttaki_gorunen(kok, nokta);
  if (!kok || kok == GetDesktopWindow()) return nullptr;
  // A popup of the program in front (its menu, a drop-down list) lies over that
  // program's window, which the step is about; it never takes the foreground.
  const HWND on = GetForegroundWindow();
  if (on && ayni_pencere(kok, on)) return on;
  return kok;
}

bool ayni_pencere(HWND simdiki, HWND basilan) {
  return simdiki == basilan ||
         (simdiki && basilan && acilir(simdiki) && ayni_is_parcacigi(simdiki, basilan));
}

std::optional<BasimKaydi> basim_kaydi(int x, int y) {
  auto& b = basimlar();
  std::lock_guard<std::mutex> kilitle(b.kilit);
  const auto simdi = std::chrono::steady_clock::now();
  for (auto it = b.kayitlar.rbegin(); it != b.kayitlar.rend(); ++it) {
    if (simdi - it->zaman > BASIM_HATIRLAMA_SURESI) break;
    if (it->x == x && it->y == y) return it->basim;
  }
  return std::nullopt;
}

struct FareKancasi::Durum {
  TiklamaGeriCagir geri_cagir;

  // Hand-over between the caller's thread and the hook thread.
  std::mutex kilit;
  std::condition_variable degisti;
  DWORD is_parcacigi_id = 0;  // written by the hook thread once its queue exists
  bool durdurulsun = false;   // a stop was asked for, possibly before the thread was ready
  bool bitti = false;         // the hook thread has left its loop and removed its hook
  std::thread is_parcacigi;   // touched only by the owner's thread

  // Hook thread only.
  HHOOK kanca = nullptr;
  KancaBekcisi bekci;
  POINT imlec{};

  bool kur();

  static void dongu(const std::shared_ptr<Durum>& durum);
  static LRESULT CALLBACK kanca_fonk(int kod, WPARAM wparam, LPARAM lparam);
  void bitir();
};

namespace {
// The hook procedure gets no context: each hook thread serves exactly one hook.
thread_local FareKancasi::Durum* etkin_durum = nullptr;
}  // namespace

LRESULT kanca_olayi(const TiklamaGeriCagir& geri_cagir, HHOOK kanca, int kod, WPARAM wparam,
                    LPARAM lparam) {
  if (kod >= 0 && wparam == WM_LBUTTONDOWN) {
    try {
      const auto* olay = reinterpret_cast<const MSLLHOOKSTRUCT*>(lparam);
      if (!olay) throw std::invalid_argument("olay kaydi yok");
      // Asked here: the click has not reached its window yet, nor activated it.
      const HWND pencere = basilan_pencere(olay->pt);
      basimi_hatirla(olay->pt.x, olay->pt.y, pencere);
      geri_cagir(Basim{olay->pt.x, olay->pt.y, static_cast<std::uint32_t>(olay->time),
                       reinterpret_cast<PencereKimligi>(pencere)});
    } catch (const std::exception& hata) {
      gunlukcu().hata_ayrintili(hata, "kanca geri cagri hatasi");
    } catch (...) {
      gunlukcu().error("kanca geri cagri hatasi");
    }
  }
  // Every event goes on unchanged, whatever the callback did.
  return CallNextHookEx(kanca, kod, wparam, lparam);
}

LRESULT CALLBACK FareKancasi::Durum::kanca_fonk(int kod, WPARAM wparam, LPARAM lparam) {
  Durum* durum = etkin_durum;
  if (!durum) return CallNextHookEx(nullptr, kod, wparam, lparam);
  if (kod >= 0 && lparam) {
    const auto* olay = reinterpret_cast<const MSLLHOOKSTRUCT*>(lparam);
    durum->bekci.olay(olay->pt.x, olay->pt.y);
  }
  return kanca_olayi(durum->geri_cagir, durum->kanca, kod, wparam, lparam);
}

// Installs the hook; false (logged) when the system refuses. Nothing is logged
// once it is in place: a log write can wait on another process's lock for longer
// than the system lets a hook thread keep an event, and the system then removes
// the hook without a word.
bool FareKancasi::Durum::kur() {
  kanca = SetWindowsHookExW(WH_MOUSE_LL, &Durum::kanca_fonk, nullptr, 0);
  if (!kanca) {
    const DWORD hata = GetLastError();
    gunlukcu().error("SetWindowsHookExW basarisiz: %d", static_cast<int>(hata));
    return false;
  }
  son_kanca = kanca;
  ++kurulum_sayaci;
  const Girdi g = girdi_oku(imlec);
  imlec = g.imlec;
  bekci.kuruldu(g.zaman, g.imlec.x, g.imlec.y);
  return true;
}

void FareKancasi::Durum::bitir() {
  {
    std::lock_guard<std::mutex> kilitle(kilit);
    bitti = true;
  }
  degisti.notify_all();
}

void FareKancasi::Durum::dongu(const std::shared_ptr<Durum>& durum) {
  is_parcacigina_ad_ver("fare-kancasi");
  // The message queue must exist before the id is published: PostThreadMessageW
  // fails on a thread without one.
  MSG mesaj;
  PeekMessageW(&mesaj, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  {
    std::lock_guard<std::mutex> kilitle(durum->kilit);
    durum->is_parcacigi_id = GetCurrentThreadId();
    if (durum->durdurulsun) {
      durum->bitti = true;
      durum->degisti.notify_all();
      return;
    }
  }

  // Hook points, window rectangles and captures in physical pixels, whatever
  // awareness the process was given.
  win32::dpi_farkindaligi_ayarla();
  // Loads what the hook asks at every press now, not under the first press.
  (void)win32::gizlenmis(nullptr);
  etkin_durum = durum.get();
  gunlukcu().info("fare kancasi kuruluyor");
  if (!durum->kur()) {
    etkin_durum = nullptr;
    durum->bitir();
    return;
  }

  bool calis;
  {
    // A stop that came while the hook was being installed posted its quit
    // message already; checking here only saves the loop.
    std::lock_guard<std::mutex> kilitle(durum->kilit);
    calis = !durum->durdurulsun;
  }
  const UINT_PTR zamanlayici = SetTimer(nullptr, 0, BEKCI_ARALIGI_MS, nullptr);
  while (calis && GetMessageW(&mesaj, nullptr, 0, 0) > 0) {
    if (mesaj.message == WM_TIMER && !mesaj.hwnd && mesaj.wParam == zamanlayici) {
      const Girdi g = girdi_oku(durum->imlec);
      durum->imlec = g.imlec;
      const auto karar =
          durum->bekci.denetle(static_cast<std::int64_t>(GetTickCount64()), g.zaman, g.imlec.x,
                               g.imlec.y, [&] { return yukseltilmis_ustunde(g.imlec); });
      if (karar != KancaBekcisi::Karar::BEKLE) {
        // Removed by the system, or never called since: taken off (if it is
        // still there), said while no hook waits on this thread, put back.
        UnhookWindowsHookEx(durum->kanca);
        durum->kanca = nullptr;
        if (karar == KancaBekcisi::Karar::UYAR_VE_KUR) {
          gunlukcu().warning("fare kancasi yanit vermiyor: yeniden kuruluyor");
        }
        if (!durum->kur()) break;
      }
      continue;
    }
    TranslateMessage(&mesaj);
    DispatchMessageW(&mesaj);
  }
  if (zamanlayici) KillTimer(nullptr, zamanlayici);

  if (durum->kanca) UnhookWindowsHookEx(durum->kanca);
  durum->kanca = nullptr;
  etkin_durum = nullptr;
  gunlukcu().info("fare kancasi kaldirildi");
  durum->bitir();
}

FareKancasi::FareKancasi(TiklamaGeriCagir geri_cagir) : durum_(std::make_shared<Durum>()) {
  durum_->geri_cagir = std::move(geri_cagir);
}

FareKancasi::~FareKancasi() { durdur(); }

void FareKancasi::baslat() {
  if (durum_->is_parcacigi.joinable()) return;
  {
    std::lock_guard<std::mutex> kilitle(durum_->kilit);
    durum_->durdurulsun = false;
    durum_->bitti = false;
    durum_->is_parcacigi_id = 0;
  }
  // The thread co-owns the state: a thread left behind by a timed-out stop
  // never touches freed memory.
  durum_->is_parcacigi = std::thread(&Durum::dongu, durum_);
}

void FareKancasi::durdur() {
  if (!durum_->is_parcacigi.joinable()) return;
  std::unique_lock<std::mutex> kilitle(durum_->kilit);
  durum_->durdurulsun = true;
  if (durum_->is_parcacigi_id != 0 && !durum_->bitti) {
    PostThreadMessageW(durum_->is_parcacigi_id, WM_QUIT, 0, 0);
  }
  const bool bitti =
      durum_->degisti.wait_for(kilitle, DURDURMA_SURESI, [this] { return durum_->bitti; });
  kilitle.unlock();
  if (bitti) {
    durum_->is_parcacigi.join();
    return;
  }
  // The thread keeps the old state; a later start gets a state of its own.
  durum_->is_parcacigi.detach();
  auto yeni = std::make_shared<Durum>();
  yeni->geri_cagir = durum_->geri_cagir;
  durum_ = std::move(yeni);
}

HHOOK son_kurulan_kanca() { return son_kanca.load(); }
unsigned kanca_kurulum_sayisi() { return kurulum_sayaci.load(); }

PencereKimligi on_plandaki_pencere() {
  return reinterpret_cast<PencereKimligi>(GetForegroundWindow());
}

PencereKimligi tiklanan_kok_pencere(int x, int y) {
  const HWND pencere = WindowFromPoint(POINT{x, y});
  if (!pencere) return 0;
  return reinterpret_cast<PencereKimligi>(GetAncestor(pencere, GA_ROOT));
}

bool kendi_penceremiz_mi(PencereKimligi pencere) {
  if (pencere == 0) return false;
  DWORD surec = 0;
  if (GetWindowThreadProcessId(reinterpret_cast<HWND>(pencere), &surec) == 0) return false;
  return surec == GetCurrentProcessId();
}

}  // namespace korvane::sistem::tiklama
