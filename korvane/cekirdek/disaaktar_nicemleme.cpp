/*
 * Reduces a 32-bit image to at most en_cok_renk palette entries and one index per pixel. Pixels
 * fall into a histogram of 32 levels per channel that keeps counts, channel sums and squared sums;
 * these are turned into cumulative moments, so any box of cells sums from its eight corners. Boxes
 * are split repeatedly, each time the one of largest variance, along whichever axis cut best
 * separates it, until the palette is full or no box can split. Fixed colours bypass the histogram
 * and match exactly. Every other box's mean colour becomes an entry, and each pixel takes the
 * entry of its cell or fixed colour.
 */
#include "korvane/cekirdek/disaaktar_nicemleme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace korvane::cekirdek::disaaktar_nicemleme {

namespace {

// A 33 x 33 x 33 grid of 5-bit cells per channel; index 0 of each axis stays
// empty so that the cumulative moments need no bounds checks.
constexpr int KENAR = 33;
// 35937 cells; an index at or above this value stands for a fixed colour, not a cell.
constexpr int HUCRE = KENAR * KENAR * KENAR;

// For example, hucre(1, 1, 1) = (33 + 1) * 33 + 1 = 1123.
constexpr int hucre(int r, int g, int b) { return (r * KENAR + g) * KENAR + b; }

enum class Yon { KIRMIZI, YESIL, MAVI };

// A box covers the cells r0+1..r1, g0+1..g1, b0+1..b1; its lower bounds are exclusive. hacim is
// the number of cells it spans.
struct Kutu {
  int r0 = 0, r1 = 0, g0 = 0, g1 = 0, b0 = 0, b1 = 0;
  int hacim = 0;
};

// Moments of the histogram: count, the sums of each channel and of the squares.
struct Momentler {
  std::vector<std::int64_t> w, r, g, b;
  std::vector<double> m2;
  // Each vector has one slot per cell, zero-initialised, so plane, row and column 0 stay zero.
  Momentler() : w(HUCRE), r(HUCRE), g(HUCRE), b(HUCRE), m2(HUCRE) {}

  // Turns the per-cell values into 3-D prefix sums. Afterwards each cell holds the total over
  // every cell whose three indices are all no greater than its own.
  void birikimli_yap() {
    std::array<std::int64_t, KENAR> aw{}, ar{}, ag{}, ab{};
    std::array<double, KENAR> a2{};
    for (int i = 1; i < KENAR; ++i) {
      aw.fill(0), ar.fill(0), ag.fill(0), ab.fill(0), a2.fill(0);
      for (int j = 1; j < KENAR; ++j) {
        std::int64_t lw = 0, lr = 0, lg = 0, lb = 0;
        double l2 = 0;
        for (int k = 1; k < KENAR; ++k) {
          const int h = hucre(i, j, k);
          lw += w[h], lr += r[h], lg += g[h], lb += b[h], l2 += m2[h];
          // lw runs along b within one row; aw[k] adds those row sums over the g rows so far in
          // plane i. Adding plane i-1's finished prefix then completes the sum.
          aw[k] += lw, ar[k] += lr, ag[k] += lg, ab[k] += lb, a2[k] += l2;
          const int o = hucre(i - 1, j, k);
          w[h] = w[o] + aw[k], r[h] = r[o] + ar[k], g[h] = g[o] + ag[k], b[h] = b[o] + ab[k];
          m2[h] = m2[o] + a2[k];
        }
      }
    }
  }
};

// Inclusion-exclusion over the eight corners gives the box's total from the cumulative moments.
// This needs birikimli_yap to have run.
template <typename T>
T hacim(const Kutu& k, const std::vector<T>& m) {
  return m[hucre(k.r1, k.g1, k.b1)] - m[hucre(k.r1, k.g1, k.b0)] - m[hucre(k.r1, k.g0, k.b1)] +
         m[hucre(k.r1, k.g0, k.b0)] - m[hucre(k.r0, k.g1, k.b1)] + m[hucre(k.r0, k.g1, k.b0)] +
         m[hucre(k.r0, k.g0, k.b1)] - m[hucre(k.r0, k.g0, k.b0)];
}

// The part of a box's sum that does not depend on where it is cut along `yon`.
std::int64_t alt(const Kutu& k, Yon yon, const std::vector<std::int64_t>& m) {
  // Together with ust(konum), this gives the sum of the lower half (r0, konum] along yon.
  switch (yon) {
    case Yon::KIRMIZI:
      return -m[hucre(k.r0, k.g1, k.b1)] + m[hucre(k.r0, k.g1, k.b0)] + m[hucre(k.r0, k.g0, k.b1)] -
             m[hucre(k.r0, k.g0, k.b0)];
    case Yon::YESIL:
      return -m[hucre(k.r1, k.g0, k.b1)] + m[hucre(k.r1, k.g0, k.b0)] + m[hucre(k.r0, k.g0, k.b1)] -
             m[hucre(k.r0, k.g0, k.b0)];
    case Yon::MAVI:
      break;
  }
  return -m[hucre(k.r1, k.g1, k.b0)] + m[hucre(k.r1, k.g0, k.b0)] + m[hucre(k.r0, k.g1, k.b0)] -
         m[hucre(k.r0, k.g0, k.b0)];
}

// The rest of the sum for a cut at `konum`.
std::int64_t ust(const Kutu& k, Yon yon, int konum, const std::vector<std::int64_t>& m) {
  switch (yon) {
    case Yon::KIRMIZI:
      return m[hucre(konum, k.g1, k.b1)] - m[hucre(konum, k.g1, k.b0)] -
             m[hucre(konum, k.g0, k.b1)] + m[hucre(konum, k.g0, k.b0)];
    case Yon::YESIL:
      return m[hucre(k.r1, konum, k.b1)] - m[hucre(k.r1, konum, k.b0)] -
             m[hucre(k.r0, konum, k.b1)] + m[hucre(k.r0, konum, k.b0)];
    case Yon::MAVI:
      break;
  }
  return m[hucre(k.r1, k.g1, konum)] - m[hucre(k.r1, k.g0, konum)] - m[hucre(k.r0, k.g1, konum)] +
         m[hucre(k.r0, k.g0, konum)];
}

// Sum of squares minus squared sum over count: the box's total squared deviation from its mean
// colour, weighted by pixel count.
double varyans(const Kutu& k, const Momentler& m) {
  const double dr = static_cast<double>(hacim(k, m.r));
  const double dg = static_cast<double>(hacim(k, m.g));
  const double db = static_cast<double>(hacim(k, m.b));
  const double w = static_cast<double>(hacim(k, m.w));
  return hacim(k, m.m2) - (dr * dr + dg * dg + db * db) / w;
}

// konum -1 with deger 0 means no cut was found.
struct Bolme {
  double deger = 0;
  int konum = -1;
};

// The cut along `yon` that maximises the sum of the two halves' squared means.
Bolme en_iyi_kesim(const Kutu& k, Yon yon, int ilk, int son, const Momentler& m, std::int64_t tr,
                   std::int64_t tg, std::int64_t tb, std::int64_t tw) {
  // These corner terms are fixed for the box, so each candidate position costs only the four ust
  // calls.
  const std::int64_t br = alt(k, yon, m.r), bg = alt(k, yon, m.g), bb = alt(k, yon, m.b),
                     bw = alt(k, yon, m.w);
  Bolme en;
  for (int i = ilk; i < son; ++i) {
    const std::int64_t hr = br + ust(k, yon, i, m.r), hg = bg + ust(k, yon, i, m.g),
                       hb = bb + ust(k, yon, i, m.b), hw = bw + ust(k, yon, i, m.w);
    // A cut that leaves either half without pixels is skipped.
    if (hw == 0 || hw == tw) continue;
    const auto kare = [](std::int64_t x) {
      return static_cast<double>(x) * static_cast<double>(x);
    };
    // With the box's totals fixed, maximising the sum of squared sums divided by counts for the
    // two halves is the same as minimising their combined variance.
    const double deger =
        (kare(hr) + kare(hg) + kare(hb)) / static_cast<double>(hw) +
        (kare(tr - hr) + kare(tg - hg) + kare(tb - hb)) / static_cast<double>(tw - hw);
    if (deger > en.deger) en = {deger, i};
  }
  return en;
}

// On success k1 keeps the lower part and k2 takes the upper. False only when no axis has a valid
// cut: a green or blue cut is chosen only when its value exceeds red's, which is never below 0, so
// it always has a position.
bool kes(Kutu& k1, Kutu& k2, const Momentler& m) {
  const std::int64_t tr = hacim(k1, m.r), tg = hacim(k1, m.g), tb = hacim(k1, m.b),
                     tw = hacim(k1, m.w);
  const Bolme kr = en_iyi_kesim(k1, Yon::KIRMIZI, k1.r0 + 1, k1.r1, m, tr, tg, tb, tw);
  const Bolme kg = en_iyi_kesim(k1, Yon::YESIL, k1.g0 + 1, k1.g1, m, tr, tg, tb, tw);
  const Bolme kb = en_iyi_kesim(k1, Yon::MAVI, k1.b0 + 1, k1.b1, m, tr, tg, tb, tw);
  k2.r1 = k1.r1, k2.g1 = k1.g1, k2.b1 = k1.b1;
  if (kr.deger >= kg.deger && kr.deger >= kb.deger) {
    if (kr.konum < 0) return false;
    k2.r0 = k1.r1 = kr.konum;
    k2.g0 = k1.g0, k2.b0 = k1.b0;
  } else if (kg.deger >= kb.deger) {
    k2.g0 = k1.g1 = kg.konum;
    k2.r0 = k1.r0, k2.b0 = k1.b0;
  } else {
    k2.b0 = k1.b1 = kb.konum;
    k2.r0 = k1.r0, k2.g0 = k1.g0;
  }
  k1.hacim = (k1.r1 - k1.r0) * (k1.g1 - k1.g0) * (k1.b1 - k1.b0);
  k2.hacim = (k2.r1 - k2.r0) * (k2.g1 - k2.g0) * (k2.b1 - k2.b0);
  return true;
}

// Rounds half up: for example, toplam 5 and sayi 2 give (5 + 1) / 2 = 3.
std::uint8_t kanal_ortalama(std::int64_t toplam, std::int64_t sayi) {
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>((toplam + sayi / 2) / sayi, 0, 255));
}

}  // namespace

PaletliResim nicemle(const QImage& girdi, int en_cok_renk, std::span<const QRgb> sabit_renkler) {
  if (en_cok_renk < 2 || en_cok_renk > 256)
    throw std::invalid_argument("renk sayisi 2..256 olmali");
  // The three accepted formats are read as QRgb words directly; anything else is converted to
  // RGB32 first.
  const QImage resim =
      (girdi.format() == QImage::Format_RGB32 || girdi.format() == QImage::Format_ARGB32 ||
       girdi.format() == QImage::Format_ARGB32_Premultiplied)
          ? girdi
          : girdi.convertToFormat(QImage::Format_RGB32);
  const int w = resim.width(), h = resim.height();
  PaletliResim sonuc;
  sonuc.genislik = w;
  sonuc.yukseklik = h;
  sonuc.indeksler.resize(static_cast<std::size_t>(w) * h);

  // Fixed colours first; only those the image holds take an entry.
  std::vector<QRgb> sabitler;
  for (const QRgb s : sabit_renkler) {
    // Alpha is masked off and duplicates are dropped, so each fixed colour is matched on RGB
    // alone.
    if (std::find(sabitler.begin(), sabitler.end(), s & 0xffffff) == sabitler.end()) {
      sabitler.push_back(s & 0xffffff);
    }
  }
  // At least one entry must stay free for the colours that are not fixed.
  if (static_cast<int>(sabitler.size()) >= en_cok_renk) {
    throw std::invalid_argument("sabit renkler paletin tamamini tutamaz");
  }
  std::vector<bool> sabit_kullanildi(sabitler.size(), false);
  const auto sabit_sirasi = [&](QRgb p) -> int {
    for (std::size_t i = 0; i < sabitler.size(); ++i) {
      if (sabitler[i] == p) return static_cast<int>(i);
    }
    return -1;
  };

  // The histogram, a run of equal pixels at a time: screenshots are mostly
  // long runs of one colour. Every sum is of whole numbers far below 2^53,
  // so adding a run at once gives exactly what adding its pixels would.
  Momentler m;
  std::int64_t serbest = 0;
  // Pixel order: each pixel's cell, or HUCRE + its fixed colour's rank.
  std::vector<std::int32_t> hucreler(sonuc.indeksler.size());
  for (int y = 0; y < h; ++y) {
    const auto* satir = reinterpret_cast<const QRgb*>(resim.constScanLine(y));
    std::int32_t* hs = hucreler.data() + static_cast<std::size_t>(y) * w;
    int bas = 0;
    while (bas < w) {
      // Alpha is ignored when comparing and binning, so pixels differing only in alpha join one
      // run.
      const QRgb p = satir[bas] & 0xffffff;
      int son = bas + 1;
      while (son < w && (satir[son] & 0xffffff) == p) ++son;
      const std::int64_t n = son - bas;
      std::int32_t c;
      // A fixed colour's pixels skip the histogram entirely, so they never pull a box's mean.
      const int s = sabitler.empty() ? -1 : sabit_sirasi(p);
      if (s >= 0) {
        sabit_kullanildi[static_cast<std::size_t>(s)] = true;
        c = HUCRE + s;
      } else {
        const std::int64_t r = qRed(p), g = qGreen(p), b = qBlue(p);
        // The top 5 bits of each channel plus 1 pick the cell. For example, (255, 0, 128) goes to
        // cell (32, 1, 17).
        c = hucre(static_cast<int>(r >> 3) + 1, static_cast<int>(g >> 3) + 1,
                  static_cast<int>(b >> 3) + 1);
        m.w[c] += n;
        m.r[c] += n * r, m.g[c] += n * g, m.b[c] += n * b;
        m.m2[c] += static_cast<double>(n * (r * r + g * g + b * b));
        serbest += n;
      }
      // The whole run gets the same cell, so the final indexing needs no second pass over the
      // colours.
      std::fill(hs + bas, hs + son, c);
      bas = son;
    }
  }

  // Each cell's palette entry, the fixed colours' after the cells.
  std::vector<std::uint8_t> etiket(HUCRE + sabitler.size(), 0);
  for (std::size_t i = 0; i < sabitler.size(); ++i) {
    if (!sabit_kullanildi[i]) continue;
    // Entries are given only to fixed colours that occur, in the order of sabit_renkler after
    // duplicates are dropped.
    etiket[HUCRE + i] = static_cast<std::uint8_t>(sonuc.renk_sayisi());
    sonuc.palet.insert(sonuc.palet.end(), {static_cast<std::uint8_t>(qRed(sabitler[i])),
                                           static_cast<std::uint8_t>(qGreen(sabitler[i])),
                                           static_cast<std::uint8_t>(qBlue(sabitler[i]))});
  }

  if (serbest > 0) {
    // This is never below 1, since fewer fixed colours are used than en_cok_renk.
    const int kutu_sayisi_en = std::max(1, en_cok_renk - sonuc.renk_sayisi());
    std::vector<std::int64_t> hucre_sayisi = m.w;  // before the moments accumulate
    m.birikimli_yap();
    std::vector<Kutu> kutular(kutu_sayisi_en);
    std::vector<double> varyanslar(kutu_sayisi_en, 0.0);
    // The starting box spans every cell, 1..32 on each axis, because its lower bounds are
    // exclusive.
    kutular[0] = {
        0, KENAR - 1, 0, KENAR - 1, 0, KENAR - 1, (KENAR - 1) * (KENAR - 1) * (KENAR - 1)};
    int kutu_sayisi = 1;
    int sonraki = 0;
    while (kutu_sayisi < kutu_sayisi_en) {
      Kutu& k1 = kutular[sonraki];
      Kutu& k2 = kutular[kutu_sayisi];
      if (kes(k1, k2, m)) {
        // A box of one cell cannot be cut, so a zero variance keeps it from being picked.
        varyanslar[sonraki] = k1.hacim > 1 ? varyans(k1, m) : 0.0;
        varyanslar[kutu_sayisi] = k2.hacim > 1 ? varyans(k2, m) : 0.0;
        ++kutu_sayisi;
      } else {
        varyanslar[sonraki] = 0.0;
      }
      // The next box to split is the one of largest variance. If a cut failed, that box's variance
      // is now 0, so it is not chosen again.
      sonraki =
          static_cast<int>(std::max_element(varyanslar.begin(), varyanslar.begin() + kutu_sayisi) -
                           varyanslar.begin());
      // When no box has any variance left, the palette stays smaller than allowed.
      if (varyanslar[sonraki] <= 0.0) break;
    }

    // Each box's mean becomes a palette entry; boxes without pixels take none.
    for (int i = 0; i < kutu_sayisi; ++i) {
      const Kutu& k = kutular[i];
      const std::int64_t sayi = hacim(k, m.w);
      // A box holding no pixels takes no index, so the palette has no unused entries.
      if (sayi == 0) continue;
      const auto indeks = static_cast<std::uint8_t>(sonuc.renk_sayisi());
      sonuc.palet.insert(sonuc.palet.end(),
                         {kanal_ortalama(hacim(k, m.r), sayi), kanal_ortalama(hacim(k, m.g), sayi),
                          kanal_ortalama(hacim(k, m.b), sayi)});
      for (int r = k.r0 + 1; r <= k.r1; ++r) {
        for (int g = k.g0 + 1; g <= k.g1; ++g) {
          for (int b = k.b0 + 1; b <= k.b1; ++b) {
            // Only cells that hold pixels are labelled; empty cells keep 0, but no pixel points to
            // them.
            if (hucre_sayisi[hucre(r, g, b)] > 0) etiket[hucre(r, g, b)] = indeks;
          }
        }
      }
    }
  }

  // Every pixel looks up its entry through its cell or fixed-colour slot. All indices fit in a
  // byte because there are at most 256 entries.
  for (std::size_t i = 0; i < hucreler.size(); ++i) {
    sonuc.indeksler[i] = etiket[static_cast<std::size_t>(hucreler[i])];
  }
  // A GIF colour table has at least two entries.
  while (sonuc.renk_sayisi() < 2) sonuc.palet.insert(sonuc.palet.end(), {0, 0, 0});
  return sonuc;
}

}  // namespace korvane::cekirdek::disaaktar_nicemleme
