// Window capture with GDI, PNG encoding through the flat API of GDI+, the visible
// frame from the Desktop Window Manager and the queries of the corner rule.
#include "korvane/sistem/win32/ekrangoruntusu_sorgu.h"

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>

#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/win32/islev_yukle.h"

// The few GDI+ flat functions a capture needs, as gdiplus.dll exports them; the
// records are the module's own declarations of the platform's.
extern "C" {
struct GdiplusBaslatmaGirisi {
  UINT32 GdiplusVersion;
  void* DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
};
int WINAPI GdiplusStartup(ULONG_PTR* belirtec, const GdiplusBaslatmaGirisi* giris, void* cikis);
int WINAPI GdipCreateBitmapFromHBITMAP(HBITMAP bitmap, HPALETTE palet, void** gdi_bitmap);
int WINAPI GdipSaveImageToStream(void* goruntu, IStream* akis, const CLSID* kodlayici,
                                 const void* parametreler);
int WINAPI GdipDisposeImage(void* goruntu);
}

namespace korvane::sistem::ekrangoruntusu {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.ekrangoruntusu");
  return *g;
}

constexpr DWORD DWMWA_CLOAKED_ = 14;
constexpr DWORD DWMWA_EXTENDED_FRAME_BOUNDS = 9;
constexpr DWORD DWMWA_WINDOW_CORNER_PREFERENCE = 33;
constexpr int COLORONCOLOR_KIPI = 3;
constexpr UINT TEMEL_DPI = 96;
// GDI+'s built-in PNG encoder.
constexpr CLSID PNG_CLSID = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

using DwmGetWindowAttributeIslevi = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
using GetDpiForWindowIslevi = UINT(WINAPI*)(HWND);
using RtlGetVersionIslevi = LONG(WINAPI*)(OSVERSIONINFOW*);

DwmGetWindowAttributeIslevi dwm_ozniteligi() {
  static const auto islev =
      win32::islev_yukle<DwmGetWindowAttributeIslevi>(L"dwmapi.dll", "DwmGetWindowAttribute");
  return islev;
}

// GDI+ starts once per process and is never shut down; a failed start is tried
// again by the next capture.
void gdiplus_baslat() {
  static std::mutex kilit;
  static bool baslatildi = false;
  static ULONG_PTR belirtec = 0;
  std::lock_guard<std::mutex> kilitle(kilit);
  if (baslatildi) return;
  const GdiplusBaslatmaGirisi giris{1, nullptr, FALSE, FALSE};
  const int durum = GdiplusStartup(&belirtec, &giris, nullptr);
  if (durum != 0) throw std::runtime_error("GDI+ baslatilamadi: durum=" + std::to_string(durum));
  baslatildi = true;
}

// Handles of one capture, released on every way out.
struct EkranDc {
  HDC dc = GetDC(nullptr);
  ~EkranDc() {
    if (dc) ReleaseDC(nullptr, dc);
  }
};
struct BellekDc {
  HDC dc;
  HGDIOBJ eski = nullptr;
  explicit BellekDc(HDC uyumlu) : dc(CreateCompatibleDC(uyumlu)) {}
  void sec(HGDIOBJ nesne) { eski = SelectObject(dc, nesne); }
  ~BellekDc() {
    if (eski) SelectObject(dc, eski);
    if (dc) DeleteDC(dc);
  }
};
struct Bitmap {
  HBITMAP bitmap;
  ~Bitmap() {
    if (bitmap) DeleteObject(bitmap);
  }
};
// A small bitmap selected into a memory DC of its own. Windows refuses to delete
// a bitmap that is still selected into a DC (and it leaks), so the selection is
// undone first, then the bitmap goes, then the DC.
struct GeciciTuval {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ eski;
  GeciciTuval(HDC uyumlu, int genislik, int yukseklik)
      : dc(CreateCompatibleDC(uyumlu)),
        bitmap(CreateCompatibleBitmap(uyumlu, genislik, yukseklik)),
        eski(dc && bitmap ? SelectObject(dc, bitmap) : nullptr) {}
  ~GeciciTuval() {
    if (eski) SelectObject(dc, eski);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
  }
  GeciciTuval(const GeciciTuval&) = delete;
  GeciciTuval& operator=(const GeciciTuval&) = delete;
};

// Each region shrunk to about one pixel per 8 x 8 block and stretched back, with
// COLORONCOLOR so no colours are mixed. Regions are not clipped: the blits clip.
void bolgeler_bulanik(HDC bellek, int pencere_x, int pencere_y,
                      const std::vector<Bolge>& bolgeler) {
  for (const Bolge& bolge : bolgeler) {
    const int rx = bolge.x - pencere_x;
    const int ry = bolge.y - pencere_y;
    if (bolge.genislik <= 0 || bolge.yukseklik <= 0) continue;
    const int kw = std::max(bolge.genislik / 8, 1);
    const int kh = std::max(bolge.yukseklik / 8, 1);
    // Compatible with the memory DC while it holds the capture: the capture's colour format.
    const GeciciTuval gecici(bellek, kw, kh);
    SetStretchBltMode(gecici.dc, COLORONCOLOR_KIPI);
    StretchBlt(gecici.dc, 0, 0, kw, kh, bellek, rx, ry, bolge.genislik, bolge.yukseklik, SRCCOPY);
    SetStretchBltMode(bellek, COLORONCOLOR_KIPI);
    StretchBlt(bellek, rx, ry, bolge.genislik, bolge.yukseklik, gecici.dc, 0, 0, kw, kh, SRCCOPY);
  }
}

// A stream over memory, released on every way out.
struct BellekAkisi {
  IStream* akis = nullptr;
  ~BellekAkisi() {
    if (akis) akis->Release();
  }
};

// The image as the bytes of a PNG file, encoded by GDI+ into memory; false (the
// failure logged) when it cannot.
bool png_kodla(void* gdi_bitmap, std::string* png) {
  BellekAkisi bellek;
  if (const HRESULT sonuc = CreateStreamOnHGlobal(nullptr, TRUE, &bellek.akis); FAILED(sonuc)) {
    gunlukcu().error("CreateStreamOnHGlobal basarisiz: 0x%08lx", static_cast<unsigned long>(sonuc));
    return false;
  }
  if (const int durum = GdipSaveImageToStream(gdi_bitmap, bellek.akis, &PNG_CLSID, nullptr);
      durum != 0) {
    gunlukcu().error("GdipSaveImageToStream basarisiz: %d", durum);
    return false;
  }
  STATSTG bilgi{};
  HGLOBAL tutamac = nullptr;
  if (FAILED(bellek.akis->Stat(&bilgi, STATFLAG_NONAME)) ||
      FAILED(GetHGlobalFromStream(bellek.akis, &tutamac))) {
    gunlukcu().error("png akisi okunamadi");
    return false;
  }
  const void* veri = GlobalLock(tutamac);
  if (!veri) {
    gunlukcu().error("png akisi okunamadi");
    return false;
  }
  // The memory block may be larger than what was written into it.
  png->assign(static_cast<const char*>(veri), static_cast<std::size_t>(bilgi.cbSize.QuadPart));
  GlobalUnlock(tutamac);
  return true;
}

// Writes `png` at `hedef` whole or not at all: into a new file beside it, flushed
// to the disk, which then replaces `hedef` in one move. A failure (its Win32
// error code in *hata) leaves `hedef` as it was and no temporary file behind.
bool png_yaz(const std::string& png, const std::filesystem::path& hedef, DWORD* hata) {
  static std::atomic<unsigned> sayac{0};
  std::wstring gecici;
  HANDLE dosya = INVALID_HANDLE_VALUE;
  // A name left behind by an earlier process of the same id is passed over.
  for (int deneme = 0; deneme < 100 && dosya == INVALID_HANDLE_VALUE; ++deneme) {
    gecici = (hedef.parent_path() /
              (L"." + hedef.filename().wstring() + L"." + std::to_wstring(GetCurrentProcessId()) +
               L"-" + std::to_wstring(sayac++) + L".tmp"))
                 .wstring();
    dosya = CreateFileW(gecici.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (dosya == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (dosya == INVALID_HANDLE_VALUE) {
    *hata = GetLastError();
    return false;
  }
  bool yazildi = true;
  for (std::size_t yazilan = 0; yazildi && yazilan < png.size();) {
    const DWORD parca = static_cast<DWORD>(std::min<std::size_t>(png.size() - yazilan, 1u << 30));
    DWORD bu_kez = 0;
    yazildi = WriteFile(dosya, png.data() + yazilan, parca, &bu_kez, nullptr);
    if (yazildi && bu_kez == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      yazildi = false;
    }
    yazilan += bu_kez;
  }
  yazildi = yazildi && FlushFileBuffers(dosya);
  DWORD son_hata = yazildi ? ERROR_SUCCESS : GetLastError();
  if (!CloseHandle(dosya) && yazildi) {
    yazildi = false;
    son_hata = GetLastError();
  }
  if (yazildi && !MoveFileExW(gecici.c_str(), hedef.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    yazildi = false;
    son_hata = GetLastError();
  }
  if (!yazildi) {
    DeleteFileW(gecici.c_str());
    *hata = son_hata;
  }
  return yazildi;
}

// Whether the window shows anything of itself on the screen. A minimised one is a
// small caption far off it (-32000, -32000), and a hidden or cloaked one (on
// another virtual desktop, a suspended store app) is not there at all: its
// capture would be a blank picture.
bool ekranda_mi(HWND pencere) {
  if (!IsWindowVisible(pencere) || IsIconic(pencere)) return false;
  DWORD gizli = 0;
  const auto islev = dwm_ozniteligi();
  return !(islev && islev(pencere, DWMWA_CLOAKED_, &gizli, sizeof gizli) == S_OK && gizli != 0);
}

}  // namespace

RECT pencere_dikdortgeni(HWND hwnd) {
  RECT dikdortgen{};
  if (const auto islev = dwm_ozniteligi();
      islev && islev(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &dikdortgen, sizeof dikdortgen) == S_OK) {
    return dikdortgen;
  }
  dikdortgen = RECT{};
  if (!GetWindowRect(hwnd, &dikdortgen)) dikdortgen = RECT{};
  return dikdortgen;
}

int windows_surumu() {
  static const int surum = [] {
    OSVERSIONINFOW bilgi{};
    bilgi.dwOSVersionInfoSize = sizeof bilgi;
    // RtlGetVersion tells the truth whatever the manifest says; GetVersionExW as a fall-back.
    if (const auto islev = win32::islev_yukle<RtlGetVersionIslevi>(L"ntdll.dll", "RtlGetVersion");
        islev && islev(&bilgi) == 0) {
      return static_cast<int>(bilgi.dwBuildNumber);
    }
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#elif defined(_MSC_VER)
#pragma warning(suppress : 4996)
#endif
    if (GetVersionExW(&bilgi)) return static_cast<int>(bilgi.dwBuildNumber);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    return 0;
  }();
  return surum;
}

KoseSorgulari kose_sorgulari(HWND hwnd) {
  KoseSorgulari sorgular;
  sorgular.windows_surumu = [] { return windows_surumu(); };
  sorgular.buyutulmus = [hwnd] { return IsZoomed(hwnd) != 0; };
  sorgular.cerceveli = [hwnd] {
    return (GetWindowLongPtrW(hwnd, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME)) != 0;
  };
  sorgular.kose_tercihi = [hwnd] {
    const auto islev = dwm_ozniteligi();
    int tercih = 0;
    if (!islev || islev(hwnd, DWMWA_WINDOW_CORNER_PREFERENCE, &tercih, sizeof tercih) != S_OK) {
      return 0;
    }
    return tercih;
  };
  sorgular.dpi = [hwnd] {
    static const auto islev =
        win32::islev_yukle<GetDpiForWindowIslevi>(L"user32.dll", "GetDpiForWindow");
    const UINT dpi = islev ? islev(hwnd) : 0;
    return dpi != 0 ? dpi : TEMEL_DPI;
  };
  return sorgular;
}

int kose_yaricapi(PencereKimligi hwnd) {
  return kose_yaricapi_kurali(kose_sorgulari(reinterpret_cast<HWND>(hwnd)));
}

// The taken pixels: a bitmap compatible with the screen, selected into no DC.
struct AnlikGoruntu::Veri {
  HBITMAP bitmap = nullptr;
  Veri() = default;
  Veri(const Veri&) = delete;
  Veri& operator=(const Veri&) = delete;
  ~Veri() {
    if (bitmap) DeleteObject(bitmap);
  }
};

std::optional<AnlikGoruntu> pikselleri_al(std::optional<PencereKimligi> hwnd) {
  gdiplus_baslat();
  const HWND pencere = hwnd ? reinterpret_cast<HWND>(*hwnd) : GetForegroundWindow();
  if (!pencere) return std::nullopt;
  if (!ekranda_mi(pencere)) return std::nullopt;

  const RECT dikdortgen = pencere_dikdortgeni(pencere);
  // Past the largest step image, no reader would take the picture back.
  const int genislik =
      std::min<int>(dikdortgen.right - dikdortgen.left, cekirdek::EN_BUYUK_RESIM_KENARI);
  const int yukseklik =
      std::min<int>(dikdortgen.bottom - dikdortgen.top, cekirdek::EN_BUYUK_RESIM_KENARI);
  if (genislik <= 0 || yukseklik <= 0) return std::nullopt;

  auto veri = std::make_shared<AnlikGoruntu::Veri>();
  {
    EkranDc ekran;
    BellekDc bellek(ekran.dc);
    veri->bitmap = CreateCompatibleBitmap(ekran.dc, genislik, yukseklik);
    bellek.sec(veri->bitmap);
    BitBlt(bellek.dc, 0, 0, genislik, yukseklik, ekran.dc, dikdortgen.left, dikdortgen.top,
           SRCCOPY);
  }  // selection undone, memory DC deleted, screen DC released
  return AnlikGoruntu{std::move(veri), reinterpret_cast<PencereKimligi>(pencere),
                      dikdortgen.left, dikdortgen.top,
                      genislik,        yukseklik};
}

std::optional<YakalamaSonucu> yaz(const AnlikGoruntu& goruntu,
                                  const std::filesystem::path& hedef_dosya,
                                  const std::optional<std::vector<Bolge>>& bulanik_bolgeler) {
  if (!goruntu.veri || !goruntu.veri->bitmap) return std::nullopt;
  if (bulanik_bolgeler && !bulanik_bolgeler->empty()) {
    EkranDc ekran;
    BellekDc bellek(ekran.dc);
    bellek.sec(goruntu.veri->bitmap);
    bolgeler_bulanik(bellek.dc, goruntu.sol, goruntu.ust, *bulanik_bolgeler);
  }  // GDI+ gets a bitmap selected into no DC

  void* gdi_bitmap = nullptr;
  int durum = GdipCreateBitmapFromHBITMAP(goruntu.veri->bitmap, nullptr, &gdi_bitmap);
  DeleteObject(goruntu.veri->bitmap);
  goruntu.veri->bitmap = nullptr;
  if (durum != 0) {
    gunlukcu().error("GdipCreateBitmapFromHBITMAP basarisiz: %d", durum);
    return std::nullopt;
  }
  std::string png;
  const bool kodlandi = png_kodla(gdi_bitmap, &png);
  GdipDisposeImage(gdi_bitmap);
  if (!kodlandi) return std::nullopt;
  // Paths reach the system as UTF-16, so any folder name works.
  if (DWORD hata = 0; !png_yaz(png, hedef_dosya, &hata)) {
    gunlukcu().error("png_yaz basarisiz: %lu", static_cast<unsigned long>(hata));
    return std::nullopt;
  }

  if (const int yaricap = kose_yaricapi(goruntu.pencere); yaricap != 0) {
    kose_doldur(hedef_dosya, yaricap);
  }
  return YakalamaSonucu{hedef_dosya, goruntu.sol, goruntu.ust, goruntu.genislik, goruntu.yukseklik};
}

}  // namespace korvane::sistem::ekrangoruntusu
