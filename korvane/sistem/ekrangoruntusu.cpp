// The platform-neutral half of the capture: pixelation of regions and the
// Windows 11 corner rule. Free of Qt: the Windows layer is built without it.
#include "korvane/sistem/ekrangoruntusu.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "korvane/cekirdek/gunluk.h"

namespace korvane::sistem::ekrangoruntusu {

namespace {

constexpr int DWMWCP_DONOTROUND = 1;
constexpr int DWMWCP_ROUNDSMALL = 3;
constexpr int TABAN_YARICAP = 8;
constexpr int KUCUK_TABAN_YARICAP = 4;
constexpr unsigned TEMEL_DPI = 96;

// The block that pixel `i` of a line of `buyuk` pixels falls in when that line
// is mapped onto `kucuk` pixels by a nearest-pixel stretch (GDI's midpoint rule
// for COLORONCOLOR): the block whose span holds the pixel's centre, a centre on
// a boundary going to the lower block. The same rule maps both ways.
std::int64_t blok(std::int64_t i, std::int64_t kucuk, std::int64_t buyuk) {
  return (kucuk * (2 * i + 1) - 1) / (2 * buyuk);
}

// One axis of a region: its visible span in image coordinates, per pixel of that
// span the block it belongs to (counted from the first visible block), and the
// pixel each block keeps in the shrink (-1: none of its pixels is visible).
struct Eksen {
  int bas = 0;  // first visible pixel
  int son = 0;  // one past the last visible pixel
  std::vector<int> bloklar;
  std::vector<int> tutulan;

  bool bos() const { return bas >= son; }
};

// `sondan`: whether a run keeps its last visible pixel (along a row) or its
// first (across rows). A line shrunk to a single pixel leaves its own last pixel
// out of the run, as GDI does; when that pixel alone is visible the block keeps
// nothing and stays black.
Eksen eksen(std::int64_t konum, std::int64_t uzunluk, int goruntu_uzunlugu, bool sondan) {
  Eksen e;
  e.bas = static_cast<int>(std::clamp<std::int64_t>(konum, 0, goruntu_uzunlugu));
  e.son = static_cast<int>(std::clamp<std::int64_t>(konum + uzunluk, 0, goruntu_uzunlugu));
  if (e.bos()) return e;
  const std::int64_t kucuk = std::max<std::int64_t>(uzunluk / 8, 1);
  const std::int64_t ilk = blok(e.bas - konum, kucuk, uzunluk);
  e.bloklar.resize(static_cast<std::size_t>(e.son - e.bas));
  for (int i = e.bas; i < e.son; ++i) {
    e.bloklar[static_cast<std::size_t>(i - e.bas)] =
        static_cast<int>(blok(i - konum, kucuk, uzunluk) - ilk);
  }
  e.tutulan.assign(static_cast<std::size_t>(e.bloklar.back() + 1), -1);
  const std::int64_t disarida = kucuk == 1 && uzunluk > 1 ? konum + uzunluk - 1 : -1;
  for (int n = 0; n < e.son - e.bas; ++n) {
    const int i = sondan ? e.bas + n : e.son - 1 - n;  // later pixels overwrite earlier
    if (i != disarida) e.tutulan[e.bloklar[i - e.bas]] = i;
  }
  return e;
}

void bolgeyi_pikselle(std::uint32_t* pikseller, int genislik, int yukseklik, int satir_adimi,
                      std::int64_t rx, std::int64_t ry, const Bolge& b) {
  // The shrink reads only what lies inside the image (the blit clips its source),
  // and the stretch back writes only inside it. A shrunk row keeps the last
  // pixel of its run, and of a run of rows the first is kept.
  const Eksen x = eksen(rx, b.genislik, genislik, true);
  const Eksen y = eksen(ry, b.yukseklik, yukseklik, false);
  if (x.bos() || y.bos()) return;

  // The small bitmap starts black.
  const std::size_t bw = x.tutulan.size();
  std::vector<std::uint32_t> kucuk(bw * y.tutulan.size(), 0);
  for (std::size_t bj = 0; bj < y.tutulan.size(); ++bj) {
    if (y.tutulan[bj] < 0) continue;
    const std::uint32_t* kaynak =
        pikseller + static_cast<std::ptrdiff_t>(y.tutulan[bj]) * satir_adimi;
    for (std::size_t bi = 0; bi < bw; ++bi) {
      if (x.tutulan[bi] >= 0) kucuk[bj * bw + bi] = kaynak[x.tutulan[bi]];
    }
  }

  for (int j = y.bas; j < y.son; ++j) {
    std::uint32_t* hedef = pikseller + static_cast<std::ptrdiff_t>(j) * satir_adimi;
    const std::uint32_t* blok_satiri =
        kucuk.data() + static_cast<std::size_t>(y.bloklar[j - y.bas]) * bw;
    for (int i = x.bas; i < x.son; ++i) hedef[i] = blok_satiri[x.bloklar[i - x.bas]];
  }
}

}  // namespace

void bolgeleri_pikselle(std::uint32_t* pikseller, int genislik, int yukseklik, int satir_adimi,
                        int pencere_x, int pencere_y, const std::vector<Bolge>& bolgeler) {
  if (pikseller == nullptr || genislik <= 0 || yukseklik <= 0) return;
  for (const Bolge& b : bolgeler) {
    if (b.genislik <= 0 || b.yukseklik <= 0) continue;
    bolgeyi_pikselle(pikseller, genislik, yukseklik, satir_adimi, std::int64_t{b.x} - pencere_x,
                     std::int64_t{b.y} - pencere_y, b);
  }
}

int kose_yaricapi_kurali(const KoseSorgulari& sorgular) {
  if (!sorgular.windows_surumu || sorgular.windows_surumu() < WIN11_SURUMU) return 0;
  if (sorgular.buyutulmus && sorgular.buyutulmus()) return 0;
  if (!sorgular.cerceveli || !sorgular.cerceveli()) return 0;
  const int tercih = sorgular.kose_tercihi ? sorgular.kose_tercihi() : 0;
  if (tercih == DWMWCP_DONOTROUND) return 0;
  const std::int64_t taban = tercih == DWMWCP_ROUNDSMALL ? KUCUK_TABAN_YARICAP : TABAN_YARICAP;
  unsigned dpi = sorgular.dpi ? sorgular.dpi() : 0;
  if (dpi == 0) dpi = TEMEL_DPI;

  // taban * dpi / 96, rounded to the nearest integer, a half going to the even one.
  const std::int64_t pay = taban * dpi;
  std::int64_t bolum = pay / TEMEL_DPI;
  const std::int64_t kalan2 = 2 * (pay % TEMEL_DPI);
  if (kalan2 > TEMEL_DPI || (kalan2 == TEMEL_DPI && bolum % 2 == 1)) ++bolum;
  return static_cast<int>(bolum);
}

}  // namespace korvane::sistem::ekrangoruntusu

namespace korvane::sistem::ekrangoruntusu {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.ekrangoruntusu");
  return *g;
}

}  // namespace

void koseleri_doldur(const std::filesystem::path& png_yolu, int yaricap) {
  try {
    kose_doldur(png_yolu, yaricap);
  } catch (const std::exception& hata) {
    // Its texts name no path.
    gunlukcu().warning("kose_doldur basarisiz: %s", hata.what());
  } catch (...) {
    gunlukcu().warning("kose_doldur basarisiz");
  }
}

std::optional<YakalamaSonucu> yakala(const std::filesystem::path& hedef_dosya,
                                     std::optional<PencereKimligi> hwnd,
                                     const std::optional<std::vector<Bolge>>& bulanik_bolgeler) {
  const auto goruntu = pikselleri_al(hwnd);
  if (!goruntu) return std::nullopt;
  return yaz(*goruntu, hedef_dosya, bulanik_bolgeler);
}

}  // namespace korvane::sistem::ekrangoruntusu
