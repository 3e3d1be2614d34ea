// The recording controls strip: what it shows in each state and what it emits.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "korvane/arayuz/kayit_kontrol.h"
#include "tests/arayuz/ortak.h"
#include "tests/arayuz/ortak_simge.h"

using arayuz_testi::ayni_simge;
using korvane::arayuz::KayitKontrol;
using korvane::arayuz::renk_semasi::Sema;
using korvane::cekirdek::KayitDurumu;

// Registering KayitDurumu as a metatype lets QTest::addColumn and QFETCH carry the
// QList<KayitDurumu> column used by tiklamalar.
Q_DECLARE_METATYPE(KayitDurumu)

namespace {

// The four signals, counted.
struct Sinyaller {
  // Each spy counts only emissions after it is built, so a test that builds Sinyaller after some
  // clicks (durduruldu_ayarla_ve_sifirla) ignores those earlier signals.
  explicit Sinyaller(KayitKontrol& k)
      : basladi(&k, &KayitKontrol::kayit_basladi),
        durdu(&k, &KayitKontrol::kayit_durdu),
        durakladi(&k, &KayitKontrol::kayit_durakladi),
        devam(&k, &KayitKontrol::kayit_devam_etti) {}
  QList<int> sayilar() const {
    // The order started, stopped, paused, resumed is the order the expected lists in the tests
    // use; count() is cast to int to match QList<int>.
    return {int(basladi.count()), int(durdu.count()), int(durakladi.count()), int(devam.count())};
  }
  QSignalSpy basladi, durdu, durakladi, devam;
};

// The display for a state, as the state table gives it.
void gorunum_denetle(const KayitKontrol& k, KayitDurumu durum) {
  // Both recording and paused count as active: Start is then disabled and Pause and Stop are
  // enabled. For BEKLIYOR this gives Start on, Pause and Stop off.
  const bool aktif = durum == KayitDurumu::KAYDEDIYOR || durum == KayitDurumu::DURAKLATILDI;
  const bool duraklatildi = durum == KayitDurumu::DURAKLATILDI;
  QCOMPARE(k.durum(), durum);
  QCOMPARE(k.baslat_btn()->isEnabled(), !aktif);
  QCOMPARE(k.durakla_btn()->isEnabled(), aktif);
  QCOMPARE(k.durdur_btn()->isEnabled(), aktif);
  QCOMPARE(k.baslat_btn()->text(), QString("Start recording"));
  QVERIFY(ayni_simge(k.baslat_btn(), "play"));
  // Only the paused state turns the middle button into Resume with the play icon; every other
  // state shows Pause with the pause icon.
  QCOMPARE(k.durakla_btn()->text(), duraklatildi ? QString("Resume") : QString("Pause"));
  QVERIFY(ayni_simge(k.durakla_btn(), duraklatildi ? "play" : "pause"));
  QCOMPARE(k.durdur_btn()->text(), QString("Stop"));
  QVERIFY(ayni_simge(k.durdur_btn(), "stop", true));
  static const QHash<KayitDurumu, QString> durum_metni{{KayitDurumu::BEKLIYOR, "Ready to record"},
                                                       {KayitDurumu::KAYDEDIYOR, "Recording"},
                                                       {KayitDurumu::DURAKLATILDI, "Paused"},
                                                       {KayitDurumu::DURDURULDU, "Stopped"}};
  // value() yields an empty string for a state missing from the table, so an unlisted state would
  // fail this comparison unless the label were empty too.
  QCOMPARE(k.durum_etiket()->text(), durum_metni.value(durum));
}

}  // namespace

class TestKayitKontrol : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { arayuz_testi::kur(); }
  // Every test starts in the light theme, so the switch to dark in tema_degisimi cannot leak into
  // the next test.
  void init() { arayuz_testi::sema(Sema::Acik); }

  void yeni_serit() {
    KayitKontrol k;
    Sinyaller s(k);
    gorunum_denetle(k, KayitDurumu::BEKLIYOR);
    QVERIFY(k.sayac_etiket()->text().isEmpty());
    QCOMPARE(s.sayilar(), QList<int>({0, 0, 0, 0}));
    auto* duzen = qobject_cast<QHBoxLayout*>(k.layout());
    QVERIFY(duzen);
    // With Start, Pause and Stop at 0 to 2, the indices below are: 3 the gap, 4 the status label,
    // 5 the stretch and 6 the counter.
    QCOMPARE(duzen->contentsMargins(), QMargins(8, 4, 8, 4));
    QCOMPARE(k.baslat_btn()->objectName(), QString("ZentrovaBirincilDugme"));
    QVERIFY(k.durakla_btn()->objectName().isEmpty());
    // Buttons, a 12-pixel gap, the status, a stretch, the counter.
    QCOMPARE(duzen->count(), 7);
    QCOMPARE(duzen->itemAt(3)->spacerItem()->sizeHint().width(), 12);
    QCOMPARE(duzen->itemAt(4)->widget(), k.durum_etiket());
    QCOMPARE(duzen->itemAt(6)->widget(), k.sayac_etiket());
  }

  // Clicks in turn: after each, the display and exactly one new signal.
  void tiklamalar_data() {
    QTest::addColumn<QString>("dugmeler");  // b: Start, d: Pause/Resume, s: Stop
    QTest::addColumn<QList<KayitDurumu>>("durumlar");
    QTest::addColumn<QList<int>>("sinyaller");  // basladi, durdu, durakladi, devam
    using K = KayitDurumu;
    // In "bdds", b gives KAYDEDIYOR, d gives DURAKLATILDI, d again gives KAYDEDIYOR and s gives
    // DURDURULDU, so each of the four signals fires once.
    QTest::newRow("start pause resume stop")
        << "bdds" << QList<K>{K::KAYDEDIYOR, K::DURAKLATILDI, K::KAYDEDIYOR, K::DURDURULDU}
        << QList<int>{1, 1, 1, 1};
    QTest::newRow("stop while paused")
        << "bds" << QList<K>{K::KAYDEDIYOR, K::DURAKLATILDI, K::DURDURULDU}
        << QList<int>{1, 1, 1, 0};
    // Starting again after a stop emits a second started signal, which makes the first count 2.
    QTest::newRow("start again after a stop")
        << "bsb" << QList<K>{K::KAYDEDIYOR, K::DURDURULDU, K::KAYDEDIYOR} << QList<int>{2, 1, 0, 0};
  }
  void tiklamalar() {
    QFETCH(QString, dugmeler);
    QFETCH(QList<KayitDurumu>, durumlar);
    QFETCH(QList<int>, sinyaller);
    KayitKontrol k;
    Sinyaller s(k);
    // The display has changed already when a connected slot runs.
    QList<KayitDurumu> slotta;
    // The lambda runs inside the signal emission, so it records the state the strip holds at that
    // moment; it checks that the state changed before the signal was sent.
    auto kaydet = [&] { slotta.append(k.durum()); };
    for (auto sinyal : {&KayitKontrol::kayit_basladi, &KayitKontrol::kayit_durdu,
                        &KayitKontrol::kayit_durakladi, &KayitKontrol::kayit_devam_etti})
      connect(&k, sinyal, &k, kaydet);
    for (int i = 0; i < dugmeler.size(); ++i) {
      // Any letter other than b or d selects Stop.
      QPushButton* dugme = dugmeler[i] == 'b'   ? k.baslat_btn()
                           : dugmeler[i] == 'd' ? k.durakla_btn()
                                                : k.durdur_btn();
      QTest::mouseClick(dugme, Qt::LeftButton);
      gorunum_denetle(k, durumlar[i]);
      // The list grows by exactly one entry per click, which proves that each click emitted one
      // signal and no more.
      QCOMPARE(slotta.size(), i + 1);
      QCOMPARE(slotta.last(), durumlar[i]);
    }
    QCOMPARE(s.sayilar(), sinyaller);
  }

  void durduruldu_ayarla_ve_sifirla() {
    KayitKontrol k;
    QTest::mouseClick(k.baslat_btn(), Qt::LeftButton);
    k.adim_sayisi_guncelle(5);
    Sinyaller s(k);
    // Setting stopped from outside changes the display without emitting anything, and calling it
    // twice leaves the same display.
    k.durduruldu_ayarla();
    gorunum_denetle(k, KayitDurumu::DURDURULDU);
    QCOMPARE(k.sayac_etiket()->text(), QString("Steps: 5"));
    k.durduruldu_ayarla();
    gorunum_denetle(k, KayitDurumu::DURDURULDU);
    k.sifirla();
    gorunum_denetle(k, KayitDurumu::BEKLIYOR);
    QVERIFY(k.sayac_etiket()->text().isEmpty());
    // After a reset the counter is empty, but an explicit count of zero shows "Steps: 0" and
    // leaves the state as it is.
    k.adim_sayisi_guncelle(0);
    QCOMPARE(k.sayac_etiket()->text(), QString("Steps: 0"));
    QCOMPARE(k.durum(), KayitDurumu::BEKLIYOR);
    QCOMPARE(s.sayilar(), QList<int>({0, 0, 0, 0}));
  }

  // What the window shows replaces the strip's own switch on a click; the count's
  // look is the recording one with Pause disabled; no count is an empty counter.
  void goster() {
    KayitKontrol k;
    Sinyaller s(k);
    QTest::mouseClick(k.baslat_btn(), Qt::LeftButton);
    // A true second argument disables Pause even while recording; the third argument is the step
    // count shown.
    k.goster(KayitDurumu::KAYDEDIYOR, true, 3);
    QCOMPARE(k.durum(), KayitDurumu::KAYDEDIYOR);
    QVERIFY(!k.baslat_btn()->isEnabled());
    QVERIFY(!k.durakla_btn()->isEnabled());
    QVERIFY(k.durdur_btn()->isEnabled());
    QCOMPARE(k.sayac_etiket()->text(), QString("Steps: 3"));
    QTest::mouseClick(k.durdur_btn(), Qt::LeftButton);
    // std::nullopt as the count clears the counter rather than showing zero.
    k.goster(KayitDurumu::BEKLIYOR, false, std::nullopt);
    gorunum_denetle(k, KayitDurumu::BEKLIYOR);
    QVERIFY(k.sayac_etiket()->text().isEmpty());
    for (auto durum :
         {KayitDurumu::KAYDEDIYOR, KayitDurumu::DURAKLATILDI, KayitDurumu::DURDURULDU}) {
      k.goster(durum, false, 0);
      gorunum_denetle(k, durum);
      QCOMPARE(k.sayac_etiket()->text(), QString("Steps: 0"));
    }
    // Only the two clicks emitted signals (one start, one stop); goster itself emits none.
    QCOMPARE(s.sayilar(), QList<int>({1, 1, 0, 0}));
  }

  // The handler behind the disabled Pause/Resume button does nothing.
  void durakla_bosta() {
    KayitKontrol k;
    Sinyaller s(k);
    // invokeMethod finds _durakla by name and returns true only if it is an invokable member.
    QVERIFY(QMetaObject::invokeMethod(&k, "_durakla"));
    gorunum_denetle(k, KayitDurumu::BEKLIYOR);
    k.durduruldu_ayarla();
    QVERIFY(QMetaObject::invokeMethod(&k, "_durakla"));
    gorunum_denetle(k, KayitDurumu::DURDURULDU);
    QCOMPARE(s.sayilar(), QList<int>({0, 0, 0, 0}));
  }

  // Start and Stop keep the colours they were built with; Pause/Resume takes the
  // theme in force at the next state change.
  void tema_degisimi() {
    KayitKontrol k;
    const QImage baslat_once = k.baslat_btn()->icon().pixmap(20).toImage();
    const QString dugme_once = k.baslat_btn()->styleSheet();
    arayuz_testi::sema(Sema::Koyu);
    QVERIFY(k.baslat_btn()->styleSheet() != dugme_once);
    // The Start icon is rendered at 20 pixels before and after the theme switch, and the two
    // images must be identical.
    QCOMPARE(k.baslat_btn()->icon().pixmap(20).toImage(), baslat_once);
    // The Pause button still holds its light icon until a state change rebuilds it, which the
    // Start click below triggers.
    QVERIFY(!ayni_simge(k.durakla_btn(), "pause"));
    QTest::mouseClick(k.baslat_btn(), Qt::LeftButton);
    QVERIFY(ayni_simge(k.durakla_btn(), "pause"));
    QVERIFY(!ayni_simge(k.durdur_btn(), "stop", true));
  }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestKayitKontrol)
#include "test_kayit_kontrol.moc"
