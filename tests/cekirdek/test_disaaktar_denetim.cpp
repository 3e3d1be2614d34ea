// Checking step pictures without decoding them: whatever the file, the check
// gives the size the decoder gives, and nothing when the decoder fails, but for
// data written wrong with checksums to match, which only decoding finds.
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "fifo.h"
#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/cekirdek/disaaktar_denetim.h"

namespace denetim = korvane::cekirdek::disaaktar_denetim;
namespace cozucu = korvane::cekirdek::disaaktar_cozucu;

namespace {

std::uint32_t crc32(const QByteArray& veri) {
  std::uint32_t crc = 0xffffffffu;
  for (const char c : veri) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray buyuk_uc(std::uint32_t d) {
  const char b[4] = {static_cast<char>(d >> 24), static_cast<char>(d >> 16),
                     static_cast<char>(d >> 8), static_cast<char>(d)};
  return QByteArray(b, 4);
}

std::uint32_t buyuk_uc(const QByteArray& b, qsizetype i) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + i);
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// A chunk with its length and checksum.
QByteArray parca(const QByteArray& tur, const QByteArray& icerik) {
  return buyuk_uc(static_cast<std::uint32_t>(icerik.size())) + tur + icerik +
         buyuk_uc(crc32(tur + icerik));
}

struct Parca {
  QByteArray tur, icerik;
};

// A PNG's chunks, and the PNG made of chunks again.
std::vector<Parca> parcalar(const QByteArray& png) {
  std::vector<Parca> sonuc;
  for (qsizetype i = 8; i + 12 <= png.size();) {
    const qsizetype n = buyuk_uc(png, i);
    sonuc.push_back({png.mid(i + 4, 4), png.mid(i + 8, n)});
    i += 12 + n;
  }
  return sonuc;
}
QByteArray birlestir(const std::vector<Parca>& p) {
  QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
  for (const Parca& x : p) png += parca(x.tur, x.icerik);
  return png;
}

// A picture with some detail, so that its data is more than a few bytes.
QImage resim(int w, int h, QImage::Format bicim) {
  QImage r(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) r.setPixel(x, y, qRgba(x * 7, y * 5, (x ^ y) * 3, 128 + x % 128));
  }
  return r.convertToFormat(bicim);
}

QByteArray kodla(const QImage& r, const char* bicim = "png") {
  QByteArray b;
  QBuffer tampon(&b);
  tampon.open(QIODevice::WriteOnly);
  QImageWriter yazici(&tampon, bicim);
  yazici.write(r);
  return b;
}

// The image data in one chunk, as step images have it.
QByteArray tek_idat(const QByteArray& png) {
  std::vector<Parca> p, girdi = parcalar(png);
  for (const Parca& x : girdi) {
    if (x.tur == "IDAT" && !p.empty() && p.back().tur == "IDAT") {
      p.back().icerik += x.icerik;
    } else {
      p.push_back(x);
    }
  }
  return birlestir(p);
}

// The image data in chunks of `boyut` bytes.
QByteArray bolunmus_idat(const QByteArray& png, int boyut) {
  std::vector<Parca> p;
  for (const Parca& x : parcalar(tek_idat(png))) {
    if (x.tur != "IDAT") {
      p.push_back(x);
      continue;
    }
    for (qsizetype i = 0; i < x.icerik.size(); i += boyut)
      p.push_back({x.tur, x.icerik.mid(i, boyut)});
  }
  return birlestir(p);
}

// `png` with the chunks of type `tur` changed by `f`.
template <typename F>
QByteArray degistir(const QByteArray& png, const QByteArray& tur, F f) {
  std::vector<Parca> p = parcalar(png);
  for (Parca& x : p) {
    if (x.tur == tur) f(x);
  }
  return birlestir(p);
}

// What the decoder makes of the file: its size, or nothing.
QSize cozulen(const QString& yol) {
  QImage r;
  return cozucu::oku(yol, &r) ? r.size() : QSize();
}

}  // namespace

class TestDenetim : public QObject {
  Q_OBJECT

  QTemporaryDir dizin_;
  int sayac_ = 0;

  QString yaz(const QByteArray& veri) {
    const QString yol = dizin_.filePath(QStringLiteral("%1.png").arg(sayac_++));
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(veri) != veri.size()) qFatal("cannot write");
    return yol;
  }

 private slots:
  void kararlar_data() {
    QTest::addColumn<QByteArray>("veri");
    QTest::addColumn<QSize>("boyut");
    QTest::addColumn<bool>("yalniz_cozum_bulur");  // the check vouches, the decoder refuses
    const QSize boyut(97, 61);
    const QByteArray rgb = kodla(resim(97, 61, QImage::Format_RGB32));
    const QByteArray tek = tek_idat(rgb);
    QTest::newRow("rgb, one data chunk") << tek << boyut << false;
    QTest::newRow("rgb, several data chunks") << bolunmus_idat(rgb, 100) << boyut << false;
    QTest::newRow("rgb, data split by another chunk") << [&] {
      std::vector<Parca> p = parcalar(bolunmus_idat(rgb, 100));
      p.insert(p.begin() + 3, Parca{"tEXt", QByteArray("a\0b", 3)});
      return birlestir(p);
    }() << QSize() << false;
    QTest::newRow("rgba") << kodla(resim(97, 61, QImage::Format_ARGB32)) << boyut << false;
    QTest::newRow("palette") << kodla(resim(97, 61, QImage::Format_Indexed8)) << boyut << false;
    QTest::newRow("grey") << kodla(resim(97, 61, QImage::Format_Grayscale8)) << boyut << false;
    QTest::newRow("16-bit") << kodla(resim(97, 61, QImage::Format_RGBA64)) << boyut << false;
    // No step picture, though it decodes.
    QTest::newRow("jpeg") << kodla(resim(97, 61, QImage::Format_RGB32), "jpeg") << QSize() << false;
    // An ancillary chunk with a wrong checksum is skipped by the decoder; what
    // follows the end chunk is not read.
    QByteArray metin = parca("tEXt", QByteArray("Yorum\0x", 7));
    metin[metin.size() - 1] = static_cast<char>(metin[metin.size() - 1] ^ 1);
    const QByteArray yardimci = QByteArray(tek).insert(8 + 25, metin);
    QTest::newRow("ancillary chunk, bad checksum") << yardimci << boyut << false;
    QTest::newRow("bytes after the end")
        << tek + parca("zzZz", "sonra") + "artik" << boyut << false;

    QTest::newRow("cut in the data") << tek.left(tek.size() / 2) << QSize() << false;
    QTest::newRow("cut before the end chunk") << tek.left(tek.size() - 12) << QSize() << false;
    // The decoder lets these pass; the check leaves them to it.
    QTest::newRow("cut in the end chunk") << tek.left(tek.size() - 3) << boyut << false;
    QTest::newRow("data bit flipped") << [&] {
      QByteArray b = tek;
      b[b.size() - 40] = static_cast<char>(b[b.size() - 40] ^ 0x10);
      return b;
    }() << QSize() << false;
    // The checksums match, the inflated data does not: too short, too long (the
    // decoder lets that pass), a bad filter, more data after the stream (passes).
    // The check reads no further than the checksums: the PDF finds those the
    // decoder refuses when it draws them.
    QTest::newRow("data short, checksums right") << degistir(tek, "IDAT", [](Parca& p) {
      p.icerik = qCompress(qUncompress(buyuk_uc(61 * 292) + p.icerik).chopped(292)).mid(4);
    }) << QSize() << true;
    QTest::newRow("data long, checksums right") << degistir(tek, "IDAT", [](Parca& p) {
      p.icerik = qCompress(qUncompress(buyuk_uc(61 * 292) + p.icerik) + QByteArray(292, 0)).mid(4);
    }) << boyut << false;
    QTest::newRow("filter 5, checksums right") << degistir(tek, "IDAT", [](Parca& p) {
      QByteArray ham = qUncompress(buyuk_uc(61 * 292) + p.icerik);
      ham[292 * 30] = 5;
      p.icerik = qCompress(ham).mid(4);
    }) << QSize() << true;
    QTest::newRow("zlib stream then more data")
        << degistir(tek, "IDAT", [](Parca& p) { p.icerik += QByteArray(16, 'x'); }) << boyut
        << false;
    QTest::newRow("unknown critical chunk")
        << QByteArray(tek).insert(8 + 25, parca("ABCD", "x")) << QSize() << false;
    // The decoder stops at a chunk type that is not four letters, even an
    // ancillary one it would skip.
    QTest::newRow("ancillary chunk type not letters")
        << QByteArray(tek).insert(8 + 25, parca(QByteArray("pH\0s", 4), "x")) << QSize() << false;
    QTest::newRow("interlaced") << degistir(tek, "IHDR", [](Parca& p) { p.icerik[12] = 1; })
                                << QSize() << false;
    QTest::newRow("no picture") << QByteArray("not a picture") << QSize() << false;
    QTest::newRow("empty") << QByteArray() << QSize() << false;
  }
  // The check and the decoder agree on every file but those, and the table
  // says what they say.
  void kararlar() {
    QFETCH(QByteArray, veri);
    QFETCH(QSize, boyut);
    QFETCH(bool, yalniz_cozum_bulur);
    const QString yol = yaz(veri);
    QCOMPARE(cozulen(yol), boyut);
    QCOMPARE(denetim::boyut(yol), yalniz_cozum_bulur ? QSize(97, 61) : boyut);
  }

  // A header over the decoder's size limit: the check says no, as the decoder does.
  void boyut_siniri() {
    const QByteArray tek = tek_idat(kodla(resim(97, 61, QImage::Format_RGB32)));
    for (const int kenar : {korvane::cekirdek::EN_BUYUK_RESIM_KENARI + 1, 1 << 20}) {
      const QString yol = yaz(degistir(tek, "IHDR", [&](Parca& p) {
        p.icerik.replace(0, 4, buyuk_uc(static_cast<std::uint32_t>(kenar)));
      }));
      QCOMPARE(cozulen(yol), QSize());
      QCOMPARE(denetim::boyut(yol), QSize());
    }
  }

  void dosya_degil() {
    QCOMPARE(denetim::boyut(dizin_.filePath(QStringLiteral("yok.png"))), QSize());
    QCOMPARE(denetim::boyut(dizin_.path()), QSize());
    const QString yol = dizin_.filePath(QStringLiteral("fifo.png"));
    destek::Fifo fifo(yol, 2000);
    QVERIFY(fifo.var());
    QCOMPARE(denetim::boyut(yol), QSize());
    QVERIFY2(!fifo.beklendi(), "the check waited on the FIFO");
  }

  void hepsi_data() {
    QTest::addColumn<int>("is");
    QTest::newRow("calling thread alone") << 1;
    QTest::newRow("four threads") << 4;
    QTest::newRow("more threads than files") << 40;
  }
  // Many files on several threads: each gets its own answer.
  void hepsi() {
    QFETCH(int, is);
    std::vector<QString> yollar;
    std::vector<QSize> beklenen;
    for (int i = 0; i < 23; ++i) {
      const QByteArray png = tek_idat(kodla(resim(40 + i, 30, QImage::Format_RGB32)));
      const bool bozuk = i % 5 == 4;
      yollar.push_back(yaz(bozuk ? png.left(png.size() / 2) : png));
      beklenen.push_back(bozuk ? QSize() : QSize(40 + i, 30));
    }
    QCOMPARE(denetim::hepsinin_boyutu(yollar, is), beklenen);
    QVERIFY(denetim::hepsinin_boyutu({}, is).empty());
  }

  // Pictures that only a full decode can tell keep within the bound on
  // decoded memory however many threads check them: over it, one at a time.
  void tam_cozulenler_bellek_sinirinda() {
    std::vector<QString> yollar;
    std::vector<QSize> beklenen;
    for (int i = 0; i < 16; ++i) {
      yollar.push_back(yaz(kodla(resim(300 + i, 200, QImage::Format_RGBA64))));
      beklenen.push_back(QSize(300 + i, 200));
    }
    const qsizetype en_buyuk = qsizetype{315} * 200 * 8;
    korvane::cekirdek::disaaktar_cozucu::BellekSiniri sinir(0);
    QCOMPARE(denetim::hepsinin_boyutu(yollar, 4, sinir), beklenen);
    QVERIFY2(sinir.en_cok() > 0 && sinir.en_cok() <= en_buyuk,
             qPrintable(QString::number(sinir.en_cok())));
  }
};

QTEST_GUILESS_MAIN(TestDenetim)
#include "test_disaaktar_denetim.moc"
