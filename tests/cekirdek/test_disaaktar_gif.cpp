// The animated GIF, read back with Pillow and gifsicle and probed in its pixels.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "disaaktar_testi.h"
#include "korvane/cekirdek/disaaktar_ic.h"

namespace {

// Colour the click marker is expected to have; every comparison ORs the pixel with SIYAH first, so
// only the RGB bytes count.
constexpr QRgb KIRMIZI = 0xffe53935;
// Also used as a mask: ORing a pixel with it sets the alpha byte to 0xff, so two pixels compare by
// colour alone.
constexpr QRgb SIYAH = 0xff000000;
// Fill colour the test expects for a frame whose step has no usable picture, both for an
// unreadable file and for no capture at all.
constexpr QRgb GRI = 0xff282828;

// Result of reading a GIF back: bilgi is the JSON object the helper script prints, and kareler
// holds the frames it dumped, in frame order.
struct OkunanGif {
  QJsonObject bilgi;
  QList<QImage> kareler;
};

// Runs gif_oku.py under the test Python with the GIF and an output folder, and parses what it
// prints as one JSON object. If that output is not a JSON object, bilgi is empty, "kareler" reads
// as 0 and no frames are loaded.
OkunanGif gif_oku(const QString& gif, const QString& klasor) {
  OkunanGif sonuc;
  sonuc.bilgi = QJsonDocument::fromJson(
                    calistir(disaaktar_testi::python(),
                             {disaaktar_testi::betik(QStringLiteral("gif_oku.py")), gif, klasor}))
                    .object();
  // Frame files are named with a three-digit, zero-padded index, so frame 7 is loaded from
  // kare_007.png. Each is converted to RGB32, so pixel() returns an opaque value that can be
  // compared with the constants.
  for (int i = 0; i < sonuc.bilgi.value(QStringLiteral("kareler")).toInt(); ++i) {
    sonuc.kareler
        << QImage(QStringLiteral("%1/kare_%2.png").arg(klasor).arg(i, 3, 10, QLatin1Char('0')))
               .convertToFormat(QImage::Format_RGB32);
  }
  return sonuc;
}

// Saves a picture into the temporary folder and returns its path. It throws when the save fails,
// so a step never points at a file that was not written.
QString png_kaydet(const QTemporaryDir& dizin, const QString& ad, const QImage& resim) {
  const QString yol = dizin.filePath(ad);
  if (!resim.save(yol)) throw std::runtime_error("png yazilamadi");
  return yol;
}

// A picture of one flat colour, so any pixel inside it has a known value wherever it lands in a
// frame.
QImage duz(int w, int h, QRgb renk) {
  QImage resim(w, h, QImage::Format_RGB32);
  resim.fill(renk);
  return resim;
}

// Compares colours channel by channel and ignores alpha; with a tolerance of 12, (100,100,100)
// matches (112,95,100).
bool yakin(QRgb a, QRgb b, int tolerans) {
  return std::abs(qRed(a) - qRed(b)) <= tolerans && std::abs(qGreen(a) - qGreen(b)) <= tolerans &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerans;
}

// Counts pixels that are exactly the marker red, alpha ignored; 0 means no part of the marker was
// drawn.
int kirmizi_sayisi(const QImage& kare) {
  int n = 0;
  for (int y = 0; y < kare.height(); ++y) {
    for (int x = 0; x < kare.width(); ++x) n += (kare.pixel(x, y) | SIYAH) == KIRMIZI;
  }
  return n;
}

// A macro rather than a function so that QVERIFY2 returns from the calling test slot. On failure
// it prints the coordinates and both colours as six hex RGB digits. Its arguments are evaluated
// more than once.
#define PIKSEL(kare, x, y, renk)                                                           \
  QVERIFY2(((kare).pixel((x), (y)) | SIYAH) == (renk),                                     \
           qPrintable(QStringLiteral("(%1,%2) = %3, expected %4")                          \
                          .arg(x)                                                          \
                          .arg(y)                                                          \
                          .arg((kare).pixel((x), (y)) & 0xffffff, 6, 16, QLatin1Char('0')) \
                          .arg((renk)&0xffffff, 6, 16, QLatin1Char('0'))))

}  // namespace

class TestGif : public QObject {
  Q_OBJECT

 private slots:
  // Cases for fitting a size into 1280x720 without enlarging. For example, 1000x2000 scales by
  // 720/2000 = 0.36 to 360x720. In 1281x720 the height 720*1280/1281 ≈ 719.44 gives 719, while
  // 1366x768 gives 768*1280/1366 ≈ 719.6 and expects 720. 3000x1 would give a height of 0.43 but
  // must stay 1.
  void sigdirma_boyutu_data() {
    QTest::addColumn<QSize>("girdi");
    QTest::addColumn<QSize>("beklenen");
    QTest::newRow("full hd") << QSize(1920, 1080) << QSize(1280, 720);
    QTest::newRow("fits, not enlarged") << QSize(800, 600) << QSize(800, 600);
    QTest::newRow("exact frame") << QSize(1280, 720) << QSize(1280, 720);
    QTest::newRow("tall") << QSize(1000, 2000) << QSize(360, 720);
    QTest::newRow("one column too wide, floor") << QSize(1281, 720) << QSize(1280, 719);
    QTest::newRow("1366x768, ceiling") << QSize(1366, 768) << QSize(1280, 720);
    QTest::newRow("thin line stays 1 high") << QSize(3000, 1) << QSize(1280, 1);
    QTest::newRow("thin column stays 1 wide") << QSize(1, 3000) << QSize(1, 720);
    QTest::newRow("only too tall") << QSize(100, 1440) << QSize(50, 720);
  }
  void sigdirma_boyutu() {
    QFETCH(QSize, girdi);
    QFETCH(QSize, beklenen);
    QCOMPARE(sigdirilmis_boyut(girdi.width(), girdi.height()), beklenen);
  }

  // Exports 15 steps: eight special cases and seven order-check steps. It reads the GIF back and
  // checks its metadata, then checks chosen pixels of each frame.
  void kareler_pikselde() {
    QTemporaryDir dizin;
    const QImage ekran = disaaktar_testi::ekran_goruntusu_uret(3);
    const QString bozuk = dizin.filePath(QStringLiteral("bozuk.png"));
    {
      QFile f(bozuk);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // A PNG signature followed by text: the file looks like a PNG but has no decodable image.
      f.write("\x89PNG\r\n\x1a\nthis is not a picture");
    }
    // Distinct flat colours, so each frame shows whose picture it holds.
    const QRgb MAVI = 0xff0a78c8, SARI = 0xffc8b414, YESIL = 0xff1e9650;
    // Arguments after the picture path are the window width and height, then the click position
    // inside the window. Steps 7 and 8 reuse b.png and d.png with clicks left of the window and
    // past the frame's right edge.
    Adimlar adimlar = {
        adim(1, "Büyük ekran", yol(png_kaydet(dizin, "a.png", ekran)), 1920, 1080, 960, 540),
        adim(2, "Küçük pencere", yol(png_kaydet(dizin, "b.png", duz(800, 600, MAVI))), 800, 600,
             100, 50),
        adim(3, "Uzun pencere", yol(png_kaydet(dizin, "c.png", duz(1000, 2000, SARI))), 1000, 2000,
             500, 1000),
        adim(4, "Okunamayan", yol(bozuk), 400, 300, 50, 100),
        adim(5, "Yakalanamadi"),
        adim(6, "Üst şeritte", yol(png_kaydet(dizin, "d.png", duz(1280, 720, YESIL))), 1280, 720,
             640, 10),
        adim(7, "Pencere dışında", yol(dizin.filePath("b.png")), 800, 600, -30, 300),
        adim(8, "Kare dışında", yol(dizin.filePath("d.png")), 1280, 720, 1290, 700),
    };
    // More frames than workers, each its own colour, to see the order kept.
    QList<QRgb> sira_renkleri;
    // Seven colours that differ from one another, from (20,200,90) at i = 0 to (200,50,210) at i =
    // 6. Each is a 640x360 picture with a zero window size.
    for (int i = 0; i < 7; ++i) {
      const QRgb renk = qRgb(20 + i * 30, 200 - i * 25, 90 + i * 20);
      sira_renkleri << renk;
      adimlar.push_back(adim(
          9 + i, "Sıra " + std::to_string(i),
          yol(png_kaydet(dizin, QStringLiteral("s%1.png").arg(i), duz(640, 360, renk))), 0, 0));
    }
    const QString hedef = dizin.filePath(QStringLiteral("rehber.gif"));
    // On success the export returns the target path it was given.
    QCOMPARE(gif_aktar(adimlar, hedef), hedef);

    QTemporaryDir kareler;
    const OkunanGif gif = gif_oku(hedef, kareler.path());
    QCOMPARE(gif.bilgi.value("bicim").toString(), QStringLiteral("GIF"));
    QCOMPARE(gif.bilgi.value("kareler").toInt(), static_cast<int>(adimlar.size()));
    QCOMPARE(gif.bilgi.value("boyut").toArray(), QJsonArray({1280, 720}));
    // The default of -1 makes a missing "dongu" key fail instead of reading as 0.
    QCOMPARE(gif.bilgi.value("dongu").toInt(-1), 0);
    for (const auto& sure : gif.bilgi.value("sureler").toArray()) QCOMPARE(sure.toInt(), 3000);
    const QList<QImage>& k = gif.kareler;

    // 1920x1080: shrunk to the whole frame, click (960, 540) marked at (640, 360).
    PIKSEL(k[0], 640, 360, KIRMIZI);
    // The ring reaches 11 pixels out from the centre on both sides and upwards; 960*2/3 = 640 and
    // 540*2/3 = 360.
    PIKSEL(k[0], 640 - 11, 360, KIRMIZI);
    PIKSEL(k[0], 640 + 11, 360, KIRMIZI);
    PIKSEL(k[0], 640, 360 - 11, KIRMIZI);
    // The frame corners near the bottom map back by a factor of 1.5: 10 becomes 15, 715 becomes
    // 1072.5 (about 1073) and 1270 becomes 1905. The tolerance of 12 allows for scaling and the
    // palette.
    QVERIFY(yakin(k[0].pixel(10, 715), ekran.pixel(15, 1073), 12));
    QVERIFY(yakin(k[0].pixel(1270, 715), ekran.pixel(1905, 1073), 12));
    // The caption is written in the strip, which is black elsewhere.
    int beyaz = 0;
    // Counts bright pixels in the top-left 400x33 of the strip; more than 30 means caption text
    // was drawn. The far right column of the strip stays black.
    for (int y = 0; y < 33; ++y) {
      for (int x = 0; x < 400; ++x) beyaz += qGray(k[0].pixel(x, y)) > 200;
    }
    QVERIFY(beyaz > 30);
    for (int y = 0; y < 33; ++y) PIKSEL(k[0], 1275, y, SIYAH);

    // 800x600 pasted unscaled at (240, 60); click (100, 50) at (340, 110).
    PIKSEL(k[1], 239, 300, SIYAH);
    PIKSEL(k[1], 240, 300, MAVI);
    PIKSEL(k[1], 1039, 300, MAVI);
    PIKSEL(k[1], 1040, 300, SIYAH);
    PIKSEL(k[1], 640, 59, SIYAH);
    PIKSEL(k[1], 640, 60, MAVI);
    PIKSEL(k[1], 640, 659, MAVI);
    PIKSEL(k[1], 640, 660, SIYAH);
    PIKSEL(k[1], 340, 110, KIRMIZI);
    // The ring is still red 12 pixels left of the centre and the picture shows at 13. At 8 the
    // picture shows in the gap between the centre dot and the ring.
    PIKSEL(k[1], 340 - 12, 110, KIRMIZI);
    PIKSEL(k[1], 340 - 13, 110, MAVI);
    PIKSEL(k[1], 340 - 8, 110, MAVI);

    // 1000x2000 becomes 360x720 at (460, 0); click at its centre.
    PIKSEL(k[2], 459, 400, SIYAH);
    QVERIFY(yakin(k[2].pixel(460, 400), SARI, 2));
    QVERIFY(yakin(k[2].pixel(819, 400), SARI, 2));
    PIKSEL(k[2], 820, 400, SIYAH);
    PIKSEL(k[2], 460 + 180, 360, KIRMIZI);

    // Unreadable: grey frame, marker at the unscaled window offset.
    PIKSEL(k[3], 600, 400, GRI);
    PIKSEL(k[3], 50, 100, KIRMIZI);
    // No capture: grey frame, no marker.
    PIKSEL(k[4], 600, 400, GRI);
    // The frame with no capture has no marker pixel at all.
    QCOMPARE(kirmizi_sayisi(k[4]), 0);
    // A click in the top rows disappears under the strip.
    QCOMPARE(kirmizi_sayisi(k[5]), 0);
    PIKSEL(k[5], 640, 33, YESIL);
    // Left of the window: marked on the black beside the picture.
    PIKSEL(k[6], 240 - 30, 360, KIRMIZI);
    // Past the frame's edge: clipped, the ring's left part still shows.
    PIKSEL(k[7], 1279, 700, KIRMIZI);
    PIKSEL(k[7], 1266, 700, YESIL);

    // Order frames start at index 8. Each 640x360 picture sits at (320,180), so columns 319 and
    // 960 and rows 179 and 540 lie outside it.
    for (int i = 0; i < sira_renkleri.size(); ++i) {
      QVERIFY2(yakin(k[8 + i].pixel(640, 360), sira_renkleri[i], 1),
               qPrintable(QString::number(i)));
      // Around the 640x360 picture black, nothing left of the larger frames
      // drawn before it in the same memory.
      PIKSEL(k[8 + i], 319, 360, SIYAH);
      PIKSEL(k[8 + i], 960, 360, SIYAH);
      PIKSEL(k[8 + i], 640, 179, SIYAH);
      PIKSEL(k[8 + i], 640, 540, SIYAH);
      PIKSEL(k[8 + i], 1279, 719, SIYAH);
    }

    // gifsicle agrees: endless loop, 3 s per frame.
    const QString bilgi =
        QString::fromUtf8(calistir(QStringLiteral("gifsicle"), {QStringLiteral("--info"), hedef}));
    QVERIFY2(bilgi.contains(QStringLiteral("loop forever")), qPrintable(bilgi));
    QCOMPARE(bilgi.count(QStringLiteral("delay 3.00s")), static_cast<int>(adimlar.size()));
  }

  // An empty file gives the flag false, a missing file or a step with no path gives true. In every
  // case a 1280x720 frame comes back.
  void kare_durumu() {
    QTemporaryDir dizin;
    const QString bozuk = dizin.filePath(QStringLiteral("bos.png"));
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(bozuk).open(QIODevice::WriteOnly);
    const auto [okunamayan, bayrak1] = _kare_ve_durum(*adim(1, "x", yol(bozuk), 10, 10, 1, 1));
    QCOMPARE(bayrak1, false);
    QCOMPARE(okunamayan.size(), QSize(1280, 720));
    const auto [yok, bayrak2] = _kare_ve_durum(*adim(1, "x", yol(dizin.filePath("yok.png"))));
    QCOMPARE(bayrak2, true);
    QCOMPARE(yok.pixel(600, 400) | SIYAH, GRI);
    QCOMPARE(_kare_ve_durum(*adim(1, "x")).second, true);
  }

  // The caption font draws Turkish letters, not the missing-glyph box.
  void turkce_harfler() {
    // Renders a step with no picture and crops the 1280x33 strip, so only the caption's pixels can
    // differ between calls.
    const auto serit = [](const std::string& metin) {
      return _kare_ve_durum(*adim(1, metin)).first.copy(0, 0, 1280, 33);
    };
    const QImage kutu = serit("\xf4\x8f\xbf\xbd");  // U+10FFFD, a private-use code point
    for (const char* harf : {"ğ", "ş", "ı", "İ", "Ğ", "Ş", "ç", "ö", "ü"}) {
      const QImage resim = serit(harf);
      // Each letter must differ both from the box drawn for a code point the font lacks and from
      // an empty caption.
      QVERIFY2(resim != kutu, harf);
      QVERIFY2(resim != serit(""), harf);
    }
  }

  // A .png target name still gets GIF data, checked by the GIF89a header. An empty step list
  // returns the path but creates no file.
  void uzantidan_bagimsiz_ve_bos_liste() {
    QTemporaryDir dizin;
    const QString png_adli = dizin.filePath(QStringLiteral("rehber.png"));
    gif_aktar({adim(1, "bir")}, png_adli);
    QFile f(png_adli);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(6), QByteArray("GIF89a"));

    const QString bos = dizin.filePath(QStringLiteral("bos.gif"));
    QCOMPARE(gif_aktar({}, bos), bos);
    QVERIFY(!QFile::exists(bos));
  }
};

QTEST_MAIN(TestGif)
#include "test_disaaktar_gif.moc"
