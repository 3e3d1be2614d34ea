// How every exporter reads step images: only regular files (a FIFO in a
// picture's place never holds up an export), never through a link, only PNGs
// no larger than the recorder writes, pictures as large as the largest
// capture, beyond the 128 MiB Qt's reader takes by default, and a few of
// those at a time however many steps show them.
#include <libdeflate.h>

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <functional>
#include <memory>

#include "disaaktar_testi.h"
#include "fifo.h"
#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/adim_resmi.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/cekirdek/disaaktar_ic.h"

namespace {

using Aktarici = std::function<QString(const Adimlar&, const QString&)>;

const std::pair<const char*, Aktarici> AKTARICILAR[] = {
    {"html", [](const Adimlar& a, const QString& h) { return html_aktar(a, h); }},
    {"pdf", [](const Adimlar& a, const QString& h) { return pdf_aktar(a, h); }},
    {"gif", [](const Adimlar& a, const QString& h) { return gif_aktar(a, h); }},
    {"docx", [](const Adimlar& a, const QString& h) { return docx_aktar(a, h); }},
};

const Aktarici& aktarici(const QString& ad) {
  for (const auto& [a, f] : AKTARICILAR) {
    if (ad == QLatin1String(a)) return f;
  }
  qFatal("no such exporter");
}

// Over Qt's default 128 MiB once decoded (137 MiB as 32-bit pixels).
constexpr int BUYUK = 6000;
constexpr QRgb BUYUK_RENK = qRgb(40, 160, 90);

// A picture of BUYUK x BUYUK in BUYUK_RENK, written by Qt, made once.
const QString& buyuk_png() {
  static QTemporaryDir dizin;
  static const QString yol = [] {
    const QString y = dizin.filePath(QStringLiteral("buyuk.png"));
    QImage resim(BUYUK, BUYUK, QImage::Format_RGB32);
    resim.fill(BUYUK_RENK);
    if (!resim.save(y, "PNG", 90)) qFatal("cannot write the large picture");
    return y;
  }();
  return yol;
}

// How many step pictures the export `hedef` of `bicim` holds; the GIF's are
// its frames less those the log counts as unreadable.
int resim_sayisi(const QString& bicim, const QString& hedef, const QStringList& gunluk,
                 int adim_sayisi) {
  if (bicim == QLatin1String("html"))
    return static_cast<int>(destek::oku(hedef).count("data:image/png;base64,"));
  if (bicim == QLatin1String("pdf")) {
    return static_cast<int>(
        QString::fromUtf8(calistir(QStringLiteral("pdfimages"), {QStringLiteral("-list"), hedef}))
            .count(QStringLiteral(" image ")));
  }
  if (bicim == QLatin1String("docx")) {
    return static_cast<int>(
        QString::fromUtf8(calistir(disaaktar_testi::python(),
                                   {QStringLiteral("-c"),
                                    QStringLiteral("import sys, zipfile; print(' '.join(n for n in "
                                                   "zipfile.ZipFile(sys.argv[1]).namelist() if "
                                                   "n.startswith('word/media/')))"),
                                    hedef}))
            .split(QLatin1Char(' '), Qt::SkipEmptyParts)
            .size());
  }
  for (const QString& satir : gunluk) {
    static const QRegularExpression desen(QStringLiteral("gif_aktar: okunamayan resim: (\\d+)$"));
    if (const auto m = desen.match(satir); m.hasMatch()) return adim_sayisi - m.captured(1).toInt();
  }
  return adim_sayisi;
}

// A PNG of `w` x `h` written by Qt, as bytes.
QByteArray png_baytlari(int w, int h) {
  QByteArray veri;
  QBuffer b(&veri);
  b.open(QIODevice::WriteOnly);
  disaaktar_testi::ekran_goruntusu_uret(3, w, h).save(&b, "PNG");
  return veri;
}

// `bas` followed by nothing (a hole) up to `boyut` bytes.
void seyrek_yaz(const QString& yol, const QByteArray& bas, qint64 boyut) {
  QFile f(yol);
  if (!f.open(QIODevice::WriteOnly) || f.write(bas) != bas.size() || !f.resize(boyut)) {
    qFatal("cannot write the sparse file");
  }
}

// The largest capture the recorder writes, as it writes it (8-bit RGB, IHDR,
// one IDAT, IEND), in one colour; made once.
const QString& en_buyuk_png() {
  static QTemporaryDir dizin;
  static const QString yol = [] {
    constexpr std::size_t KENAR = EN_BUYUK_RESIM_KENARI;
    constexpr std::size_t SATIR = 1 + 3 * KENAR;
    QByteArray ham(static_cast<qsizetype>(SATIR * KENAR), '\0');
    for (std::size_t y = 0; y < KENAR; ++y) {
      char* s = ham.data() + y * SATIR + 1;
      for (std::size_t x = 0; x < KENAR; ++x) {
        s[3 * x] = 40, s[3 * x + 1] = char(160), s[3 * x + 2] = 90;
      }
    }
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> sikistirici(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    QByteArray akis(static_cast<qsizetype>(libdeflate_zlib_compress_bound(
                        sikistirici.get(), static_cast<std::size_t>(ham.size()))),
                    '\0');
    akis.resize(static_cast<qsizetype>(libdeflate_zlib_compress(
        sikistirici.get(), ham.constData(), static_cast<std::size_t>(ham.size()), akis.data(),
        static_cast<std::size_t>(akis.size()))));
    ham = QByteArray();
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto parca = [&](const char* tur, const QByteArray& veri) {
      char sayi[4];
      qToBigEndian(static_cast<quint32>(veri.size()), sayi);
      png.append(sayi, 4);
      const QByteArray govde = QByteArray(tur, 4) + veri;
      png += govde;
      qToBigEndian(static_cast<quint32>(libdeflate_crc32(0, govde.constData(),
                                                         static_cast<std::size_t>(govde.size()))),
                   sayi);
      png.append(sayi, 4);
    };
    QByteArray ihdr(13, '\0');
    qToBigEndian(static_cast<quint32>(KENAR), ihdr.data());
    qToBigEndian(static_cast<quint32>(KENAR), ihdr.data() + 4);
    ihdr[8] = 8, ihdr[9] = 2;
    parca("IHDR", ihdr);
    parca("IDAT", akis);
    parca("IEND", {});
    const QString y = dizin.filePath(QStringLiteral("en_buyuk.png"));
    QFile f(y);
    if (!f.open(QIODevice::WriteOnly) || f.write(png) != png.size()) {
      qFatal("cannot write the largest picture");
    }
    return y;
  }();
  return yol;
}

// The process's peak resident memory in bytes, from when it was last set back
// to what is resident now.
qint64 tepe_bellek() {
  QFile durum(QStringLiteral("/proc/self/status"));
  if (!durum.open(QIODevice::ReadOnly)) return -1;
  const QRegularExpression satir(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
  return satir.match(QString::fromLatin1(durum.readAll())).captured(1).toLongLong() * 1024;
}
bool tepe_bellegi_sifirla() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

}  // namespace

class TestResimOkuma : public QObject {
  Q_OBJECT

  destek::GunlukOkuyucu gunluk_;

 private slots:
  void fifo_beklenmez_data() {
    QTest::addColumn<QString>("bicim");
    for (const auto& [ad, f] : AKTARICILAR) QTest::newRow(ad) << QString::fromLatin1(ad);
  }
  // A FIFO in the place of a step's picture is not read: the export ends at
  // once, the step has no picture, the steps round it keep theirs.
  void fifo_beklenmez() {
    QFETCH(QString, bicim);
    QTemporaryDir dizin;
    const QString iyi = dizin.filePath(QStringLiteral("adim_0001.png"));
    QVERIFY(disaaktar_testi::ekran_goruntusu_uret(1, 320, 200).save(iyi));
    const QString fifo_yolu = dizin.filePath(QStringLiteral("adim_0002.png"));
    // Should an exporter open it all the same, a writer comes after 1.5 s and
    // the open returns; the test then fails instead of hanging.
    destek::Fifo fifo(fifo_yolu, 1500);
    QVERIFY(fifo.var());
    const QString hedef = dizin.filePath(QStringLiteral("rehber.") + bicim);
    aktarici(bicim)(
        {adim(1, "Bir", yol(iyi), 320, 200, 5, 5), adim(2, "Iki", yol(fifo_yolu), 320, 200, 5, 5),
         adim(3, "Uc", yol(iyi), 320, 200, 5, 5)},
        hedef);
    QVERIFY2(!fifo.beklendi(), "the export waited on the FIFO");
    QVERIFY(QFileInfo(hedef).size() > 0);
    if (bicim == QLatin1String("html")) {
      QFile f(hedef);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll().count("data:image/png;base64,"), 2);
    }
  }

  // What stands in a step picture's place and is no step picture is left out
  // of every format: a sparse file larger than the recorder writes, or than its
  // own header allows (refused by its size before it is read, and logged), a
  // link to a private file, a picture of another format.
  void adim_resmi_olmayan_data() {
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<QString>("tur");
    for (const auto& [ad, f] : AKTARICILAR) {
      for (const char* tur : {"sparse, past the largest PNG", "sparse, past its header",
                              "link to a private file", "jpeg", "png signature only"}) {
        QTest::addRow("%s, %s", ad, tur) << QString::fromLatin1(ad) << QString::fromLatin1(tur);
      }
    }
  }
  void adim_resmi_olmayan() {
    QFETCH(QString, bicim);
    QFETCH(QString, tur);
    QTemporaryDir dizin, ozel;
    const QString iyi = dizin.filePath(QStringLiteral("adim_0001.png"));
    QVERIFY(disaaktar_testi::ekran_goruntusu_uret(1, 64, 48).save(iyi));
    const QString kotu = dizin.filePath(QStringLiteral("adim_0002.png"));
    bool sinirli = false;
    if (tur.startsWith(QLatin1String("sparse"))) {
      sinirli = true;
      const bool en_buyuk = tur.contains(QLatin1String("largest"));
      seyrek_yaz(kotu, png_baytlari(64, 48),
                 en_buyuk ? adim_resmi::EN_BUYUK_PNG + 1 : qint64{64} << 20);
    } else if (tur.startsWith(QLatin1String("link"))) {
      // A picture itself, so that only the link keeps it out.
      const QString gizli = ozel.filePath(QStringLiteral("gizli.png"));
      QVERIFY(disaaktar_testi::ekran_goruntusu_uret(2, 64, 48).save(gizli));
      QVERIFY(QFile::setPermissions(gizli, QFile::ReadOwner | QFile::WriteOwner));
      QVERIFY(QFile::link(gizli, kotu));
    } else if (tur == QLatin1String("jpeg")) {
      QVERIFY(disaaktar_testi::ekran_goruntusu_uret(2, 64, 48).save(kotu, "JPEG"));
    } else {
      QFile f(kotu);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(png_baytlari(64, 48).left(8) + QByteArray(4096, 'x'));
    }
    gunluk_.yeni();
    const QString hedef = dizin.filePath(QStringLiteral("rehber.") + bicim);
    const Adimlar adimlar = {adim(1, "Bir", yol(iyi), 64, 48, 5, 5),
                             adim(2, "Iki", yol(kotu), 64, 48, 5, 5)};
    aktarici(bicim)(adimlar, hedef);
    const QStringList satirlar = gunluk_.yeni();
    QCOMPARE(resim_sayisi(bicim, hedef, satirlar, 2), 1);
    // Refused by its size, never read whole.
    bool kaydedildi = false;
    for (const QString& satir : satirlar) {
      kaydedildi = kaydedildi || satir.contains(QLatin1String("dosya siniri asildi"));
    }
    QCOMPARE(kaydedildi, sinirli);
  }

  // The frame of a picture over Qt's default limit shows the picture, not the
  // grey of one that does not read.
  void buyuk_resim_gif_karesi() {
    const auto [kare, okundu] =
        _kare_ve_durum(*adim(1, "Buyuk", yol(buyuk_png()), BUYUK, BUYUK, 10, 10));
    QVERIFY(okundu);
    QCOMPARE(kare.pixel(kare.width() / 2, kare.height() / 2), BUYUK_RENK);
  }

  // The PDF keeps a picture over Qt's default limit.
  void buyuk_resim_pdf_de() {
    QTemporaryDir dizin;
    const QString pdf = dizin.filePath(QStringLiteral("buyuk.pdf"));
    pdf_aktar({adim(1, "Buyuk", yol(buyuk_png()), BUYUK, BUYUK, 10, 10)}, pdf);
    const QString liste =
        QString::fromUtf8(calistir(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}));
    QVERIFY2(liste.contains(QStringLiteral(" %1 ").arg(BUYUK)), qPrintable(liste));
  }

  void en_buyuk_resimler_bellek_siniri_data() {
    QTest::addColumn<QString>("bicim");
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("gif") << "gif";
  }
  // Eight steps that show the largest picture the recorder writes (1 GiB
  // decoded): the export decodes them a few at a time under its bound on
  // decoded memory, one at a time at this size, not one per thread.
  void en_buyuk_resimler_bellek_siniri() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("resident memory under a sanitizer says nothing of the export's");
#endif
    QFETCH(QString, bicim);
    const QString png = en_buyuk_png();
    Adimlar adimlar;
    for (int i = 0; i < 8; ++i) {
      adimlar.push_back(adim(i + 1, "En buyuk " + std::to_string(i), yol(png),
                             EN_BUYUK_RESIM_KENARI, EN_BUYUK_RESIM_KENARI, 100 * i, 100 * i));
    }
    QTemporaryDir dizin;
    const QString hedef = dizin.filePath(QStringLiteral("rehber.") + bicim);
    QVERIFY(tepe_bellegi_sifirla());
    const qint64 once = tepe_bellek();
    aktarici(bicim)(adimlar, hedef);
    const qint64 artis = tepe_bellek() - once;
    QVERIFY(QFileInfo(hedef).size() > 0);
    if (bicim == QLatin1String("pdf")) {
      const QString liste = QString::fromUtf8(
          calistir(QStringLiteral("pdfimages"), {QStringLiteral("-list"), hedef}));
      QCOMPARE(liste.count(QStringLiteral(" %1 ").arg(EN_BUYUK_RESIM_KENARI)), 16);
    }
    qInfo("peak resident memory grew by %lld MiB", artis >> 20);
    // One decoded picture and what the writer makes of it; every thread with
    // a picture of its own would take four or more.
    QVERIFY2(artis < 5 * (disaaktar_cozucu::EN_BUYUK_RESIM_BELLEGI / 2),
             qPrintable(QStringLiteral("%1 MiB").arg(artis >> 20)));
  }

  // The one reader: the same limit for every picture, and nothing past the
  // largest capture, however the header reads.
  void sinirlar_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("yukseklik");
    QTest::addColumn<bool>("okunur");
    QTest::newRow("largest capture, one row") << EN_BUYUK_RESIM_KENARI << 1 << true;
    QTest::newRow("one pixel wider") << EN_BUYUK_RESIM_KENARI + 1 << 1 << false;
    QTest::newRow("one pixel taller") << 1 << EN_BUYUK_RESIM_KENARI + 1 << false;
  }
  void sinirlar() {
    QFETCH(int, genislik);
    QFETCH(int, yukseklik);
    QFETCH(bool, okunur);
    QImage resim(genislik, yukseklik, QImage::Format_Indexed8);
    resim.setColorTable({qRgb(1, 2, 3)});
    resim.fill(0);
    QByteArray png;
    QBuffer b(&png);
    QVERIFY(b.open(QIODevice::WriteOnly));
    QVERIFY(resim.save(&b, "PNG"));
    QImage okunan;
    QCOMPARE(disaaktar_cozucu::coz(png, &okunan), okunur);
    if (okunur) {
      QCOMPARE(okunan.size(), QSize(genislik, yukseklik));
    } else {
      QVERIFY(okunan.isNull());
    }
  }
};

QTEST_MAIN(TestResimOkuma)
#include "test_disaaktar_resim_okuma.moc"
