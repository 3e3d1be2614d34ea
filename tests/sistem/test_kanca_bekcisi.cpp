// The silent-hook watchdog's decision over a made-up clock, input time and pointer.
#include <QtTest>

#include "korvane/sistem/kanca_bekcisi.h"

using korvane::sistem::KancaBekcisi;

namespace {

// One look of the watchdog: before it, `olaylar` hook events (at the pointer's
// position); then the look at `ms` with the system's last input and the pointer.
struct Bakis {
  std::int64_t ms;
  std::uint32_t son_girdi;
  int x, y;
  int olaylar;
  bool yeniden_kur;
};

}  // namespace

Q_DECLARE_METATYPE(std::vector<Bakis>)

class TestKancaBekcisi : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void kararlar_data() {
    QTest::addColumn<std::vector<Bakis>>("bakislar");
    // The hook was installed with input time 100 and the pointer at (10, 10).
    QTest::newRow("canli kanca: her girdiyi goruyor")
        << std::vector<Bakis>{{500, 200, 50, 50, 3, false},
                              {1000, 300, 90, 90, 2, false},
                              {5000, 400, 20, 20, 1, false},
                              {9000, 400, 20, 20, 0, false}};
    QTest::newRow("sessiz kanca: fare hareketi 3 s gorulmedi")
        << std::vector<Bakis>{{500, 200, 50, 50, 0, false},
                              {2000, 300, 60, 60, 0, false},
                              {3499, 300, 60, 60, 0, false},
                              {3500, 300, 60, 60, 0, true},
                              // Reported once: the next needs 3 s of new silence.
                              {4000, 400, 70, 70, 0, false},
                              {6999, 400, 70, 70, 0, false},
                              {7000, 400, 70, 70, 0, true}};
    QTest::newRow("yalniz klavye: imlec yerinde") << std::vector<Bakis>{
        {500, 200, 10, 10, 0, false}, {2000, 300, 10, 10, 0, false}, {9000, 900, 10, 10, 0, false}};
    QTest::newRow("girdi yok: imleci bir program tasidi")
        << std::vector<Bakis>{{500, 100, 40, 40, 0, false}, {9000, 100, 40, 40, 0, false}};
    QTest::newRow("gec gelen olay kuskuyu siler")
        << std::vector<Bakis>{{500, 200, 50, 50, 0, false},
                              {1000, 200, 50, 50, 1, false},
                              {3600, 200, 50, 50, 0, false},
                              {9000, 200, 50, 50, 0, false}};
    QTest::newRow("sayac basa donse de girdi girdidir")
        << std::vector<Bakis>{{500, 0xFFFFFFF0u, 50, 50, 0, false},
                              {1000, 5, 55, 55, 0, false},
                              {3500, 5, 55, 55, 0, true}};
  }

  void kararlar() {
    QFETCH(std::vector<Bakis>, bakislar);
    KancaBekcisi bekci;
    bekci.kuruldu(100, 10, 10);
    for (const Bakis& b : bakislar) {
      for (int i = 0; i < b.olaylar; ++i) bekci.olay(b.x, b.y);
      QCOMPARE(bekci.denetle(b.ms, b.son_girdi, b.x, b.y), b.yeniden_kur);
    }
  }

  // After the hook is installed again, the old silence counts no more.
  void yeniden_kurulunca_sifirlanir() {
    KancaBekcisi bekci;
    bekci.kuruldu(100, 10, 10);
    QVERIFY(!bekci.denetle(500, 200, 50, 50));
    bekci.kuruldu(200, 50, 50);
    QVERIFY(!bekci.denetle(4000, 200, 50, 50));
    QVERIFY(!bekci.denetle(4500, 300, 60, 60));
    QVERIFY(bekci.denetle(7500, 300, 60, 60));
  }
};

QTEST_APPLESS_MAIN(TestKancaBekcisi)
#include "test_kanca_bekcisi.moc"
