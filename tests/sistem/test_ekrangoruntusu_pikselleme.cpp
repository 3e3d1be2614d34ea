// Pixelation of regions in a captured image, against a step-by-step model of the
// two nearest-pixel blits (shrink to a small bitmap, stretch back).
#include <QRandomGenerator>
#include <QtTest>
#include <cstdint>
#include <vector>

#include "korvane/sistem/ekrangoruntusu.h"

using korvane::sistem::Bolge;
using korvane::sistem::ekrangoruntusu::bolgeleri_pikselle;

namespace {

struct Goruntu {
  int w, h, adim;
  std::vector<std::uint32_t> p;
  Goruntu(int w_, int h_, int adim_ = 0) : w(w_), h(h_), adim(adim_ ? adim_ : w_) {
    p.resize(static_cast<std::size_t>(adim) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < adim; ++x) p[y * adim + x] = deger(x, y);
  }
  static std::uint32_t deger(int x, int y) { return 0xFF000000u | (y << 12) | x; }
  std::uint32_t at(int x, int y) const { return p[y * adim + x]; }
  void pikselle(int ox, int oy, const std::vector<Bolge>& b) {
    bolgeleri_pikselle(p.data(), w, h, adim, ox, oy, b);
  }
};

// The error-term walk of a nearest-pixel stretch between lines of `kaynak` and
// `hedef` pixels: for each step along the longer line, the index on the other.
std::vector<int> yuruyus(int kaynak, int hedef) {
  const int kisa = std::min(kaynak, hedef), uzun = std::max(kaynak, hedef);
  std::vector<int> m(uzun);
  int diger = 0, hata = 3 * kisa - 2 * uzun;
  for (int i = 0; i < uzun; ++i) {
    m[i] = diger;
    if (hata > 0) {
      ++diger;
      hata += 2 * kisa - 2 * uzun;
    } else {
      hata += 2 * kisa;
    }
  }
  return m;
}

// The two blits for one region, one source pixel at a time, as GDI (Wine 8.0's,
// checked pixel for pixel on random regions) does them: the shrink clips its
// source to the image; a shrunk row keeps the last source pixel written to each
// small pixel and runs of rows keep their first row; a line shrunk to a single
// pixel leaves its own last pixel out; the small bitmap starts black; the
// stretch back writes only inside the image.
void model(Goruntu& g, int ox, int oy, const Bolge& b) {
  const int rx = b.x - ox, ry = b.y - oy, w = b.genislik, h = b.yukseklik;
  if (w <= 0 || h <= 0) return;
  const int kw = std::max(w / 8, 1), kh = std::max(h / 8, 1);
  std::vector<std::uint32_t> kucuk(kw * kh, 0);
  const std::vector<int> mx = yuruyus(w, kw), my = yuruyus(h, kh);
  std::vector<bool> satir_alindi(kh, false);
  for (int s = 0; s < h; ++s) {
    const int y = ry + s;
    if (y < 0 || y >= g.h || satir_alindi[my[s]] || (kh == 1 && h > 1 && s == h - 1)) continue;
    satir_alindi[my[s]] = true;
    for (int t = 0; t < w; ++t) {
      const int x = rx + t;
      if (x >= 0 && x < g.w && !(kw == 1 && w > 1 && t == w - 1))
        kucuk[my[s] * kw + mx[t]] = g.at(x, y);
    }
  }
  for (int s = 0; s < h; ++s) {
    const int y = ry + s;
    if (y < 0 || y >= g.h) continue;
    for (int t = 0; t < w; ++t) {
      const int x = rx + t;
      if (x >= 0 && x < g.w) g.p[y * g.adim + x] = kucuk[my[s] * kw + mx[t]];
    }
  }
}

}  // namespace

class TestPikselleme : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void blok_sekizlik_bloklar() {
    // 16 x 16 at the origin: four 8 x 8 blocks, each the colour of its block's
    // last column in its first row.
    Goruntu g(32, 32);
    g.pikselle(0, 0, {{0, 0, 16, 16}});
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const std::uint32_t beklenen = (x < 16 && y < 16)
                                           ? Goruntu::deger((x / 8) * 8 + 7, (y / 8) * 8)
                                           : Goruntu::deger(x, y);
        QCOMPARE(g.at(x, y), beklenen);
      }
    }
  }

  void yuz_carpi_yirmi_on_iki_carpi_iki_blok() {
    Goruntu g(120, 40);
    g.pikselle(0, 0, {{5, 10, 100, 20}});
    QSet<std::uint32_t> renkler;
    for (int y = 10; y < 30; ++y)
      for (int x = 5; x < 105; ++x) renkler.insert(g.at(x, y));
    QCOMPARE(renkler.size(), 24);  // 12 x 2 kept pixels
    // Rows 10..19 and 20..29 form the two block rows.
    QCOMPARE(g.at(5, 10), g.at(5, 19));
    QVERIFY(g.at(5, 19) != g.at(5, 20));
    QCOMPARE(g.at(4, 10), Goruntu::deger(4, 10));
    QCOMPARE(g.at(105, 29), Goruntu::deger(105, 29));
  }

  void tek_piksele_kuculen_cizgi_son_pikselini_disarida_birakir() {
    // 7 and 10 wide: one block, which keeps the column before the last.
    Goruntu g(20, 20);
    g.pikselle(0, 0, {{3, 3, 7, 16}, {3, 12, 10, 1}});
    for (int x = 3; x < 10; ++x) QCOMPARE(g.at(x, 3), Goruntu::deger(8, 3));
    for (int x = 3; x < 13; ++x) QCOMPARE(g.at(x, 12), Goruntu::deger(11, 12));
    // Only that last column (or row) inside the image: the block stays black.
    Goruntu s(20, 20);
    s.pikselle(0, 0, {{-2, 4, 3, 5}, {6, -2, 4, 3}});
    for (int y = 4; y < 9; ++y) QCOMPARE(s.at(0, y), 0u);
    for (int x = 6; x < 10; ++x) QCOMPARE(s.at(x, 0), 0u);
    QCOMPARE(s.at(1, 4), Goruntu::deger(1, 4));
  }

  void atlanan_ve_disaridaki_bolgeler_degistirmez_data() {
    QTest::addColumn<Bolge>("bolge");
    QTest::newRow("genislik 0") << Bolge{2, 2, 0, 10};
    QTest::newRow("yukseklik eksi") << Bolge{2, 2, 10, -4};
    QTest::newRow("tumuyle sagda") << Bolge{40, 0, 16, 16};
    QTest::newRow("tumuyle solda ustte") << Bolge{-16, -16, 16, 16};
    QTest::newRow("kenara degen") << Bolge{32, 5, 8, 8};
  }
  void atlanan_ve_disaridaki_bolgeler_degistirmez() {
    QFETCH(Bolge, bolge);
    Goruntu g(32, 32);
    const auto once = g.p;
    g.pikselle(0, 0, {bolge});
    QVERIFY(g.p == once);
  }

  void bos_liste_degistirmez() {
    Goruntu g(8, 8);
    const auto once = g.p;
    g.pikselle(0, 0, {});
    QVERIFY(g.p == once);
  }

  void kismen_disarida_yalniz_icini_degistirir() {
    // Window at screen (-100, 50); the region sticks out on the left and the top.
    Goruntu g(30, 30);
    const Bolge b{-104, 46, 16, 16};
    Goruntu beklenen = g;
    model(beklenen, -100, 50, b);
    g.pikselle(-100, 50, {b});
    QVERIFY(g.p == beklenen.p);
    QCOMPARE(g.at(12, 12), Goruntu::deger(12, 12));
    QVERIFY(g.at(0, 0) != Goruntu::deger(0, 0));
  }

  void ust_uste_binen_bolgeler_sirayla() {
    Goruntu g(40, 40), beklenen(40, 40);
    const Bolge a{0, 0, 24, 24}, b{10, 10, 24, 24};
    g.pikselle(0, 0, {a, b});
    beklenen.pikselle(0, 0, {a});
    beklenen.pikselle(0, 0, {b});
    QVERIFY(g.p == beklenen.p);
    Goruntu ters(40, 40);
    ters.pikselle(0, 0, {b, a});
    QVERIFY(ters.p != g.p);
  }

  void satir_adimi_dolguya_dokunmaz() {
    Goruntu g(10, 10, 16);
    g.pikselle(0, 0, {{-50, -50, 200, 200}});
    for (int y = 0; y < 10; ++y)
      for (int x = 10; x < 16; ++x) QCOMPARE(g.at(x, y), Goruntu::deger(x, y));
  }

  void rastgele_bolgeler_modelle_ayni() {
    QRandomGenerator rg(20261217);
    for (int n = 0; n < 400; ++n) {
      const int w = rg.bounded(1, 50), h = rg.bounded(1, 50);
      const int ox = rg.bounded(-40, 40), oy = rg.bounded(-40, 40);
      std::vector<Bolge> bolgeler;
      for (int k = rg.bounded(1, 3); k > 0; --k) {
        bolgeler.push_back({ox + rg.bounded(-30, 60), oy + rg.bounded(-30, 60), rg.bounded(-2, 90),
                            rg.bounded(-2, 90)});
      }
      Goruntu g(w, h), beklenen(w, h);
      for (const Bolge& b : bolgeler) model(beklenen, ox, oy, b);
      g.pikselle(ox, oy, bolgeler);
      QVERIFY2(g.p == beklenen.p, qPrintable(QStringLiteral("case %1").arg(n)));
    }
  }

  void dev_bolge_yalniz_gorunen_kadar_is() {
    // A region far larger than the image costs no more than the image itself,
    // and its blocks are still 8 x 8 (the image's origin starts a block here).
    Goruntu g(64, 64);
    g.pikselle(0, 0, {{-1000000000, -1000000000, 2000000000, 2000000000}});
    QCOMPARE(g.at(0, 0), Goruntu::deger(7, 0));
    QCOMPARE(g.at(7, 7), Goruntu::deger(7, 0));
    QCOMPARE(g.at(8, 8), Goruntu::deger(15, 8));
  }
};

QTEST_GUILESS_MAIN(TestPikselleme)
#include "test_ekrangoruntusu_pikselleme.moc"
