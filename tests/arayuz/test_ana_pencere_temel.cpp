// The main window's first form and its step signal.
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QtTest>
#include <memory>
#include <thread>

#include "korvane/arayuz/adim_listesi.h"
#include "korvane/arayuz/ana_pencere.h"
#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/ceviri.h"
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

  // Alt with a letter picks one item of a menu: no two items of the menu bar, of
  // one menu or of the step list's context menu share their underlined letter.
  void menulerde_erisim_harfleri_tekil_data() {
    QTest::addColumn<QString>("dil");
    QTest::newRow("en") << "en";
    QTest::newRow("tr") << "tr";
  }
  void menulerde_erisim_harfleri_tekil() {
    QFETCH(QString, dil);
    ceviri::yukle(dil);
    arayuz::AnaPencere p;
    QList<QPair<QString, QList<QAction*>>> menuler{{"menu bar", p.menuBar()->actions()}};
    for (QAction* a : p.menuBar()->actions()) menuler.append({a->text(), a->menu()->actions()});
    menuler.append({"step list", p.findChild<arayuz::AdimListesi*>()->actions()});
    QCOMPARE(menuler.size(), 6);
    for (const auto& [menu, ogeler] : menuler) {
      QMap<QChar, QString> harfler;
      for (QAction* a : ogeler) {
        const QString metin = a->text();
        const qsizetype i = QString(metin).replace("&&", "__").indexOf('&');
        if (a->isSeparator() || i < 0 || i + 1 >= metin.size()) continue;
        const QChar harf = metin[i + 1].toCaseFolded();
        QVERIFY2(
            !harfler.contains(harf),
            qPrintable(QString("%1: \"%2\" and \"%3\"").arg(menu, harfler.value(harf), metin)));
        harfler.insert(harf, metin);
      }
      QVERIFY2(!harfler.isEmpty(), qPrintable(menu));
    }
    ceviri::yukle("tr");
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
