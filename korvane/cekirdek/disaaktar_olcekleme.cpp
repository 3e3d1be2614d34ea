#include "korvane/cekirdek/disaaktar_olcekleme.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "korvane/cekirdek/islemci.h"

#if VANTIK_X86_64
#include <immintrin.h>
#endif

namespace korvane::cekirdek::disaaktar_olcekleme {

namespace {

// Weights carry 14 fraction bits: a tap's product with a byte and the sum of
// a few dozen of them stay far inside 32 bits, and the weight fits 16 bits,
// which the vectoriser multiplies fastest.
constexpr int KESIR_BITI = 14;
constexpr std::int32_t BIR = 1 << KESIR_BITI;
constexpr std::int32_t YARIM = BIR / 2;

double sinc(double x) {
  if (x == 0.0) return 1.0;
  const double a = std::numbers::pi * x;
  return std::sin(a) / a;
}

double lanczos3_cekirdegi(double x) { return std::abs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0; }

std::uint8_t doyur(std::int32_t toplam) {
  return static_cast<std::uint8_t>(std::clamp(toplam >> KESIR_BITI, 0, 255));
}

}  // namespace

void Olcekleyici::Agirliklar::hesapla(int kaynak_boyu, int hedef_boyu) {
  if (kaynak == kaynak_boyu && hedef == hedef_boyu) return;
  kaynak = kaynak_boyu;
  hedef = hedef_boyu;
  const double olcek = static_cast<double>(kaynak_boyu) / hedef_boyu;
  const double destek = 3.0 * olcek;
  // The kernel per output pixel, edge pixels repeated past the borders (their
  // weight goes to the edge pixel); pixel centres sit at half-integers.
  struct Ham {
    int ilk;
    std::vector<double> w;
  };
  std::vector<Ham> hamlar(static_cast<std::size_t>(hedef_boyu));
  dokunus = 1;
  for (int i = 0; i < hedef_boyu; ++i) {
    const double merkez = (i + 0.5) * olcek;
    const int ilk = std::clamp(static_cast<int>(std::floor(merkez - destek)), 0, kaynak_boyu - 1);
    const int son = std::clamp(static_cast<int>(std::ceil(merkez + destek)), 0, kaynak_boyu - 1);
    Ham& ham = hamlar[static_cast<std::size_t>(i)];
    ham.w.assign(static_cast<std::size_t>(son - ilk + 1), 0.0);
    for (int x = static_cast<int>(std::floor(merkez - destek));
         x <= static_cast<int>(std::ceil(merkez + destek)); ++x) {
      const int yer = std::clamp(x, 0, kaynak_boyu - 1) - ilk;
      ham.w[static_cast<std::size_t>(yer)] += lanczos3_cekirdegi((x + 0.5 - merkez) / olcek);
    }
    // Only the span between the first and the last weight that is not zero.
    std::size_t bas_w = 0, son_w = ham.w.size();
    while (bas_w + 1 < son_w && ham.w[bas_w] == 0.0) ++bas_w;
    while (son_w > bas_w + 1 && ham.w[son_w - 1] == 0.0) --son_w;
    ham.w = std::vector<double>(ham.w.begin() + static_cast<std::ptrdiff_t>(bas_w),
                                ham.w.begin() + static_cast<std::ptrdiff_t>(son_w));
    ham.ilk = ilk + static_cast<int>(bas_w);
    dokunus = std::max(dokunus, static_cast<int>(ham.w.size()));
  }
  // Every output pixel reads the same number of source pixels, the widest
  // span; a window that would leave the line is moved back inside it.
  bas.assign(static_cast<std::size_t>(hedef_boyu), 0);
  w.assign(static_cast<std::size_t>(hedef_boyu) * static_cast<std::size_t>(dokunus), 0);
  for (int i = 0; i < hedef_boyu; ++i) {
    const Ham& ham = hamlar[static_cast<std::size_t>(i)];
    const int pencere = std::min(ham.ilk, kaynak_boyu - dokunus);
    double toplam = 0;
    for (const double d : ham.w) toplam += d;
    // Fixed point summing to exactly one, each rounding error carried to the
    // next weight, so that a flat area keeps its value.
    std::int16_t* hedef_w = &w[static_cast<std::size_t>(i) * static_cast<std::size_t>(dokunus)];
    double hata = 0;
    std::int32_t sabit_toplam = 0;
    int en_buyuk = ham.ilk - pencere;
    for (std::size_t t = 0; t < ham.w.size(); ++t) {
      const int yer = ham.ilk - pencere + static_cast<int>(t);
      const double v = ham.w[t] / toplam * BIR + hata;
      const auto yuvarlak = static_cast<std::int32_t>(std::floor(v + 0.5));
      hata = v - yuvarlak;
      hedef_w[yer] = static_cast<std::int16_t>(yuvarlak);
      sabit_toplam += yuvarlak;
      if (std::abs(yuvarlak) > std::abs(hedef_w[en_buyuk])) en_buyuk = yer;
    }
    hedef_w[en_buyuk] = static_cast<std::int16_t>(hedef_w[en_buyuk] + (BIR - sabit_toplam));
    bas[static_cast<std::size_t>(i)] = pencere;
  }
}

void Olcekleyici::lanczos3(const std::uint8_t* kaynak, int kg, int ky, std::ptrdiff_t k_satir,
                           std::uint8_t* hedef, int hg, int hy, std::ptrdiff_t h_satir) {
  if (kg < 1 || ky < 1 || hg < 1 || hy < 1 || hg > kg || hy > ky) {
    throw std::invalid_argument("lanczos3: gecersiz boyut");
  }
  yatay_.hesapla(kg, hg);
  dikey_.hesapla(ky, hy);
  // The horizontal pass first, into 8-bit rows, then the vertical one (the
  // order and the rounding between them decide the exact result at sharp
  // edges). Rows are made a strip at a time just before the vertical pass
  // reads them, while they are still in the cache, into a window of rows
  // that moves down the picture: the vertical pass only ever reads the last
  // few dozen.
  const std::size_t bayt = static_cast<std::size_t>(hg) * 4;
  const int dd = dikey_.dokunus;
  const int kapasite = std::min(ky, dd + PENCERE_SERIDI * SERIT);
  ara_.resize(bayt * static_cast<std::size_t>(kapasite));
  serit_.resize(static_cast<std::size_t>(kg) * SERIT_BAYT);
  int taban = 0;  // the source row in ara_'s first row
  int hazir = 0;  // source rows made so far

  for (int y = 0; y < hy; ++y) {
    const int ilk = dikey_.bas[static_cast<std::size_t>(y)];
    if (ilk + dd - taban > kapasite) {
      // Rows above `ilk` are not read again; those made below it move up.
      const int kalan = std::max(hazir - ilk, 0);
      std::memmove(ara_.data(), &ara_[static_cast<std::size_t>(ilk - taban) * bayt],
                   static_cast<std::size_t>(kalan) * bayt);
      taban = ilk;
      hazir = std::max(hazir, ilk);
    }
    while (hazir < ilk + dd) {
      const int n = std::min({SERIT, ky - hazir, taban + kapasite - hazir});
      yatay_serit(kaynak + hazir * k_satir, k_satir, n,
                  &ara_[static_cast<std::size_t>(hazir - taban) * bayt], bayt);
      hazir += n;
    }
    const std::int16_t* wy = &dikey_.w[static_cast<std::size_t>(y) * static_cast<std::size_t>(dd)];
    agirlikli_topla(&ara_[static_cast<std::size_t>(ilk - taban) * bayt], bayt, wy, dd, bayt,
                    hedef + y * h_satir);
  }
}

namespace {

// out[x] = sum over t of w[t] * rows[t * adim + x], rounded and clamped. A
// block of bytes at a time with its sums held in registers over all the taps.
void tasinabilir_topla(const std::uint8_t* satirlar, std::size_t adim, const std::int16_t* w,
                       int dokunus, std::size_t bayt, std::uint8_t* cikti) {
  constexpr std::size_t BLOK = 32;
  std::size_t x = 0;
  for (; x + BLOK <= bayt; x += BLOK) {
    std::int32_t toplam[BLOK];
    for (std::size_t j = 0; j < BLOK; ++j) toplam[j] = YARIM;
    const std::uint8_t* s = satirlar + x;
    for (int t = 0; t < dokunus; ++t, s += adim) {
      const std::int32_t wt = w[t];
      for (std::size_t j = 0; j < BLOK; ++j) toplam[j] += wt * s[j];
    }
    for (std::size_t j = 0; j < BLOK; ++j) cikti[x + j] = doyur(toplam[j]);
  }
  for (; x < bayt; ++x) {
    std::int32_t toplam = YARIM;
    for (int t = 0; t < dokunus; ++t)
      toplam += w[t] * satirlar[static_cast<std::size_t>(t) * adim + x];
    cikti[x] = doyur(toplam);
  }
}

#if VANTIK_X86_64
// The same sums two taps at a time: the bytes of two rows interleaved as
// 16-bit pairs, each pair multiplied by its two weights and added in one
// instruction (vpmaddwd), where the compiler's own code multiplies every
// byte on its own. Exact integer arithmetic: the result is the same to the
// bit.
VANTIK_HEDEF("avx2")
void avx2_topla(const std::uint8_t* satirlar, std::size_t adim, const std::int16_t* w, int dokunus,
                std::size_t bayt, std::uint8_t* cikti) {
  constexpr std::size_t BLOK = 32;
  const __m256i sifir = _mm256_setzero_si256();
  std::size_t x = 0;
  for (; x + BLOK <= bayt; x += BLOK) {
    __m256i t0 = _mm256_set1_epi32(YARIM), t1 = t0, t2 = t0, t3 = t0;
    const std::uint8_t* s = satirlar + x;
    for (int t = 0; t < dokunus; t += 2, s += 2 * adim) {
      const bool cift = t + 1 < dokunus;
      const auto w0 = static_cast<std::uint16_t>(w[t]);
      const auto w1 = cift ? static_cast<std::uint16_t>(w[t + 1]) : std::uint16_t{0};
      const __m256i ag = _mm256_set1_epi32(static_cast<int>(w0 | (std::uint32_t{w1} << 16)));
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
      const __m256i b =
          cift ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + adim)) : sifir;
      // Within each 128-bit half: a0 b0 a1 b1 ... as bytes, then as words.
      const __m256i alt = _mm256_unpacklo_epi8(a, b), ust = _mm256_unpackhi_epi8(a, b);
      t0 = _mm256_add_epi32(t0, _mm256_madd_epi16(_mm256_unpacklo_epi8(alt, sifir), ag));
      t1 = _mm256_add_epi32(t1, _mm256_madd_epi16(_mm256_unpackhi_epi8(alt, sifir), ag));
      t2 = _mm256_add_epi32(t2, _mm256_madd_epi16(_mm256_unpacklo_epi8(ust, sifir), ag));
      t3 = _mm256_add_epi32(t3, _mm256_madd_epi16(_mm256_unpackhi_epi8(ust, sifir), ag));
    }
    // Packing back within the halves undoes the unpacking's order; the
    // saturating packs clamp to 0..255 as doyur does.
    const __m256i k01 =
        _mm256_packs_epi32(_mm256_srai_epi32(t0, KESIR_BITI), _mm256_srai_epi32(t1, KESIR_BITI));
    const __m256i k23 =
        _mm256_packs_epi32(_mm256_srai_epi32(t2, KESIR_BITI), _mm256_srai_epi32(t3, KESIR_BITI));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(cikti + x), _mm256_packus_epi16(k01, k23));
  }
  // The tail runs SSE code: clear the upper halves first, or every SSE
  // instruction there may pay for the mixed state.
  _mm256_zeroupper();
  if (x < bayt) tasinabilir_topla(satirlar + x, adim, w, dokunus, bayt - x, cikti + x);
}
#endif

}  // namespace

void agirlikli_topla(const std::uint8_t* satirlar, std::size_t adim, const std::int16_t* w,
                     int dokunus, std::size_t bayt, std::uint8_t* cikti, bool genis_vektor) {
#if VANTIK_X86_64
  if (genis_vektor && islemci::avx2_var()) {
    avx2_topla(satirlar, adim, w, dokunus, bayt, cikti);
    return;
  }
#endif
  (void)genis_vektor;
  tasinabilir_topla(satirlar, adim, w, dokunus, bayt, cikti);
}

namespace {

#if VANTIK_X86_64
// The 4 x 4 block of 4-byte pixels at `kaynak` (rows `k_adim` bytes apart)
// written turned on its side at `hedef` (rows `h_adim` apart).
void dortlu_cevir(const std::uint8_t* kaynak, std::size_t k_adim, std::uint8_t* hedef,
                  std::size_t h_adim) {
  const auto yukle = [&](std::size_t i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kaynak + i * k_adim));
  };
  const __m128i a = yukle(0), b = yukle(1), c = yukle(2), d = yukle(3);
  const __m128i ab0 = _mm_unpacklo_epi32(a, b), ab1 = _mm_unpackhi_epi32(a, b);
  const __m128i cd0 = _mm_unpacklo_epi32(c, d), cd1 = _mm_unpackhi_epi32(c, d);
  const auto yaz = [&](std::size_t i, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hedef + i * h_adim), v);
  };
  yaz(0, _mm_unpacklo_epi64(ab0, cd0));
  yaz(1, _mm_unpackhi_epi64(ab0, cd0));
  yaz(2, _mm_unpacklo_epi64(ab1, cd1));
  yaz(3, _mm_unpackhi_epi64(ab1, cd1));
}
constexpr bool DORTLU = true;
#else
void dortlu_cevir(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t) {}
constexpr bool DORTLU = false;
#endif

// Pixels (x, r) of `n` rows and `g` columns at `kaynak` to (r, x) at `hedef`,
// four by four where the blocks fit.
void cevir(const std::uint8_t* kaynak, std::size_t k_adim, int n, int g, std::uint8_t* hedef,
           std::size_t h_adim) {
  const int n4 = DORTLU ? n / 4 * 4 : 0, g4 = DORTLU ? g / 4 * 4 : 0;
  const auto piksel = [&](int r, int x) {
    std::memcpy(hedef + static_cast<std::size_t>(x) * h_adim + static_cast<std::size_t>(r) * 4,
                kaynak + static_cast<std::size_t>(r) * k_adim + static_cast<std::size_t>(x) * 4, 4);
  };
  for (int r = 0; r < n4; r += 4) {
    for (int x = 0; x < g4; x += 4) {
      dortlu_cevir(
          kaynak + static_cast<std::size_t>(r) * k_adim + static_cast<std::size_t>(x) * 4, k_adim,
          hedef + static_cast<std::size_t>(x) * h_adim + static_cast<std::size_t>(r) * 4, h_adim);
    }
    for (int x = g4; x < g; ++x) {
      for (int i = r; i < r + 4; ++i) piksel(i, x);
    }
  }
  for (int r = n4; r < n; ++r) {
    for (int x = 0; x < g; ++x) piksel(r, x);
  }
}

}  // namespace

// The horizontal pass over `n` (at most SERIT) source rows. The strip is
// turned on its side first, the pixels of one column of all its rows side by
// side, so that each output column is the same contiguous weighted sum as in
// the vertical pass; the results, four columns at a time, are turned back
// into the rows of ara_.
void Olcekleyici::yatay_serit(const std::uint8_t* kaynak, std::ptrdiff_t k_satir, int n,
                              std::uint8_t* cikti, std::size_t c_satir) {
  const int kg = yatay_.kaynak, hg = yatay_.hedef, yd = yatay_.dokunus;
  std::uint8_t* const serit = serit_.data();
  cevir(kaynak, static_cast<std::size_t>(k_satir), n, kg, serit, SERIT_BAYT);
  constexpr int SUTUN = 4;
  std::uint8_t tampon[SUTUN * SERIT_BAYT];
  for (int x = 0; x < hg; x += SUTUN) {
    const int m = std::min(SUTUN, hg - x);
    for (int j = 0; j < m; ++j) {
      const auto i = static_cast<std::size_t>(x + j);
      agirlikli_topla(serit + static_cast<std::size_t>(yatay_.bas[i]) * SERIT_BAYT, SERIT_BAYT,
                      &yatay_.w[i * static_cast<std::size_t>(yd)], yd, SERIT_BAYT,
                      tampon + static_cast<std::size_t>(j) * SERIT_BAYT);
    }
    // tampon holds column j's rows at j * SERIT_BAYT: turned, row r's pixels.
    cevir(tampon, SERIT_BAYT, m, n, cikti + static_cast<std::size_t>(x) * 4, c_satir);
  }
}

}  // namespace korvane::cekirdek::disaaktar_olcekleme
