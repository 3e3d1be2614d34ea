// Window screenshot capture, pixelation of regions and the Windows 11 corners.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "korvane/sistem/pencere.h"

namespace korvane::sistem::ekrangoruntusu {

struct YakalamaSonucu {
  std::filesystem::path yol;
  int sol = 0;
  int ust = 0;
  int genislik = 0;
  int yukseklik = 0;
};

// A capture in two halves, so that a step shows the moment of its click: the
// window's pixels are taken at once (pikselleri_al) and written later (yaz),
// once the element under the click, and so the regions to pixelate, are known.
struct AnlikGoruntu {
  struct Veri;  // the pixels, in the platform's own form
  std::shared_ptr<Veri> veri;
  PencereKimligi pencere = 0;
  int sol = 0;  // the screen rectangle the pixels cover
  int ust = 0;
  int genislik = 0;
  int yukseklik = 0;
};

// The screen area of window `hwnd` (nullopt: the foreground window), copied now.
// Nothing for no window, a window that is gone, not shown (unmapped, minimised)
// or of no size. Per platform.
std::optional<AnlikGoruntu> pikselleri_al(std::optional<PencereKimligi> hwnd = std::nullopt);

// Pixelates `bulanik_bolgeler` in the taken pixels and writes them as the PNG
// `hedef_dosya`. Nothing when no image was written. Call it once per capture.
// Per platform.
std::optional<YakalamaSonucu> yaz(const AnlikGoruntu& goruntu,
                                  const std::filesystem::path& hedef_dosya,
                                  const std::optional<std::vector<Bolge>>& bulanik_bolgeler);

// Both halves at once: captures the screen area of window `hwnd` into the PNG
// `hedef_dosya`, pixelating `bulanik_bolgeler`. Nothing when no image was written.
std::optional<YakalamaSonucu> yakala(
    const std::filesystem::path& hedef_dosya, std::optional<PencereKimligi> hwnd = std::nullopt,
    const std::optional<std::vector<Bolge>>& bulanik_bolgeler = std::nullopt);

// The corner radius Windows draws for `hwnd`, 0 for square corners. Per platform.
int kose_yaricapi(PencereKimligi hwnd);

}  // namespace korvane::sistem::ekrangoruntusu

// ---- Platform-neutral parts, shared by every platform's capture ----
namespace korvane::sistem::ekrangoruntusu {

struct Renk {
  unsigned char r = 255, g = 255, b = 255;
};
inline constexpr Renk KOSE_RENGI{255, 255, 255};

// First Windows build number to which the corner rule applies.
inline constexpr int WIN11_SURUMU = 22000;

// Pixelates `bolgeler` (screen rectangles) in a 32-bit image whose top-left
// pixel lies at screen (pencere_x, pencere_y), in list order, exactly as the two
// COLORONCOLOR StretchBlts do (checked pixel for pixel against Wine's GDI): each
// region is shrunk to max(w/8,1) x max(h/8,1) by keeping one pixel per block (the
// last column of its run, in the first row of its run; a line shrunk to a single
// pixel leaves its own last pixel out) and stretched back, no colours mixed. The
// shrink reads and the stretch writes only inside the image; a block none of
// whose kept pixels is inside comes back black (0). Regions of width or height
// 0 or less are skipped. `satir_adimi` is the row stride in pixels.
void bolgeleri_pikselle(std::uint32_t* pikseller, int genislik, int yukseklik, int satir_adimi,
                        int pencere_x, int pencere_y, const std::vector<Bolge>& bolgeler);

// The Windows 11 corner rule over lazily made queries: a step that gives 0 ends
// the rule and the later queries are not made. build < WIN11_SURUMU, maximised,
// or no caption/sizing-frame bit: 0; preference 1 (do not round): 0; base 4 for
// preference 3 (small), else 8; times dpi/96 (0 counts as 96), half to even.
// A query left empty counts as its failure value (build 0, not maximised, not
// framed, preference 0, dpi 96).
struct KoseSorgulari {
  std::function<int()> windows_surumu;
  std::function<bool()> buyutulmus;
  std::function<bool()> cerceveli;
  std::function<int()> kose_tercihi;
  std::function<unsigned()> dpi;
};
int kose_yaricapi_kurali(const KoseSorgulari& sorgular);

// Paints the pixels outside rounded corners of radius `yaricap` with `renk` and
// rewrites the file as 8-bit RGB. Throws std::runtime_error when the file cannot be
// opened, decoded or written (the message names no path).
void kose_doldur(const std::filesystem::path& png_yolu, int yaricap, Renk renk = KOSE_RENGI);

// The corner fill of a step image just written: a file the fill cannot read or
// replace (held by a scanner, undecodable) keeps the corners as captured, with
// one WARNING; the step keeps its image. Never throws.
void koseleri_doldur(const std::filesystem::path& png_yolu, int yaricap);

}  // namespace korvane::sistem::ekrangoruntusu
