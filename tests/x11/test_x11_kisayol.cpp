// Global hotkeys through key grabs on Qt's xcb connection, pressed with xdotool.
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "gunluk_okuyucu.h"
#include "korvane/sistem/kisayol.h"
#include "yardimci.h"

using namespace korvane::sistem::kisayol;

namespace {

constexpr int CTRL_SHIFT = MOD_NOREPEAT | MOD_CONTROL | MOD_SHIFT;
constexpr int VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77;

// Presses reach the filter through the event loop.
void bas(const char* tuslar) {
  yardimci_testi::tus(tuslar);
  QTest::qWait(150);
}

// Another client holding Ctrl+Shift+<tus>; nullptr when its grab failed.
std::unique_ptr<QProcess> tutucu(const char* tus) {
  auto p = std::make_unique<QProcess>();
  p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/tus_tutucu"),
           {QString::fromLatin1(tus)});
  if (!p->waitForReadyRead(3000) || !p->readLine().startsWith("hazir")) {
    p->kill();
    p->waitForFinished();
    return nullptr;
  }
  return p;
}

void bitir(std::unique_ptr<QProcess>& p) {
  if (!p) return;
  p->kill();
  p->waitForFinished();
  p.reset();
}

}  // namespace

class TestX11Kisayol : public QObject {
  Q_OBJECT

  destek::GunlukOkuyucu gunluk_;  // sets the program log up in a data folder of the test's own

 private Q_SLOTS:
  // Ctrl+Shift+F5/F6 fire once each, also with NumLock or CapsLock on, and
  // whichever window has the focus.
  void iki_kisayol_birer_kez() {
    QWidget odak;  // a window of ours with the focus must not change anything
    odak.show();
    QVERIFY(QTest::qWaitForWindowActive(&odak));
    GlobalKisayolYoneticisi y;
    QSignalSpy sinyal(&y, &GlobalKisayolYoneticisi::tetiklendi);
    QVERIFY(y.kaydet(QStringLiteral("durdur"), CTRL_SHIFT, VK_F5));
    QVERIFY(y.kaydet(QStringLiteral("durakla_devam"), CTRL_SHIFT, VK_F6));
    bas("ctrl+shift+F5");
    bas("ctrl+shift+F6");
    QCOMPARE(sinyal.count(), 2);
    QCOMPARE(sinyal.at(0).at(0).toString(), QStringLiteral("durdur"));
    QCOMPARE(sinyal.at(1).at(0).toString(), QStringLiteral("durakla_devam"));

    odak.hide();
    for (const char* kilit : {"Num_Lock", "Caps_Lock"}) {
      bas(kilit);  // on
      bas("ctrl+shift+F5");
      bas(kilit);  // off
    }
    QCOMPARE(sinyal.count(), 4);
    // Other chords of the same key do not fire.
    bas("ctrl+F5");
    bas("shift+F5");
    bas("F5");
    bas("ctrl+alt+shift+F5");
    QCOMPARE(sinyal.count(), 4);
    y.kaldir();
  }

  // A held chord fires once although the server repeats the key; without the
  // no-repeat flag the repeats do fire, which shows the server repeats at all.
  void basili_tutulan_bir_kez() {
    GlobalKisayolYoneticisi y;
    QSignalSpy sinyal(&y, &GlobalKisayolYoneticisi::tetiklendi);
    QVERIFY(y.kaydet(QStringLiteral("durdur"), CTRL_SHIFT, VK_F5));
    QVERIFY(y.kaydet(QStringLiteral("tekrarli"), MOD_CONTROL | MOD_SHIFT, VK_F6));
    for (const char* tus : {"ctrl+shift+F5", "ctrl+shift+F6"}) {
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("keydown"), QString::fromLatin1(tus)});
      QTest::qWait(1200);
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("keyup"), QString::fromLatin1(tus)});
      QTest::qWait(150);
    }
    int durdur = 0, tekrarli = 0;
    for (const auto& s : sinyal) (s.at(0).toString() == "durdur" ? durdur : tekrarli)++;
    QCOMPARE(durdur, 1);
    QVERIFY2(tekrarli > 1, "the server did not repeat the held key");
    // Pressed again after the release: fires again.
    bas("ctrl+shift+F5");
    QCOMPARE(sinyal.count(), 1 + tekrarli + 1);
  }

  // A chord another client holds, in full or in one lock variant, and a chord
  // this process already holds: refused, and nothing of ours stays grabbed.
  void tutulan_akor_reddedilir() {
    auto baska = tutucu("F7");
    QVERIFY(baska);
    GlobalKisayolYoneticisi y;
    QSignalSpy sinyal(&y, &GlobalKisayolYoneticisi::tetiklendi);
    QVERIFY(!y.kaydet(QStringLiteral("durdur"), CTRL_SHIFT, VK_F7));
    QCOMPARE(int(gunluk_.say("basarisiz: ad=durdur, hata=10")), 1);  // BadAccess
    // The refused registration used id 1 up: the next one is id 2 and works.
    QVERIFY(y.kaydet(QStringLiteral("durakla_devam"), CTRL_SHIFT, VK_F8));
    QVERIFY(!y.kaydet(QStringLiteral("ikinci"), CTRL_SHIFT, VK_F8));
    GlobalKisayolYoneticisi diger;
    QVERIFY(!diger.kaydet(QStringLiteral("ucuncu"), CTRL_SHIFT, VK_F8));
    bas("ctrl+shift+F8");
    QCOMPARE(sinyal.count(), 1);
    QCOMPARE(sinyal.at(0).at(0).toString(), QStringLiteral("durakla_devam"));
    bitir(baska);

    // Once the other client has gone the chord is free for us.
    QVERIFY(y.kaydet(QStringLiteral("durdur"), CTRL_SHIFT, VK_F7));
    bas("ctrl+shift+F7");
    QCOMPARE(sinyal.count(), 2);
    y.kaldir();
    // kaldir gave every variant back: another client can grab them all.
    for (const char* tus : {"F7", "F8"}) {
      auto sonra = tutucu(tus);
      QVERIFY2(sonra, tus);
      bitir(sonra);
    }
  }

  // After kaldir nothing fires; after temizle the filter stays and new ids follow.
  void kaldir_ve_temizle() {
    GlobalKisayolYoneticisi y;
    QSignalSpy sinyal(&y, &GlobalKisayolYoneticisi::tetiklendi);
    QVERIFY(y.kaydet(QStringLiteral("durdur"), CTRL_SHIFT, VK_F5));
    QVERIFY(y.kaydet(QStringLiteral("durakla_devam"), CTRL_SHIFT, VK_F6));
    y.temizle();
    bas("ctrl+shift+F5");
    QCOMPARE(sinyal.count(), 0);
    QVERIFY(y.kaydet(QStringLiteral("durdur"), CTRL_SHIFT, VK_F5));  // id 3
    bas("ctrl+shift+F5");
    QCOMPARE(sinyal.count(), 1);
    y.kaldir();
    y.kaldir();
    bas("ctrl+shift+F5");
    bas("ctrl+shift+F6");
    QCOMPARE(sinyal.count(), 1);
  }

  // The main window stops the recording from the slot: kaldir inside the
  // signal, the manager released later.
  void sinyal_icinden_kaldir() {
    auto* y = new GlobalKisayolYoneticisi;
    int cagri = 0;
    QObject::connect(y, &GlobalKisayolYoneticisi::tetiklendi, [&](const QString&) {
      ++cagri;
      y->kaldir();
      y->deleteLater();
    });
    QVERIFY(y->kaydet(QStringLiteral("durdur"), CTRL_SHIFT, VK_F5));
    QPointer<GlobalKisayolYoneticisi> izle(y);
    bas("ctrl+shift+F5");
    bas("ctrl+shift+F5");
    QCOMPARE(cagri, 1);
    QVERIFY(QTest::qWaitFor([&] { return izle.isNull(); }, 1000));
  }
};

QTEST_MAIN(TestX11Kisayol)
#include "test_x11_kisayol.moc"
