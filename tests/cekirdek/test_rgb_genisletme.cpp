// Widening RGB rows: the vector path against the scalar one, at every width
// around its block size, each row in a buffer of exactly its own length (the
// vector loads read past what they use; AddressSanitizer sees any overrun).
#include <QtTest>
#include <memory>
#include <random>

#include "korvane/cekirdek/rgb_genisletme.h"

using korvane::cekirdek::rgb_genisletme::genislet;

class TestRgbGenisletme : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void bilinen_pikseller() {
    const unsigned char s[] = {0x12, 0x34, 0x56, 0x00, 0x00, 0x00, 0xff, 0x80, 0x01};
    for (const bool genis : {false, true}) {
      std::uint32_t p[3] = {};
      genislet(s, p, 3, genis);
      QCOMPARE(p[0], 0xff123456u);
      QCOMPARE(p[1], 0xff000000u);
      QCOMPARE(p[2], 0xffff8001u);
    }
  }

  void vektor_tekle_ayni() {
    std::mt19937 uretec(7);
    for (std::size_t n = 0; n <= 41; ++n) {
      const auto s = std::make_unique<unsigned char[]>(3 * n);
      for (std::size_t i = 0; i < 3 * n; ++i) s[i] = static_cast<unsigned char>(uretec());
      const auto genis = std::make_unique<std::uint32_t[]>(n);
      const auto tek = std::make_unique<std::uint32_t[]>(n);
      genislet(s.get(), genis.get(), n, true);
      genislet(s.get(), tek.get(), n, false);
      for (std::size_t x = 0; x < n; ++x) {
        QVERIFY2(genis[x] == tek[x], qPrintable(QString("n=%1 x=%2").arg(n).arg(x)));
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestRgbGenisletme)
#include "test_rgb_genisletme.moc"
