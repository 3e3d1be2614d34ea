// Whole recordings through the real recorder: real clicks on real X clients
// become steps with the clicked window's image and a caption.
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <csignal>
#include <mutex>

#include "korvane/ceviri.h"
#include "korvane/kaydedici.h"
#include "yardimci.h"

using namespace korvane;
using yardimci_testi::DisPencere;

namespace {

constexpr unsigned ARKA_PLAN = 0x3070c0;  // the Qt test window's background

// A recording over the real platform layer whose clock readings (one per click
// the hook delivers while recording) are kept, so that the debounce's decisions
// can be checked against them.
struct Kayit {
  QTemporaryDir dizin;
  std::mutex kilit;
  std::vector<std::int64_t> okumalar;
  std::vector<cekirdek::AdimPtr> adimlar;
  std::unique_ptr<kaydedici::Kaydedici> kaydedici;

  explicit Kayit(const std::vector<sistem::PencereKimligi>& haric = {}) {
    auto ortam = kaydedici::varsayilan_ortam();
    auto saat = ortam.monotonik_ns;
    ortam.monotonik_ns = [this, saat] {
      const auto t = saat();
      std::lock_guard<std::mutex> k(kilit);
      okumalar.push_back(t);
      return t;
    };
    const auto yol = std::filesystem::path(dizin.path().toStdString());
    ortam.oturum_dizini = [yol] { return yol; };
    kaydedici = std::make_unique<kaydedici::Kaydedici>(
        [this](const cekirdek::AdimPtr& adim) {
          std::lock_guard<std::mutex> k(kilit);
          adimlar.push_back(adim);
        },
        nullptr, haric, std::move(ortam));
    kaydedici->baslat();
  }

  std::size_t adim_sayisi() {
    std::lock_guard<std::mutex> k(kilit);
    return adimlar.size();
  }

  // How many of the delivered clicks the 150-ms rule accepts.
  std::size_t kabul_edilen() {
    std::lock_guard<std::mutex> k(kilit);
    std::int64_t son = 0;
    std::size_t n = 0;
    for (std::int64_t t : okumalar) {
      const std::int64_t ms = t / 1'000'000;
      if (ms - son >= kaydedici::MIN_TIKLAMA_ARASI_MS) {
        son = ms;
        ++n;
      }
    }
    return n;
  }
};

// The region is a mosaic of blocks about 8 pixels wide: along each row the
// colour changes at most once in eight pixels. The password fields carry a
// gradient that changes at every pixel unless pixelated.
bool mozaik(const QImage& resim, const sistem::Bolge& b) {
  int degisen = 0, toplam = 0;
  for (int y = b.y; y < b.y + b.yukseklik; ++y) {
    for (int x = b.x + 1; x < b.x + b.genislik; ++x) {
      ++toplam;
      if (resim.pixel(x, y) != resim.pixel(x - 1, y)) ++degisen;
    }
  }
  return toplam > 0 && degisen * 7 <= toplam;
}

}  // namespace

class TestX11Kayit : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<DisPencere> qt_;
  std::unique_ptr<DisPencere> gtk_;

 private Q_SLOTS:
  void initTestCase() {
    ceviri::yukle(QStringLiteral("en"));
    QVERIFY(yardimci_testi::pencere_cifti_ac(QStringLiteral("Kayit"), qt_, gtk_));
  }

  void cleanupTestCase() {
    qt_.reset();
    gtk_.reset();
  }

  // N clicks on other programs' windows give N steps, each with an image of the
  // clicked window's frame (pixel (0,0) at the frame's top-left), a caption
  // naming the element and the window, and the password field pixelated.
  // Every click lands on a window that is not active yet. Clicks on our own
  // window give no step.
  void tam_kayit() {
    QWidget kendi;
    kendi.setWindowTitle(QStringLiteral("Vantik"));
    kendi.setGeometry(1300, 500, 300, 200);
    kendi.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kendi));
    QTest::qWait(200);
    const QPoint kendi_nokta = kendi.mapToGlobal(QPoint(150, 100));

    struct Hedef {
      const DisPencere* pencere;
      const sistem::Bolge* oge;
      const char* ad;  // the element name the caption must hold ("" for none)
    };
    const std::vector<Hedef> hedefler{
        {qt_.get(), &qt_->dugme, "Kaydet"}, {gtk_.get(), &gtk_->dugme, "Gonder"},
        {nullptr, nullptr, nullptr},        {qt_.get(), &qt_->sifre, ""},
        {gtk_.get(), &gtk_->sifre, ""},     {qt_.get(), &qt_->metin, "Kullanici"},
    };
    yardimci_testi::etkinlestir(gtk_->kimlik);
    Kayit kayit({static_cast<sistem::PencereKimligi>(kendi.winId())});
    for (const auto& h : hedefler) {
      if (h.pencere == nullptr) {
        yardimci_testi::tikla(kendi_nokta.x(), kendi_nokta.y());
      } else {
        yardimci_testi::tikla(DisPencere::merkez_x(*h.oge), DisPencere::merkez_y(*h.oge));
      }
      QTest::qWait(400);
    }
    QVERIFY(QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 5; }, 5000));
    kayit.kaydedici->durdur();
    QCOMPARE(kayit.adim_sayisi(), std::size_t{5});

    std::size_t i = 0;
    for (const auto& h : hedefler) {
      if (h.pencere == nullptr) continue;
      const auto& adim = *kayit.adimlar[i++];
      QCOMPARE(adim.numara, static_cast<int>(i));
      QCOMPARE(adim.tiklama_x, DisPencere::merkez_x(*h.oge));
      const auto c = yardimci_testi::cerceve(h.pencere->kimlik);
      QVERIFY(c);
      QCOMPARE((sistem::Bolge{adim.pencere_x, adim.pencere_y, adim.pencere_genislik,
                              adim.pencere_yukseklik}),
               *c);
      QVERIFY(adim.ekran_goruntusu);
      QCOMPARE(QString::fromStdString(adim.ekran_goruntusu->filename().string()),
               QStringLiteral("adim_%1.png").arg(i, 4, 10, QLatin1Char('0')));
      const QImage resim(QString::fromStdString(adim.ekran_goruntusu->string()));
      QCOMPARE(resim.size(), QSize(c->genislik, c->yukseklik));

      const QString metin = QString::fromStdString(adim.metin);
      QVERIFY2(metin.contains(h.pencere->baslik), qPrintable(metin));
      if (*h.ad != '\0') QVERIFY2(metin.contains(QString::fromLatin1(h.ad)), qPrintable(metin));
      QCOMPARE(QString::fromStdString(adim.oge.pencere_basligi), h.pencere->baslik);

      const sistem::Bolge goreli{h.oge->x - c->x, h.oge->y - c->y, h.oge->genislik,
                                 h.oge->yukseklik};
      if (h.oge == &h.pencere->sifre) {
        QVERIFY(adim.oge.sifre_alani);
        QVERIFY2(mozaik(resim, goreli), qPrintable(h.pencere->baslik));
      } else {
        QVERIFY(!adim.oge.sifre_alani);
      }
      // The clicked window is what was captured: the Qt window's own background
      // shows inside the frame where the Qt window lies.
      if (h.pencere == qt_.get()) {
        const QPoint ic(qt_->dugme.x - c->x + 300, qt_->dugme.y - c->y + 120);
        QCOMPARE(resim.pixel(ic) & 0xffffff, ARKA_PLAN);
      }
    }
  }

  // Windows of this process that the recorder was not given: a second
  // top-level window, and a menu popup over another program's active window.
  // Their clicks reach the recorder but make no step and reserve no image; the
  // next click on another program makes step 1.
  void kendi_surecin_pencereleri_adim_olmaz() {
    QWidget ikinci;
    ikinci.setWindowTitle(QStringLiteral("Vantik"));
    ikinci.setGeometry(1300, 500, 300, 200);
    ikinci.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ikinci));
    yardimci_testi::etkinlestir(qt_->kimlik);
    QTest::qWait(200);

    Kayit kayit;
    const QPoint ikinci_nokta = ikinci.mapToGlobal(QPoint(150, 100));
    yardimci_testi::tikla(ikinci_nokta.x(), ikinci_nokta.y());
    QTest::qWait(400);

    yardimci_testi::etkinlestir(gtk_->kimlik);
    QMenu menu;
    QAction* pasif = menu.addAction(QStringLiteral("Pasif"));
    pasif->setEnabled(false);  // a click on it leaves the menu open
    menu.popup(QPoint(gtk_->dugme.x, gtk_->dugme.y));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::qWait(200);
    const QPoint menu_nokta = menu.mapToGlobal(menu.actionGeometry(pasif).center());
    yardimci_testi::tikla(menu_nokta.x(), menu_nokta.y());
    QTest::qWait(400);
    QVERIFY(menu.isVisible());
    menu.close();
    QTest::qWait(200);

    yardimci_testi::tikla(DisPencere::merkez_x(qt_->dugme), DisPencere::merkez_y(qt_->dugme));
    QVERIFY(QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 1; }, 5000));
    QTest::qWait(300);
    kayit.kaydedici->durdur();
    QCOMPARE(kayit.okumalar.size(), std::size_t{3});
    QCOMPARE(kayit.adim_sayisi(), std::size_t{1});
    const auto& adim = *kayit.adimlar[0];
    QCOMPARE(adim.numara, 1);
    QCOMPARE(QString::fromStdString(adim.oge.pencere_basligi), qt_->baslik);
    std::size_t dosya = 0;
    for ([[maybe_unused]] const auto& g :
         std::filesystem::directory_iterator(*kayit.kaydedici->ekran_dizini())) {
      ++dosya;
    }
    QCOMPARE(dosya, std::size_t{1});
  }

  // A program stopped for a moment while a click in it is read answers normally
  // again afterwards: its password field, clicked 1 s and 2 s later, is
  // pixelated in both steps.
  void kisa_duraklamadan_sonra_sifre() {
    Kayit kayit;
    // A first click makes the program known (and past the longer time-out
    // that a program newly seen is allowed).
    yardimci_testi::tikla(DisPencere::merkez_x(gtk_->metin), DisPencere::merkez_y(gtk_->metin));
    QTest::qWait(600);
    const auto pid = static_cast<pid_t>(gtk_->surec->processId());
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    yardimci_testi::tikla(DisPencere::merkez_x(gtk_->dugme), DisPencere::merkez_y(gtk_->dugme));
    QTest::qWait(300);
    QCOMPARE(::kill(pid, SIGCONT), 0);
    for (int i = 0; i < 2; ++i) {
      QTest::qWait(1000);
      yardimci_testi::tikla(DisPencere::merkez_x(gtk_->sifre), DisPencere::merkez_y(gtk_->sifre));
    }
    QVERIFY(QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 4; }, 5000));
    kayit.kaydedici->durdur();
    QCOMPARE(kayit.adim_sayisi(), std::size_t{4});
    const auto c = yardimci_testi::cerceve(gtk_->kimlik);
    QVERIFY(c);
    const sistem::Bolge goreli{gtk_->sifre.x - c->x, gtk_->sifre.y - c->y, gtk_->sifre.genislik,
                               gtk_->sifre.yukseklik};
    for (std::size_t i = 2; i < 4; ++i) {
      const auto& adim = *kayit.adimlar[i];
      QVERIFY2(adim.oge.sifre_alani, qPrintable(QString::number(i + 1)));
      QVERIFY(adim.ekran_goruntusu);
      const QImage resim(QString::fromStdString(adim.ekran_goruntusu->string()));
      QVERIFY2(mozaik(resim, goreli), qPrintable(QString::number(i + 1)));
    }
  }

  // Clicks 50 ms apart: exactly those the 150-ms rule accepts become steps.
  void elli_ms_seri() {
    Kayit kayit;
    for (int i = 0; i < 12; ++i) {
      yardimci_testi::tikla(DisPencere::merkez_x(qt_->dugme),
                            DisPencere::merkez_y(qt_->dugme) + 60);
      QTest::qWait(50);
    }
    QTest::qWait(300);
    kayit.kaydedici->durdur();
    QCOMPARE(kayit.okumalar.size(), std::size_t{12});
    const auto kabul = kayit.kabul_edilen();
    QVERIFY2(kabul >= 3 && kabul <= 5, qPrintable(QString::number(kabul)));
    QCOMPARE(kayit.adim_sayisi(), kabul);
  }

  // Hostile cases in one recording: a window destroyed right after the click,
  // a program whose accessibility hangs, and 1000 clicks in 20 s. Nothing
  // crashes or hangs, and every click the debounce accepted becomes a step.
  void dusmanca_durumlar() {
    Kayit kayit;
    auto gidecek =
        yardimci_testi::pencere_ac(yardimci_testi::Arac::GTK, QStringLiteral("Gidecek"), 1200, 500);
    QVERIFY(gidecek);
    yardimci_testi::tikla(DisPencere::merkez_x(gidecek->dugme),
                          DisPencere::merkez_y(gidecek->dugme));
    gidecek.reset();
    QTest::qWait(300);

    const auto pid = static_cast<pid_t>(gtk_->surec->processId());
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    yardimci_testi::tikla(DisPencere::merkez_x(gtk_->metin), DisPencere::merkez_y(gtk_->metin));
    QVERIFY(QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 2; }, 3000));
    {
      std::lock_guard<std::mutex> k(kayit.kilit);
      QCOMPARE(QString::fromStdString(kayit.adimlar[1]->oge.pencere_basligi), gtk_->baslik);
    }
    QCOMPARE(::kill(pid, SIGCONT), 0);

    for (int i = 0; i < 1000; ++i) {
      const auto& p = i % 2 == 0 ? qt_ : gtk_;
      yardimci_testi::tikla(p->dugme.x + 200 + (i % 7) * 10, p->dugme.y + 140 + (i % 5) * 8);
      QTest::qWait(20);
    }
    const auto kabul = kayit.kabul_edilen();
    QVERIFY(QTest::qWaitFor([&] { return kayit.adim_sayisi() >= kabul; }, 30000));
    kayit.kaydedici->durdur();
    QCOMPARE(kayit.okumalar.size(), std::size_t{1002});
    QCOMPARE(kayit.adim_sayisi(), kabul);
    QVERIFY(kabul > 100);
  }
};

QTEST_MAIN(TestX11Kayit)
#include "test_x11_kayit.moc"
