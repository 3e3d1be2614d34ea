// The web links, in the active language.
#include <QtTest>

#include "korvane/cekirdek/baglantilar.h"
#include "korvane/cekirdek/ceviri.h"
#include "veri_dizini.h"

using namespace korvane;

class TestBaglantilar : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { destek::gunlugu_kur(); }

  // The expected addresses are all TEMEL plus a path, so checking that TEMEL has a scheme and no
  // trailing slash keeps each concatenation below from doubling or dropping a '/'.
  void baglantilar() {
    const QString temel = baglantilar::TEMEL;
    QVERIFY(temel.startsWith("https://") && !temel.endsWith('/'));
    // Before the translations load the active language is English.
    QCOMPARE(baglantilar::gizlilik_url(), temel + "/vantik/privacy.html");
    QCOMPARE(baglantilar::lisanslar_url(), temel + "/vantik/licenses.html");
    QCOMPARE(baglantilar::sss_url(), temel + "/vantik/#sss");
    QCOMPARE(baglantilar::destek_postasi(),
             QString("mailto:") + baglantilar::DESTEK_EPOSTA + "?subject=Vantik");
    // Loading "tr" switches the active language: the page addresses then gain a "/tr" prefix and
    // Turkish file names, while the support mail keeps the same subject.
    ceviri::yukle("tr");
    QCOMPARE(baglantilar::gizlilik_url(), temel + "/tr/vantik/gizlilik.html");
    QCOMPARE(baglantilar::lisanslar_url(), temel + "/tr/vantik/lisanslar.html");
    QCOMPARE(baglantilar::sss_url(), temel + "/tr/vantik/#sss");
    QVERIFY(baglantilar::destek_postasi().endsWith("?subject=Vantik"));
  }
};

QTEST_MAIN(TestBaglantilar)
#include "test_baglantilar.moc"
