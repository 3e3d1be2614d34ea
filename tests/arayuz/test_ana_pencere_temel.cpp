// The main window's first form and its step signal.
#include <QThread>
#include <QtTest>
#include <memory>
#include <thread>

#include "korvane/arayuz/ana_pencere.h"
#include "korvane/cekirdek/adim.h"
#include "korvane/ceviri.h"
#include "veri_dizini.h"

using namespace korvane;

class TestAnaPencere : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    destek::gunlugu_kur();
    ceviri::yukle("tr");
  }

  void ana_pencere() {
    arayuz::AnaPencere p;
    QCOMPARE(p.windowTitle(), QString("Vantik"));
    QCOMPARE(p.minimumSize(), QSize(640, 480));
    QCOMPARE(p.size(), QSize(1000, 650));
    QVERIFY(!p.isVisible());
    p.one_getir();
    QVERIFY(p.isVisible());
    QCOMPARE(p.windowState(), Qt::WindowNoState);
  }

  // A step handed over on another thread reaches the GUI thread later, the same record.
  void adim_sinyali_gui_is_parcaciginda() {
    arayuz::AnaPencere p;
    auto adim = std::make_shared<cekirdek::Adim>();
    adim->numara = 7;
    cekirdek::AdimPtr gelen;
    QThread* nerede = nullptr;
    connect(&p, &arayuz::AnaPencere::adim_sinyali, &p, [&](const cekirdek::AdimPtr& a) {
      gelen = a;
      nerede = QThread::currentThread();
    });
    std::thread isci([&] { p.adim_geldi(adim); });
    isci.join();
    QVERIFY(!gelen);  // queued: nothing ran on the worker
    QVERIFY(QTest::qWaitFor([&] { return gelen != nullptr; }));
    QCOMPARE(gelen.get(), adim.get());
    QCOMPARE(nerede, QThread::currentThread());
  }
};

QTEST_MAIN(TestAnaPencere)
#include "test_ana_pencere_temel.moc"
