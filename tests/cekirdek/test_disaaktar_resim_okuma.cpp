// How every exporter reads step images: only regular files (a FIFO in a
// picture's place never holds up an export), and pictures as large as the
// largest capture, beyond the 128 MiB Qt's reader takes by default.
#include <QBuffer>
#include <QImageReader>
#include <functional>

#include "disaaktar_testi.h"
#include "fifo.h"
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

}  // namespace

class TestResimOkuma : public QObject {
  Q_OBJECT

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
