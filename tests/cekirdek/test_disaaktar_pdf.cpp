// The A4 PDF, read back with poppler's tools.
#include <QImage>
#include <QImageReader>
#include <map>

#include "disaaktar_testi.h"
#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/yollar.h"

namespace {

// pdftotext joins words with single spaces and may break lines anywhere.
QString duz(QString metin) { return metin.simplified(); }

// The pages of a PDF as images at 36 dpi.
QList<QImage> sayfalar(const QString& pdf) {
  const QString onek = pdf + QStringLiteral("-s");
  calistir(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-png"), pdf, onek});
  QList<QImage> sonuc;
  for (int i = 1; QFile::exists(onek + QStringLiteral("-%1.png").arg(i)); ++i) {
    sonuc << QImage(onek + QStringLiteral("-%1.png").arg(i));
  }
  return sonuc;
}

// A PDF's bytes but its creation time; empty when it cannot be read or has none.
QByteArray govdesi(const QString& pdf) {
  QFile f(pdf);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray b = f.readAll();
  const qsizetype bas = b.indexOf("/CreationDate (");
  if (bas < 0) return {};
  b.remove(bas, b.indexOf(')', bas) + 1 - bas);
  return b;
}

}  // namespace

class TestPdf : public QObject {
  Q_OBJECT

  destek::GunlukOkuyucu gunluk_;

 private slots:
  void a4_metin_ve_resimler() {
    QTemporaryDir dizin;
    Adimlar adimlar;
    for (int i = 0; i < 4; ++i) {
      const QString png = dizin.filePath(QStringLiteral("%1.png").arg(i));
      QVERIFY(disaaktar_testi::ekran_goruntusu_uret(i, 1280, 800).save(png));
      adimlar.push_back(adim(i + 1, "Düğmeye tıkla & <devam> " + std::to_string(i), yol(png), 1280,
                             800, 300, 200));
    }
    adimlar.push_back(adim(5, "Resimsiz adım"));
    const QString bozuk = dizin.filePath(QStringLiteral("bozuk.png"));
    QFile f(bozuk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not an image");
    f.close();
    adimlar.push_back(adim(6, "Bozuk resim", yol(bozuk), 100, 100, 5, 5));

    const QString hedef = dizin.filePath(QStringLiteral("rehber.pdf"));
    QCOMPARE(pdf_aktar(adimlar, hedef, QStringLiteral("Kılavuz Başlığı")), hedef);

    const QString bilgi = QString::fromUtf8(calistir(QStringLiteral("pdfinfo"), {hedef}));
    QVERIFY2(bilgi.contains(QStringLiteral("Page size:       595 x 842 pts (A4)")),
             qPrintable(bilgi));
    const QString metin =
        duz(QString::fromUtf8(calistir(QStringLiteral("pdftotext"), {hedef, QStringLiteral("-")})));
    QVERIFY2(metin.contains(QStringLiteral("Kılavuz Başlığı")), qPrintable(metin));
    for (const AdimPtr& a : adimlar) {
      QVERIFY2(metin.contains(duz(adim_basligi(*a))), qPrintable(adim_basligi(*a)));
    }
    QVERIFY(metin.contains(QStringLiteral("Vantik v") + QString::fromUtf8(korvane::yollar::SURUM)));
    // One image per step whose picture can be shown; none for the broken one.
    const QStringList resimler =
        QString::fromUtf8(calistir(QStringLiteral("pdfimages"), {QStringLiteral("-list"), hedef}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(resimler.size() - 2, 4);
  }

  // A picture whose header reads but which does not decode (cut short, or past
  // the largest capture) is dropped like any unreadable one: the pages look
  // exactly as if the step had no picture, with no blank gap under its heading.
  void cozulemeyen_resim_bosluk_birakmaz_data() {
    QTest::addColumn<bool>("kesik");
    QTest::newRow("truncated") << true;
    QTest::newRow("over the size limit") << false;
  }
  void cozulemeyen_resim_bosluk_birakmaz() {
    QFETCH(bool, kesik);
    QTemporaryDir dizin;
    const QString png = dizin.filePath(QStringLiteral("resim.png"));
    QSize boyut(1280, 800);
    if (kesik) {
      QVERIFY(disaaktar_testi::ekran_goruntusu_uret(3, 1280, 800).save(png));
      QFile f(png);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.resize(f.size() / 2));
    } else {
      boyut = QSize(EN_BUYUK_RESIM_KENARI + 1, 8);
      QImage resim(boyut, QImage::Format_Indexed8);
      resim.setColorTable({qRgb(200, 0, 0)});
      resim.fill(0);
      QVERIFY(resim.save(png));
    }
    QCOMPARE(QImageReader(png).size(), boyut);
    QImage okunan;
    QVERIFY(!disaaktar_cozucu::oku(png, &okunan));
    const QString bozuk = dizin.filePath(QStringLiteral("bozuk.pdf"));
    pdf_aktar(
        {adim(1, "Resimli", yol(png), boyut.width(), boyut.height(), 10, 10), adim(2, "Sonraki")},
        bozuk);
    const QString resimsiz = dizin.filePath(QStringLiteral("resimsiz.pdf"));
    pdf_aktar({adim(1, "Resimli"), adim(2, "Sonraki")}, resimsiz);
    const QList<QImage> beklenen = sayfalar(resimsiz);
    QCOMPARE(beklenen.size(), 1);
    QVERIFY(sayfalar(bozuk) == beklenen);
  }

  // A picture the check vouched for that no longer decodes when it is drawn
  // (cut short, overwritten, removed in between) is left out as if the check
  // had refused it: no gap, no stand-in icon, the other pictures as they were.
  // Two of six fail, on one thread and with pictures decoded ahead.
  void denetimden_sonra_bozulan_resim_data() {
    QTest::addColumn<QString>("bozulma");
    QTest::addColumn<int>("is");
    for (const int is : {1, 4}) {
      for (const char* b : {"cut", "overwritten", "removed"}) {
        QTest::addRow("%s, %d threads", b, is) << QString::fromLatin1(b) << is;
      }
    }
  }
  void denetimden_sonra_bozulan_resim() {
    QFETCH(QString, bozulma);
    QFETCH(int, is);
    QTemporaryDir dizin;
    Adimlar adimlar, beklenen;
    std::vector<QString> bozulacak;
    for (int i = 0; i < 6; ++i) {
      const QString png = dizin.filePath(QStringLiteral("%1.png").arg(i));
      QVERIFY(disaaktar_testi::ekran_goruntusu_uret(i, 640 + 40 * i, 400).save(png));
      const std::string ad = "Adım " + std::to_string(i);
      adimlar.push_back(adim(i + 1, ad, yol(png), 640, 400, 40, 30));
      if (i == 2 || i == 4) {
        bozulacak.push_back(png);
        beklenen.push_back(adim(i + 1, ad));
      } else {
        beklenen.push_back(adimlar.back());
      }
    }
    const auto boz = [&] {
      for (const QString& png : bozulacak) {
        QFile f(png);
        if (bozulma == QLatin1String("removed")) {
          QVERIFY(f.remove());
        } else if (bozulma == QLatin1String("cut")) {
          QVERIFY(f.open(QIODevice::ReadWrite));
          QVERIFY(f.resize(f.size() / 2));
        } else {
          QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
          QVERIFY(f.write("not a picture any more") > 0);
        }
      }
    };
    const QString hedef = dizin.filePath(QStringLiteral("rehber.pdf"));
    QCOMPARE(ic::pdf_yaz(adimlar, hedef, {}, is, ic::PDF_AZAMI_BAYT, boz), hedef);
    // Nothing but the finished guide is left beside it.
    QCOMPARE(QDir(dizin.path()).entryList({QStringLiteral("rehber*")}, QDir::Files),
             QStringList{QStringLiteral("rehber.pdf")});
    const QString resimsiz = dizin.filePath(QStringLiteral("resimsiz.pdf"));
    pdf_aktar(beklenen, resimsiz);
    const QList<QImage> beklenen_sayfalar = sayfalar(resimsiz);
    QVERIFY(!beklenen_sayfalar.isEmpty());
    QVERIFY(sayfalar(hedef) == beklenen_sayfalar);
    const QString resimler =
        QString::fromUtf8(calistir(QStringLiteral("pdfimages"), {QStringLiteral("-list"), hedef}));
    QCOMPARE(resimler.count(QStringLiteral(" image ")), 4);
  }

  // Pictures decoded ahead on worker threads give the same document, byte for
  // byte but its creation time, as decoding each on the calling thread when it
  // is drawn: more pictures than the window, of several sizes, some missing or
  // broken in between.
  void onden_cozme_ayni_belge() {
    QTemporaryDir dizin;
    Adimlar adimlar;
    for (int i = 0; i < 16; ++i) {
      const QString png = dizin.filePath(QStringLiteral("%1.png").arg(i));
      if (i % 6 == 5) {
        QFile f(png);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(i % 12 == 5 ? "\x89PNG\r\n\x1a\nshort" : "");
      } else if (i % 7 != 3) {
        QVERIFY(disaaktar_testi::ekran_goruntusu_uret(i, 300 + 40 * (i % 4), 200 + 30 * (i % 3))
                    .save(png));
      }
      adimlar.push_back(adim(i + 1, "Adım " + std::to_string(i), yol(png), 300, 200, 40, 30));
    }
    QByteArray belgeler[2];
    for (const int is : {1, 4}) {
      const QString hedef = dizin.filePath(QStringLiteral("rehber_%1.pdf").arg(is));
      QCOMPARE(ic::pdf_yaz(adimlar, hedef, {}, is), hedef);
      // The creation time is the only thing that may differ.
      belgeler[is == 4] = govdesi(hedef);
    }
    QVERIFY(belgeler[0].size() > 10000);
    QVERIFY(belgeler[0] == belgeler[1]);
    const QString resimler = QString::fromUtf8(
        calistir(QStringLiteral("pdfimages"),
                 {QStringLiteral("-list"), dizin.filePath(QStringLiteral("rehber_4.pdf"))}));
    QCOMPARE(resimler.count(QStringLiteral(" image ")), 12);  // 16 less 2 missing, 2 broken
  }

  // A long guide is laid out a run of steps at a time, each run beginning
  // where a step heading begins a page: the file is the one the guide laid out
  // whole gives, byte for byte but its creation time, whatever the run's
  // length. Pieces meet at headings moved down to their picture and at
  // headings that ran over onto the next page, at its top or below the margin
  // above them, among pictures of many heights, captions of one to four lines,
  // steps without a picture and a broken one; and among pictures taller than
  // a page shrunk to stand under captions of up to twenty lines.
  void parcalar_butunle_ayni_belge_data() {
    QTest::addColumn<bool>("uzun");
    QTest::newRow("mixed") << false;
    QTest::newRow("tall pictures, long captions") << true;
  }
  void parcalar_butunle_ayni_belge() {
    QFETCH(bool, uzun);
    QTemporaryDir dizin;
    Adimlar adimlar;
    for (int i = 0; i < 26; ++i) {
      const QString png = dizin.filePath(QStringLiteral("%1.png").arg(i));
      if (i == 11) {
        QFile f(png);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
      } else if (i % 9 != 7) {
        const int h = uzun ? 900 + (i * 677) % 2800 : 200 + (i * 137) % 900;
        QVERIFY(disaaktar_testi::ekran_goruntusu_uret(i, (uzun ? 700 : 1200) + 8 * i, h).save(png));
      }
      std::string metin = "Adım " + std::to_string(i);
      const int tekrar = uzun ? (i * 7) % 5 * 14 : (i * 5) % 4 * 12;
      for (int k = 0; k < tekrar; ++k) metin += " Kaydet düğmesine tıkla";
      adimlar.push_back(adim(i + 1, metin, yol(png), 1200, 700, 100, 100));
    }
    const QString butun = dizin.filePath(QStringLiteral("butun.pdf"));
    QCOMPARE(ic::pdf_yaz(adimlar, butun, {}, 2, ic::PDF_AZAMI_BAYT, {}, 0), butun);
    const QByteArray beklenen = govdesi(butun);
    QVERIFY(beklenen.size() > 10000);
    gunluk_.yeni();
    for (const std::size_t parca : {1, 2, 3, 5, 8}) {
      const QString hedef = dizin.filePath(QStringLiteral("parca_%1.pdf").arg(parca));
      QCOMPARE(ic::pdf_yaz(adimlar, hedef, {}, 2, ic::PDF_AZAMI_BAYT, {}, parca), hedef);
      QVERIFY2(govdesi(hedef) == beklenen, qPrintable(QStringLiteral("%1 steps").arg(parca)));
    }
    // In pieces indeed: none fell back to the whole guide.
    QCOMPARE(gunluk_.yeni().filter(QStringLiteral("pdf parcalara bolunemedi")), QStringList());
  }

  // Each step heading stands whole on the page of its own picture, never at
  // the foot of the page before it, and step 1 shares the first page with the
  // guide's title: in English and Turkish, for pictures from short to far
  // taller than a page and captions from one line to a screenful, as the
  // PDF's reader shows them.
  void baslik_resmiyle_ayni_sayfada_data() {
    QTest::addColumn<QString>("dil");
    QTest::addColumn<QList<QSize>>("resimler");
    QTest::addColumn<QList<int>>("uzunluklar");  // caption characters
    QList<QSize> karisik_resimler, resimler;
    QList<int> karisik_uzunluklar, uzunluklar;
    for (int i = 0; i < 18; ++i) {
      resimler << QSize(1200, i % 3 == 0 ? 1080 : i % 3 == 1 ? 620 : 880);
      uzunluklar << 10 + (i * 7) % 4 * 12 * 23;
    }
    // Screenshots of tall and wide windows among ordinary ones, captions of
    // one to several lines.
    for (int i = 0; i < 30; ++i) {
      static constexpr int YUKSEKLIKLER[] = {700, 1400, 3000, 2200, 1080, 1800, 480, 2600};
      karisik_resimler << QSize(600 + (i * 211) % 1400, YUKSEKLIKLER[(i * 5) % 8]);
      karisik_uzunluklar << 12 + (i * 97) % 420;
    }
    QTest::newRow("en") << "en" << resimler << uzunluklar;
    QTest::newRow("tr") << "tr" << resimler << uzunluklar;
    QTest::newRow("600x1400, 163 characters")
        << "en" << QList<QSize>{{600, 1400}} << QList<int>{163};
    QTest::newRow("800x3000, two lines") << "en" << QList<QSize>{{800, 3000}} << QList<int>{95};
    QTest::newRow("1,325 characters")
        << "en" << QList<QSize>{{1280, 800}, {1280, 2000}, {700, 1000}}
        << QList<int>{40, 1325, 1325};
    QTest::newRow("mixed 30 steps") << "en" << karisik_resimler << karisik_uzunluklar;
  }
  void baslik_resmiyle_ayni_sayfada() {
    QFETCH(QString, dil);
    QFETCH(QList<QSize>, resimler);
    QFETCH(QList<int>, uzunluklar);
    korvane::ceviri::yukle(dil);
    QTemporaryDir dizin;
    Adimlar adimlar;
    const int n = int(resimler.size());
    for (int i = 0; i < n; ++i) {
      // A width of its own tells each picture apart in the PDF.
      const int w = resimler[i].width() + 8 * i, h = resimler[i].height();
      const QString png = dizin.filePath(QStringLiteral("%1.png").arg(i));
      QVERIFY(disaaktar_testi::ekran_goruntusu_uret(i, w, h).save(png));
      std::string metin = "isaret" + std::to_string(100 + i);
      while (int(QString::fromStdString(metin).size()) < uzunluklar[i] - 7) {
        metin += " Kaydet düğmesine tıkla";
      }
      metin += " son" + std::to_string(100 + i);
      adimlar.push_back(adim(i + 1, metin, yol(png), w, h, 100, 100));
    }
    const QString hedef = dizin.filePath(QStringLiteral("rehber.pdf"));
    pdf_aktar(adimlar, hedef);
    korvane::ceviri::yukle(QStringLiteral("en"));

    // The page of each picture, by its width.
    std::map<int, int> resim_sayfasi;
    const QStringList satirlar =
        QString::fromUtf8(calistir(QStringLiteral("pdfimages"), {QStringLiteral("-list"), hedef}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .mid(2);
    for (const QString& satir : satirlar) {
      const QStringList s = satir.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      resim_sayfasi[s[3].toInt()] = s[0].toInt();
    }
    QCOMPARE(int(resim_sayfasi.size()), n);

    QStringList sayfalar;
    const QString bilgi = QString::fromUtf8(calistir(QStringLiteral("pdfinfo"), {hedef}));
    const int sayfa_sayisi =
        QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(bilgi).captured(1).toInt();
    for (int p = 1; p <= sayfa_sayisi; ++p) {
      sayfalar << duz(QString::fromUtf8(
          calistir(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                    QString::number(p), hedef, QStringLiteral("-")})));
    }
    QVERIFY2(sayfalar.value(0).contains(duz(korvane::D(QStringLiteral("uygulama.ad")))),
             qPrintable(sayfalar.value(0)));
    QStringList hatalar;
    for (int i = 0; i < n; ++i) {
      // Its first and last words, on one page, the picture's.
      QStringList baslik_sayfalari;
      for (int p = 0; p < sayfalar.size(); ++p) {
        for (const QString& sozcuk :
             {QStringLiteral("isaret%1").arg(100 + i), QStringLiteral("son%1").arg(100 + i)}) {
          if (sayfalar[p].contains(sozcuk)) baslik_sayfalari << QString::number(p + 1);
        }
      }
      const QString sayfa = QString::number(resim_sayfasi.at(resimler[i].width() + 8 * i));
      const QStringList beklenen{i == 0 ? QStringLiteral("1") : sayfa, sayfa};
      if (baslik_sayfalari != beklenen) {
        hatalar << QStringLiteral("step %1: heading on pages %2, picture on page %3")
                       .arg(i + 1)
                       .arg(baslik_sayfalari.join(u','), sayfa);
      }
    }
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QStringLiteral("; "))));
  }

  void bos_liste() {
    QTemporaryDir dizin;
    const QString hedef = dizin.filePath(QStringLiteral("bos.pdf"));
    pdf_aktar({}, hedef);
    const QString metin =
        duz(QString::fromUtf8(calistir(QStringLiteral("pdftotext"), {hedef, QStringLiteral("-")})));
    QCOMPARE(metin, duz(korvane::D(QStringLiteral("uygulama.ad")) + QStringLiteral(" Vantik v") +
                        QString::fromUtf8(korvane::yollar::SURUM)));
    QVERIFY(QString::fromUtf8(calistir(QStringLiteral("pdfinfo"), {hedef}))
                .contains(QStringLiteral("Pages:           1")));
  }

  // A wide screenshot is shown whole: shrunk to the text width, inside the margins.
  void genis_resim_kenar_boslugunda() {
    QTemporaryDir dizin;
    QImage resim = disaaktar_testi::ekran_goruntusu_uret(7);
    // A thick magenta frame marks the picture's edges.
    const QRgb MOR = 0xffff00ff;
    for (int y = 0; y < resim.height(); ++y) {
      for (int x = 0; x < resim.width(); ++x) {
        if (x < 40 || y < 40 || x >= resim.width() - 40 || y >= resim.height() - 40) {
          resim.setPixel(x, y, MOR);
        }
      }
    }
    const QString png = dizin.filePath(QStringLiteral("genis.png"));
    QVERIFY(resim.save(png));
    const QString hedef = dizin.filePath(QStringLiteral("genis.pdf"));
    pdf_aktar({adim(1, "Genis", yol(png), 1920, 1080, 10, 10)}, hedef);
    calistir(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
              QStringLiteral("-singlefile"), hedef, dizin.filePath(QStringLiteral("sayfa"))});
    const QImage sayfa(dizin.filePath(QStringLiteral("sayfa.png")));
    QCOMPARE(sayfa.size(), QSize(595, 842));
    QRect kutu;
    for (int y = 0; y < sayfa.height(); ++y) {
      for (int x = 0; x < sayfa.width(); ++x) {
        const QColor c = sayfa.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 60 && c.blue() > 200) kutu |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY(!kutu.isEmpty());
    // Inside the 15 pt margins, nearly as wide as the text area, aspect kept.
    QVERIFY2(kutu.left() >= 15 && kutu.right() <= 595 - 15 && kutu.top() >= 15 &&
                 kutu.bottom() <= 842 - 15,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(kutu.x())
                            .arg(kutu.y())
                            .arg(kutu.width())
                            .arg(kutu.height())));
    // The page's padding narrows the text area a little.
    QVERIFY(kutu.width() > 470);
    QVERIFY(std::abs(kutu.width() * 1080.0 / 1920.0 - kutu.height()) < 3);
  }

  // A very tall screenshot fits the page height.
  void uzun_resim_sayfaya_sigar() {
    QTemporaryDir dizin;
    const QString png = dizin.filePath(QStringLiteral("uzun.png"));
    QImage uzun(600, 4000, QImage::Format_RGB32);
    uzun.fill(0xffff00ff);
    QVERIFY(uzun.save(png));
    const QString hedef = dizin.filePath(QStringLiteral("uzun.pdf"));
    pdf_aktar({adim(1, "Uzun", yol(png), 600, 4000, 10, 10)}, hedef);
    calistir(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-png"), hedef,
              dizin.filePath(QStringLiteral("s"))});
    QDir d(dizin.path());
    int mor_sayfa = 0;
    for (const QString& ad : d.entryList({QStringLiteral("s-*.png")})) {
      const QImage sayfa(d.filePath(ad));
      int mor = 0;
      for (int y = 0; y < sayfa.height(); ++y) {
        for (int x = 0; x < sayfa.width(); ++x) {
          const QColor c = sayfa.pixelColor(x, y);
          mor += c.red() > 200 && c.green() < 60 && c.blue() > 200;
        }
      }
      // The whole picture on one page: 4000 / 600 of its width, so about
      // 0.15 of the page height as its width.
      if (mor > 0) {
        ++mor_sayfa;
        QVERIFY(mor > 3000);
      }
    }
    QCOMPARE(mor_sayfa, 1);
  }
};

QTEST_MAIN(TestPdf)
#include "test_disaaktar_pdf.moc"
