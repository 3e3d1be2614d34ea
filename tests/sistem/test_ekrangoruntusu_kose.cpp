// The Windows 11 corner rule and the corner fill of a PNG file.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "gunluk_okuyucu.h"
#include "korvane/sistem/ekrangoruntusu.h"

namespace eg = korvane::sistem::ekrangoruntusu;

namespace {

struct Pencere {
  int surum = 22631;
  bool buyutulmus = false;
  bool cerceveli = true;
  int tercih = 0;
  unsigned dpi = 96;
};

}  // namespace

class TestKose : public QObject {
  Q_OBJECT

  QTemporaryDir dizin_;

  // Saves the image as PNG in the temporary directory and returns a std::filesystem::path for the
  // functions under test; a failed save ends the whole run through qFatal.
  std::filesystem::path yaz(const QImage& g, const QString& ad) {
    const QString yol = dizin_.filePath(ad);
    if (!g.save(yol, "PNG")) qFatal("test image not written");
    return std::filesystem::path(yol.toStdString());
  }
  static QImage oku(const std::filesystem::path& yol) {
    return QImage(QString::fromStdString(yol.string()));
  }
  // Opaque RGB32 image of one colour; the default colour is the one the checks below expect
  // wherever the fill did not reach.
  static QImage duz(int w, int h, QRgb renk = qRgb(10, 20, 30)) {
    QImage g(w, h, QImage::Format_RGB32);
    g.fill(renk);
    return g;
  }
  // Counts pixels that are exactly white in the w by h rectangle at (x0, y0), which must lie
  // inside the image; white is what kose_doldur paints when no colour is passed.
  static int beyaz_sayisi(const QImage& g, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += g.pixel(x, y) == qRgb(255, 255, 255);
    return n;
  }

 private Q_SLOTS:
  // Each row sets what the five queries answer, then the expected radius and how many queries ran;
  // the counts show the order: version alone for build 19045, then maximised, framed, preference,
  // dpi last. Preference 1 gives 0, 3 half the radius, 0 and 2 the full one; the radius is 8, or
  // 4, times dpi / 96, with dpi 0 read as 96 and exact halves going to the even neighbour, e.g.
  // 114 gives 9.5 and 10, 102 gives 8.5 and 8.
  void yaricap_kurali_data() {
    QTest::addColumn<int>("surum");
    QTest::addColumn<bool>("buyutulmus");
    QTest::addColumn<bool>("cerceveli");
    QTest::addColumn<int>("tercih");
    QTest::addColumn<unsigned>("dpi");
    QTest::addColumn<int>("beklenen");
    QTest::addColumn<int>("sorgu_sayisi");  // queries made before the rule ended
    QTest::newRow("windows 10") << 19045 << false << true << 0 << 96u << 0 << 1;
    QTest::newRow("22000 kural uygulanir") << 22000 << false << true << 0 << 96u << 8 << 5;
    QTest::newRow("buyutulmus") << 22631 << true << true << 0 << 96u << 0 << 2;
    QTest::newRow("cercevesiz") << 22631 << false << false << 0 << 96u << 0 << 3;
    QTest::newRow("yuvarlama yok") << 22631 << false << true << 1 << 96u << 0 << 4;
    QTest::newRow("kucuk") << 22631 << false << true << 3 << 96u << 4 << 5;
    QTest::newRow("tercih 2") << 22631 << false << true << 2 << 96u << 8 << 5;
    QTest::newRow("dpi 0 -> 96") << 22631 << false << true << 0 << 0u << 8 << 5;
    QTest::newRow("102: 8.5 -> 8") << 22631 << false << true << 0 << 102u << 8 << 5;
    QTest::newRow("108: 9") << 22631 << false << true << 0 << 108u << 9 << 5;
    QTest::newRow("108 kucuk: 4.5 -> 4") << 22631 << false << true << 3 << 108u << 4 << 5;
    QTest::newRow("114: 9.5 -> 10") << 22631 << false << true << 0 << 114u << 10 << 5;
    QTest::newRow("114 kucuk: 4.75 -> 5") << 22631 << false << true << 3 << 114u << 5 << 5;
    QTest::newRow("132 kucuk: 5.5 -> 6") << 22631 << false << true << 3 << 132u << 6 << 5;
    QTest::newRow("144") << 22631 << false << true << 0 << 144u << 12 << 5;
    QTest::newRow("192 kucuk") << 22631 << false << true << 3 << 192u << 8 << 5;
  }
  // Every callback counts its own call, so besides the radius the test proves the rule asks
  // nothing once its answer is decided.
  void yaricap_kurali() {
    QFETCH(int, surum);
    QFETCH(bool, buyutulmus);
    QFETCH(bool, cerceveli);
    QFETCH(int, tercih);
    QFETCH(unsigned, dpi);
    QFETCH(int, beklenen);
    QFETCH(int, sorgu_sayisi);
    int sorgular = 0;
    eg::KoseSorgulari s;
    s.windows_surumu = [&] {
      ++sorgular;
      return surum;
    };
    s.buyutulmus = [&] {
      ++sorgular;
      return buyutulmus;
    };
    s.cerceveli = [&] {
      ++sorgular;
      return cerceveli;
    };
    s.kose_tercihi = [&] {
      ++sorgular;
      return tercih;
    };
    s.dpi = [&] {
      ++sorgular;
      return dpi;
    };
    QCOMPARE(eg::kose_yaricapi_kurali(s), beklenen);
    QCOMPARE(sorgular, sorgu_sayisi);
  }

  // With every callback left empty the rule must still answer, and its answer is radius 0.
  void bos_sorgular_sifir_verir() { QCOMPARE(eg::kose_yaricapi_kurali({}), 0); }

  // White pixels expected in one corner for each radius; the count grows faster than the radius,
  // e.g. 8 paints 23 and 12 paints 46.
  void kose_basina_boyanan_pikseller_data() {
    QTest::addColumn<int>("yaricap");
    QTest::addColumn<int>("kose_basina");
    QTest::newRow("4") << 4 << 8;
    QTest::newRow("5") << 5 << 10;
    QTest::newRow("6") << 6 << 14;
    QTest::newRow("8") << 8 << 23;
    QTest::newRow("10") << 10 << 31;
    QTest::newRow("12") << 12 << 46;
  }
  // At 40 by 30 no two corner squares meet for these radii, so the image must hold four times the
  // per-corner count, and the top-left and bottom-right r by r squares each exactly one corner's
  // share.
  void kose_basina_boyanan_pikseller() {
    QFETCH(int, yaricap);
    QFETCH(int, kose_basina);
    const auto yol = yaz(duz(40, 30), QStringLiteral("k%1.png").arg(yaricap));
    eg::kose_doldur(yol, yaricap);
    const QImage g = oku(yol);
    QCOMPARE(beyaz_sayisi(g, 0, 0, 40, 30), 4 * kose_basina);
    QCOMPARE(beyaz_sayisi(g, 0, 0, yaricap, yaricap), kose_basina);
    QCOMPARE(beyaz_sayisi(g, 40 - yaricap, 30 - yaricap, yaricap, yaricap), kose_basina);
  }

  // For radius 8 the fill runs along both edges to pixel 7 and along the diagonal to (2, 2), while
  // (3, 3) and (5, 1) keep the original colour.
  void yaricap_sekiz_pikselleri() {
    const auto yol = yaz(duz(40, 30), QStringLiteral("r8.png"));
    eg::kose_doldur(yol, 8);
    const QImage g = oku(yol);
    for (const QPoint p : {QPoint(0, 0), QPoint(7, 0), QPoint(0, 7), QPoint(1, 1), QPoint(2, 2)})
      QCOMPARE(g.pixel(p), qRgb(255, 255, 255));
    for (const QPoint p : {QPoint(3, 3), QPoint(5, 1)}) QCOMPARE(g.pixel(p), qRgb(10, 20, 30));
    // Mirrored in every corner.
    QCOMPARE(g.pixel(39 - 7, 0), qRgb(255, 255, 255));
    QCOMPARE(g.pixel(39 - 5, 29 - 1), qRgb(10, 20, 30));
    QCOMPARE(g.pixel(0, 29 - 7), qRgb(255, 255, 255));
  }

  void dar_goruntude_yaricap_kisalir() {
    // W = 10: r = 5; W = 17, r = 8: column 8 untouched; H = 1: r = 0.
    auto yol = yaz(duz(10, 30), QStringLiteral("d10.png"));
    eg::kose_doldur(yol, 8);
    // Width 10 with radius 8 paints 40 pixels, four times the radius-5 count from the table, so
    // the radius is cut to half the narrower side.
    QCOMPARE(beyaz_sayisi(oku(yol), 0, 0, 10, 30), 4 * 10);
    yol = yaz(duz(17, 17), QStringLiteral("d17.png"));
    eg::kose_doldur(yol, 8);
    const QImage g = oku(yol);
    // With 17 columns and radius 8 the corners take columns 0 to 7 and 9 to 16, so the middle
    // column 8 stays unpainted while 7 and 9 on the top row are painted.
    QCOMPARE(beyaz_sayisi(g, 8, 0, 1, 17), 0);
    QCOMPARE(g.pixel(7, 0), qRgb(255, 255, 255));
    QCOMPARE(g.pixel(9, 0), qRgb(255, 255, 255));
    yol = yaz(duz(30, 1), QStringLiteral("d1.png"));
    eg::kose_doldur(yol, 8);
    // Height 1 halves to radius 0, so nothing is painted.
    QCOMPARE(beyaz_sayisi(oku(yol), 0, 0, 30, 1), 0);
  }

  void dosya_sekiz_bit_rgb_olur_data() {
    QTest::addColumn<int>("bicim");
    QTest::newRow("alfali") << int(QImage::Format_ARGB32);
    QTest::newRow("paletli") << int(QImage::Format_Indexed8);
    QTest::newRow("gri") << int(QImage::Format_Grayscale8);
  }
  // Whatever the source format, alpha, palette or grey, the rewritten file must be 8-bit RGB
  // without alpha; the first 26 bytes of a PNG reach through the IHDR chunk, whose bit depth and
  // colour type sit at offsets 24 and 25.
  void dosya_sekiz_bit_rgb_olur() {
    QFETCH(int, bicim);
    QImage g(20, 20, QImage::Format_ARGB32);
    g.fill(qRgba(10, 20, 30, 0));  // alpha dropped, colour kept
    g = g.convertToFormat(QImage::Format(bicim));
    const auto yol = yaz(g, QStringLiteral("b%1.png").arg(bicim));
    eg::kose_doldur(yol, 4);
    QFile f(QString::fromStdString(yol.string()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bas = f.read(26);
    QCOMPARE(int(uchar(bas[24])), 8);  // bit depth
    QCOMPARE(int(uchar(bas[25])), 2);  // colour type: RGB, no alpha
    const QImage sonuc = oku(yol);
    QVERIFY(!sonuc.hasAlphaChannel());
    QCOMPARE(sonuc.pixel(0, 0), qRgb(255, 255, 255));
    // Only the alpha source keeps the exact interior colour check, since the palette and grey
    // conversions can alter that colour.
    if (bicim == QImage::Format_ARGB32) QCOMPARE(sonuc.pixel(10, 10), qRgb(10, 20, 30));
  }

  void baska_renk_ve_sifir_yaricap() {
    auto yol = yaz(duz(20, 20), QStringLiteral("renk.png"));
    eg::kose_doldur(yol, 4, {1, 2, 3});
    QCOMPARE(oku(yol).pixel(0, 0), qRgb(1, 2, 3));
    yol = yaz(duz(20, 20), QStringLiteral("sifir.png"));
    eg::kose_doldur(yol, 0);
    QCOMPARE(beyaz_sayisi(oku(yol), 0, 0, 20, 20), 0);
  }

  // A file in a folder that does not exist and a file that is not a PNG must both throw
  // std::runtime_error naming neither the folder nor the file, and the unreadable file must be
  // left byte for byte as written.
  void okunamayan_dosya_yolsuz_hata_verir() {
    const QString yok = dizin_.filePath(QStringLiteral("gizli_klasor/adim_0001.png"));
    const QString bozuk = dizin_.filePath(QStringLiteral("bozuk.png"));
    QFile f(bozuk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a png");
    f.close();
    for (const QString& yol : {yok, bozuk}) {
      try {
        eg::kose_doldur(std::filesystem::path(yol.toStdString()), 8);
        QFAIL("no error");
      } catch (const std::runtime_error& e) {
        QVERIFY(!QString::fromUtf8(e.what()).contains(QStringLiteral("gizli_klasor")));
        QVERIFY(!QString::fromUtf8(e.what()).contains(QStringLiteral("bozuk")));
      }
    }
    QFile kalan(bozuk);
    QVERIFY(kalan.open(QIODevice::ReadOnly));
    QCOMPARE(kalan.readAll(), QByteArray("not a png"));
  }

  // The capture's fill of a step image it could not rewrite: the image stays as
  // captured, one warning, nothing thrown.
  void adim_goruntusunun_dolgusu_basarisizsa_goruntu_kalir() {
    destek::GunlukOkuyucu gunluk;
    gunluk.yeni();
    const QString bozuk = dizin_.filePath(QStringLiteral("adim_0001.png"));
    QFile f(bozuk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a png");
    f.close();
    // The one expected record holds the reason text but, like kose_doldur's errors, not the file's
    // path.
    eg::koseleri_doldur(std::filesystem::path(bozuk.toStdString()), 8);
    QCOMPARE(gunluk.yeni(), QStringList{QStringLiteral(
                                "WARNING korvane.sistem.ekrangoruntusu: kose_doldur basarisiz: "
                                "kose dolgusu: goruntu okunamadi")});
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("not a png"));
  }

  // A rewrite that fails on its last byte, which Qt writes out only when the
  // file is committed, keeps the capture as it was.
  void son_baytta_kalan_yazim_eskiyi_korur() {
    // Filling an identical 40 by 30 image first gives the exact size of the file the real rewrite
    // will produce.
    const auto olcu = yaz(duz(40, 30), QStringLiteral("olcu.png"));
    eg::kose_doldur(olcu, 8);
    const qint64 boyut = QFileInfo(QString::fromStdString(olcu.string())).size();
    const auto yol = yaz(duz(40, 30), QStringLiteral("son.png"));
    QFile f(QString::fromStdString(yol.string()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray once = f.readAll();
    f.close();

    // With SIGXFSZ ignored, a write past the file size limit fails with an error instead of ending
    // the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit onceki{};
    getrlimit(RLIMIT_FSIZE, &onceki);
    rlimit sinir = onceki;
    // One byte below the filled file's size, so every byte but the last can be written.
    sinir.rlim_cur = static_cast<rlim_t>(boyut - 1);
    setrlimit(RLIMIT_FSIZE, &sinir);
    bool hata = false;
    try {
      eg::kose_doldur(yol, 8);
    } catch (const std::runtime_error&) {
      hata = true;
    }
    // The old limit returns before any check, since a failed QVERIFY returns at once and would
    // leave later writes in the run limited.
    setrlimit(RLIMIT_FSIZE, &onceki);
    QVERIFY(hata);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), once);
    // Only son.png itself may remain, hidden files included, so no partly written or temporary
    // copy is left beside it.
    QCOMPARE(
        QDir(dizin_.path()).entryList({QStringLiteral("son.png*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("son.png")});
  }
};

QTEST_GUILESS_MAIN(TestKose)
#include "test_ekrangoruntusu_kose.moc"
