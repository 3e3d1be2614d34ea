// The colour-scheme hint and its change signal.
#include <QSignalSpy>
#include <QtTest>

#include "korvane/arayuz/renk_semasi.h"
#include "veri_dizini.h"

using namespace korvane;

class TestRenkSemasi : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { destek::gunlugu_kur(); }

  // The hint signals each real change of the scheme in force, once.
  void renk_semasi_ipucu() {
    using S = arayuz::renk_semasi::Sema;
    auto& ipucu = arayuz::renk_semasi::ipucu();
    QCOMPARE(&arayuz::renk_semasi::ipucu(), &ipucu);
    ipucu.ayarla(S::Acik);
    QSignalSpy degisti(&ipucu, &arayuz::renk_semasi::Ipucu::degisti);
    ipucu.ayarla(S::Koyu);
    ipucu.ayarla(S::Koyu);
    QCOMPARE(degisti.count(), 1);
    QCOMPARE(ipucu.etkin(), S::Koyu);
    ipucu.ayarla(S::Acik);
    QCOMPARE(degisti.count(), 2);
  }
};

QTEST_MAIN(TestRenkSemasi)
#include "test_renk_semasi.moc"
