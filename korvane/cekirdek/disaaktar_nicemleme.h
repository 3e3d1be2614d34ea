// Colour quantisation for GIF frames: Xiaolin Wu's variance-minimising box
// cuts ("Efficient Statistical Computations for Optimal Color Quantization",
// Graphics Gems II), without dithering.
//
// Colours named as fixed (the click marker's red, the strip's black and white)
// keep a palette entry of their own and stay exact wherever they occur.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

namespace korvane::cekirdek::disaaktar_nicemleme {

struct PaletliResim {
  int genislik = 0;
  int yukseklik = 0;
  std::vector<std::uint8_t> indeksler;  // genislik * yukseklik, row by row
  std::vector<std::uint8_t> palet;      // RGB triples, at most 256
  int renk_sayisi() const { return static_cast<int>(palet.size() / 3); }
};

// `resim` in Format_RGB32 or Format_ARGB32(_Premultiplied), opaque; others are converted.
// 2 <= en_cok_renk <= 256.
PaletliResim nicemle(const QImage& resim, int en_cok_renk = 256,
                     std::span<const QRgb> sabit_renkler = {});

}  // namespace korvane::cekirdek::disaaktar_nicemleme
