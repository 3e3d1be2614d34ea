// Shrinking GIF frames: a separable Lanczos-3 filter (support of three source
// pixels per output pixel on each side, scaled with the shrink factor), edge
// pixels repeated past the borders, fixed-point weights computed once per
// size. The loops are written for the compiler's vectoriser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvane::cekirdek::disaaktar_olcekleme {

// out[x] = clamp((sum over t < dokunus of w[t] * satirlar[t * adim + x] +
// 2^13) >> 14, 0, 255) for x < bayt: the weighted sum both passes are made
// of. `genis_vektor` false keeps to the compiler's portable code (the wide
// code must give the same bytes).
void agirlikli_topla(const std::uint8_t* satirlar, std::size_t adim, const std::int16_t* w,
                     int dokunus, std::size_t bayt, std::uint8_t* cikti, bool genis_vektor = true);

// Keeps the weight tables and the scratch rows of one thread between frames:
// a new table is computed only when a size changes.
class Olcekleyici {
 public:
  // Shrinks an image of 4-byte pixels (each byte a channel, filtered on its
  // own) from `kg` x `ky` to `hg` x `hy` (each at most the source's and at
  // least 1). Rows are `k_satir` and `h_satir` bytes apart. A flat area stays
  // exactly its colour, borders included.
  void lanczos3(const std::uint8_t* kaynak, int kg, int ky, std::ptrdiff_t k_satir,
                std::uint8_t* hedef, int hg, int hy, std::ptrdiff_t h_satir);

 private:
  // One axis: output pixel i reads `dokunus` source pixels from bas[i] on,
  // with the weights w[i * dokunus ...], which sum to one in fixed point.
  struct Agirliklar {
    int kaynak = 0, hedef = 0, dokunus = 0;
    std::vector<int> bas;
    std::vector<std::int16_t> w;
    void hesapla(int kaynak_boyu, int hedef_boyu);
  };
  // Rows of the horizontal pass made together, side by side.
  static constexpr int SERIT = 16;
  static constexpr std::size_t SERIT_BAYT = SERIT * 4;
  // Strips the window of horizontal rows holds beyond one vertical kernel.
  static constexpr int PENCERE_SERIDI = 8;

  void yatay_serit(const std::uint8_t* kaynak, std::ptrdiff_t k_satir, int n, std::uint8_t* cikti,
                   std::size_t c_satir);

  Agirliklar yatay_, dikey_;
  std::vector<std::uint8_t> ara_, serit_;
};

}  // namespace korvane::cekirdek::disaaktar_olcekleme
