// The step images' PNG writer: every setting decodes to exactly the captured
// pixels, and the file is replaced whole or not at all.
#include <zlib.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

#include "disaaktar_ornekleri.h"
#include "korvane/sistem/png_yazici.h"

using korvane::sistem::png_yazici::png_kodla;
using korvane::sistem::png_yazici::png_yaz;
using korvane::sistem::png_yazici::PngAyari;

Q_DECLARE_METATYPE(PngAyari)

namespace {

// A capture as the X server hands it over: rows longer than the image, and
// bytes past the pixels and in the unused top byte that must not show.
struct Yakalama {
  int genislik, yukseklik, adim;
  std::vector<std::uint32_t> veri;
};

Yakalama yakalama(const QImage& resim) {
  Yakalama y{resim.width(), resim.height(), resim.width() + 3, {}};
  y.veri.assign(static_cast<std::size_t>(y.adim) * static_cast<std::size_t>(y.yukseklik),
                0xdeadbeef);
  for (int r = 0; r < y.yukseklik; ++r) {
    for (int x = 0; x < y.genislik; ++x) {
      y.veri[static_cast<std::size_t>(r) * y.adim + x] =
          (resim.pixel(x, r) & 0xffffff) | ((x * 7 + r) & 0xff) << 24;
    }
  }
  return y;
}

QImage coz(const std::vector<unsigned char>& png) {
  return QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()),
                                                  static_cast<qsizetype>(png.size())),
                          "PNG");
}

}  // namespace

class TestPngYazici : public QObject {
  Q_OBJECT

 private slots:
  void ayni_pikseller_data() {
    QTest::addColumn<PngAyari>("ayar");
    using S = PngAyari::Sikistirici;
    using F = PngAyari::Filtre;
    QTest::newRow("step images") << PngAyari{};
    QTest::newRow("zlib 1, Sub, run-length") << PngAyari{S::ZLIB, 1, F::SOL, Z_RLE};
    QTest::newRow("zlib 6, Up") << PngAyari{S::ZLIB, 6, F::UST, Z_DEFAULT_STRATEGY};
    QTest::newRow("libdeflate 6, None") << PngAyari{S::LIBDEFLATE, 6, F::YOK, 0};
    QTest::newRow("libdeflate 1, Up") << PngAyari{S::LIBDEFLATE, 1, F::UST, 0};
  }

  // Decoded by libpng (through Qt), every size gives back the pixels exactly:
  // odd widths, a single pixel, a single row, and a realistic screenshot.
  void ayni_pikseller() {
    QFETCH(PngAyari, ayar);
    QImage tek(1, 1, QImage::Format_RGB32);
    tek.fill(qRgb(200, 10, 77));
    for (const QImage& resim : {tek, disaaktar_testi::ekran_goruntusu_uret(4, 3, 2),
                                disaaktar_testi::ekran_goruntusu_uret(5, 333, 1),
                                disaaktar_testi::ekran_goruntusu_uret(6, 1, 50),
                                disaaktar_testi::ekran_goruntusu_uret(1)}) {
      const Yakalama y = yakalama(resim);
      const std::vector<unsigned char> png =
          png_kodla(y.veri.data(), y.genislik, y.yukseklik, y.adim * 4, ayar);
      const QImage cozulen = coz(png);
      QCOMPARE(cozulen.size(), resim.size());
      QCOMPARE(cozulen.format(), QImage::Format_RGB32);  // 8-bit RGB, no alpha
      QCOMPARE(cozulen, resim.convertToFormat(QImage::Format_RGB32));
    }
  }

  // Chunks in order with their CRCs, as a strict reader checks them.
  void parcalar() {
    const QImage resim = disaaktar_testi::ekran_goruntusu_uret(8, 640, 400);
    const Yakalama y = yakalama(resim);
    const std::vector<unsigned char> png =
        png_kodla(y.veri.data(), y.genislik, y.yukseklik, y.adim * 4);
    QVERIFY(png.size() > 8);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(png.data()), 8),
             QByteArray("\x89PNG\r\n\x1a\n"));
    QStringList turler;
    std::size_t i = 8;
    while (i + 12 <= png.size()) {
      const std::uint32_t n = png[i] << 24 | png[i + 1] << 16 | png[i + 2] << 8 | png[i + 3];
      QVERIFY(i + 12 + n <= png.size());
      turler << QString::fromLatin1(reinterpret_cast<const char*>(&png[i + 4]), 4);
      const uLong crc = crc32(crc32(0, nullptr, 0), &png[i + 4], n + 4);
      const std::uint32_t yazilan =
          png[i + 8 + n] << 24 | png[i + 9 + n] << 16 | png[i + 10 + n] << 8 | png[i + 11 + n];
      QCOMPARE(yazilan, static_cast<std::uint32_t>(crc));
      i += 12 + n;
    }
    QCOMPARE(i, png.size());
    QCOMPARE(turler, QStringList({"IHDR", "IDAT", "IEND"}));
  }

  // A new file replaces the old one whole; a folder that does not exist fails
  // with its errno and leaves nothing behind.
  void dosya() {
    QTemporaryDir dizin;
    const std::filesystem::path hedef =
        disaaktar_testi::yol(dizin.filePath(QStringLiteral("adim_0001.png")));
    {
      QFile eski(dizin.filePath(QStringLiteral("adim_0001.png")));
      QVERIFY(eski.open(QIODevice::WriteOnly));
      eski.write("eski");
    }
    const QImage resim = disaaktar_testi::ekran_goruntusu_uret(9, 300, 200);
    const Yakalama y = yakalama(resim);
    int hata = -1;
    QVERIFY(png_yaz(y.veri.data(), y.genislik, y.yukseklik, y.adim * 4, hedef, &hata));
    QCOMPARE(QImage(dizin.filePath(QStringLiteral("adim_0001.png"))),
             resim.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(QDir(dizin.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("adim_0001.png")});

    const std::filesystem::path yok =
        disaaktar_testi::yol(dizin.filePath(QStringLiteral("yok/adim_0002.png")));
    QVERIFY(!png_yaz(y.veri.data(), y.genislik, y.yukseklik, y.adim * 4, yok, &hata));
    QCOMPARE(hata, ENOENT);
  }
};

QTEST_MAIN(TestPngYazici)
#include "test_png_yazici.moc"
