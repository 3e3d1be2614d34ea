// The main window's recording rules without a window: the countdown, one
// recorder at a time, the hotkeys, late and stale steps, failures to start.
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/yollar.h"
#include "pencere_duzeni.h"

using namespace korvane;
using arayuz::AdimKarari;
using arayuz::KayitAsamasi;
using arayuz::KayitYonetimi;
using cekirdek::AdimPtr;
using cekirdek::KayitDurumu;

namespace {

// Steps the callback delivered, from the worker thread.
struct Gelenler {
  std::mutex kilit;
  std::vector<AdimPtr> adimlar;
  kaydedici::Kaydedici::AdimGeriCagir geri() {
    return [this](const AdimPtr& a) {
      std::lock_guard k(kilit);
      adimlar.push_back(a);
    };
  }
  std::size_t sayi() {
    std::lock_guard k(kilit);
    return adimlar.size();
  }
};

bool bekle_sayi(Gelenler& g, std::size_t n) {
  return QTest::qWaitFor([&] { return g.sayi() >= n; }, 3000);
}

}  // namespace

class TestKayitYonetimi : public QObject {
  Q_OBJECT
  std::unique_ptr<destek::GunlukOkuyucu> gunluk_;

 private Q_SLOTS:
  void initTestCase() { gunluk_ = kaydedici_testi::baslangic(); }
  void init() {
    ayarlar::yukle();  // the defaults: no settings file in the test's data folder
    gunluk_->yeni();
  }

  // A second Start while counting is ignored; Stop cancels the count; Pause and
  // Resume during the count reach no recorder, not even a stopped earlier one.
  void geri_sayim_kurallari() {
    kaydedici_testi::Duzenek d;
    auto& [ortam, sistem, y] = d;

    QVERIFY(y.geri_sayim_baslat());
    QVERIFY(!y.geri_sayim_baslat());
    QVERIFY(y.geri_sayim_iptal());
    QVERIFY(!y.geri_sayiyor());
    QVERIFY(!y.geri_sayim_iptal());
    QVERIFY(!y.kaydedici());

    // An earlier, stopped recording stays as it is during a new count.
    Gelenler g;
    QVERIFY(y.geri_sayim_baslat());
    QVERIFY(y.kaydi_baslat(g.geri(), {}));
    y.durdur();
    QCOMPARE(y.kaydedici()->oturum().durum(), KayitDurumu::DURDURULDU);
    QVERIFY(y.geri_sayim_baslat());
    y.durakla();
    QCOMPARE(y.kaydedici()->oturum().durum(), KayitDurumu::DURDURULDU);
    QVERIFY(!y.duraklatildi());
    QVERIFY(!y.durakla_devam());
    QCOMPARE(y.kaydedici()->oturum().durum(), KayitDurumu::DURDURULDU);
    y.devam_et();
    QCOMPARE(y.kaydedici()->oturum().durum(), KayitDurumu::DURDURULDU);

    // No Start while a recording is active.
    QVERIFY(y.kaydi_baslat(g.geri(), {}));
    QVERIFY(y.aktif_mi());
    QVERIFY(!y.geri_sayim_baslat());
    QCOMPARE(ortam.kanca_olusturma.load(), 2);
  }

  // The one recording state through Start, Pause, Resume, Stop, a cancelled
  // count, New and a start that fails, each as the strip (durakla, devam_et),
  // the bar (the toggle) or a hotkey gives it. After every event: the state, the
  // step count, the change signal exactly when something changed, and the
  // recorder, the hotkeys and the edits as the state says.
  void gecis_tablosu() {
    using A = KayitAsamasi;
    constexpr int YOK = -1;  // no count shown
    struct Adim {
      const char* olay;
      A asama;
      int sayi;
    };
    struct Satir {
      const char* ad;
      std::vector<Adim> adimlar;
    };
    // The openings most rows share: a recording under way after its count, and one
    // stopped with a step.
    const auto ardindan = [](std::vector<Adim> once, std::initializer_list<Adim> sonra) {
      once.insert(once.end(), sonra);
      return once;
    };
    const std::vector<Adim> kayitta{{"baslat", A::GERI_SAYIYOR, YOK},
                                    {"sayim_bitti", A::KAYDEDIYOR, 0}};
    const std::vector<Adim> durmus =
        ardindan(kayitta, {{"tikla", A::KAYDEDIYOR, 1}, {"durdur", A::DURDURULDU, 1}});
    const std::vector<Satir> tablo{
        {"serit", ardindan(kayitta, {{"tikla", A::KAYDEDIYOR, 1},
                                     {"serit_durakla", A::DURAKLATILDI, 1},
                                     {"serit_devam", A::KAYDEDIYOR, 1},
                                     {"durdur", A::DURDURULDU, 1}})},
        {"cubuk_ve_kisayol", ardindan(kayitta, {{"cubuk", A::DURAKLATILDI, 0},
                                                {"cubuk", A::KAYDEDIYOR, 0},
                                                {"kisayol_durakla", A::DURAKLATILDI, 0},
                                                {"kisayol_durakla", A::KAYDEDIYOR, 0},
                                                {"tikla", A::KAYDEDIYOR, 1},
                                                {"kisayol_durdur", A::DURDURULDU, 1}})},
        // Whichever control paused, any control resumes.
        {"karisik", ardindan(kayitta, {{"cubuk", A::DURAKLATILDI, 0},
                                       {"serit_devam", A::KAYDEDIYOR, 0},
                                       {"serit_durakla", A::DURAKLATILDI, 0},
                                       {"kisayol_durakla", A::KAYDEDIYOR, 0},
                                       {"serit_devam", A::KAYDEDIYOR, 0},
                                       {"serit_durakla", A::DURAKLATILDI, 0},
                                       {"cubuk", A::KAYDEDIYOR, 0},
                                       {"durdur", A::DURDURULDU, 0}})},
        // During the count only a cancel means anything.
        {"sayimda_yok_sayilan",
         {{"baslat", A::GERI_SAYIYOR, YOK},
          {"baslat", A::GERI_SAYIYOR, YOK},
          {"serit_durakla", A::GERI_SAYIYOR, YOK},
          {"cubuk", A::GERI_SAYIYOR, YOK},
          {"durdur", A::GERI_SAYIYOR, YOK},
          {"iptal", A::BEKLIYOR, YOK},
          {"iptal", A::BEKLIYOR, YOK}}},
        // A cancelled count goes back to the stopped recording, its steps kept.
        {"durmustan_iptal", ardindan(durmus, {{"baslat", A::GERI_SAYIYOR, 1},
                                              {"serit_durakla", A::GERI_SAYIYOR, 1},
                                              {"iptal", A::DURDURULDU, 1},
                                              {"serit_durakla", A::DURDURULDU, 1},
                                              {"durdur", A::DURDURULDU, 1}})},
        {"kayitta_baslat_yok", ardindan(kayitta, {{"baslat", A::KAYDEDIYOR, 0},
                                                  {"cubuk", A::DURAKLATILDI, 0},
                                                  {"baslat", A::DURAKLATILDI, 0},
                                                  {"durdur", A::DURDURULDU, 0}})},
        {"yeni_durmusta", ardindan(durmus, {{"yeni", A::BEKLIYOR, YOK}})},
        {"yeni_kayitta", ardindan(kayitta, {{"tikla", A::KAYDEDIYOR, 1},
                                            {"cubuk", A::DURAKLATILDI, 1},
                                            {"yeni", A::BEKLIYOR, YOK}})},
        {"yeni_sayimda", ardindan(durmus, {{"baslat", A::GERI_SAYIYOR, 1},
                                           {"yeni", A::BEKLIYOR, YOK},
                                           {"baslat", A::GERI_SAYIYOR, YOK}})},
        // A start that fails drops the earlier recording too: nothing to show.
        {"baslatilamayan", ardindan(durmus, {{"baslat", A::GERI_SAYIYOR, 1},
                                             {"baslayamadi", A::BEKLIYOR, YOK},
                                             {"cubuk", A::BEKLIYOR, YOK},
                                             {"baslat", A::GERI_SAYIYOR, YOK},
                                             {"sayim_bitti", A::KAYDEDIYOR, 0}})},
    };

    for (const Satir& satir : tablo) {
      kaydedici_testi::Duzenek d;
      auto& [ortam, sistem, y] = d;
      Gelenler g;
      // The window's answer to the stop hotkey.
      connect(&y, &KayitYonetimi::kisayol_tetiklendi, &y, [&y](const QString& ad) {
        if (ad == QLatin1String("durdur")) y.durdur();
      });
      QSignalSpy degisim(&y, &KayitYonetimi::hal_degisti);
      int x = 0;
      for (std::size_t i = 0; i < satir.adimlar.size(); ++i) {
        const Adim& a = satir.adimlar[i];
        const QByteArray yer =
            QByteArray(satir.ad) + " #" + QByteArray::number(int(i)) + " " + a.olay;
        const std::string olay = a.olay;
        const arayuz::KayitHali once = y.hal();
        degisim.clear();
        if (olay == "baslat") {
          y.geri_sayim_baslat();
        } else if (olay == "iptal") {
          y.geri_sayim_iptal();
        } else if (olay == "sayim_bitti") {
          QVERIFY2(y.kaydi_baslat(g.geri(), {}), yer);
          y.kisayollari_kaydet();
        } else if (olay == "baslayamadi") {
          const auto klasor = ortam.klasor;
          ortam.klasor = "/proc/yok/oturumlar";
          QVERIFY2(!y.kaydi_baslat(g.geri(), {}), yer);
          ortam.klasor = klasor;
        } else if (olay == "tikla") {
          const int once_sayi = y.adim_sayisi();
          kaydedici_testi::tikla(ortam, ++x);
          QVERIFY2(QTest::qWaitFor([&] { return y.adim_sayisi() > once_sayi; }, 3000), yer);
          y.sayaci_yenile();
        } else if (olay == "serit_durakla") {
          y.durakla();
        } else if (olay == "serit_devam") {
          y.devam_et();
        } else if (olay == "cubuk") {
          y.durakla_devam();
        } else if (olay == "kisayol_durakla") {
          QVERIFY2(kaydedici_testi::kisayola_bas(y, sistem, "Ctrl+Shift+F6"), yer);
        } else if (olay == "kisayol_durdur") {
          QVERIFY2(kaydedici_testi::kisayola_bas(y, sistem, "Ctrl+Shift+F5"), yer);
        } else if (olay == "durdur") {
          y.durdur();
        } else if (olay == "yeni") {
          y.yeni();
        } else {
          QFAIL(yer.constData());
        }
        QVERIFY2(y.hal().asama == a.asama, yer);
        QCOMPARE(y.hal().adim_sayisi.value_or(YOK), a.sayi);
        QVERIFY2(y.hal() == once ? degisim.isEmpty() : !degisim.isEmpty(), yer);
        // The recorder and the hotkeys follow the state.
        const bool aktif = a.asama == A::KAYDEDIYOR || a.asama == A::DURAKLATILDI;
        QVERIFY2(y.aktif_mi() == aktif, yer);
        QVERIFY2(y.duraklatildi() == (a.asama == A::DURAKLATILDI), yer);
        QVERIFY2(y.geri_sayiyor() == (a.asama == A::GERI_SAYIYOR), yer);
        QVERIFY2(sistem.kayitli.size() == (aktif ? 2u : 0u), yer);
        if (aktif) {
          QVERIFY2(
              y.kaydedici()->oturum().durum() ==
                  (a.asama == A::KAYDEDIYOR ? KayitDurumu::KAYDEDIYOR : KayitDurumu::DURAKLATILDI),
              yer);
        } else if (y.kaydedici()) {
          QVERIFY2(y.kaydedici()->oturum().durum() == KayitDurumu::DURDURULDU, yer);
        }
        QVERIFY2(y.duzenlenebilir() ==
                     (y.kaydedici() && (a.asama == A::BEKLIYOR || a.asama == A::DURDURULDU)),
                 yer);
      }
    }
  }

  // Screenshots that could not be written are counted for the recording they
  // belong to: its folder gone, the later steps have none.
  void yazilamayan_goruntuler() {
    kaydedici_testi::Duzenek d;
    auto& [ortam, sistem, y] = d;
    Gelenler g;
    QVERIFY(y.kaydi_baslat(g.geri(), {}));
    kaydedici_testi::tikla(ortam, 1);
    QVERIFY(bekle_sayi(g, 1));
    QCOMPARE(y.yazilamayan_goruntu(), 0);
    std::filesystem::remove_all(*y.kaydedici()->ekran_dizini());
    kaydedici_testi::tikla(ortam, 2);
    kaydedici_testi::tikla(ortam, 3);
    QVERIFY(bekle_sayi(g, 3));
    y.durdur();
    QCOMPARE(y.yazilamayan_goruntu(), 2);
    QVERIFY(g.adimlar[0]->ekran_goruntusu);
    QVERIFY(!g.adimlar[2]->ekran_goruntusu);
    // The next recording counts its own.
    QVERIFY(y.kaydi_baslat(g.geri(), {}));
    QCOMPARE(y.yazilamayan_goruntu(), 0);
  }

  // Clicks become steps; the toggle follows the flag; the stop ends the recorder
  // and takes the hotkeys away; a second stop does not stop again.
  void kayit_durakla_devam_durdur() {
    kaydedici_testi::Duzenek d;
    auto& [ortam, sistem, y] = d;
    Gelenler g;
    QVERIFY(y.geri_sayim_baslat());
    QVERIFY(y.kaydi_baslat(g.geri(), {7, 8}));
    QCOMPARE(y.kisayollari_kaydet(), 2);
    QCOMPARE(sistem.kayitli.size(), std::size_t{2});
    QVERIFY(!y.geri_sayiyor());

    kaydedici_testi::tikla(ortam, 1);
    QVERIFY(bekle_sayi(g, 1));
    QVERIFY(y.durakla_devam());
    QCOMPARE(y.kaydedici()->oturum().durum(), KayitDurumu::DURAKLATILDI);
    kaydedici_testi::tikla(ortam, 2);  // dropped by the hook while paused
    QVERIFY(!y.durakla_devam());
    QCOMPARE(y.kaydedici()->oturum().durum(), KayitDurumu::KAYDEDIYOR);
    kaydedici_testi::tikla(ortam, 3);
    QVERIFY(bekle_sayi(g, 2));

    // The stop hotkey's signal reaches the policy's owner.
    QSignalSpy kisayol(&y, &KayitYonetimi::kisayol_tetiklendi);
    QVERIFY(kaydedici_testi::kisayola_bas(y, sistem, "Ctrl+Shift+F5"));
    QCOMPARE(kisayol.count(), 1);
    QCOMPARE(kisayol.at(0).at(0).toString(), QStringLiteral("durdur"));

    y.durdur();
    QVERIFY(!y.aktif_mi());
    QVERIFY(!y.kisayol_yoneticisi());
    QVERIFY(sistem.kayitli.empty());
    QCOMPARE(ortam.kanca_durdurma.load(), 1);
    QCOMPARE(y.adim_sayisi(), 2);
    QCOMPARE(gunluk_->yeni().filter(QStringLiteral("kayit durduruldu")).size(), 1);
    y.durdur();
    QVERIFY(gunluk_->yeni().filter(QStringLiteral("kayit durduruldu")).isEmpty());
  }

  // A hotkey setting that is not text is skipped with the warning, and so is a
  // chord that cannot be registered (both settings the same) or that would take
  // a typing, editing or help key from every program (a hand-edited file); one
  // that does not parse is skipped silently here (the parser names its part).
  // Nothing throws.
  void kisayol_ayarlari_data() {
    QTest::addColumn<QJsonValue>("durdur");
    QTest::addColumn<QJsonValue>("durakla");
    QTest::addColumn<int>("kayitli");
    QTest::addColumn<QStringList>("uyarilar");
    const QString u = QStringLiteral("WARNING korvane.arayuz.ana_pencere: kisayol kaydedilemedi: ");
    QTest::newRow("varsayilan") << QJsonValue(QStringLiteral("Ctrl+Shift+F5"))
                                << QJsonValue(QStringLiteral("Ctrl+Shift+F6")) << 2
                                << QStringList{};
    QTest::newRow("ayni") << QJsonValue(QStringLiteral("Ctrl+Shift+F5"))
                          << QJsonValue(QStringLiteral("ctrl+shift+f5")) << 1
                          << QStringList{u + QStringLiteral("durakla_devam = ctrl+shift+f5")};
    QTest::newRow("sayi") << QJsonValue(5) << QJsonValue(QStringLiteral("Ctrl+Shift+F6")) << 1
                          << QStringList{u + QStringLiteral("durdur = (sayi)")};
    QTest::newRow("dizi_ve_null") << QJsonValue(QJsonArray{QStringLiteral("Ctrl+F5")})
                                  << QJsonValue(QJsonValue::Null) << 0
                                  << QStringList{u + QStringLiteral("durdur = (dizi)"),
                                                 u + QStringLiteral("durakla_devam = (null)")};
    QTest::newRow("yaziyi_engeller")
        << QJsonValue(QStringLiteral("Del")) << QJsonValue(QStringLiteral("Shift+F1")) << 0
        << QStringList{u + QStringLiteral("durdur = Del (yaziyi engeller)"),
                       u + QStringLiteral("durakla_devam = Shift+F1 (yaziyi engeller)")};
    QTest::newRow("duzenleme_tuslari")
        << QJsonValue(QStringLiteral("shift+home")) << QJsonValue(QStringLiteral("Ctrl+PgDown"))
        << 1
        << QStringList{u + QStringLiteral("durdur = shift+home (yaziyi "
                                          "engeller)")};
    QTest::newRow("ayrismaz") << QJsonValue(QStringLiteral("Ctrl+Kaput"))
                              << QJsonValue(QStringLiteral("Alt+F6")) << 1 << QStringList{};
  }
  void kisayol_ayarlari() {
    QFETCH(QJsonValue, durdur);
    QFETCH(QJsonValue, durakla);
    QFETCH(int, kayitli);
    QFETCH(QStringList, uyarilar);
    ayarlar::ata(ayarlar::KISAYOL_DURDUR, durdur);
    ayarlar::ata(ayarlar::KISAYOL_DURAKLA, durakla);
    kaydedici_testi::Duzenek d;
    auto& [ortam, sistem, y] = d;
    Gelenler g;
    QVERIFY(y.kaydi_baslat(g.geri(), {}));
    QCOMPARE(y.kisayollari_kaydet(), kayitli);
    QCOMPARE(static_cast<int>(sistem.kayitli.size()), kayitli);
    QCOMPARE(gunluk_->yeni().filter(QStringLiteral("kisayol kaydedilemedi")), uyarilar);
  }

  // A recorder that cannot make its folder: false, no recorder kept (the earlier
  // one neither), no hotkeys, the error logged by kind only, never its path.
  void baslatilamayan_kaydedici() {
    kaydedici_testi::Duzenek d;
    auto& [ortam, sistem, y] = d;
    Gelenler g;
    QVERIFY(y.kaydi_baslat(g.geri(), {}));
    y.durdur();

    // A regular file where the sessions folder should be.
    const auto engel = ortam.klasor.parent_path() / "dosya";
    QFile f(QString::fromStdString(engel.string()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    ortam.klasor = engel / "oturumlar";
    gunluk_->yeni();
    QVERIFY(y.geri_sayim_baslat());
    QVERIFY(!y.kaydi_baslat(g.geri(), {}));
    QVERIFY(!y.kaydedici());
    QVERIFY(!y.aktif_mi());
    QVERIFY(!y.geri_sayiyor());
    QCOMPARE(y.adim_sayisi(), 0);
    const QStringList satirlar = gunluk_->yeni();
    QCOMPARE(
        satirlar.filter(QStringLiteral("ERROR korvane.arayuz.ana_pencere: kayit baslatilamadi"))
            .size(),
        1);
    QVERIFY(!gunluk_->hepsi().contains(QByteArray("dosya")));
    QCOMPARE(ortam.kanca_olusturma.load(), 1);
    // A later Start is possible again.
    QVERIFY(y.geri_sayim_baslat());
  }

  // Steps of a replaced recorder never arrive: the old worker, held past its stop
  // time-out, finishes its step after the new recording began.
  void degistirilen_kaydedicinin_adimlari_dusurulur() {
    kaydedici_testi::Duzenek d;
    auto& [ortam, sistem, y] = d;
    kaydedici_testi::Kapi kapi;
    ortam.metin_oncesi = [&](int x) {
      if (x == 1) kapi.bekle();
    };
    Gelenler eski, yeni;
    QVERIFY(y.kaydi_baslat(eski.geri(), {}));
    kaydedici_testi::tikla(ortam, 1);
    kapi.bekleyen_var();
    y.durdur();  // times out on the held worker
    QVERIFY(!y.aktif_mi());
    QVERIFY(y.kaydi_baslat(yeni.geri(), {}));
    kapi.ac();
    kaydedici_testi::tikla(ortam, 2);
    QVERIFY(bekle_sayi(yeni, 1));
    QTest::qWait(100);
    QCOMPARE(eski.sayi(), std::size_t{0});
    QCOMPARE(yeni.sayi(), std::size_t{1});
    QCOMPARE(y.adim_sayisi(), 1);
  }

  // What an arriving step does to the list, given what the rows show.
  void adim_karari() {
    kaydedici_testi::Ortam ortam, baska_ortam;
    kaydedici_testi::KisayolSistemi sistem;
    KayitYonetimi y, baska;
    kaydedici_testi::bagla(y, ortam, sistem);
    kaydedici_testi::bagla(baska, baska_ortam, sistem);
    Gelenler g, bg;
    QVERIFY(y.kaydi_baslat(g.geri(), {}));
    QVERIFY(baska.kaydi_baslat(bg.geri(), {}));
    for (int x = 1; x <= 3; ++x) kaydedici_testi::tikla(ortam, x);
    kaydedici_testi::tikla(baska_ortam, 9);
    QVERIFY(bekle_sayi(g, 3));
    QVERIFY(bekle_sayi(bg, 1));
    y.durdur();
    baska.durdur();
    const auto a = y.adimlar();
    const AdimPtr yabanci = baska.adimlar().at(0);

    struct Durum {
      const char* ad;
      AdimPtr adim;
      std::vector<AdimPtr> listede;
      AdimKarari karar;
    };
    const std::vector<Durum> durumlar{
        {"siradaki", a[0], {}, AdimKarari::EKLE},
        {"siradaki_sonra_gelenler_var", a[1], {a[0]}, AdimKarari::EKLE},
        {"son", a[2], {a[0], a[1]}, AdimKarari::EKLE},
        {"zaten_gosterilen", a[1], {a[0], a[1], a[2]}, AdimKarari::DUSUR},
        {"baska_oturumun", yabanci, {a[0], a[1]}, AdimKarari::DUSUR},
        {"liste_farkli_sirada", a[2], {a[1], a[0]}, AdimKarari::YENIDEN_DOLDUR},
        {"aradan_atlanan", a[2], {a[0]}, AdimKarari::YENIDEN_DOLDUR},
        {"listede_silinmis", a[2], {a[0], yabanci}, AdimKarari::YENIDEN_DOLDUR},
    };
    for (const auto& d : durumlar) {
      QVERIFY2(y.adim_karari(d.adim, d.listede) == d.karar, d.ad);
    }
    // A deleted step that still arrives late is no step of the session.
    QVERIFY(y.adim_sil(0));
    QCOMPARE(y.adim_karari(a[0], {a[1], a[2]}), AdimKarari::DUSUR);
    // Without a recorder nothing is taken.
    y.yeni();
    QCOMPARE(y.adim_karari(a[1], {}), AdimKarari::DUSUR);
  }

  // Delete and move are refused while the recording is active and without a
  // recorder; a new recording and New delete the folder they discard.
  void duzenleme_ve_yeni() {
    kaydedici_testi::Ortam ortam;
    ortam.klasor = yollar::oturum_dizini();  // New deletes only inside the sessions folder
    kaydedici_testi::KisayolSistemi sistem;
    KayitYonetimi y;
    kaydedici_testi::bagla(y, ortam, sistem);
    QVERIFY(!y.adim_sil(0));
    QVERIFY(!y.adim_tasi(0, 1));
    Gelenler g;
    QVERIFY(y.kaydi_baslat(g.geri(), {}));
    kaydedici_testi::tikla(ortam, 1);
    kaydedici_testi::tikla(ortam, 2);
    QVERIFY(bekle_sayi(g, 2));
    QVERIFY(!y.adim_tasi(0, 1));
    QVERIFY(!y.adim_sil(0));
    QCOMPARE(y.adim_sayisi(), 2);
    y.durdur();
    QVERIFY(!y.adim_tasi(0, 3));
    QVERIFY(!y.adim_sil(2));
    QVERIFY(y.adim_tasi(0, 2));
    QCOMPARE(y.adimlar().at(1), g.adimlar.at(0));
    QCOMPARE(y.adimlar().at(1)->numara, 2);

    // The next recording deletes the replaced one's folder.
    const auto eski = *y.kaydedici()->ekran_dizini();
    ortam.duvar += 5;  // folders are named by the second
    QVERIFY(y.kaydi_baslat(g.geri(), {}));
    QVERIFY(!std::filesystem::exists(eski));
    y.durdur();

    const auto klasor = *y.kaydedici()->ekran_dizini();
    QVERIFY(std::filesystem::is_directory(klasor));
    y.yeni();
    QVERIFY(!y.kaydedici());
    QVERIFY(!std::filesystem::exists(klasor));
    QCOMPARE(y.adim_sayisi(), 0);
  }

  // Destroying the policy during a recording stops the recorder, revokes its
  // callback and removes the hotkeys.
  void yok_edilirken_kayit_durur() {
    kaydedici_testi::Ortam ortam;
    kaydedici_testi::KisayolSistemi sistem;
    Gelenler g;
    {
      KayitYonetimi y;
      kaydedici_testi::bagla(y, ortam, sistem);
      QVERIFY(y.kaydi_baslat(g.geri(), {}));
      QCOMPARE(y.kisayollari_kaydet(), 2);
      y.durakla();
    }
    QCOMPARE(ortam.kanca_durdurma.load(), 1);
    QVERIFY(sistem.kayitli.empty());
    QVERIFY(sistem.filtre_kaldirma >= 1);
    QCOMPARE(gunluk_->yeni().filter(QStringLiteral("kayit durduruldu")).size(), 1);
  }
};

QTEST_MAIN(TestKayitYonetimi)
#include "test_kayit_yonetimi.moc"
