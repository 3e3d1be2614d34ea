// Whole recordings through the real recorder: real clicks on real X clients
// become steps with the clicked window's image and a caption.
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <csignal>
#include <mutex>
#include <utility>
#include <vector>

#include "kayit_yardim.h"
#include "korvane/arayuz/kayit_yonetimi.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/kaydedici/kaydedici.h"
#include "korvane/sistem/ekrangoruntusu.h"
#include "yardimci.h"

using namespace korvane;
using yardimci_testi::DisPencere;
using yardimci_testi::Kayit;
using yardimci_testi::mozaik;

namespace {

constexpr unsigned ARKA_PLAN = 0x3070c0;  // the Qt test window's background

// The share of pixels two images of one size have in common, outside `haric`
// (image coordinates); 0 for images of different sizes.
double ortak_pay(const QImage& a, const QImage& b, const sistem::Bolge& haric = {}) {
  if (a.isNull() || a.size() != b.size()) return 0;
  long long ayni = 0, toplam = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (x >= haric.x && x < haric.x + haric.genislik && y >= haric.y &&
          y < haric.y + haric.yukseklik) {
        continue;
      }
      ++toplam;
      if ((a.pixel(x, y) & 0xffffff) == (b.pixel(x, y) & 0xffffff)) ++ayni;
    }
  }
  return toplam == 0 ? 0 : static_cast<double>(ayni) / static_cast<double>(toplam);
}

// What a click on a target of the rich windows does before it is clicked.
enum class Hazirlik { YOK, MENUYU_AC };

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

  // Real programs' controls, in a GTK window and a Qt window of the test's own
  // with menus, a notebook page, a combo box, a window with a header bar and a
  // button that closes its window. Each click gives one step whose caption names
  // the control and its kind, whose picture shows the window as the click found
  // it (a menu item's popup still open, a window it closes still there), and
  // whose password field is pixelated.
  void gercekci_hedefler_data() {
    QTest::addColumn<int>("arac");
    QTest::addColumn<QString>("hedef");
    QTest::addColumn<int>("hazirlik");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("kontrol");
    QTest::addColumn<QString>("pencere");  // the window title's ending
    const int gtk = static_cast<int>(yardimci_testi::Arac::GTK),
              qt = static_cast<int>(yardimci_testi::Arac::QT);
    const int yok = static_cast<int>(Hazirlik::YOK), menu = static_cast<int>(Hazirlik::MENUYU_AC);
    QTest::newRow("gtk onay kutusu") << gtk << "onay" << yok << "Otomatik kaydet"
                                     << "onay_kutusu"
                                     << "Zengin";
    QTest::newRow("gtk secim kutusu") << gtk << "secim" << yok << "Kirmizi"
                                      << "secim_kutusu"
                                      << "Zengin";
    QTest::newRow("gtk menu") << gtk << "menu" << yok << "Dosya"
                              << "menu"
                              << "Zengin";
    QTest::newRow("gtk menu ogesi") << gtk << "ayarlar" << menu << "Ayarlar"
                                    << "menu_ogesi"
                                    << "Zengin";
    QTest::newRow("gtk dugme") << gtk << "dugme" << yok << "Gonder"
                               << "dugme"
                               << "Zengin";
    QTest::newRow("gtk metin") << gtk << "metin" << yok << ""
                               << "metin_alani"
                               << "Zengin";
    QTest::newRow("gtk sifre") << gtk << "sifre" << yok << ""
                               << "metin_alani"
                               << "Zengin";
    QTest::newRow("gtk baslik cubuklu tus") << gtk << "tus" << yok << "7"
                                            << "dugme"
                                            << "Hesap";
    QTest::newRow("gtk penceresini kapatan dugme") << gtk << "kapat" << yok << "Kapat"
                                                   << "dugme"
                                                   << "Hesap";
    QTest::newRow("qt onay kutusu") << qt << "onay" << yok << "Otomatik kaydet"
                                    << "onay_kutusu"
                                    << "Zengin";
    QTest::newRow("qt secim kutusu") << qt << "secim" << yok << "Kirmizi"
                                     << "secim_kutusu"
                                     << "Zengin";
    QTest::newRow("qt menu ogesi") << qt << "ayarlar" << menu << "Ayarlar"
                                   << "menu_ogesi"
                                   << "Zengin";
    QTest::newRow("qt sifre") << qt << "sifre" << yok << ""
                              << "metin_alani"
                              << "Zengin";
  }
  void gercekci_hedefler() {
    QFETCH(int, arac);
    QFETCH(QString, hedef);
    QFETCH(int, hazirlik);
    QFETCH(QString, ad);
    QFETCH(QString, kontrol);
    QFETCH(QString, pencere);
    // A fresh window per row: a row's click may open a dialog or close a window.
    auto p = yardimci_testi::pencere_ac(static_cast<yardimci_testi::Arac>(arac),
                                        QStringLiteral("Zengin"), 200, 120, 640, 300, true);
    QVERIFY(p);
    const unsigned long kimlik = pencere == QLatin1String("Hesap")
                                     ? p->alanlar.value(QStringLiteral("baslikli")).toULong()
                                     : p->kimlik;
    QVERIFY(kimlik != 0);
    yardimci_testi::etkinlestir(kimlik);
    QTest::qWait(300);
    if (static_cast<Hazirlik>(hazirlik) == Hazirlik::MENUYU_AC) {
      const sistem::Bolge m = p->oge(QStringLiteral("menu"));
      yardimci_testi::basili_tikla(DisPencere::merkez_x(m), DisPencere::merkez_y(m));
      QVERIFY(p->bildirim_bekle(QStringLiteral("menu")));
    }
    const sistem::Bolge o = p->oge(hedef);
    QVERIFY2(o.genislik > 0, qPrintable(hedef));
    yardimci_testi::fare_git(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
    QTest::qWait(300);
    // The window as the click will find it.
    QTemporaryDir dizin;
    const auto once = sistem::ekrangoruntusu::yakala(
        std::filesystem::path(dizin.path().toStdString()) / "once.png", kimlik);
    QVERIFY(once);

    Kayit kayit;
    QTest::qWait(300);  // a user's first click comes after the countdown
    if (hedef == QLatin1String("kapat")) {
      // The window goes on the release: the element is read while it is there
      // (a read that loses that race is `kapanan_pencerenin_tiklamalari`).
      yardimci_testi::bas(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
      const bool okundu = QTest::qWaitFor([&] { return kayit.oge_okumalari >= 1; }, 5000);
      yardimci_testi::birak();
      QVERIFY(okundu);
    } else {
      yardimci_testi::basili_tikla(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
    }
    QVERIFY(QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 1; }, 5000));
    QTest::qWait(300);
    kayit.kaydedici->durdur();
    QCOMPARE(kayit.adim_sayisi(), std::size_t{1});
    const auto& adim = *kayit.adimlar[0];

    QCOMPARE(QString::fromStdString(adim.oge.ad), ad);
    QCOMPARE(QString::fromStdString(adim.oge.kontrol_turu), kontrol);
    QVERIFY2(QString::fromStdString(adim.oge.pencere_basligi).endsWith(pencere),
             adim.oge.pencere_basligi.c_str());
    const QString metin = QString::fromStdString(adim.metin);
    if (!ad.isEmpty()) QVERIFY2(metin.contains(ad), qPrintable(metin));

    QVERIFY(adim.ekran_goruntusu);
    const QImage resim(QString::fromStdString(adim.ekran_goruntusu->string()));
    const QImage onceki(QString::fromStdString(once->yol.string()));
    QCOMPARE(resim.size(), onceki.size());
    QCOMPARE(adim.pencere_x, once->sol);
    QCOMPARE(adim.pencere_y, once->ust);
    const sistem::Bolge goreli{o.x - once->sol, o.y - once->ust, o.genislik, o.yukseklik};
    if (hedef == QLatin1String("sifre")) {
      QVERIFY(adim.oge.sifre_alani);
      QVERIFY(mozaik(resim, goreli));
    }
    // Not what the click did: no dialog opened over it, the window not gone,
    // the popup still open. A pressed button may look pressed.
    if (hedef != QLatin1String("menu")) {
      const double pay = ortak_pay(resim, onceki, goreli);
      QVERIFY2(pay > 0.9, qPrintable(QString::number(pay)));
    }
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

  // Fail closed: a password click in a program stopped for a while around it,
  // and the next one after it goes on, are each pixelated (the field, or the
  // whole window when the element could not be read), whatever the stall.
  void sifre_her_duraklamada_kapali_data() {
    QTest::addColumn<int>("duraklama_ms");
    for (int ms : {0, 120, 350, 800, 1500}) QTest::addRow("%d ms", ms) << ms;
  }
  void sifre_her_duraklamada_kapali() {
    QFETCH(int, duraklama_ms);
    Kayit kayit;
    const auto pid = static_cast<pid_t>(gtk_->surec->processId());
    const int x = DisPencere::merkez_x(gtk_->sifre), y = DisPencere::merkez_y(gtk_->sifre);
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    yardimci_testi::tikla(x, y);
    QTest::qWait(duraklama_ms);
    QCOMPARE(::kill(pid, SIGCONT), 0);
    QTest::qWait(700);
    yardimci_testi::tikla(x, y);
    QVERIFY(QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 2; }, 8000));
    kayit.kaydedici->durdur();
    QCOMPARE(kayit.adim_sayisi(), std::size_t{2});
    for (const auto& adim : kayit.adimlar) {
      QVERIFY(adim->ekran_goruntusu);
      const QImage resim(QString::fromStdString(adim->ekran_goruntusu->string()));
      const sistem::Bolge goreli{gtk_->sifre.x - adim->pencere_x, gtk_->sifre.y - adim->pencere_y,
                                 gtk_->sifre.genislik, gtk_->sifre.yukseklik};
      QVERIFY2(mozaik(resim, goreli), qPrintable(QString::number(adim->numara)));
    }
  }

  // A click on a button that closes one of our own windows gives no step,
  // also when the worker comes to it after the window has gone (here it is
  // kept busy by a program that does not answer).
  void kendi_penceremizi_kapatan_tiklama_adim_olmaz() {
    arayuz::KendiBasimIzleyici izleyici;
    qApp->installEventFilter(&izleyici);
    QWidget kutu;
    kutu.setWindowTitle(QStringLiteral("Soru"));
    kutu.setGeometry(1300, 500, 300, 160);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), &kutu);
    tamam->setGeometry(90, 60, 120, 40);
    QObject::connect(tamam, &QPushButton::clicked, &kutu, &QWidget::close);
    kutu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kutu));
    QTest::qWait(300);
    const QPoint nokta = tamam->mapToGlobal(tamam->rect().center());

    Kayit kayit;
    const auto pid = static_cast<pid_t>(gtk_->surec->processId());
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    yardimci_testi::tikla(DisPencere::merkez_x(gtk_->metin), DisPencere::merkez_y(gtk_->metin));
    QTest::qWait(200);
    yardimci_testi::basili_tikla(nokta.x(), nokta.y(), 60);
    QVERIFY(QTest::qWaitFor([&] { return !kutu.isVisible(); }, 2000));
    QTest::qWait(300);
    QCOMPARE(::kill(pid, SIGCONT), 0);
    QVERIFY(QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 1; }, 5000));
    QTest::qWait(1000);
    kayit.kaydedici->durdur();
    qApp->removeEventFilter(&izleyici);
    QCOMPARE(kayit.okumalar.size(), std::size_t{2});
    QCOMPARE(kayit.adim_sayisi(), std::size_t{1});
    QCOMPARE(QString::fromStdString(kayit.adimlar[0]->oge.pencere_basligi), gtk_->baslik);
  }

  // A menu opened and its item chosen with a quick click: the item's popup
  // closes on the release, before the item's own read, and is named as the
  // popup showed it.
  void hizli_secilen_menu_ogesi() {
    auto p = yardimci_testi::pencere_ac(yardimci_testi::Arac::GTK, QStringLiteral("Zengin"), 200,
                                        120, 640, 300, true);
    QVERIFY(p);
    yardimci_testi::etkinlestir(p->kimlik);
    QTest::qWait(300);
    Kayit kayit;
    QTest::qWait(300);
    const sistem::Bolge m = p->oge(QStringLiteral("menu"));
    yardimci_testi::tikla(DisPencere::merkez_x(m), DisPencere::merkez_y(m));
    QVERIFY(p->bildirim_bekle(QStringLiteral("menu")));
    QVERIFY(QTest::qWaitFor([&] { return kayit.oge_okumalari >= 1; }, 5000));
    const sistem::Bolge o = p->oge(QStringLiteral("ayarlar"));
    yardimci_testi::tikla(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
    QVERIFY(QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 2; }, 5000));
    kayit.kaydedici->durdur();
    QCOMPARE(kayit.adim_sayisi(), std::size_t{2});
    const auto& oge = kayit.adimlar[1]->oge;
    QCOMPARE(QString::fromStdString(oge.ad), QStringLiteral("Ayarlar"));
    QCOMPARE(QString::fromStdString(oge.kontrol_turu), QStringLiteral("menu_ogesi"));
    QVERIFY2(QString::fromStdString(oge.pencere_basligi).endsWith(QLatin1String("Zengin")),
             oge.pencere_basligi.c_str());
  }

  // Clicks whose window is gone before they are read (the worker held up by a
  // stopped program meanwhile): a password field's click, then the button that
  // closes its window. Neither names what lies under the point now; both keep
  // their window's title and picture, and the password is not shown.
  void kapanan_pencerenin_tiklamalari() {
    auto gidecek =
        yardimci_testi::pencere_ac(yardimci_testi::Arac::GTK, QStringLiteral("Gidecek"), 1100, 560);
    QVERIFY(gidecek);
    yardimci_testi::etkinlestir(gidecek->kimlik);
    QTest::qWait(300);
    const auto sifre = gidecek->sifre;
    const QString baslik = gidecek->baslik;
    Kayit kayit;
    // Each stopped program holds the worker for a time-out and a probe.
    const std::vector<std::pair<pid_t, sistem::Bolge>> durdurulan{
        {static_cast<pid_t>(gtk_->surec->processId()), gtk_->metin},
        {static_cast<pid_t>(qt_->surec->processId()), qt_->metin}};
    for (const auto& [pid, metin] : durdurulan) {
      QCOMPARE(::kill(pid, SIGSTOP), 0);
      yardimci_testi::tikla(DisPencere::merkez_x(metin), DisPencere::merkez_y(metin));
      QTest::qWait(200);
    }
    yardimci_testi::basili_tikla(DisPencere::merkez_x(sifre), DisPencere::merkez_y(sifre));
    QTest::qWait(200);
    yardimci_testi::basili_tikla(DisPencere::merkez_x(gidecek->dugme),
                                 DisPencere::merkez_y(gidecek->dugme));
    QTest::qWait(100);
    // The window goes (withdrawn) before either click is read.
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowunmap"), QString::number(gidecek->kimlik)});
    QTest::qWait(300);
    for (const auto& d : durdurulan) QCOMPARE(::kill(d.first, SIGCONT), 0);
    QVERIFY(QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 4; }, 8000));
    kayit.kaydedici->durdur();
    QCOMPARE(kayit.adim_sayisi(), std::size_t{4});
    for (const std::size_t i : {std::size_t{2}, std::size_t{3}}) {
      const auto& adim = *kayit.adimlar[i];
      QCOMPARE(QString::fromStdString(adim.oge.pencere_basligi), baslik);
      QVERIFY2(adim.oge.ad.empty(), adim.oge.ad.c_str());
      QVERIFY(adim.ekran_goruntusu);
    }
    const auto& adim = *kayit.adimlar[2];
    const QImage resim(QString::fromStdString(adim.ekran_goruntusu->string()));
    QVERIFY(mozaik(resim, {sifre.x - adim.pencere_x, sifre.y - adim.pencere_y, sifre.genislik,
                           sifre.yukseklik}));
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
