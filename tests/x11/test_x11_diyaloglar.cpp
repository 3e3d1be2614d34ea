// The four dialogs on a real X display under a window manager, light and dark,
// English and Turkish, saved with their frames into $VANTIK_DIYALOG_EKRAN_DIZINI
// for a person to look at.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QtTest>

#include "korvane/arayuz/ayarlar_penceresi.h"
#include "korvane/arayuz/disaaktar_penceresi.h"
#include "korvane/arayuz/hakkinda.h"
#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/cekirdek/ayarlar.h"
#include "tests/arayuz/ortak.h"
#include "tests/x11/gorunumler.h"
#include "veri_dizini.h"

using namespace korvane::arayuz;

class TestDiyalogEkran : public QObject {
  Q_OBJECT
  QString cikti_;
  QString ek_;

  // Shows `p`, waits for the window manager, and saves the frame as `ad`.
  void kaydet(QWidget& p, const QString& ad) {
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QApplication::setActiveWindow(&p);
    QTest::qWait(300);
    const QRect c = p.frameGeometry();
    const QImage resim = QGuiApplication::primaryScreen()
                             ->grabWindow(0, c.x(), c.y(), c.width(), c.height())
                             .toImage();
    QVERIFY(!resim.isNull());
    QVERIFY(resim.save(cikti_ + "/" + ad + ek_ + ".png"));
    p.hide();
  }

 private Q_SLOTS:
  void initTestCase() {
    destek::veri_dizini();
    arayuz_testi::kur("en");
    korvane::ayarlar::yukle();
    cikti_ = qEnvironmentVariable("VANTIK_DIYALOG_EKRAN_DIZINI", QDir::tempPath());
    QVERIFY(QDir().mkpath(cikti_));
  }
  void cleanupTestCase() { korvane::ceviri::yukle("en"); }

  void ekran_goruntuleri_data() { gorunum_testi::satirlar(); }
  void ekran_goruntuleri() {
    ek_ = gorunum_testi::kur().ek;

    AyarlarPenceresi ayarlar;
    kaydet(ayarlar, "ayarlar");
    HakkindaPenceresi hakkinda;
    kaydet(hakkinda, "hakkinda");
    std::vector<korvane::cekirdek::AdimPtr> adimlar{arayuz_testi::adim(1)};
    AktarPenceresi aktar(adimlar);
    aktar.setAttribute(Qt::WA_DeleteOnClose, false);
    kaydet(aktar, "disa_aktar");
    for (const char* konu : {"baslarken", "klavye"}) {
      YardimPenceresi yardim(konu);
      kaydet(yardim, QStringLiteral("yardim_") + konu);
    }
  }
};

QTEST_MAIN(TestDiyalogEkran)
#include "test_x11_diyaloglar.moc"
