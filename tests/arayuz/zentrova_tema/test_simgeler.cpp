// Icons from the installed drawings, recoloured to the text colour.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "dosya_yaz.h"
#include "korvane/arayuz/renk_semasi.h"
#include "korvane/arayuz/zentrova_tema/zentrova_tema.h"
#include "tema.h"

using namespace korvane::arayuz::zentrova_tema;
using korvane::arayuz::renk_semasi::ipucu;
using korvane::arayuz::renk_semasi::Sema;
using destek::yaz;

namespace {

QImage resim(const QIcon& simge) {
  QTEST_ASSERT(simge.availableSizes().size() == 1);
  return simge.pixmap(simge.availableSizes().first()).toImage();
}

// A 20 x 20 drawing: a filled square on the left, a thick stroked line on the right.
const QByteArray DOLGU_VE_CIZGI =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
    R"(<rect x="0" y="0" width="8" height="20" fill="#212121"/>)"
    R"(<line x1="15" y1="0" x2="15" y2="20" stroke="#212121" stroke-width="4"/></svg>)";

template <typename Hata>
QString hata_metni(const QString& klasor, const QString& ad, bool dolu = false) {
  try {
    _simge_klasorden(klasor, ad, 20, dolu);
  } catch (const Hata& h) {
    return QString::fromStdString(h.what());
  }
  return "(hata yok)";
}

}  // namespace

class TestSimgeler : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { tema_testi::temayi_kur(); }
  void init() { ipucu().ayarla(Sema::Acik); }

  // The three icons the program needs are installed, and draw in the text colour.
  void kurulu_simgeler_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<bool>("dolu");
    QTest::addColumn<int>("boyut");
    QTest::newRow("play") << "play" << false << 20;
    QTest::newRow("pause") << "pause" << false << 20;
    QTest::newRow("stop dolu") << "stop" << true << 20;
    QTest::newRow("stop 32") << "stop" << true << 32;
    QTest::newRow("play 16") << "play" << false << 16;
  }
  void kurulu_simgeler() {
    QFETCH(QString, ad);
    QFETCH(bool, dolu);
    QFETCH(int, boyut);
    for (Sema sema : {Sema::Acik, Sema::Koyu}) {
      ipucu().ayarla(sema);
      const QIcon simge_ = _simge_klasorden(tema_testi::kurulu_simgeler(), ad, boyut, dolu);
      QCOMPARE(simge_.availableSizes(), QList<QSize>{QSize(boyut, boyut)});
      const QImage r = resim(simge_);
      QCOMPARE(r.size(), QSize(boyut, boyut));
      QCOMPARE(r.devicePixelRatio(), 1.0);
      // Every visible pixel has the text colour (its edges only less opaque); the
      // rest is transparent.
      const QColor metin(sema == Sema::Koyu ? "#EEF2F7" : "#0F141B");
      int gorunen = 0;
      for (int y = 0; y < boyut; ++y)
        for (int x = 0; x < boyut; ++x) {
          const QColor c = r.pixelColor(x, y);
          if (c.alpha() >= 96) {
            ++gorunen;
            QVERIFY2(qAbs(c.red() - metin.red()) <= 3 && qAbs(c.green() - metin.green()) <= 3 &&
                         qAbs(c.blue() - metin.blue()) <= 3,
                     qPrintable(c.name(QColor::HexArgb)));
          }
        }
      QVERIFY(gorunen > boyut);
      QCOMPARE(r.pixelColor(0, 0).alpha(), 0);
    }
  }

  // A disabled button's icon is still seen on the button (WCAG non-text contrast
  // of 3:1) in the scheme in force, also when the icon was made in the other one,
  // and it still looks different from the enabled icon.
  void kapali_simge_gorunur_data() {
    QTest::addColumn<Sema>("yapilan");
    QTest::addColumn<Sema>("gosterilen");
    QTest::newRow("light") << Sema::Acik << Sema::Acik;
    QTest::newRow("dark") << Sema::Koyu << Sema::Koyu;
    QTest::newRow("made light, shown dark") << Sema::Acik << Sema::Koyu;
    QTest::newRow("made dark, shown light") << Sema::Koyu << Sema::Acik;
  }
  void kapali_simge_gorunur() {
    QFETCH(Sema, yapilan);
    QFETCH(Sema, gosterilen);
    ipucu().ayarla(yapilan);
    const QIcon simge_ = _simge_klasorden(tema_testi::kurulu_simgeler(), "pause");
    ipucu().ayarla(gosterilen);
    const QColor dugme = QApplication::palette().color(QPalette::Disabled, QPalette::Button);
    const QImage kapali = simge_.pixmap(QSize(20, 20), QIcon::Disabled).toImage();
    const QImage acik = simge_.pixmap(QSize(20, 20), QIcon::Normal).toImage();
    QCOMPARE(kapali.size(), QSize(20, 20));
    double en_iyi = 1;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const QColor c = kapali.pixelColor(x, y);
        if (c.alpha() >= 250) en_iyi = std::max(en_iyi, tema_testi::karsitlik(c, dugme));
      }
    QVERIFY2(en_iyi >= 3.0, qPrintable(QString::number(en_iyi)));
    QVERIFY(kapali != acik);
  }

  void dolgu_ve_cizgi_yeniden_renklenir() {
    QTemporaryDir klasor;
    yaz(klasor.filePath("ic_fluent_kare_20_regular.svg"), DOLGU_VE_CIZGI);
    const QImage r = resim(_simge_klasorden(klasor.path(), "kare", 40));
    QCOMPARE(r.size(), QSize(40, 40));
    QCOMPARE(r.pixelColor(5, 20), QColor("#0F141B"));   // the fill
    QCOMPARE(r.pixelColor(30, 20), QColor("#0F141B"));  // the stroke
    QCOMPARE(r.pixelColor(22, 20).alpha(), 0);
  }

  // The file name holds "_20_" whatever the size, and the variant from `dolu`.
  void dosya_adi() {
    QTemporaryDir klasor;
    yaz(klasor.filePath("ic_fluent_kare_20_filled.svg"), DOLGU_VE_CIZGI);
    QCOMPARE(resim(_simge_klasorden(klasor.path(), "kare", 48, true)).size(), QSize(48, 48));
    QVERIFY(hata_metni<SimgeBulunamadi>(klasor.path(), "kare", false)
                .startsWith("Simge bulunamadi: " + QDir::toNativeSeparators(klasor.filePath(
                                                       "ic_fluent_kare_20_regular.svg"))));
  }

  // An icon keeps the colour it was made with; a new call takes the new one.
  void renk_yapildigi_anda_sabitlenir() {
    QTemporaryDir klasor;
    yaz(klasor.filePath("ic_fluent_kare_20_regular.svg"), DOLGU_VE_CIZGI);
    const QIcon acik = _simge_klasorden(klasor.path(), "kare");
    ipucu().ayarla(Sema::Koyu);
    QCOMPARE(resim(acik).pixelColor(2, 10), QColor("#0F141B"));
    QCOMPARE(resim(_simge_klasorden(klasor.path(), "kare")).pixelColor(2, 10), QColor("#EEF2F7"));
  }

  void bulunamadi_iletisi() {
    QTemporaryDir klasor;
    yaz(klasor.filePath("b.svg"), DOLGU_VE_CIZGI);
    yaz(klasor.filePath("a.svg"), DOLGU_VE_CIZGI);
    yaz(klasor.filePath("B.svg"), DOLGU_VE_CIZGI);
    yaz(klasor.filePath("not.txt"), "x");
    const QString yol = QDir::toNativeSeparators(klasor.filePath("ic_fluent_play_20_regular.svg"));
    QCOMPARE(hata_metni<SimgeBulunamadi>(klasor.path(), "play"),
             "Simge bulunamadi: " + yol +
                 "\nOnce dosyayi bu paketin simgeler/ klasorune ekleyin (kaynak: Microsoft Fluent "
                 "UI System Icons, bkz. simgeler/KAYNAK.md).\nPakette mevcut simgeler: B.svg, "
                 "a.svg, b.svg");

    QTemporaryDir bos;
    yaz(bos.filePath("KAYNAK.md"), "x");
    QVERIFY(hata_metni<SimgeBulunamadi>(bos.path(), "play")
                .endsWith("\nPakette mevcut simgeler: (yok)"));
    QVERIFY(hata_metni<SimgeBulunamadi>(bos.filePath("olmayan"), "play")
                .endsWith("\nPakette mevcut simgeler: (yok)"));
  }

  void gecersiz_simgeler() {
    QTemporaryDir klasor;
    const QString yol = QDir::toNativeSeparators(klasor.filePath("ic_fluent_x_20_regular.svg"));
    yaz(klasor.filePath("ic_fluent_x_20_regular.svg"),
        QByteArray(DOLGU_VE_CIZGI).replace("#212121", "#333333"));
    QCOMPARE(hata_metni<SimgeGecersiz>(klasor.path(), "x"),
             "Simge beklenmeyen bicimde, fill='#212121' bulunamadi: " + yol);

    yaz(klasor.filePath("ic_fluent_x_20_regular.svg"), "<svg fill=\"#212121\"><path");
    QCOMPARE(hata_metni<SimgeGecersiz>(klasor.path(), "x"),
             "Simge SVG'si Qt tarafindan gecersiz sayildi: " + yol);

    // A file that is not UTF-8 text is an error of its own, not a blank icon.
    yaz(klasor.filePath("ic_fluent_x_20_regular.svg"), QByteArray(DOLGU_VE_CIZGI) + "\xff\xfe");
    QVERIFY(hata_metni<std::runtime_error>(klasor.path(), "x").contains(yol));
  }

  // The source list and the icon set's licence travel with the drawings.
  void kaynak_ve_lisans_kurulu() {
    const QDir klasor(tema_testi::kurulu_simgeler());
    QFile kaynak(klasor.filePath("KAYNAK.md"));
    QVERIFY(kaynak.open(QIODevice::ReadOnly));
    const QByteArray kaynak_metni = kaynak.readAll();
    for (const char* ad : {"ic_fluent_play_20_regular.svg", "ic_fluent_pause_20_regular.svg",
                           "ic_fluent_stop_20_filled.svg", "@fluentui/svg-icons"})
      QVERIFY2(kaynak_metni.contains(ad), ad);
    QFile lisans(klasor.filePath("LICENSE"));
    QVERIFY(lisans.open(QIODevice::ReadOnly));
    QVERIFY(lisans.readAll().contains("MIT License"));
  }

  // simge reads the folder beside the executable; this test program has none.
  void kurulum_klasoru() {
    QCOMPARE(simgeler_klasoru(),
             QCoreApplication::applicationDirPath() + "/korvane/arayuz/zentrova_tema/simgeler");
    QVERIFY_THROWS_EXCEPTION(SimgeBulunamadi, simge("play"));
  }
};

QTEST_MAIN(TestSimgeler)
#include "test_simgeler.moc"
