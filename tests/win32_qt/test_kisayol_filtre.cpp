// The Windows hotkey manager's Qt part: the native event filter installed on the
// application, WM_HOTKEY turned into the signal, removal, and errors kept inside.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "gunluk_yakala.h"
#include "korvane/sistem/kisayol.h"
#include "sahte_kayitlar.h"

namespace ks = korvane::sistem::kisayol;

namespace {

// Hands a native message to the installed filters as Qt's dispatcher does; true
// when one consumed it.
bool gonder(const char* tur, unsigned mesaj, int kimlik) {
  kisayol_testi::WindowsMesaji m{mesaj, kimlik};
  qintptr sonuc = -1;
  return QAbstractEventDispatcher::instance()->filterNativeEvent(tur, &m, &sonuc);
}

constexpr unsigned WM_HOTKEY = 0x0312;
constexpr unsigned WM_KEYDOWN = 0x0100;

}  // namespace

class TestKisayolFiltre : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() {
    kisayol_testi::durum() = {};
    sinama::gunluk_temizle();
  }

  void basis_sinyale_doner() {
    ks::GlobalKisayolYoneticisi y;
    QSignalSpy sinyal(&y, &ks::GlobalKisayolYoneticisi::tetiklendi);
    QVERIFY(y.kaydet("durdur", 0x4006, 0x74));
    QVERIFY(y.kaydet("durakla_devam", 0x4006, 0x75));
    QVERIFY(gonder("windows_generic_MSG", WM_HOTKEY, 2));
    QVERIFY(gonder("windows_dispatcher_MSG", WM_HOTKEY, 1));
    QCOMPARE(sinyal.count(), 2);
    QCOMPARE(sinyal.at(0).at(0).toString(), QString("durakla_devam"));
    QCOMPARE(sinyal.at(1).at(0).toString(), QString("durdur"));
    // An unknown id is consumed silently; other messages and types pass on.
    QVERIFY(gonder("windows_generic_MSG", WM_HOTKEY, 99));
    QVERIFY(!gonder("windows_generic_MSG", WM_KEYDOWN, 1));
    QVERIFY(!gonder("xcb_generic_event_t", WM_HOTKEY, 1));
    QCOMPARE(sinyal.count(), 2);
  }

  void reddedilen_kayit() {
    kisayol_testi::durum().reddedilecek = {1};
    ks::GlobalKisayolYoneticisi y;
    QVERIFY(!y.kaydet("durdur", 0x4006, 0x74));
    QVERIFY(y.kaydet("durakla_devam", 0x4006, 0x75));
    QCOMPARE(sinama::gunluk_say(sinama::UYARI, "RegisterHotKey basarisiz: ad=durdur, hata=1409"),
             1);
    QCOMPARE(sinama::gunluk_say(sinama::BILGI, "kisayol kaydedildi: durakla_devam (id=2)"), 1);
  }

  void kaldir_ve_yikim() {
    {
      ks::GlobalKisayolYoneticisi y;
      QSignalSpy sinyal(&y, &ks::GlobalKisayolYoneticisi::tetiklendi);
      QVERIFY(y.kaydet("durdur", 0x4006, 0x74));
      y.kaldir();
      QCOMPARE(kisayol_testi::durum().kayitli.size(), std::size_t{0});
      // The filter is gone: the message is not consumed and fires nothing.
      QVERIFY(!gonder("windows_generic_MSG", WM_HOTKEY, 1));
      y.kaldir();  // twice: no effect
      QVERIFY(y.kaydet("yeni", 0x4006, 0x76));
      QVERIFY(!gonder("windows_generic_MSG", WM_HOTKEY, 2));
      QCOMPARE(sinyal.count(), 0);
    }
    // Destroyed with a hotkey still registered: it is removed with the manager.
    QCOMPARE(kisayol_testi::durum().kayitli.size(), std::size_t{0});
    {
      ks::GlobalKisayolYoneticisi y;
      QVERIFY(y.kaydet("durdur", 0x4006, 0x74));
    }
    QCOMPARE(kisayol_testi::durum().kayitli.size(), std::size_t{0});
    QVERIFY(!gonder("windows_generic_MSG", WM_HOTKEY, 1));  // no filter left behind
  }

  void slot_kaldirabilir() {
    // The stop slot removes the manager's hotkeys and filter from inside the filter call.
    auto y = std::make_unique<ks::GlobalKisayolYoneticisi>();
    int cagri = 0;
    QObject::connect(y.get(), &ks::GlobalKisayolYoneticisi::tetiklendi, [&] {
      ++cagri;
      y->kaldir();
    });
    QVERIFY(y->kaydet("durdur", 0x4006, 0x74));
    QVERIFY(gonder("windows_generic_MSG", WM_HOTKEY, 1));
    QVERIFY(!gonder("windows_generic_MSG", WM_HOTKEY, 1));
    QCOMPARE(cagri, 1);
  }

  void hata_filtrede_kalir() {
    ks::GlobalKisayolYoneticisi y;
    QObject::connect(&y, &ks::GlobalKisayolYoneticisi::tetiklendi,
                     [] { throw std::runtime_error("yuva bozuk"); });
    QVERIFY(y.kaydet("durdur", 0x4006, 0x74));
    // Logged with its details, the message passed on, the filter still there.
    QVERIFY(!gonder("windows_generic_MSG", WM_HOTKEY, 1));
    QVERIFY(!gonder("windows_generic_MSG", WM_HOTKEY, 1));
    QCOMPARE(sinama::gunluk_say(sinama::HATA, "kisayol filtre hatasi"), 2);
  }
};

int main(int argc, char** argv) {
  QCoreApplication uygulama(argc, argv);
  TestKisayolFiltre test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_kisayol_filtre.moc"
