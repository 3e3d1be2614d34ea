// The GIF frames' Lanczos-3 shrink against pixman's separable convolution,
// which drew the frames before it (two 1-D passes, horizontal first, 8-bit in
// between, edge pixels repeated).
#include <pixman.h>

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <cstdlib>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/disaaktar_olcekleme.h"

using korvane::cekirdek::disaaktar_olcekleme::Olcekleyici;

namespace {

struct Pixman {
  pixman_image_t* p;
  explicit Pixman(QImage& resim, pixman_format_code_t bicim)
      : p(pixman_image_create_bits(bicim, resim.width(), resim.height(),
                                   reinterpret_cast<uint32_t*>(resim.bits()),
                                   static_cast<int>(resim.bytesPerLine()))) {}
  ~Pixman() { pixman_image_unref(p); }
  Pixman(const Pixman&) = delete;
  Pixman& operator=(const Pixman&) = delete;
};

void pixman_gecisi(pixman_image_t* kaynak, double sx, double sy, pixman_image_t* hedef, int w,
                   int h) {
  pixman_transform_t donusum;
  pixman_transform_init_scale(&donusum, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
  pixman_image_set_transform(kaynak, &donusum);
  const bool yatay = sy == 1.0;
  int n = 0;
  pixman_fixed_t* degerler = pixman_filter_create_separable_convolution(
      &n, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_IMPULSE,
      PIXMAN_KERNEL_IMPULSE, yatay ? PIXMAN_KERNEL_LANCZOS3 : PIXMAN_KERNEL_BOX,
      yatay ? PIXMAN_KERNEL_BOX : PIXMAN_KERNEL_LANCZOS3, yatay ? 8 : 0, yatay ? 0 : 8);
  pixman_image_set_filter(kaynak, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, degerler, n);
  std::free(degerler);
  pixman_image_set_repeat(kaynak, PIXMAN_REPEAT_PAD);
  pixman_image_composite32(PIXMAN_OP_SRC, kaynak, nullptr, hedef, 0, 0, 0, 0, 0, 0, w, h);
}

QImage pixman_ile(QImage resim, QSize boyut) {
  QImage ara(boyut.width(), resim.height(), QImage::Format_ARGB32_Premultiplied);
  QImage sonuc(boyut, QImage::Format_ARGB32_Premultiplied);
  Pixman k(resim, PIXMAN_x8r8g8b8), a(ara, PIXMAN_a8r8g8b8), h(sonuc, PIXMAN_a8r8g8b8);
  pixman_gecisi(k.p, static_cast<double>(resim.width()) / boyut.width(), 1.0, a.p, boyut.width(),
                resim.height());
  pixman_gecisi(a.p, 1.0, static_cast<double>(resim.height()) / boyut.height(), h.p, boyut.width(),
                boyut.height());
  return sonuc.convertToFormat(QImage::Format_RGB32);
}

QImage bizim(const QImage& resim, QSize boyut) {
  QImage sonuc(boyut, QImage::Format_RGB32);
  Olcekleyici().lanczos3(resim.constBits(), resim.width(), resim.height(), resim.bytesPerLine(),
                         sonuc.bits(), boyut.width(), boyut.height(), sonuc.bytesPerLine());
  return sonuc;
}

double psnr(const QImage& a, const QImage& b, QRect alan) {
  double hata = 0;
  for (int y = alan.top(); y <= alan.bottom(); ++y) {
    for (int x = alan.left(); x <= alan.right(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const double d[] = {double(qRed(p) - qRed(q)), double(qGreen(p) - qGreen(q)),
                          double(qBlue(p) - qBlue(q)), double(qAlpha(p) - qAlpha(q))};
      for (const double c : d) hata += c * c;
    }
  }
  const double mse = hata / (4.0 * alan.width() * alan.height());
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace

class TestOlcekleme : public QObject {
  Q_OBJECT

 private slots:
  void boyutlar_data() {
    QTest::addColumn<QSize>("kaynak");
    QTest::addColumn<QSize>("hedef");
    QTest::newRow("full hd, 1.5") << QSize(1920, 1080) << QSize(1280, 720);
    QTest::newRow("1366x768, not a simple ratio") << QSize(1366, 768) << QSize(1280, 720);
    QTest::newRow("tall window") << QSize(1000, 2000) << QSize(360, 720);
    QTest::newRow("one column too wide") << QSize(1281, 720) << QSize(1280, 719);
    QTest::newRow("large shrink, long kernel") << QSize(2560, 1600) << QSize(640, 400);
    QTest::newRow("only the height") << QSize(900, 1440) << QSize(900, 720);
    QTest::newRow("a line") << QSize(3000, 3) << QSize(1280, 1);
    QTest::newRow("shorter than the kernel") << QSize(7, 40) << QSize(2, 5);
  }

  // Close to the frames drawn until now on a realistic screenshot, and
  // exactly the same along the borders, where the edge pixels repeat.
  void boyutlar() {
    QFETCH(QSize, kaynak);
    QFETCH(QSize, hedef);
    const QImage resim = disaaktar_testi::ekran_goruntusu_uret(7, kaynak.width(), kaynak.height());
    const QImage beklenen = pixman_ile(resim, hedef), bulunan = bizim(resim, hedef);
    const double butun = psnr(beklenen, bulunan, bulunan.rect());
    QVERIFY2(butun >= 50.0, qPrintable(QString::number(butun)));
    // Each border line on its own: a kernel cut off there, or one that reads
    // black past the edge, stands out in these lines first.
    for (const QRect& kenar :
         {QRect(0, 0, hedef.width(), 1), QRect(0, hedef.height() - 1, hedef.width(), 1),
          QRect(0, 0, 1, hedef.height()), QRect(hedef.width() - 1, 0, 1, hedef.height())}) {
      const double d = psnr(beklenen, bulunan, kenar);
      QVERIFY2(d >= 50.0, qPrintable(QString::number(d)));
    }

    // A flat frame around the picture: whatever lies inside, its pixels come
    // out exactly its colour, on the borders too.
    QImage cerceveli = resim;
    const QRgb KENAR = qRgb(37, 91, 203);
    const int kalinlik_x = std::max(1, kaynak.width() / 8),
              kalinlik_y = std::max(1, kaynak.height() / 8);
    for (int y = 0; y < kaynak.height(); ++y) {
      for (int x = 0; x < kaynak.width(); ++x) {
        if (x < kalinlik_x || y < kalinlik_y || x >= kaynak.width() - kalinlik_x ||
            y >= kaynak.height() - kalinlik_y) {
          cerceveli.setPixel(x, y, KENAR);
        }
      }
    }
    const QImage biz = bizim(cerceveli, hedef);
    // Output pixels whose kernel reads only frame pixels: at most three source
    // pixels of support per step of the shrink, on each side.
    const int ic_x =
                  static_cast<int>(std::floor((kalinlik_x - 3.0 * kaynak.width() / hedef.width()) *
                                              hedef.width() / kaynak.width())),
              ic_y = static_cast<int>(
                  std::floor((kalinlik_y - 3.0 * kaynak.height() / hedef.height()) *
                             hedef.height() / kaynak.height()));
    int duz_piksel = 0;
    for (int y = 0; y < hedef.height(); ++y) {
      for (int x = 0; x < hedef.width(); ++x) {
        if (x < ic_x || y < ic_y || x >= hedef.width() - ic_x || y >= hedef.height() - ic_y) {
          ++duz_piksel;
          QVERIFY2(biz.pixel(x, y) == KENAR, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
        }
      }
    }
    if (hedef.width() > 16 && hedef.height() > 16) QVERIFY(duz_piksel > 0);
  }

  // One colour in, the same colour out: the fixed-point weights sum to one,
  // and light and dark extremes do not ring past the byte.
  void duz_renkler() {
    for (const QRgb renk : {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(1, 128, 254)}) {
      QImage resim(1366, 768, QImage::Format_RGB32);
      resim.fill(renk);
      const QImage sonuc = bizim(resim, QSize(1280, 720));
      for (int y = 0; y < sonuc.height(); ++y) {
        for (int x = 0; x < sonuc.width(); ++x) {
          if (sonuc.pixel(x, y) != renk) QFAIL(qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
      }
    }
  }

  // One scaler serves frames of different sizes one after another, as a GIF
  // worker does: its kept tables follow the size.
  void boyut_degisir() {
    Olcekleyici olcekleyici;
    for (const QSize kaynak : {QSize(1920, 1080), QSize(1000, 2000), QSize(1920, 1080)}) {
      const QImage resim =
          disaaktar_testi::ekran_goruntusu_uret(2, kaynak.width(), kaynak.height());
      const QSize hedef = kaynak.width() > kaynak.height() ? QSize(1280, 720) : QSize(360, 720);
      QImage sonuc(hedef, QImage::Format_RGB32);
      olcekleyici.lanczos3(resim.constBits(), resim.width(), resim.height(), resim.bytesPerLine(),
                           sonuc.bits(), hedef.width(), hedef.height(), sonuc.bytesPerLine());
      QCOMPARE(sonuc, bizim(resim, hedef));
    }
  }

  // The wide-vector weighted sum gives the portable one's bytes: odd and even
  // tap counts (the wide code takes taps in pairs), widths around its 32-byte
  // blocks, negative weights and sums past both ends of a byte.
  void genis_vektor_ayni_sonuc() {
    using korvane::cekirdek::disaaktar_olcekleme::agirlikli_topla;
    QRandomGenerator rastgele(11);
    for (const int dokunus : {1, 2, 3, 4, 7, 10, 13, 20}) {
      for (const std::size_t bayt : {1u, 5u, 31u, 32u, 33u, 64u, 95u, 96u, 200u, 5120u}) {
        const std::size_t adim = bayt + 7;
        std::vector<std::uint8_t> satirlar(adim * static_cast<std::size_t>(dokunus));
        for (auto& b : satirlar) {
          // Mostly the extremes, where the clamps and any overflow show.
          const quint32 z = rastgele.bounded(4u);
          b = z == 0 ? 0 : z == 1 ? 255 : static_cast<std::uint8_t>(rastgele.bounded(256u));
        }
        std::vector<std::int16_t> w(static_cast<std::size_t>(dokunus));
        for (auto& a : w) a = static_cast<std::int16_t>(rastgele.bounded(-9000, 32767));
        std::vector<std::uint8_t> genis(bayt), tasinabilir(bayt);
        agirlikli_topla(satirlar.data(), adim, w.data(), dokunus, bayt, genis.data(), true);
        agirlikli_topla(satirlar.data(), adim, w.data(), dokunus, bayt, tasinabilir.data(), false);
        QVERIFY2(genis == tasinabilir,
                 qPrintable(QStringLiteral("%1 taps, %2 bytes").arg(dokunus).arg(bayt)));
      }
    }
  }

  void gecersiz_boyut() {
    QImage resim(10, 10, QImage::Format_RGB32);
    QImage sonuc(20, 20, QImage::Format_RGB32);
    Olcekleyici o;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             o.lanczos3(resim.constBits(), 10, 10, resim.bytesPerLine(),
                                        sonuc.bits(), 20, 5, sonuc.bytesPerLine()));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             o.lanczos3(resim.constBits(), 10, 10, resim.bytesPerLine(),
                                        sonuc.bits(), 5, 0, sonuc.bytesPerLine()));
  }
};

QTEST_MAIN(TestOlcekleme)
#include "test_disaaktar_olcekleme.moc"
