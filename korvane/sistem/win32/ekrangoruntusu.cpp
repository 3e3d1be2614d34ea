// Window capture with GDI into a DIB of our own, written by the step images'
// PNG writer (the same rows and compressor as on every platform), the visible
// frame from the Desktop Window Manager and the queries of the corner rule.
#include "korvane/sistem/win32/ekrangoruntusu_sorgu.h"

#include <algorithm>
#include <cstdint>

#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/png_yazici.h"
#include "korvane/sistem/win32/gorunurluk.h"
#include "korvane/sistem/win32/islev_yukle.h"

namespace korvane::sistem::ekrangoruntusu {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.ekrangoruntusu");
  return *g;
}

constexpr DWORD DWMWA_EXTENDED_FRAME_BOUNDS = 9;
constexpr DWORD DWMWA_WINDOW_CORNER_PREFERENCE = 33;
constexpr int COLORONCOLOR_KIPI = 3;
constexpr UINT TEMEL_DPI = 96;

using DwmGetWindowAttributeIslevi = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
using GetDpiForWindowIslevi = UINT(WINAPI*)(HWND);
using RtlGetVersionIslevi = LONG(WINAPI*)(OSVERSIONINFOW*);

DwmGetWindowAttributeIslevi dwm_ozniteligi() {
  static const auto islev =
      win32::islev_yukle<DwmGetWindowAttributeIslevi>(L"dwmapi.dll", "DwmGetWindowAttribute");
  return islev;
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

// The taken pixels: a top-down 32-bit DIB (0x..RRGGBB per pixel, rows without
// padding), selected into no DC.
struct AnlikGoruntu::Veri {
  HBITMAP bitmap = nullptr;
  std::uint32_t* pikseller = nullptr;  // the DIB's own memory, gone with it
  Veri() = default;
  Veri(const Veri&) = delete;
  Veri& operator=(const Veri&) = delete;
  ~Veri() {
    if (bitmap) DeleteObject(bitmap);
  }
};

std::optional<AnlikGoruntu> pikselleri_al(std::optional<PencereKimligi> hwnd) {
  const HWND pencere = hwnd ? reinterpret_cast<HWND>(*hwnd) : GetForegroundWindow();
  if (!pencere) return std::nullopt;
  if (!win32::ekranda_mi(pencere)) return std::nullopt;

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
    // A DIB in the writer's own layout: the pixels are read where GDI put them,
    // with no copy and no conversion whatever the screen's format.
    BITMAPINFO bilgi{};
    bilgi.bmiHeader.biSize = sizeof bilgi.bmiHeader;
    bilgi.bmiHeader.biWidth = genislik;
    bilgi.bmiHeader.biHeight = -yukseklik;  // top-down
    bilgi.bmiHeader.biPlanes = 1;
    bilgi.bmiHeader.biBitCount = 32;
    bilgi.bmiHeader.biCompression = BI_RGB;
    void* bitler = nullptr;
    veri->bitmap = CreateDIBSection(ekran.dc, &bilgi, DIB_RGB_COLORS, &bitler, nullptr, 0);
    if (!veri->bitmap || !bitler) {
      gunlukcu().error("CreateDIBSection basarisiz: %lu",
                       static_cast<unsigned long>(GetLastError()));
      return std::nullopt;
    }
    veri->pikseller = static_cast<std::uint32_t*>(bitler);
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
  if (!goruntu.veri || !goruntu.veri->pikseller) return std::nullopt;
  if (bulanik_bolgeler && !bulanik_bolgeler->empty()) {
    EkranDc ekran;
    BellekDc bellek(ekran.dc);
    bellek.sec(goruntu.veri->bitmap);
    bolgeler_bulanik(bellek.dc, goruntu.sol, goruntu.ust, *bulanik_bolgeler);
  }
  // What GDI still has queued reaches the DIB's memory before it is read.
  GdiFlush();
  int hata = 0;
  const bool yazildi =
      png_yazici::png_yaz(goruntu.veri->pikseller, goruntu.genislik, goruntu.yukseklik,
                          goruntu.genislik * 4, hedef_dosya, &hata);
  // The pixels are written once; their memory goes now, not with the last copy.
  DeleteObject(goruntu.veri->bitmap);
  goruntu.veri->bitmap = nullptr;
  goruntu.veri->pikseller = nullptr;
  if (!yazildi) {
    gunlukcu().error("png_yaz basarisiz: %d", hata);
    return std::nullopt;
  }

  if (const int yaricap = kose_yaricapi(goruntu.pencere); yaricap != 0) {
    koseleri_doldur(hedef_dosya, yaricap);
  }
  return YakalamaSonucu{hedef_dosya, goruntu.sol, goruntu.ust, goruntu.genislik, goruntu.yukseklik};
}

}  // namespace korvane::sistem::ekrangoruntusu
