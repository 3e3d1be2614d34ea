// The GIF quantiser: palette size, exact fixed colours, quality.
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/disaaktar_nicemleme.h"

using namespace korvane::cekirdek::disaaktar_nicemleme;

namespace {

QRgb renk(const PaletliResim& p, int x, int y) {
  const int i = p.indeksler[static_cast<std::size_t>(y) * p.genislik + x];
  return qRgb(p.palet[3 * i], p.palet[3 * i + 1], p.palet[3 * i + 2]);
}

double psnr(const QImage& resim, const PaletliResim& p) {
  double hata = 0;
  for (int y = 0; y < resim.height(); ++y) {
    for (int x = 0; x < resim.width(); ++x) {
      const QRgb a = resim.pixel(x, y), b = renk(p, x, y);
      const double dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
      hata += dr * dr + dg * dg + db * db;
    }
  }
  const double mse = hata / (3.0 * resim.width() * resim.height());
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

void gecerli(const PaletliResim& p, int en_cok) {
  QVERIFY(p.renk_sayisi() >= 2 && p.renk_sayisi() <= en_cok);
  QCOMPARE(p.palet.size() % 3, 0u);
  for (const auto i : p.indeksler) QVERIFY(i < p.renk_sayisi());
}

}  // namespace

class TestNicemleme : public QObject {
  Q_OBJECT

 private slots:
  // No more colours than boxes and each in a cell of its own: nothing changes.
  void az_renk_aynen_kalir() {
    QImage resim(64, 50, QImage::Format_RGB32);
    QList<QRgb> renkler;
    for (int i = 0; i < 200; ++i) {
      renkler << qRgb((i % 8) * 32 + 3, ((i / 8) % 5) * 48 + 5, (i / 40) * 40 + 7);
    }
    for (int y = 0; y < resim.height(); ++y) {
      for (int x = 0; x < resim.width(); ++x) resim.setPixel(x, y, renkler[(x + y * 7) % 200]);
    }
    const PaletliResim p = nicemle(resim);
    gecerli(p, 256);
    for (int y = 0; y < resim.height(); ++y) {
      for (int x = 0; x < resim.width(); ++x) QCOMPARE(renk(p, x, y), resim.pixel(x, y));
    }
  }

  void tek_renk() {
    QImage resim(10, 10, QImage::Format_RGB32);
    resim.fill(qRgb(12, 34, 56));
    const PaletliResim p = nicemle(resim);
    gecerli(p, 256);
    QCOMPARE(renk(p, 5, 5), qRgb(12, 34, 56));
    // Only fixed colours.
    resim.fill(qRgb(0, 0, 0));
    const QRgb siyah = qRgb(0, 0, 0);
    const PaletliResim s = nicemle(resim, 256, std::span(&siyah, 1));
    gecerli(s, 256);
    QCOMPARE(renk(s, 0, 0), siyah);
  }

  // Noise with every colour: the palette is full and never larger.
  void gurultu_paleti_doldurur() {
    QImage resim(256, 256, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) resim.setPixel(x, y, rng.generate() | 0xff000000);
    }
    for (const int en_cok : {256, 16, 2}) {
      const PaletliResim p = nicemle(resim, en_cok);
      gecerli(p, en_cok);
      QCOMPARE(p.renk_sayisi(), en_cok);
    }
  }

  // The marker red stays exact even among its near neighbours in the same cell.
  void sabit_renkler_tam() {
    QImage resim = disaaktar_testi::ekran_goruntusu_uret(11, 640, 360);
    const QRgb KIRMIZI = qRgb(229, 57, 53);
    for (int x = 100; x < 300; ++x) {
      resim.setPixel(x, 100, KIRMIZI);
      resim.setPixel(x, 101, qRgb(230, 58, 54));
      resim.setPixel(x, 102, qRgb(225, 60, 50));
      resim.setPixel(x, 103, qRgb(0, 0, 0));
      resim.setPixel(x, 104, qRgb(255, 255, 255));
    }
    const QRgb sabitler[] = {KIRMIZI, qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(40, 40, 40)};
    const PaletliResim p = nicemle(resim, 256, sabitler);
    gecerli(p, 256);
    std::set<int> kirmizi_indeks;
    for (int y = 0; y < resim.height(); ++y) {
      for (int x = 0; x < resim.width(); ++x) {
        const QRgb c = resim.pixel(x, y);
        if (c == KIRMIZI || c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255)) {
          QCOMPARE(renk(p, x, y), c);
        }
        if (c == KIRMIZI) kirmizi_indeks.insert(p.indeksler[y * p.genislik + x]);
      }
    }
    QCOMPARE(kirmizi_indeks.size(), 1u);
    // A neighbour is not folded into the fixed entry.
    QVERIFY(renk(p, 150, 101) != KIRMIZI);
    QVERIFY(psnr(resim, p) > 35);
  }

  void ekran_goruntusu_kalitesi() {
    const QImage resim = disaaktar_testi::ekran_goruntusu_uret(5, 1280, 720);
    const PaletliResim p = nicemle(resim);
    gecerli(p, 256);
    const double deger = psnr(resim, p);
    QVERIFY2(deger > 36, qPrintable(QString::number(deger)));
  }

  // The palette depends on the colours counted, not on their order: the same
  // pixels shuffled, their long runs of one colour broken up, give the same
  // palette, and each pixel keeps its entry.
  void piksel_sirasindan_bagimsiz() {
    QImage resim = disaaktar_testi::ekran_goruntusu_uret(3, 640, 360);
    const QRgb sabitler[] = {0xff000000, 0xffffffff, 0xffe53935};
    // The fixed colours too, in runs and alone, at row ends and starts.
    for (int y = 0; y < 360; y += 7) {
      for (int x = 600; x < 640; ++x) resim.setPixel(x, y, sabitler[y % 3]);
      resim.setPixel(0, y, sabitler[(y + 1) % 3]);
    }
    std::vector<int> sira(static_cast<std::size_t>(resim.width() * resim.height()));
    for (std::size_t i = 0; i < sira.size(); ++i) sira[i] = static_cast<int>(i);
    std::shuffle(sira.begin(), sira.end(), std::mt19937(5));
    QImage karisik(resim.size(), QImage::Format_RGB32);
    for (std::size_t i = 0; i < sira.size(); ++i) {
      const int k = sira[i];
      karisik.setPixel(static_cast<int>(i) % 640, static_cast<int>(i) / 640,
                       resim.pixel(k % 640, k / 640));
    }
    const PaletliResim a = nicemle(resim, 256, sabitler), b = nicemle(karisik, 256, sabitler);
    QCOMPARE(b.palet, a.palet);
    for (std::size_t i = 0; i < sira.size(); ++i) {
      QCOMPARE(b.indeksler[i], a.indeksler[static_cast<std::size_t>(sira[i])]);
    }
  }

  void gecersiz_renk_sayisi() {
    QImage resim(4, 4, QImage::Format_RGB32);
    resim.fill(0xff000000);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, nicemle(resim, 1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, nicemle(resim, 257));
    // The fixed colours must leave room for the others.
    const QRgb sabitler[] = {0xff000000, 0xffffffff};
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, nicemle(resim, 2, sabitler));
  }
};

QTEST_MAIN(TestNicemleme)
#include "test_disaaktar_nicemleme.moc"
