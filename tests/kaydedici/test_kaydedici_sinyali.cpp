// A step travels from the recorder's worker thread to the GUI thread through a
// queued signal, as the same record the session holds.
#include <QtTest>

#include "korvane/cekirdek/adim_qt.h"
#include "sahte_ortam.h"

using namespace kaydedici_testi;

class Pencere : public QObject {
  Q_OBJECT
 public:
  Pencere() { connect(this, &Pencere::adim_sinyali, this, &Pencere::adim_geldi); }
  std::vector<ck::AdimPtr> gelenler;
  std::vector<QThread*> threadler;

 Q_SIGNALS:
  void adim_sinyali(korvane::cekirdek::AdimPtr adim);

 private Q_SLOTS:
  void adim_geldi(korvane::cekirdek::AdimPtr adim) {
    gelenler.push_back(adim);
    threadler.push_back(QThread::currentThread());
  }
};

class TestAdimSinyali : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void kuyruklu_sinyalle_ayni_kayit_gelir() {
    QTest::failOnWarning(QRegularExpression(".*"));
    Ortam o;
    Pencere p;
    kd::Kaydedici k([&p](const ck::AdimPtr& a) { Q_EMIT p.adim_sinyali(a); }, {}, {}, o.ortam());
    k.baslat();
    for (int i = 0; i < 3; ++i) {
      o.saat_ns = 1'000'000'000'000 + i * 200'000'000LL;
      o.kanca->tikla(i, 0, 1);
    }
    k.durdur();
    QVERIFY(p.gelenler.empty());  // nothing is delivered before the event loop runs
    QTRY_COMPARE(p.gelenler.size(), std::size_t{3});
    const auto adimlar = k.oturum().adimlar();
    for (std::size_t i = 0; i < 3; ++i) {
      QCOMPARE(p.gelenler[i], adimlar[i]);
      QCOMPARE(p.threadler[i], QThread::currentThread());
    }
    // A caption edited on the GUI side is the session's caption.
    p.gelenler[0]->metin = "duzenlendi";
    QCOMPARE(k.oturum().adimlar()[0]->metin, std::string("duzenlendi"));
  }
};

QTEST_GUILESS_MAIN(TestAdimSinyali)
#include "test_kaydedici_sinyali.moc"
