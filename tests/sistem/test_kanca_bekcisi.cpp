// The silent-hook watchdog's decision over a made-up clock, input time and pointer.
#include <QtTest>

#include "korvane/sistem/kanca_bekcisi.h"

using korvane::sistem::KancaBekcisi;
using Karar = KancaBekcisi::Karar;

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
Q_DECLARE_METATYPE(std::vector<std::int64_t>)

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
                              // The next needs new silence, twice as long: 6 s.
                              {4000, 400, 70, 70, 0, false},
                              {9999, 400, 70, 70, 0, false},
                              {10000, 400, 70, 70, 0, true}};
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
      QCOMPARE(bekci.denetle(b.ms, b.son_girdi, b.x, b.y) != Karar::BEKLE, b.yeniden_kur);
    }
  }

  // After the hook is installed again, the old silence counts no more.
  void yeniden_kurulunca_sifirlanir() {
    KancaBekcisi bekci;
    bekci.kuruldu(100, 10, 10);
    QCOMPARE(bekci.denetle(500, 200, 50, 50), Karar::BEKLE);
    bekci.kuruldu(200, 50, 50);
    QCOMPARE(bekci.denetle(4000, 200, 50, 50), Karar::BEKLE);
    QCOMPARE(bekci.denetle(4500, 300, 60, 60), Karar::BEKLE);
    QCOMPARE(bekci.denetle(7500, 300, 60, 60), Karar::UYAR_VE_KUR);
  }

  // A minute of pointer moves the hook never sees, looked at every 500 ms as the
  // hook thread does, reinstalling on each decision: one warning for the whole
  // stretch, reinstalls ever further apart. Over an elevated program's window
  // nothing is done at all. An event of the hook ends the stretch: the next
  // silence is reported again.
  void bir_dakikalik_sessizlik_data() {
    QTest::addColumn<bool>("yukseltilmis");
    QTest::addColumn<std::vector<std::int64_t>>("kurulumlar");
    QTest::newRow("bilinmeyen sebep")
        << false << std::vector<std::int64_t>{3500, 10000, 22500, 47000};
    QTest::newRow("yukseltilmis pencere") << true << std::vector<std::int64_t>{};
  }
  void bir_dakikalik_sessizlik() {
    QFETCH(bool, yukseltilmis);
    QFETCH(std::vector<std::int64_t>, kurulumlar);
    KancaBekcisi bekci;
    bekci.kuruldu(100, 10, 10);
    int soruldu = 0;
    const auto yukseltilmis_ustunde = [&] {
      ++soruldu;
      return yukseltilmis;
    };
    std::vector<std::int64_t> kurulan;
    int uyari = 0;
    std::uint32_t girdi = 100;
    int konum = 10;
    for (std::int64_t ms = 500; ms <= 60000; ms += 500) {
      girdi += 500;
      ++konum;
      const Karar karar = bekci.denetle(ms, girdi, konum, konum, yukseltilmis_ustunde);
      if (karar == Karar::BEKLE) continue;
      kurulan.push_back(ms);
      if (karar == Karar::UYAR_VE_KUR) ++uyari;
      bekci.kuruldu(girdi, konum, konum);
    }
    QCOMPARE(kurulan, kurulumlar);
    QCOMPARE(uyari, yukseltilmis ? 0 : 1);
    QVERIFY(soruldu > 0);

    // The hook sees an event: alive, and the elevated window is not asked about.
    soruldu = 0;
    bekci.olay(konum, konum);
    QCOMPARE(bekci.denetle(60500, girdi + 10, konum, konum, yukseltilmis_ustunde), Karar::BEKLE);
    QCOMPARE(soruldu, 0);
    if (yukseltilmis) return;
    QCOMPARE(bekci.denetle(61000, girdi + 20, konum + 1, konum + 1, yukseltilmis_ustunde),
             Karar::BEKLE);
    QCOMPARE(bekci.denetle(64000, girdi + 30, konum + 2, konum + 2, yukseltilmis_ustunde),
             Karar::UYAR_VE_KUR);
  }
};

QTEST_APPLESS_MAIN(TestKancaBekcisi)
#include "test_kanca_bekcisi.moc"
