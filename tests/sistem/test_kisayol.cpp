// The hotkey text parser and the hotkey manager's own logic over a fake platform.
#include <QSignalSpy>
#include <QtTest>
#include <set>

#include "gunluk_okuyucu.h"
#include "korvane/sistem/kisayol.h"
#include "korvane/sistem/kisayol_platform.h"

namespace ks = korvane::sistem::kisayol;

namespace {

// State shared by the test and its fake platform, which holds only a pointer to it, so it must
// outlive the manager; the destructor test reads it after the manager is gone.
struct Kayitlar {
  std::set<int> kayitli;
  std::set<int> reddedilecek;  // ids the platform refuses
  int filtre_kaldirma = 0;
  // Every id passed to sil, in call order, repeats included.
  std::vector<int> silinen;
};

// Fake platform: registration is refused, with 1409 written through hata, only for ids listed in
// reddedilecek; modifier and key are ignored.
class SahtePlatform : public ks::KisayolPlatformu {
 public:
  explicit SahtePlatform(Kayitlar* k) : k_(k) {}
  bool kaydet(int kimlik, int, int, int* hata) override {
    if (k_->reddedilecek.count(kimlik)) {
      *hata = 1409;
      return false;
    }
    k_->kayitli.insert(kimlik);
    return true;
  }
  void sil(int kimlik) override {
    k_->kayitli.erase(kimlik);
    k_->silinen.push_back(kimlik);
  }
  void filtreyi_kaldir() override { ++k_->filtre_kaldirma; }

 private:
  Kayitlar* k_;
};

using Sonuc = std::optional<std::pair<int, int>>;

}  // namespace

// Declared as a metatype so the Sonuc column can be added and fetched in the data-driven test.
Q_DECLARE_METATYPE(Sonuc)

class TestKisayol : public QObject {
  Q_OBJECT
  std::unique_ptr<destek::GunlukOkuyucu> gunluk_;

 private Q_SLOTS:
  void initTestCase() { gunluk_ = std::make_unique<destek::GunlukOkuyucu>(); }
  // Runs before every test function, reading out the log so the records a test compares are only
  // those its own calls wrote.
  void init() { gunluk_->yeni(); }

  // The warning names the first part that is not recognised, trimmed but otherwise as written: Win
  // is reported and Foo is not. An empty text or a trailing plus gives an empty part, so the
  // expected record is the prefix without its last space, and splitting on plus makes A, Ctrl one
  // part. A modifier-only text is rejected without any warning.
  void uyari_ilk_taninmayan_parcayi_yazildigi_gibi_adlandirir_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("kayitlar");
    const QString u =
        QStringLiteral("WARNING korvane.sistem.kisayol: bilinmeyen kisayol parcasi: ");
    QTest::newRow("bos") << "" << QStringList{u.trimmed()};
    QTest::newRow("Win") << " Ctrl + Win + Foo " << QStringList{u + "Win"};
    QTest::newRow("sonda arti") << "Ctrl+" << QStringList{u.trimmed()};
    QTest::newRow("iki akor") << "Ctrl+A, Ctrl+B" << QStringList{u + "A, Ctrl"};
    QTest::newRow("yalniz degistirici sessiz") << "Ctrl+Shift" << QStringList{};
    QTest::newRow("gecerli sessiz") << "Ctrl+Shift+F5" << QStringList{};
  }
  void uyari_ilk_taninmayan_parcayi_yazildigi_gibi_adlandirir() {
    QFETCH(QString, metin);
    QFETCH(QStringList, kayitlar);
    ks::ayristir(metin);
    QCOMPARE(gunluk_->yeni(), kayitlar);
  }

  // Rows show the rules: the last key wins, modifiers may repeat or follow the key, case and
  // spaces around parts are ignored, and Print and Scroll have several spellings. 16390 is 0x4006
  // in decimal; the rows give Ctrl, Shift and Alt as 0x4002, 0x4004 and 0x4001, with 0x4000 when
  // none is given, and letters and digits as their upper-case character codes.
  void ayristir_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<Sonuc>("beklenen");
    const Sonuc yok;
    auto s = [](int m, int v) { return Sonuc(std::make_pair(m, v)); };
    QTest::newRow("Ctrl+Shift+F5") << "Ctrl+Shift+F5" << s(0x4006, 116);
    QTest::newRow("Ctrl+Shift+F6") << "Ctrl+Shift+F6" << s(16390, 117);
    QTest::newRow("alt + a") << "alt + a" << s(0x4001, 65);
    QTest::newRow("F9") << "F9" << s(0x4000, 120);
    QTest::newRow("Ctrl+Shift+Pause") << "Ctrl+Shift+Pause" << s(16390, 19);
    QTest::newRow("Shift+Ctrl+pgdown") << "Shift+Ctrl+pgdown" << s(16390, 34);
    QTest::newRow("son tus kazanir") << "Ctrl+A+B" << s(0x4002, 66);
    QTest::newRow("Ctrl+F5+F6") << "Ctrl+F5+F6" << s(0x4002, 117);
    QTest::newRow("yinelenen degistirici") << "Ctrl+Ctrl+F5" << s(0x4002, 116);
    QTest::newRow("degistirici sonda") << "F5+Ctrl" << s(0x4002, 116);
    QTest::newRow("bosluklar") << " ctrl + f5 " << s(0x4002, 116);
    QTest::newRow("rakam") << "Ctrl+1" << s(0x4002, 49);
    QTest::newRow("Alt+Z") << "Alt+Z" << s(0x4001, 90);
    QTest::newRow("HOME") << "HOME" << s(0x4000, 36);
    QTest::newRow("prtsc") << "prtsc" << s(0x4000, 44);
    QTest::newRow("Qt'nin Print yazisi") << "Ctrl+Print" << s(0x4002, 44);
    QTest::newRow("Qt'nin ScrollLock yazisi") << "ScrollLock" << s(0x4000, 145);
    QTest::newRow("Scroll") << "Shift+Scroll" << s(0x4004, 145);
    QTest::newRow("tum adli tuslar") << "Ins+Del+End+PgUp+F12+Ins" << s(0x4000, 45);
    QTest::newRow("bos") << "" << yok;
    QTest::newRow("sonda arti") << "Ctrl+" << yok;
    QTest::newRow("iki arti") << "Ctrl++F5" << yok;
    QTest::newRow("arti tusu") << "Ctrl++" << yok;
    QTest::newRow("yalniz degistirici") << "Ctrl+Shift" << yok;
    QTest::newRow("Meta") << "Meta+F5" << yok;
    QTest::newRow("Space") << "Ctrl+Space" << yok;
    QTest::newRow("F13") << "F13" << yok;
    QTest::newRow("iki akor") << "Ctrl+A, Ctrl+B" << yok;
    // A dotless or dotted Turkish i is not folded to the ASCII letter, so these names are
    // rejected.
    QTest::newRow("noktasiz i") << QStringLiteral("Sh\u0131ft+F5") << yok;
    QTest::newRow("noktali I") << QStringLiteral("\u0130ns") << yok;
  }
  void ayristir() {
    QFETCH(QString, metin);
    QFETCH(Sonuc, beklenen);
    QCOMPARE(ks::ayristir(metin), beklenen);
  }

  // Ids are handed out from 1 in call order and a refused registration still uses its id; an empty
  // name and a repeated name both register. Triggering emits only for a registered id with a
  // non-empty name.
  void kimlikler_ve_tetikleme() {
    Kayitlar k;
    k.reddedilecek = {1};
    ks::GlobalKisayolYoneticisi y(std::make_unique<SahtePlatform>(&k), nullptr);
    QSignalSpy spy(&y, &ks::GlobalKisayolYoneticisi::tetiklendi);
    QVERIFY(!y.kaydet(QStringLiteral("durdur"), 0x4006, 116));  // id 1 refused, used up
    QVERIFY(y.kaydet(QStringLiteral("durakla_devam"), 0x4006, 117));
    QCOMPARE(k.kayitli, std::set<int>{2});
    QVERIFY(y.kaydet(QString(), 0x4000, 120));                        // id 3, empty name
    QVERIFY(y.kaydet(QStringLiteral("durakla_devam"), 0x4000, 121));  // id 4, same name

    y.tetikle(2);
    y.tetikle(4);
    y.tetikle(3);   // empty name: nothing
    y.tetikle(1);   // refused: nothing
    y.tetikle(99);  // unknown: nothing
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("durakla_devam"));
    QCOMPARE(gunluk_->yeni(),
             (QStringList{
                 "WARNING korvane.sistem.kisayol: RegisterHotKey basarisiz: ad=durdur, hata=1409",
                 "INFO korvane.sistem.kisayol: kisayol kaydedildi: durakla_devam (id=2)",
                 "INFO korvane.sistem.kisayol: kisayol kaydedildi: (id=3)",
                 "INFO korvane.sistem.kisayol: kisayol kaydedildi: durakla_devam (id=4)"}));
    // The second emission comes from id 4, so one name may stand behind two ids.
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("durakla_devam"));
  }

  // A slot may remove every hotkey from inside the signal (stop does); the slots
  // after it still get the name that fired, even when the first one registers anew.
  void slot_icinde_kaldirma_data() {
    QTest::addColumn<bool>("yeniden_kaydet");
    QTest::newRow("kaldir") << false;
    QTest::newRow("kaldir ve yeniden kaydet") << true;
  }
  void slot_icinde_kaldirma() {
    QFETCH(bool, yeniden_kaydet);
    Kayitlar k;
    ks::GlobalKisayolYoneticisi y(std::make_unique<SahtePlatform>(&k), nullptr);
    // The name is built at run time, so the list holds its only copy.
    QVERIFY(y.kaydet(QStringLiteral("dur") + QStringLiteral("dur"), 0x4006, 116));
    QObject alici;
    // Connected first, so the removal happens before the next slot runs.
    QObject::connect(&y, &ks::GlobalKisayolYoneticisi::tetiklendi, &alici, [&] {
      y.kaldir();
      if (yeniden_kaydet) QVERIFY(y.kaydet(QStringLiteral("baska") + "sinin", 0x4000, 120));
    });
    QStringList sonrakiler;
    QObject::connect(&y, &ks::GlobalKisayolYoneticisi::tetiklendi, &alici,
                     [&](const QString& ad) { sonrakiler.append(ad); });
    QSignalSpy spy(&y, &ks::GlobalKisayolYoneticisi::tetiklendi);
    y.tetikle(1);
    QCOMPARE(sonrakiler, QStringList{QStringLiteral("durdur")});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("durdur"));
    // The removal inside the slot unregistered id 1 exactly once.
    QCOMPARE(k.silinen, std::vector<int>{1});
    y.tetikle(1);  // gone: nothing more
    QCOMPARE(sonrakiler.size(), 1);
  }

  // temizle unregisters in registration order but keeps the filter, and numbering continues, so
  // the new hotkey gets id 3 and the cleared id 1 no longer fires.
  void temizle_kaldir_ve_yikici() {
    Kayitlar k;
    {
      ks::GlobalKisayolYoneticisi y(std::make_unique<SahtePlatform>(&k), nullptr);
      QSignalSpy spy(&y, &ks::GlobalKisayolYoneticisi::tetiklendi);
      QVERIFY(y.kaydet(QStringLiteral("a"), 0x4000, 120));
      QVERIFY(y.kaydet(QStringLiteral("b"), 0x4000, 121));
      y.temizle();
      QCOMPARE(k.silinen, (std::vector<int>{1, 2}));        // insertion order
      QCOMPARE(k.filtre_kaldirma, 0);                       // the filter stays
      QVERIFY(y.kaydet(QStringLiteral("c"), 0x4000, 122));  // numbering goes on
      y.tetikle(3);
      QCOMPARE(spy.count(), 1);
      y.tetikle(1);
      QCOMPARE(spy.count(), 1);

      gunluk_->yeni();
      // Each kaldir logs and removes the filter, even the second with nothing left to unregister,
      // while sil is not called again.
      y.kaldir();
      y.kaldir();
      QCOMPARE(gunluk_->yeni(),
               (QStringList(2, "INFO korvane.sistem.kisayol: tum kisayollar kaldirildi")));
      QCOMPARE(k.silinen, (std::vector<int>{1, 2, 3}));
      QCOMPARE(k.filtre_kaldirma, 2);
      // kaydet still works after kaldir and takes the next id, 4.
      QVERIFY(y.kaydet(QStringLiteral("d"), 0x4000, 123));  // id 4, still registered
    }
    // Destroyed with id 4 registered: unregistered, the filter removed again.
    QVERIFY(k.kayitli.empty());
    QCOMPARE(k.silinen.back(), 4);
    QCOMPARE(k.filtre_kaldirma, 3);
  }
};

QTEST_GUILESS_MAIN(TestKisayol)
#include "test_kisayol.moc"
