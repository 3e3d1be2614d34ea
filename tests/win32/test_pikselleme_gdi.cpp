// The platform-neutral pixelation against GDI itself: the same regions pixelated
// by the two COLORONCOLOR StretchBlts of a capture and by bolgeleri_pikselle
// must give the same pixels.
#include "sinama.h"

#include <windows.h>

#include <cstdint>
#include <random>
#include <vector>

#include "dib.h"
#include "korvane/sistem/ekrangoruntusu.h"

using korvane::sistem::Bolge;

namespace {

// The capture's pixelation, call for call, in the memory DC that holds the image.
void gdi_ile(HDC bellek, int pencere_x, int pencere_y, const std::vector<Bolge>& bolgeler) {
  for (const Bolge& b : bolgeler) {
    if (b.genislik <= 0 || b.yukseklik <= 0) continue;
    const int rx = b.x - pencere_x, ry = b.y - pencere_y;
    const int kw = b.genislik / 8 > 1 ? b.genislik / 8 : 1;
    const int kh = b.yukseklik / 8 > 1 ? b.yukseklik / 8 : 1;
    HDC gecici = CreateCompatibleDC(bellek);
    HBITMAP kucuk = CreateCompatibleBitmap(bellek, kw, kh);
    HGDIOBJ eski = SelectObject(gecici, kucuk);
    SetStretchBltMode(gecici, COLORONCOLOR);
    StretchBlt(gecici, 0, 0, kw, kh, bellek, rx, ry, b.genislik, b.yukseklik, SRCCOPY);
    SetStretchBltMode(bellek, COLORONCOLOR);
    StretchBlt(bellek, rx, ry, b.genislik, b.yukseklik, gecici, 0, 0, kw, kh, SRCCOPY);
    SelectObject(gecici, eski);
    DeleteObject(kucuk);
    DeleteDC(gecici);
  }
}

// Random images and regions; `uret` makes each case's regions.
template <typename Uret>
void karsilastir(int adet, Uret uret) {
  std::mt19937 rg(20261217);
  HDC ekran = CreateCompatibleDC(nullptr);
  int farkli = 0;
  for (int n = 0; n < adet; ++n) {
    const int w = 1 + static_cast<int>(rg() % 60), h = 1 + static_cast<int>(rg() % 60);
    const int ox = static_cast<int>(rg() % 81) - 40, oy = static_cast<int>(rg() % 81) - 40;
    const std::vector<Bolge> bolgeler = uret(rg, w, h, ox, oy);

    std::uint32_t* p = nullptr;
    HBITMAP bitmap = sinama::dib_yap(ekran, w, h, &p);
    KONTROL(bitmap != nullptr);
    if (!bitmap) break;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p[y * w + x] = 0x800000u | (y << 8) | x;

    std::vector<std::uint32_t> bizim(p, p + w * h);
    korvane::sistem::ekrangoruntusu::bolgeleri_pikselle(bizim.data(), w, h, w, ox, oy, bolgeler);

    HDC bellek = CreateCompatibleDC(ekran);
    HGDIOBJ eski = SelectObject(bellek, bitmap);
    gdi_ile(bellek, ox, oy, bolgeler);
    GdiFlush();
    int fark = 0;
    for (int i = 0; i < w * h; ++i) fark += (p[i] & 0xFFFFFF) != (bizim[i] & 0xFFFFFF);
    if (fark != 0 && ++farkli <= 3) {
      std::fprintf(stderr, "case %d: %dx%d at (%d,%d), %d pixels differ\n", n, w, h, ox, oy, fark);
    }
    SelectObject(bellek, eski);
    DeleteDC(bellek);
    DeleteObject(bitmap);
  }
  DeleteDC(ekran);
  KONTROL(farkli == 0);
}

}  // namespace

int main(int argc, char** argv) {
  return sinama::calistir(
      argc, argv,
      {
          {"icerde",
           [] {
             karsilastir(1500, [](std::mt19937& rg, int w, int h, int ox, int oy) {
               const int x = static_cast<int>(rg() % w), y = static_cast<int>(rg() % h);
               return std::vector<Bolge>{{ox + x, oy + y, 1 + static_cast<int>(rg() % (w - x)),
                                          1 + static_cast<int>(rg() % (h - y))}};
             });
           }},
          {"kenarlarda",
           [] {
             // Several regions, overlapping, sticking out on any side, empty or negative.
             karsilastir(1500, [](std::mt19937& rg, int, int, int ox, int oy) {
               std::vector<Bolge> b;
               for (int k = 1 + static_cast<int>(rg() % 3); k > 0; --k) {
                 b.push_back({ox + static_cast<int>(rg() % 100) - 30,
                              oy + static_cast<int>(rg() % 100) - 30,
                              static_cast<int>(rg() % 100) - 2, static_cast<int>(rg() % 100) - 2});
               }
               return b;
             });
           }},
      });
}
