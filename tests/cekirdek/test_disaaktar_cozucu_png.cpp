// The direct reader of step images: the recorder's own PNGs decode to exactly
// the pixels Qt's reader gives; every other PNG is left to Qt's reader, so
// reading it gives what Qt gives.
#include <zlib.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/sistem/png_yazici.h"

using korvane::cekirdek::disaaktar_cozucu::coz;
using korvane::cekirdek::disaaktar_cozucu::dogrudan_coz;
using korvane::sistem::png_yazici::PngAyari;

Q_DECLARE_METATYPE(PngAyari::Filtre)

namespace {

QByteArray bizim_png(const QImage& resim, PngAyari::Filtre filtre = PngAyari{}.filtre) {
  const QImage r = resim.convertToFormat(QImage::Format_RGB32);
  PngAyari ayar;
  ayar.filtre = filtre;
  const std::vector<unsigned char> png = korvane::sistem::png_yazici::png_kodla(
      reinterpret_cast<const std::uint32_t*>(r.constBits()), r.width(), r.height(),
      static_cast<int>(r.bytesPerLine()), ayar);
  return QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()));
}

QByteArray qt_png(const QImage& resim) {
  QByteArray veri;
  QBuffer b(&veri);
  b.open(QIODevice::WriteOnly);
  if (!resim.save(&b, "PNG")) qFatal("Qt cannot write the picture");
  return veri;
}

std::uint32_t buyuk_uc(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return std::uint32_t{u[0]} << 24 | u[1] << 16 | u[2] << 8 | u[3];
}

// A chunk: length, type, data, CRC.
QByteArray parca(const char* tur, const QByteArray& veri) {
  QByteArray sonuc(4, 0), crc(4, 0);
  qToBigEndian<quint32>(static_cast<quint32>(veri.size()), sonuc.data());
  const QByteArray govde = QByteArray(tur) + veri;
  qToBigEndian<quint32>(
      static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(govde.constData()),
                                 static_cast<uInt>(govde.size()))),
      crc.data());
  return sonuc + govde + crc;
}

// Our file with its one IDAT split into chunks of at most `boy` bytes (CRCs
// made anew), as other writers do.
QByteArray idat_bol(const QByteArray& png, int boy) {
  const int idat = 8 + 25;
  const int n = static_cast<int>(buyuk_uc(png.constData() + idat));
  const QByteArray akis = png.mid(idat + 8, n);
  QByteArray sonuc = png.left(idat);
  for (int i = 0; i < akis.size(); i += boy) sonuc += parca("IDAT", akis.mid(i, boy));
  return sonuc + png.mid(idat + 12 + n);
}

// An 8-bit RGB PNG of `resim`, interlaced (Adam7), every row unfiltered.
QByteArray taramali_png(const QImage& resim) {
  struct Gecis {
    int x, y, dx, dy;
  };
  constexpr Gecis GECISLER[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  QByteArray ham;
  for (const Gecis& g : GECISLER) {
    if (g.x >= resim.width()) continue;
    for (int y = g.y; y < resim.height(); y += g.dy) {
      ham += '\0';
      for (int x = g.x; x < resim.width(); x += g.dx) {
        const QRgb p = resim.pixel(x, y);
        ham += static_cast<char>(qRed(p));
        ham += static_cast<char>(qGreen(p));
        ham += static_cast<char>(qBlue(p));
      }
    }
  }
  QByteArray ihdr(13, 0);
  qToBigEndian<quint32>(static_cast<quint32>(resim.width()), ihdr.data());
  qToBigEndian<quint32>(static_cast<quint32>(resim.height()), ihdr.data() + 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  ihdr[12] = 1;
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + parca("IHDR", ihdr) +
         parca("IDAT", qCompress(ham).mid(4)) + parca("IEND", {});
}

// What Qt's own reader makes of the bytes, with the same limit.
QImage qt_ile(const QByteArray& veri) {
  QBuffer b;
  b.setData(veri);
  b.open(QIODevice::ReadOnly);
  QImageReader okuyucu(&b);
  return okuyucu.read();
}

}  // namespace

class TestCozucuPng : public QObject {
  Q_OBJECT

 private slots:
  void bizim_yazdigimiz_data() {
    QTest::addColumn<PngAyari::Filtre>("filtre");
    QTest::newRow("per row") << PngAyari::Filtre::SATIRA_GORE;
    QTest::newRow("none") << PngAyari::Filtre::YOK;
    QTest::newRow("sub") << PngAyari::Filtre::SOL;
    QTest::newRow("up") << PngAyari::Filtre::UST;
    QTest::newRow("average") << PngAyari::Filtre::ORTALAMA;
    QTest::newRow("paeth") << PngAyari::Filtre::PAETH;
  }
  // Every filter at every awkward size decodes directly, to Qt's pixels and
  // format, into the memory it is given when that fits.
  void bizim_yazdigimiz() {
    QFETCH(PngAyari::Filtre, filtre);
    QImage tek(1, 1, QImage::Format_RGB32);
    tek.fill(qRgb(200, 10, 77));
    for (const QImage& resim : {tek, disaaktar_testi::ekran_goruntusu_uret(4, 3, 2),
                                disaaktar_testi::ekran_goruntusu_uret(5, 333, 1),
                                disaaktar_testi::ekran_goruntusu_uret(6, 1, 50),
                                disaaktar_testi::ekran_goruntusu_uret(2, 1920, 1080)}) {
      const QByteArray png = bizim_png(resim, filtre);
      const QImage beklenen = qt_ile(png);
      QCOMPARE(beklenen.format(), QImage::Format_RGB32);
      QImage okunan(resim.size(), QImage::Format_RGB32);
      const uchar* bellek = okunan.constBits();
      QVERIFY(dogrudan_coz(png, &okunan));
      QCOMPARE(okunan.constBits(), bellek);
      QCOMPARE(okunan.format(), beklenen.format());
      QCOMPARE(okunan, beklenen);
    }
    // The stream split over several chunks reads the same.
    const QByteArray png = bizim_png(disaaktar_testi::ekran_goruntusu_uret(3, 200, 120), filtre);
    QImage okunan;
    QVERIFY(dogrudan_coz(idat_bol(png, 1000), &okunan));
    QCOMPARE(okunan, qt_ile(png));
  }

  void yabanci_data() {
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<bool>("okunur");
    const QImage ekran = disaaktar_testi::ekran_goruntusu_uret(7, 96, 64);
    QTest::newRow("palette") << qt_png(ekran.convertToFormat(QImage::Format_Indexed8)) << true;
    QTest::newRow("grey") << qt_png(ekran.convertToFormat(QImage::Format_Grayscale8)) << true;
    QTest::newRow("16-bit") << qt_png(ekran.convertToFormat(QImage::Format_RGBX64)) << true;
    QTest::newRow("alpha") << qt_png(ekran.convertToFormat(QImage::Format_ARGB32)) << true;
    QTest::newRow("Qt's 8-bit RGB, with pHYs") << qt_png(ekran) << true;
    {
      QImage gama = ekran;
      gama.setColorSpace(QColorSpace::SRgbLinear);
      QTest::newRow("colour space") << qt_png(gama) << true;
    }
    QTest::newRow("interlaced") << taramali_png(ekran) << true;
    const QByteArray bizim = bizim_png(ekran);
    QTest::newRow("truncated") << bizim.left(bizim.size() - 40) << false;
    QTest::newRow("no IEND") << bizim.left(bizim.size() - 12) << false;
    {
      QByteArray crc = bizim;
      crc[crc.size() - 20] = static_cast<char>(crc.at(crc.size() - 20) ^ 1);
      QTest::newRow("a data byte changed") << crc << false;
    }
    {
      // Our own header claiming more than the largest capture.
      QImage genis(korvane::cekirdek::EN_BUYUK_RESIM_KENARI + 1, 1, QImage::Format_RGB32);
      genis.fill(Qt::white);
      QTest::newRow("over the largest capture") << bizim_png(genis) << false;
    }
    QTest::newRow("not a picture") << QByteArray("\x89PNG\r\n\x1a\nnothing") << false;
  }
  // Anything but our own PNGs goes to Qt's reader and reads as Qt reads it.
  void yabanci() {
    QFETCH(QByteArray, png);
    QFETCH(bool, okunur);
    QImage resim;
    QVERIFY(!dogrudan_coz(png, &resim));
    QVERIFY(resim.isNull());
    QCOMPARE(coz(png, &resim), okunur);
    if (okunur) {
      const QImage beklenen = qt_ile(png);
      QCOMPARE(resim.format(), beklenen.format());
      QCOMPARE(resim, beklenen);
    } else {
      QVERIFY(resim.isNull());
    }
  }

  // Our own file over Qt's default 128 MiB decodes directly.
  void buyuk() {
    QImage resim(6000, 6000, QImage::Format_RGB32);
    resim.fill(qRgb(1, 2, 3));
    resim.setPixel(5999, 5999, qRgb(9, 8, 7));
    QImage okunan;
    QVERIFY(dogrudan_coz(bizim_png(resim), &okunan));
    QCOMPARE(okunan, resim);
  }
};

QTEST_MAIN(TestCozucuPng)
#include "test_disaaktar_cozucu_png.moc"
