// The recorder over a fake environment: filtering on the hook thread, the
// worker's handling of each click, stopping, callbacks and lifetimes.
#include <pthread.h>

#include <QtTest>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "gunluk_okuyucu.h"
#include "sahte_ortam.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using namespace kaydedici_testi;
using ck::KayitDurumu;

namespace {

std::vector<int> x_leri(const kd::Kaydedici& k) {
  std::vector<int> xs;
  for (const auto& a : k.oturum().adimlar()) xs.push_back(a->tiklama_x);
  return xs;
}

// Clicks at the given monotonic-clock times (nanoseconds), click i at x = i.
void tikla(Ortam& o, const std::vector<std::int64_t>& zamanlar_ns) {
  for (std::size_t i = 0; i < zamanlar_ns.size(); ++i) {
    o.saat_ns = zamanlar_ns[i];
    o.kanca->tikla(static_cast<int>(i), 0, 1000);
  }
}

constexpr std::int64_t MS = 1'000'000;

using ks::otomasyon::Okuma;
const ks::Bolge TUM_PENCERE{0, 0, 300, 200};

// A read that went as `okuma` says: an element only when read, the whole window
// to pixelate when it failed closed (or may yet).
ks::otomasyon::OgeOkumasi okuma_sonucu(int x, Okuma okuma) {
  if (okuma == Okuma::OKUNDU) {
    return ks::otomasyon::OgeOkumasi{ck::OgeBilgisi{"oge" + std::to_string(x), "dugme", "Baslik"}};
  }
  const bool kapali = okuma == Okuma::ZAMAN_ASTI || okuma == Okuma::KAPALI;
  return ks::otomasyon::OgeOkumasi{ck::OgeBilgisi{"", "bilinmeyen", "Baslik"},
                                   kapali ? std::optional(TUM_PENCERE) : std::nullopt, okuma};
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<std::int64_t>)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<Okuma>)
Q_DECLARE_METATYPE(kd::OkunamayanOgeler)

class TestKaydedici : public QObject {
  Q_OBJECT

  std::unique_ptr<destek::GunlukOkuyucu> gunluk_;
  QStringList yeni_kayitlar() { return gunluk_->yeni(); }

 private Q_SLOTS:
  void initTestCase() { gunluk_ = std::make_unique<destek::GunlukOkuyucu>(); }

  void init() { yeni_kayitlar(); }

  void cleanupTestCase() {
    // No path, of a recording folder or from an error's text, ever reaches the log.
    const QByteArray hepsi = gunluk_->hepsi();
    QVERIFY(hepsi.contains("kayit basladi"));
    QVERIFY(!hepsi.contains("oturumlar"));
    QVERIFY(!hepsi.contains("gizli"));
  }

  void aralik_suzgeci_data() {
    QTest::addColumn<std::vector<std::int64_t>>("zamanlar");
    QTest::addColumn<std::vector<int>>("kabul");
    using V = std::vector<std::int64_t>;
    using K = std::vector<int>;
    QTest::newRow("0, 100, 160") << V{10000 * MS, 10100 * MS, 10160 * MS} << K{0, 2};
    QTest::newRow("tam 150") << V{10000 * MS, 10150 * MS} << K{0, 1};
    QTest::newRow("149") << V{10000 * MS, 10149 * MS} << K{0};
    QTest::newRow("tam milisaniyeye kirpma")
        << V{1000 * MS + 900'000, 1150 * MS + 100'000} << K{0, 1};
    QTest::newRow("kirpma 149.9") << V{1000 * MS + 100'000, 1149 * MS + 999'999} << K{0};
    QTest::newRow("referans sifirdan: 149") << V{149 * MS + 999'999} << K{};
    QTest::newRow("referans sifirdan: 150") << V{150 * MS} << K{0};
    QTest::newRow("dusurulen referansi kaydirmaz")
        << V{10000 * MS, 10100 * MS, 10200 * MS} << K{0, 2};
  }
  void aralik_suzgeci() {
    QFETCH(std::vector<std::int64_t>, zamanlar);
    QFETCH(std::vector<int>, kabul);
    Ortam o;
    kd::Kaydedici k({}, {}, {}, o.ortam());
    k.baslat();
    tikla(o, zamanlar);
    k.durdur();
    QCOMPARE(x_leri(k), kabul);
  }

  void duraklatma_tiklamalari_dusurur_ve_saymaz() {
    Ortam o;
    kd::Kaydedici k({}, {}, {}, o.ortam());
    k.baslat();
    o.saat_ns = 10000 * MS;
    o.kanca->tikla(1, 0, 0);
    k.durakla();
    o.saat_ns = 10200 * MS;
    o.kanca->tikla(2, 0, 0);
    k.devam_et();
    o.saat_ns = 10250 * MS;  // 250 ms after the last accepted click, 50 after the paused one
    o.kanca->tikla(3, 0, 0);
    k.durdur();
    QCOMPARE(x_leri(k), (std::vector<int>{1, 3}));
  }

  void kendi_pencereleri_atlanir_ama_referansi_kaydirir() {
    Ortam o;
    const ks::PencereKimligi ANA = 7, CUBUK = 8;
    kd::Kaydedici k({}, {}, {ANA, CUBUK, 0}, o.ortam());
    // Foreground per handled click: x=0 the main window; x=3 another program,
    // with the bar under the point; x=4 none (0 is no window, never excluded).
    o.on_plan_ekle(ANA);
    o.on_plan_ekle(Ortam::VARSAYILAN_PENCERE);
    o.kok_x[3] = CUBUK;
    o.on_plan_ekle(0);
    k.baslat();
    tikla(o, {10000 * MS, 10000 * MS + 0, 10100 * MS, 10300 * MS, 10500 * MS});
    // x=0 skipped (main window in front), x=1 dropped by spacing (same time),
    // x=2 dropped: only 100 ms after the skipped click; x=3 skipped (bar); x=4 a step.
    k.durdur();
    QCOMPARE(x_leri(k), (std::vector<int>{4}));
    const auto y = o.yakalamalar_kopyasi();
    QCOMPARE(y.size(), std::size_t{1});
    QCOMPARE(y[0].hwnd, std::optional<ks::PencereKimligi>(0));
    const auto adim = k.oturum().adimlar().at(0);
    QVERIFY(!adim->ekran_goruntusu);
    QCOMPARE(adim->pencere_genislik, 0);
    QCOMPARE(adim->pencere_x, 0);
    // No file is left for the capture that wrote nothing.
    QVERIFY(fs::is_empty(*k.ekran_dizini()));
  }

  // Windows of this process that were not given (a menu, a question box, the
  // main window brought up again) are skipped in front and under the point alike.
  void surecin_diger_pencereleri_atlanir() {
    Ortam o;
    const ks::PencereKimligi MENU = 21, SORU = 22;
    o.kendi_pencereler = {MENU, SORU};
    kd::Kaydedici k({}, {}, {}, o.ortam());
    o.on_plan_ekle(SORU);  // x=0: the question box in front
    o.kok_x[1] = MENU;     // x=1: a menu under the point, another program in front
    k.baslat();
    tikla(o, {10000 * MS, 10200 * MS, 10400 * MS});
    k.durdur();
    QCOMPARE(x_leri(k), (std::vector<int>{2}));
    const auto y = o.yakalamalar_kopyasi();
    QCOMPARE(y.size(), std::size_t{1});
    QCOMPARE(y[0].hwnd, std::optional<ks::PencereKimligi>(Ortam::VARSAYILAN_PENCERE));
    QCOMPARE(k.oturum().adimlar().at(0)->numara, 1);
    // Only the step's image was reserved.
    std::size_t dosya = 0;
    for ([[maybe_unused]] const auto& g : fs::directory_iterator(*k.ekran_dizini())) ++dosya;
    QCOMPARE(dosya, std::size_t{1});
  }

  // A click that carries the window the hook took at the press is decided by it
  // alone: our main window still in front or a popup now under the point do not
  // count, the picture is that window's, and 0 (no window) gives no picture.
  void basimdaki_pencere_on_plandakinin_yerine_gecer() {
    Ortam o;
    const ks::PencereKimligi ANA = 7, CUBUK = 8, B = 30, MENU = 21;
    o.kendi_pencereler = {MENU};
    kd::Kaydedici k({}, {}, {ANA, CUBUK}, o.ortam());
    for (int i = 0; i < 6; ++i) o.on_plan_ekle(ANA);  // our main window never leaves the front
    o.kok_x[1] = CUBUK;  // what lies under x=1 when it is handled: nothing of the press
    k.baslat();
    const std::pair<int, ks::PencereKimligi> tiklamalar[] = {
        {0, CUBUK},  // the bar: no step
        {1, B},      // another program: its step, although ours is in front
        {2, MENU},   // a window of this process: no step
        {3, 0},      // no window at the press: a step without a picture
        {4, B},
    };
    for (const auto& [x, pencere] : tiklamalar) {
      o.saat_ns = (10000 + 200 * x) * MS;
      o.kanca->tikla(x, 0, 1000, pencere);
    }
    k.durdur();
    QCOMPARE(x_leri(k), (std::vector<int>{1, 3, 4}));
    const auto y = o.yakalamalar_kopyasi();
    QCOMPARE(y.size(), std::size_t{3});
    QCOMPARE(y[0].hwnd, std::optional<ks::PencereKimligi>(B));
    QCOMPARE(y[1].hwnd, std::optional<ks::PencereKimligi>(0));
    QCOMPARE(y[2].hwnd, std::optional<ks::PencereKimligi>(B));
    QVERIFY(k.oturum().adimlar().at(0)->ekran_goruntusu);
    QVERIFY(!k.oturum().adimlar().at(1)->ekran_goruntusu);
  }

  void adim_alanlari_ve_bolgeler() {
    Ortam o;
    o.sifreli_x = {1};
    kd::Kaydedici k({}, {}, {}, o.ortam());
    k.baslat();
    o.saat_ns = 10000 * MS;
    o.kanca->tikla(1, 5, 0);  // password field; no event time
    o.saat_ns = 10200 * MS;
    o.kanca->tikla(2, 6, 5000);
    k.durdur();
    const auto adimlar = k.oturum().adimlar();
    QCOMPARE(adimlar.size(), std::size_t{2});
    const auto& a = *adimlar[0];
    QCOMPARE(a.numara, 1);
    QCOMPARE(a.oge.ad, std::string("oge1"));
    QVERIFY(a.oge.sifre_alani);
    QCOMPARE(a.metin, std::string("metin:oge1"));
    QCOMPARE(a.tiklama_x, 1);
    QCOMPARE(a.tiklama_y, 5);
    QCOMPARE(a.zaman_damgasi, 1700000000.25);  // wall clock when the event has no time
    QCOMPARE(adimlar[1]->zaman_damgasi, 5.0);
    QCOMPARE(a.ekran_goruntusu, std::optional(*k.ekran_dizini() / "adim_0001.png"));
    QCOMPARE(adimlar[1]->ekran_goruntusu, std::optional(*k.ekran_dizini() / "adim_0002.png"));
    QVERIFY(a.pencere_x == -10 && a.pencere_y == 20);
    QVERIFY(a.pencere_genislik == 300 && a.pencere_yukseklik == 200);
    const auto y = o.yakalamalar_kopyasi();
    QCOMPARE(y[0].bolgeler, std::optional(std::vector<ks::Bolge>{{1, 5, 40, 20}}));
    QVERIFY(!y[1].bolgeler);  // no region: no list at all
    QCOMPARE(y[0].hwnd, std::optional<ks::PencereKimligi>(Ortam::VARSAYILAN_PENCERE));
  }

  void klasor_ve_dosya_adlari() {
    Ortam o;
    kd::Kaydedici k({}, {}, {}, o.ortam());
    QVERIFY(!k.ekran_dizini());
    k.baslat();
    QCOMPARE(*k.ekran_dizini(), o.klasor / "oturum_1700000000");
    QVERIFY(fs::is_directory(*k.ekran_dizini()));
    QCOMPARE(fs::status(*k.ekran_dizini()).permissions() & fs::perms::all, fs::perms::owner_all);
    // An image that already exists is never replaced: the next free number is taken.
    // Nor is a name held by a folder or by a link, even one that leads nowhere:
    // the image is never written through it.
    std::ofstream(*k.ekran_dizini() / "adim_0005.png") << "eski";
    const fs::path hedef = o.klasor / "link_hedefi.png";
    fs::create_symlink(hedef, *k.ekran_dizini() / "adim_0006.png");
    fs::create_directory(*k.ekran_dizini() / "adim_0007.png");
    for (int i = 0; i < 4; ++i) k.oturum().adim_ekle(std::make_shared<ck::Adim>());
    o.saat_ns = 10000 * MS;
    o.kanca->tikla(1, 0, 1);
    k.durdur();
    const auto son = k.oturum().adimlar().back();
    QCOMPARE(son->numara, 5);
    QCOMPARE(son->ekran_goruntusu->filename().string(), std::string("adim_0008.png"));
    QVERIFY(!fs::exists(hedef));
    std::ifstream eski(*k.ekran_dizini() / "adim_0005.png");
    std::string icerik;
    eski >> icerik;
    QCOMPARE(icerik, std::string("eski"));
  }

  void on_bininci_adim_bes_haneli() {
    Ortam o;
    kd::Kaydedici k({}, {}, {}, o.ortam());
    k.baslat();
    for (int i = 0; i < 9999; ++i) k.oturum().adim_ekle(std::make_shared<ck::Adim>());
    o.saat_ns = 10000 * MS;
    o.kanca->tikla(1, 0, 1);
    k.durdur();
    const auto son = k.oturum().adimlar().back();
    QCOMPARE(son->numara, 10000);
    QCOMPARE(son->ekran_goruntusu->filename().string(), std::string("adim_10000.png"));
  }

  void kuyruktaki_tiklamalar_durdurdan_sag_cikar() {
    Ortam o;
    o.oge_oncesi = [](int) { std::this_thread::sleep_for(30ms); };
    std::vector<KayitDurumu> durumlar;
    kd::Kaydedici k(
        {}, [&](KayitDurumu d) { durumlar.push_back(d); }, {}, o.ortam());
    k.baslat();
    tikla(o, {10000 * MS, 10200 * MS, 10400 * MS});
    k.durdur();
    QCOMPARE(k.oturum().adim_sayisi(), 3);
    QCOMPARE(k.oturum().durum(), KayitDurumu::DURDURULDU);
    QCOMPARE(yeni_kayitlar(), (QStringList{"INFO korvane.kaydedici: kayit basladi",
                                           "INFO korvane.kaydedici: kayit durduruldu (3 adim)"}));
    QCOMPARE(durumlar,
             (std::vector<KayitDurumu>{KayitDurumu::KAYDEDIYOR, KayitDurumu::DURDURULDU}));
    QCOMPARE(o.kanca_durdurma.load(), 1);
    // The worker's set-up and tear-down ran once, on the worker thread; the
    // window queries ran on the capture thread, neither of them the caller's.
    QCOMPARE(o.hazirlik.load(), 1);
    QCOMPARE(o.kapanis.load(), 1);
    QCOMPARE(o.isci_idleri.size(), std::size_t{2});
    QVERIFY(!o.isci_idleri.count(std::this_thread::get_id()));
  }

  // Each click's window is captured as soon as the click is taken, before its
  // element is read, and an element read that takes long does not hold the
  // next clicks' captures back; the steps still come in click order, each with
  // its own picture.
  void pikseller_once_alinir_oge_okumasi_yakalamayi_bekletmez() {
    Ortam o;
    std::mutex kilit;
    std::vector<std::string> olaylar;
    Kapi kapi;
    o.oge_oncesi = [&](int x) {
      {
        std::lock_guard g(kilit);
        olaylar.push_back("oge" + std::to_string(x));
      }
      if (x == 0) kapi.bekle();
    };
    auto ortam = o.ortam();
    ortam.pikselleri_al = [&, al = ortam.pikselleri_al](ks::PencereKimligi hwnd) {
      std::lock_guard g(kilit);
      olaylar.push_back("piksel");
      return al(hwnd);
    };
    kd::Kaydedici k({}, {}, {}, std::move(ortam));
    k.baslat();
    tikla(o, {10000 * MS, 10200 * MS, 10400 * MS});
    // The first element read is held: the other two clicks are captured meanwhile.
    kapi.bekleyen_var();
    const auto piksel_sayisi = [&] {
      std::lock_guard g(kilit);
      return std::count(olaylar.begin(), olaylar.end(), std::string("piksel"));
    };
    QTRY_COMPARE(piksel_sayisi(), 3);
    kapi.ac();
    k.durdur();
    // Each element is read after its own click's pixels were taken.
    QCOMPARE(olaylar.size(), std::size_t{6});
    int piksel = 0;
    for (const std::string& olay : olaylar) {
      if (olay == "piksel") {
        ++piksel;
      } else {
        QVERIFY2(std::stoi(olay.substr(3)) < piksel, olay.c_str());
      }
    }
    QCOMPARE(x_leri(k), (std::vector<int>{0, 1, 2}));
    const auto adimlar = k.oturum().adimlar();
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(adimlar[i]->ekran_goruntusu->filename().string(),
               "adim_000" + std::to_string(i + 1) + ".png");
    }
  }

  // A press our own application received is ours, whatever windows are left
  // when it is handled: no step, no image.
  void kendi_basimimiz_adim_olmaz() {
    Ortam o;
    auto ortam = o.ortam();
    ortam.kendi_basimimiz_mi = &kd::kendi_basimimiz_mi;
    kd::Kaydedici k({}, {}, {}, std::move(ortam));
    k.baslat();
    kd::kendi_basimimiz(40, 50, 777001);
    o.saat_ns = 10000 * MS;
    o.kanca->tikla(40, 50, 777001);  // ours: same time stamp
    o.saat_ns = 10200 * MS;
    o.kanca->tikla(40, 50, 777002);  // the same point later: another press
    k.durdur();
    QCOMPARE(x_leri(k), (std::vector<int>{40}));
    QCOMPARE(o.yakalamalar_kopyasi().size(), std::size_t{1});
    // Presses without a time stamp match by point, for a second only.
    QVERIFY(!kd::kendi_basimimiz_mi(41, 52, 0));
    kd::kendi_basimimiz(300, 400, 0);
    QVERIFY(kd::kendi_basimimiz_mi(301, 399, 0));
    QVERIFY(!kd::kendi_basimimiz_mi(310, 400, 0));
  }

  // A password field whose rectangle is unknown pixelates the whole picture.
  void sifre_bolgesi_bilinmeyen_sifre_alani_tum_resmi_kapatir() {
    Ortam o;
    auto ortam = o.ortam();
    ortam.oge_oku = [](int, int, std::chrono::milliseconds) {
      return ks::otomasyon::OgeOkumasi{ck::OgeBilgisi{"", "metin_alani", "Giris", true}};
    };
    ortam.pikselleri_al = [](ks::PencereKimligi hwnd) {
      ks::ekrangoruntusu::AnlikGoruntu g;
      g.pencere = hwnd;
      g.sol = -10;
      g.ust = 20;
      g.genislik = 300;
      g.yukseklik = 200;
      return std::optional(g);
    };
    kd::Kaydedici k({}, {}, {}, std::move(ortam));
    k.baslat();
    tikla(o, {10000 * MS});
    k.durdur();
    const auto y = o.yakalamalar_kopyasi();
    QCOMPARE(y.size(), std::size_t{1});
    QCOMPARE(y[0].bolgeler, (std::optional<std::vector<ks::Bolge>>{{{-10, 20, 300, 200}}}));
  }

  // A read that timed out is asked once more with the longer budget; what the
  // last read says decides the picture and which count the step adds to.
  void okunamayan_oge_data() {
    QTest::addColumn<std::vector<Okuma>>("plan");
    QTest::addColumn<int>("okuma_sayisi");
    QTest::addColumn<bool>("ogesi_var");
    QTest::addColumn<bool>("bulanik");
    QTest::addColumn<kd::OkunamayanOgeler>("sayilar");
    using P = std::vector<Okuma>;
    QTest::newRow("okundu") << P{Okuma::OKUNDU} << 1 << true << false << kd::OkunamayanOgeler{};
    QTest::newRow("uzun okumada yanit")
        << P{Okuma::ZAMAN_ASTI, Okuma::OKUNDU} << 2 << true << false << kd::OkunamayanOgeler{};
    QTest::newRow("iki okumada da yanitsiz")
        << P{Okuma::ZAMAN_ASTI, Okuma::KAPALI} << 2 << false << true << kd::OkunamayanOgeler{1, 0};
    QTest::newRow("uzun okuma da zaman asimi") << P{Okuma::ZAMAN_ASTI, Okuma::ZAMAN_ASTI} << 2
                                               << false << true << kd::OkunamayanOgeler{1, 0};
    QTest::newRow("bilinen yanitsiz: yeniden sorulmaz")
        << P{Okuma::KAPALI} << 1 << false << true << kd::OkunamayanOgeler{1, 0};
    QTest::newRow("veri yolunda yok: hicbir sey gizlenmez")
        << P{Okuma::GORUNMEZ} << 1 << false << false << kd::OkunamayanOgeler{0, 1};
  }
  void okunamayan_oge() {
    QFETCH(std::vector<Okuma>, plan);
    QFETCH(int, okuma_sayisi);
    QFETCH(bool, ogesi_var);
    QFETCH(bool, bulanik);
    QFETCH(kd::OkunamayanOgeler, sayilar);
    Ortam o;
    std::vector<std::chrono::milliseconds> sureler;
    auto ortam = o.ortam();
    ortam.oge_oku = [&](int x, int, std::chrono::milliseconds sure) {
      const Okuma okuma = plan.at(sureler.size());
      sureler.push_back(sure);
      return okuma_sonucu(x, okuma);
    };
    kd::Kaydedici k({}, {}, {}, std::move(ortam));
    k.baslat();
    tikla(o, {10000 * MS});
    k.durdur();

    std::vector<std::chrono::milliseconds> beklenen{ks::otomasyon::KISA_OKUMA};
    if (okuma_sayisi == 2) beklenen.push_back(ks::otomasyon::UZUN_OKUMA);
    QCOMPARE(sureler, beklenen);
    const auto adimlar = k.oturum().adimlar();
    QCOMPARE(adimlar.size(), std::size_t{1});
    QCOMPARE(adimlar[0]->oge.ad, ogesi_var ? std::string("oge0") : std::string());
    // Pixelated once, whole, or not at all.
    const auto y = o.yakalamalar_kopyasi();
    QCOMPARE(y.size(), std::size_t{1});
    QCOMPARE(y[0].bolgeler, bulanik ? std::optional(std::vector{TUM_PENCERE}) : std::nullopt);
    QCOMPARE(k.okunamayan_ogeler(), sayilar);
  }

  // A step without a picture has nothing blurred or shown: only the images
  // not written count it.
  void resimsiz_adim_okunamayanlarda_sayilmaz() {
    Ortam o;
    o.on_plan_ekle(0);
    o.on_plan_ekle(0);
    auto ortam = o.ortam();
    int i = 0;
    ortam.oge_oku = [&](int x, int, std::chrono::milliseconds) {
      return okuma_sonucu(x, i++ == 0 ? Okuma::KAPALI : Okuma::GORUNMEZ);
    };
    kd::Kaydedici k({}, {}, {}, std::move(ortam));
    k.baslat();
    tikla(o, {10000 * MS, 10200 * MS});
    k.durdur();
    QCOMPARE(k.oturum().adim_sayisi(), 2);
    QCOMPARE(k.yazilamayan_goruntu(), 2);
    QCOMPARE(k.okunamayan_ogeler(), kd::OkunamayanOgeler{});
  }

  // With captures piling up behind a slow read, the longer read would let the
  // pictures of the next clicks wait: the click fails closed at once instead.
  void bekleyen_cokken_yeniden_sorulmaz() {
    Ortam o;
    Kapi kapi;
    std::atomic<int> uzun_okuma{0};
    auto ortam = o.ortam();
    ortam.oge_oku = [&](int x, int, std::chrono::milliseconds sure) {
      if (x == 0) kapi.bekle();
      if (sure > ks::otomasyon::KISA_OKUMA) ++uzun_okuma;
      return okuma_sonucu(x, x == 0 ? Okuma::ZAMAN_ASTI : Okuma::OKUNDU);
    };
    std::atomic<int> piksel{0};
    ortam.pikselleri_al = [&, al = ortam.pikselleri_al](ks::PencereKimligi hwnd) {
      ++piksel;
      return al(hwnd);
    };
    kd::Kaydedici k({}, {}, {}, std::move(ortam));
    k.baslat();
    std::vector<std::int64_t> zamanlar;
    for (int i = 0; i < 7; ++i) zamanlar.push_back((10000 + 200 * i) * MS);
    tikla(o, zamanlar);
    kapi.bekleyen_var();
    QTRY_COMPARE(piksel.load(), 7);  // six of them wait for the worker
    kapi.ac();
    k.durdur();
    QCOMPARE(uzun_okuma.load(), 0);
    QCOMPARE(k.oturum().adim_sayisi(), 7);
    QCOMPARE(k.okunamayan_ogeler(), (kd::OkunamayanOgeler{1, 0}));
    QVERIFY(yeni_kayitlar().contains(
        "WARNING korvane.kaydedici: oge_bilgisi=okunamadi sebep=yanit_yok"));
  }

  void hic_baslamamis_kaydedicide_durdur() {
    Ortam o;
    std::vector<KayitDurumu> durumlar;
    kd::Kaydedici k(
        {}, [&](KayitDurumu d) { durumlar.push_back(d); }, {}, o.ortam());
    QElapsedTimer t;
    t.start();
    k.durdur();
    k.durdur();
    QVERIFY(t.elapsed() < 2000);
    QCOMPARE(k.oturum().durum(), KayitDurumu::DURDURULDU);
    QCOMPARE(durumlar,
             (std::vector<KayitDurumu>{KayitDurumu::DURDURULDU, KayitDurumu::DURDURULDU}));
    QCOMPARE(o.kanca_olusturma.load(), 0);
    QCOMPARE(o.hazirlik.load(), 0);
    QCOMPARE(yeni_kayitlar(), (QStringList{"INFO korvane.kaydedici: kayit durduruldu (0 adim)",
                                           "INFO korvane.kaydedici: kayit durduruldu (0 adim)"}));
  }

  void durum_bildirimleri_sirasi() {
    Ortam o;
    std::vector<std::pair<KayitDurumu, int>> olaylar;  // state, hooks made so far
    kd::Kaydedici k(
        {},
        [&](KayitDurumu d) {
          olaylar.push_back({d, o.kanca_olusturma.load()});
        },
        {}, o.ortam());
    k.baslat();
    k.durakla();
    k.durakla();
    k.devam_et();
    k.durdur();
    using P = std::pair<KayitDurumu, int>;
    QCOMPARE(olaylar, (std::vector<P>{{KayitDurumu::KAYDEDIYOR, 0},
                                      {KayitDurumu::DURAKLATILDI, 1},
                                      {KayitDurumu::DURAKLATILDI, 1},
                                      {KayitDurumu::KAYDEDIYOR, 1},
                                      {KayitDurumu::DURDURULDU, 1}}));
  }

  void firlatan_geri_cagrilar_kaydi_durdurmaz() {
    Ortam o;
    int adim_cagrisi = 0;
    kd::Kaydedici k(
        [&](const ck::AdimPtr&) {
          ++adim_cagrisi;
          throw fs::filesystem_error("adim", fs::path("/gizli/yol"),
                                     std::make_error_code(std::errc::io_error));
        },
        [](KayitDurumu) { throw std::logic_error("durum"); }, {}, o.ortam());
    k.baslat();
    tikla(o, {10000 * MS, 10200 * MS});
    k.durdur();
    QCOMPARE(k.oturum().adim_sayisi(), 2);
    QCOMPARE(adim_cagrisi, 2);
    QCOMPARE(k.oturum().durum(), KayitDurumu::DURDURULDU);
    const QStringList kayitlar = yeni_kayitlar();
    QCOMPARE(kayitlar.filter("ERROR korvane.kaydedici: adim_eklendi geri cagri hatasi").size(), 2);
    QCOMPARE(kayitlar.filter("ERROR korvane.kaydedici: durum_degisti geri cagri hatasi").size(), 2);
    // The details follow: the kind, and the text unless it is a file error's.
    QVERIFY(kayitlar.contains("std::logic_error: durum"));
    QVERIFY(kayitlar.contains("std::filesystem::__cxx11::filesystem_error: Input/output error"));
  }

  void bir_tiklamadaki_hata_yalniz_onu_dusurur() {
    Ortam o;
    o.oge_oncesi = [](int x) {
      if (x == 1) throw std::runtime_error("oge");
    };
    o.yakala_oncesi = [](int n) {  // n-th capture: the one of x = 2
      if (n == 2) throw fs::filesystem_error("yakala", fs::path("/gizli"), std::error_code());
    };
    o.metin_oncesi = [](int x) {
      if (x == 3) throw 42;
    };
    kd::Kaydedici k({}, {}, {}, o.ortam());
    k.baslat();
    tikla(o, {10000 * MS, 10200 * MS, 10400 * MS, 10600 * MS, 10800 * MS});
    k.durdur();
    QCOMPARE(x_leri(k), (std::vector<int>{0, 4}));
    QCOMPARE(yeni_kayitlar().filter("ERROR"),
             (QStringList{"ERROR korvane.kaydedici: adim isleme hatasi: std::runtime_error",
                          "ERROR korvane.kaydedici: adim isleme hatasi: "
                          "std::filesystem::__cxx11::filesystem_error",
                          "ERROR korvane.kaydedici: adim isleme hatasi: bilinmeyen"}));
    const auto adimlar = k.oturum().adimlar();
    QCOMPARE(adimlar[1]->numara, 2);
    // The file reserved for the failed capture was freed and taken again by x = 3,
    // whose image stays although its caption failed; x = 4 goes past it.
    std::vector<std::string> adlar;
    for (const auto& y : o.yakalamalar_kopyasi()) adlar.push_back(y.yol.filename().string());
    QCOMPARE(adlar, (std::vector<std::string>{"adim_0001.png", "adim_0002.png", "adim_0002.png",
                                              "adim_0003.png"}));
    QCOMPARE(adimlar[1]->ekran_goruntusu->filename().string(), std::string("adim_0003.png"));
    QVERIFY(fs::file_size(*k.ekran_dizini() / "adim_0002.png") > 0);
  }

  void geri_cagriyiz_ve_pencere_listesiz_kaydeder() {
    Ortam o;
    kd::Kaydedici k({}, {}, {}, o.ortam());
    k.baslat();
    k.baslat();  // a recorder records once
    QCOMPARE(o.kanca_olusturma.load(), 1);
    tikla(o, {10000 * MS});
    k.durdur();
    QCOMPARE(k.oturum().adim_sayisi(), 1);
  }

  // The worker carries its name before the platform's set-up runs on it.
  void isci_adini_tasir() {
    Ortam o;
    std::string ad;
    kd::KaydediciOrtami ortam = o.ortam();
    ortam.is_parcacigi_baslat = [&ad, gercek = ortam.is_parcacigi_baslat] {
      char tampon[16] = {};
      pthread_getname_np(pthread_self(), tampon, sizeof tampon);
      ad = tampon;
      gercek();
    };
    kd::Kaydedici k({}, {}, {}, std::move(ortam));
    k.baslat();
    k.durdur();
    QCOMPARE(o.hazirlik.load(), 1);
    QCOMPARE(ad, std::string("kaydedici-isci"));
  }

  void klasor_acilamazsa_hicbir_sey_baslamaz() {
    Ortam o;
    const fs::path dosya = o.klasor.parent_path() / "dosya";
    std::ofstream(dosya) << "x";
    o.klasor = dosya / "oturumlar";
    std::vector<KayitDurumu> durumlar;
    kd::Kaydedici k(
        {}, [&](KayitDurumu d) { durumlar.push_back(d); }, {}, o.ortam());
    QVERIFY_THROWS_EXCEPTION(fs::filesystem_error, k.baslat());
    QCOMPARE(k.oturum().durum(), KayitDurumu::BEKLIYOR);
    QCOMPARE(*k.ekran_dizini(), o.klasor / "oturum_1700000000");
    QVERIFY(durumlar.empty());
    QCOMPARE(o.kanca_olusturma.load(), 0);
    // Once the folder can be made, the same recorder starts.
    o.klasor = dosya.parent_path() / "oturumlar";
    k.baslat();
    QCOMPARE(o.kanca_olusturma.load(), 1);
    k.durdur();
    QCOMPARE(o.hazirlik.load(), 1);
  }

  void iptal_edilen_geri_cagri_gec_kalan_isciden_de_cagrilmaz() {
    Ortam o;
    kaydedici_testi::Kapi kapi;
    o.yakala_oncesi = [&](int n) {
      if (n == 1) kapi.bekle();
    };
    auto ortam = o.ortam();
    ortam.isci_bekleme = 20ms;
    std::atomic<int> cagri{0};
    kd::Kaydedici k([&](const ck::AdimPtr&) { ++cagri; }, {}, {}, ortam);
    k.baslat();
    tikla(o, {10000 * MS, 10200 * MS});
    kapi.bekleyen_var();
    k.durdur();  // the worker is held up: durdur gives up waiting
    QCOMPARE(k.oturum().durum(), KayitDurumu::DURDURULDU);
    QCOMPARE(k.oturum().adim_sayisi(), 0);
    k.geri_cagrilari_iptal_et();
    kapi.ac();
    QTRY_COMPARE(o.kapanis.load(), 1);
    QCOMPARE(k.oturum().adim_sayisi(), 2);  // its steps still reach the session
    QCOMPARE(cagri.load(), 0);
  }

  void iptal_geri_cagrinin_icinden() {
    Ortam o;
    std::unique_ptr<kd::Kaydedici> k;
    std::atomic<int> cagri{0};
    k = std::make_unique<kd::Kaydedici>(
        [&](const ck::AdimPtr&) {
          ++cagri;
          k->geri_cagrilari_iptal_et();
        },
        nullptr, std::vector<ks::PencereKimligi>{}, o.ortam());
    k->baslat();
    tikla(o, {10000 * MS, 10200 * MS});
    k->durdur();
    QCOMPARE(cagri.load(), 1);
    QCOMPARE(k->oturum().adim_sayisi(), 2);
  }

  void isci_calisirken_yok_etmek_beklemez_cokmez() {
    Ortam o;
    kaydedici_testi::Kapi kapi;
    o.yakala_oncesi = [&](int) { kapi.bekle(); };
    auto ortam = o.ortam();
    ortam.isci_bekleme = 20ms;
    std::atomic<int> cagri{0};
    auto k =
        std::make_unique<kd::Kaydedici>([&](const ck::AdimPtr&) { ++cagri; }, [](KayitDurumu) {},
                                        std::vector<ks::PencereKimligi>{}, ortam);
    k->baslat();
    tikla(o, {10000 * MS, 10200 * MS, 10400 * MS});
    kapi.bekleyen_var();
    k->durdur();
    QElapsedTimer t;
    t.start();
    k.reset();
    QVERIFY(t.elapsed() < 2000);
    kapi.ac();
    QTRY_COMPARE(o.kapanis.load(), 1);
    QCOMPARE(cagri.load(), 0);
  }

  void durdurulmadan_yok_edilen_kaydedici_kancayi_durdurur() {
    Ortam o;
    auto k = std::make_unique<kd::Kaydedici>(nullptr, nullptr, std::vector<ks::PencereKimligi>{},
                                             o.ortam());
    k->baslat();
    tikla(o, {10000 * MS});
    k.reset();
    QCOMPARE(o.kanca_durdurma.load(), 1);
    QTRY_COMPARE(o.kapanis.load(), 1);
  }
};

QTEST_GUILESS_MAIN(TestKaydedici)
#include "test_kaydedici.moc"
