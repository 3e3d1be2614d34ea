// Screenshots of the main window with recorded steps and one selected, light and
// dark, English and Turkish, on a real X display. The PNGs go to the folder in
// VANTIK_ARAYUZ_EKRAN_DIZINI (arayuz_ekran/ in the build tree).
#include <QDir>
#include <QPainter>

#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/metin.h"
#include "tests/arayuz/ortak.h"
#include "tests/arayuz/pencere_duzeni.h"

using namespace korvane;
using pencere_testi::Duzen;

namespace {

// A form-like window image in place of a capture of step `sira`, placed so that
// the click (x = sira, y = 10) lies on the outlined control.
std::optional<sistem::ekrangoruntusu::YakalamaSonucu> resim_yaz(const std::filesystem::path& yol,
                                                                int sira) {
  QImage resim(900, 560, QImage::Format_RGB32);
  resim.fill(QColor(0xf3, 0xf3, 0xf3));
  QPainter p(&resim);
  p.fillRect(0, 0, 900, 32, QColor(0x2b, 0x57, 0x9a));
  for (int i = 0; i < 4; ++i) {
    const QRect kutu(40, 70 + i * 70, 360, 40);
    p.fillRect(kutu, Qt::white);
    p.setPen(i == (sira - 1) % 4 ? QColor(0xb4, 0x23, 0x2a) : QColor(0x99, 0x99, 0x99));
    p.drawRect(kutu.adjusted(0, 0, -1, -1));
  }
  p.fillRect(QRect(40, 380, 160, 44), QColor(0x0f, 0x6c, 0xbd));
  p.end();
  if (!resim.save(QString::fromStdString(yol.string()), "PNG")) return std::nullopt;
  const int i = (sira - 1) % 4;
  return sistem::ekrangoruntusu::YakalamaSonucu{yol, sira - 220, 10 - (90 + i * 70), 900, 560};
}

}  // namespace

class TestAnaPencereEkran : public QObject {
  Q_OBJECT
  std::unique_ptr<destek::GunlukOkuyucu> gunluk_;
  QString dizin_;

 private Q_SLOTS:
  void initTestCase() {
    gunluk_ = std::make_unique<destek::GunlukOkuyucu>();
    dizin_ = qEnvironmentVariable("VANTIK_ARAYUZ_EKRAN_DIZINI");
    QVERIFY(!dizin_.isEmpty());
    QVERIFY(QDir().mkpath(dizin_));
  }

  void pencere_data() {
    QTest::addColumn<QString>("dil");
    QTest::addColumn<bool>("koyu");
    for (const char* dil : {"en", "tr"}) {
      for (bool koyu : {false, true}) {
        QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(dil, koyu ? "koyu" : "acik")))
            << QString::fromLatin1(dil) << koyu;
      }
    }
  }
  void pencere() {
    QFETCH(QString, dil);
    QFETCH(bool, koyu);
    arayuz_testi::kur(dil);
    arayuz_testi::sema(koyu ? arayuz::renk_semasi::Sema::Koyu : arayuz::renk_semasi::Sema::Acik);
    Duzen d;
    d.ortam_ayari = [](kaydedici::KaydediciOrtami& o) {
      // One worker takes the clicks in order: the n-th capture is step n.
      kaydedici::tek_adimda_yakala(
          o,
          [n = std::make_shared<int>(0)](
              const std::filesystem::path& yol, std::optional<sistem::PencereKimligi>,
              const std::optional<std::vector<sistem::Bolge>>&) { return resim_yaz(yol, ++*n); });
      o.oge_oku = [](int x, int, std::chrono::milliseconds) {
        static const char* const adlar[] = {"Ad", "E-posta", "Telefon", "Kaydet"};
        static const char* const turler[] = {"metin_alani", "metin_alani", "metin_alani", "dugme"};
        cekirdek::OgeBilgisi oge{adlar[(x - 1) % 4], turler[(x - 1) % 4], "Hesap ayarlari"};
        return sistem::otomasyon::OgeOkumasi{oge, std::nullopt};
      };
      o.adim_metni = &cekirdek::adim_metni;
    };
    d.kayda_basla();
    d.tikla(4);
    d.e().cubuk()->durdur_btn()->click();
    d.p->resize(1000, 650);
    d.e().liste()->setCurrentRow(1);
    QVERIFY(QTest::qWaitForWindowExposed(d.p.get()));
    QTest::qWait(300);
    const QString ad =
        QStringLiteral("%1/ana_pencere_%2_%3.png")
            .arg(dizin_, koyu ? QStringLiteral("koyu") : QStringLiteral("acik"), dil);
    QVERIFY(d.p->grab().save(ad));
    arayuz_testi::sema(arayuz::renk_semasi::Sema::Acik);
  }
};

QTEST_MAIN(TestAnaPencereEkran)
#include "test_x11_ana_pencere.moc"
