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
#include "korvane/ayarlar.h"
#include "tests/arayuz/ortak.h"

using namespace korvane::arayuz;
using renk_semasi::Sema;

class TestDiyalogEkran : public QObject {
  Q_OBJECT
  QString cikti_;
  QString ek_;

  // Shows `p`, waits for the window manager, and saves the frame as `ad`.
  void kaydet(QWidget& p, const QString& ad) {
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QApplication::setActiveWindow(&p);
    // This fixed pause gives the window manager time to finish decorating and activating the
    // window before the grab.
    QTest::qWait(300);
    const QRect c = p.frameGeometry();
    const QImage resim = QGuiApplication::primaryScreen()
                             ->grabWindow(0, c.x(), c.y(), c.width(), c.height())
                             .toImage();
    QVERIFY(!resim.isNull());
    // The file name joins the dialog name and the row suffix, for example "ayarlar" and "_tr_koyu"
    // give "ayarlar_tr_koyu.png".
    QVERIFY(resim.save(cikti_ + "/" + ad + ek_ + ".png"));
    p.hide();
  }

 private Q_SLOTS:
  void initTestCase() {
    // The folder is created on the heap so it is not removed when initTestCase returns, and
    // LOCALAPPDATA points at it before ayarlar::yukle runs.
    QTemporaryDir* veri = new QTemporaryDir;
    qputenv("LOCALAPPDATA", veri->path().toUtf8());
    arayuz_testi::kur("en");
    korvane::ayarlar::yukle();
    // When the environment variable is unset, the pictures go to the system temporary folder.
    cikti_ = qEnvironmentVariable("VANTIK_DIYALOG_EKRAN_DIZINI", QDir::tempPath());
    QVERIFY(QDir().mkpath(cikti_));
  }
  // English is loaded again so the last Turkish row does not carry over past this test.
  void cleanupTestCase() { korvane::ceviri::yukle("en"); }

  void ekran_goruntuleri_data() {
    QTest::addColumn<QString>("dil");
    QTest::addColumn<Sema>("sema");
    QTest::newRow("en light") << "en" << Sema::Acik;
    QTest::newRow("en dark") << "en" << Sema::Koyu;
    QTest::newRow("tr light") << "tr" << Sema::Acik;
    QTest::newRow("tr dark") << "tr" << Sema::Koyu;
  }
  void ekran_goruntuleri() {
    QFETCH(QString, dil);
    QFETCH(Sema, sema);
    korvane::ceviri::yukle(dil);
    arayuz_testi::sema(sema);
    // The suffix holds the language and the scheme, for example "_en_acik" for the English light
    // row.
    ek_ = "_" + dil + (sema == Sema::Koyu ? "_koyu" : "_acik");

    AyarlarPenceresi ayarlar;
    kaydet(ayarlar, "ayarlar");
    HakkindaPenceresi hakkinda;
    kaydet(hakkinda, "hakkinda");
    std::vector<korvane::cekirdek::AdimPtr> adimlar{arayuz_testi::adim(1)};
    AktarPenceresi aktar(adimlar);
    // The dialog lives on the stack, so delete-on-close is turned off.
    aktar.setAttribute(Qt::WA_DeleteOnClose, false);
    kaydet(aktar, "disa_aktar");
    // Each help topic gets its own window, which is destroyed at the end of its loop pass.
    for (const char* konu : {"baslarken", "klavye"}) {
      YardimPenceresi yardim(konu);
      kaydet(yardim, QStringLiteral("yardim_") + konu);
    }
  }
};

QTEST_MAIN(TestDiyalogEkran)
#include "test_diyalog_ekran.moc"
