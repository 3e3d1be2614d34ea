// What the exporters write to the program log, and the real language texts in
// their output.
#include "disaaktar_testi.h"
#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/ceviri.h"

// dizin_ is shared by the slots. gunluk_ reads the program log, where yeni() returns only the
// lines since its last call and hepsi() the whole log.
class TestGunlukVeDil : public QObject {
  Q_OBJECT

  QTemporaryDir dizin_;
  destek::GunlukOkuyucu gunluk_;

  // The log lines written since the last call.
  QStringList yeni_satirlar() { return gunluk_.yeni(); }

  // A line matches only when it has the level text and the exporter category and ends with the
  // message, so a message found in the middle of a line does not count.
  static bool var(const QStringList& satirlar, const QString& seviye, const QString& mesaj) {
    for (const QString& s : satirlar) {
      if (s.contains(seviye) && s.contains(QStringLiteral("korvane.cekirdek.disaaktar")) &&
          s.endsWith(mesaj)) {
        return true;
      }
    }
    return false;
  }

 private slots:
  // Loads the Turkish texts, then drains the log, so later reads see only the exporters' lines.
  void initTestCase() {
    korvane::ceviri::yukle(QStringLiteral("tr"));
    yeni_satirlar();
  }

  void turkce_metinler() {
    // With no title given, the page is expected to fall back to the title "Vantik".
    const std::string sayfa = _html_uret({adim(3, "Kaydet")}, {});
    QVERIFY(sayfa.find("<html lang=\"tr\">") != std::string::npos);
    QVERIFY(sayfa.find("<div class=\"adim-baslik\">Adım 3: Kaydet</div>") != std::string::npos);
    QVERIFY(sayfa.find("<title>Vantik</title>") != std::string::npos);
  }

  void kayit_satirlari() {
    const QString png = dizin_.filePath(QStringLiteral("a.png"));
    QVERIFY(disaaktar_testi::ekran_goruntusu_uret(1, 320, 200).save(png));
    const QString bos = dizin_.filePath(QStringLiteral("bos.png"));
    QFile(bos).open(QIODevice::WriteOnly);
    // One readable picture, one path that is a folder and one empty file, so two of the three
    // steps lack a usable image.
    const Adimlar adimlar = {adim(1, "iyi", yol(png), 320, 200, 5, 5),
                             adim(2, "klasor", yol(dizin_.path()), 10, 10, 1, 1),
                             adim(3, "bos", yol(bos), 10, 10, 1, 1)};

    html_aktar(adimlar, dizin_.filePath(QStringLiteral("a.html")));
    QStringList s = yeni_satirlar();
    QVERIFY(var(s, QStringLiteral("DEBUG"), QStringLiteral("resim okunamadi")));
    QVERIFY(var(s, QStringLiteral("INFO"), QStringLiteral("html aktarildi (3 adim)")));

    // An empty list logs a warning before anything else.
    gif_aktar({}, dizin_.filePath(QStringLiteral("bos.gif")));
    QVERIFY(var(yeni_satirlar(), QStringLiteral("WARNING"),
                QStringLiteral("gif_aktar: bos adim listesi")));
    gif_aktar(adimlar, dizin_.filePath(QStringLiteral("a.gif")));
    s = yeni_satirlar();
    QVERIFY(var(s, QStringLiteral("WARNING"), QStringLiteral("gif_aktar: okunamayan resim: 2")));
    QVERIFY(var(s, QStringLiteral("INFO"), QStringLiteral("gif aktarildi (3 adim)")));

    docx_aktar(adimlar, dizin_.filePath(QStringLiteral("a.docx")));
    s = yeni_satirlar();
    // One line per step whose picture could not be added, the folder and the empty file.
    QCOMPARE(s.filter(QStringLiteral("docx resim eklenemedi")).size(), 2);
    QVERIFY(var(s, QStringLiteral("INFO"), QStringLiteral("docx aktarildi (3 adim)")));

    pdf_aktar(adimlar, dizin_.filePath(QStringLiteral("a.pdf")));
    QVERIFY(var(yeni_satirlar(), QStringLiteral("INFO"), QStringLiteral("pdf aktarildi (3 adim)")));
    // A picture whose header reads but whose data is cut short: one debug line.
    const QString kesik = dizin_.filePath(QStringLiteral("kesik.png"));
    QVERIFY(QFile::copy(png, kesik));
    // Halving the file keeps the PNG header but cuts the pixel data short.
    QVERIFY(QFile::resize(kesik, QFileInfo(kesik).size() / 2));
    pdf_aktar({adim(1, "kesik", yol(kesik), 320, 200, 5, 5)},
              dizin_.filePath(QStringLiteral("b.pdf")));
    s = yeni_satirlar();
    QCOMPARE(s.filter(QStringLiteral("resim okunamadi")).size(), 1);
    QVERIFY(var(s, QStringLiteral("DEBUG"), QStringLiteral("resim okunamadi")));

    // A failed export logs no success, and no log line names a path.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             html_aktar(adimlar, dizin_.filePath(QStringLiteral("yok/a.html"))));
    QVERIFY(yeni_satirlar().filter(QStringLiteral("aktarildi")).isEmpty());
    // Searches the whole log, not just the new lines, for the folder path's bytes.
    QVERIFY(!gunluk_.hepsi().contains(dizin_.path().toUtf8()));
  }
};

QTEST_MAIN(TestGunlukVeDil)
#include "test_disaaktar_gunluk_ve_dil.moc"
