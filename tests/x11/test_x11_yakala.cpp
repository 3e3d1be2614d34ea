// Window captures against real X clients: frame bounds, clipping, vanishing windows.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <filesystem>
#include <thread>

#include "korvane/sistem/ekrangoruntusu.h"
#include "korvane/sistem/tiklama.h"
#include "yardimci.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

using namespace korvane::sistem;

namespace {
constexpr unsigned ARKA_PLAN = 0x3070c0;  // the Qt test window's background
}

class TestX11Yakala : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dizin_;
  std::filesystem::path yol(const char* ad) {
    return std::filesystem::path(dizin_.path().toStdString()) / ad;
  }

 private Q_SLOTS:
  // The image is the window's visible frame: pixel (0,0) is the frame's
  // top-left corner on the screen, and the client area shows inside it.
  void cerceve_yakalanir() {
    auto p =
        yardimci_testi::pencere_ac(yardimci_testi::Arac::QT, QStringLiteral("Yakala"), 200, 150);
    QVERIFY(p);
    yardimci_testi::etkinlestir(p->kimlik);
    const auto c = yardimci_testi::cerceve(p->kimlik);
    QVERIFY(c);
    const auto sonuc = ekrangoruntusu::yakala(yol("a.png"), p->kimlik);
    QVERIFY(sonuc);
    QCOMPARE(sonuc->yol, yol("a.png"));
    QCOMPARE((Bolge{sonuc->sol, sonuc->ust, sonuc->genislik, sonuc->yukseklik}), *c);
    QVERIFY(c->genislik > 420 || c->yukseklik > 260);  // the frame adds to the client

    QImage resim(QString::fromStdString(sonuc->yol.string()));
    QCOMPARE(resim.size(), QSize(c->genislik, c->yukseklik));
    for (auto [x, y] : {std::pair{0, 0},
                        {c->genislik - 1, 0},
                        {0, c->yukseklik - 1},
                        {c->genislik / 2, 2},
                        {c->genislik - 1, c->yukseklik - 1}}) {
      QCOMPARE(resim.pixel(x, y) & 0xffffff, yardimci_testi::ekran_pikseli(c->x + x, c->y + y));
    }
    const QPoint ic(p->dugme.x - c->x + 300, p->dugme.y - c->y + 120);
    QCOMPARE(resim.pixel(ic) & 0xffffff, ARKA_PLAN);
    QVERIFY((resim.pixel(0, 0) & 0xffffff) != ARKA_PLAN);

    // Without a handle: the active window.
    const auto etkin = ekrangoruntusu::yakala(yol("b.png"));
    QVERIFY(etkin);
    QCOMPARE(etkin->genislik, c->genislik);
    QCOMPARE(ekrangoruntusu::kose_yaricapi(p->kimlik), 0);
  }

  // A window partly off the screen gives only its visible part; one wholly off
  // gives nothing.
  void ekran_disi_kirpilir() {
    auto p =
        yardimci_testi::pencere_ac(yardimci_testi::Arac::QT, QStringLiteral("Kenar"), 300, 300);
    QVERIFY(p);
    yardimci_testi::tasi(p->kimlik, -150, 950);
    const auto c = yardimci_testi::cerceve(p->kimlik);
    QVERIFY(c);
    QVERIFY2(c->x < 0 && c->y + c->yukseklik > 1080, "the window manager kept it on screen");
    const auto sonuc = ekrangoruntusu::yakala(yol("kenar.png"), p->kimlik);
    QVERIFY(sonuc);
    QCOMPARE(sonuc->sol, 0);
    QCOMPARE(sonuc->ust, c->y);
    QCOMPARE(sonuc->genislik, c->x + c->genislik);
    QCOMPARE(sonuc->yukseklik, 1080 - c->y);
    QCOMPARE(QImage(QString::fromStdString(sonuc->yol.string())).size(),
             QSize(sonuc->genislik, sonuc->yukseklik));

    // The window manager keeps managed windows on the screen: an unmanaged one
    // can lie wholly outside it.
    QWidget disarida(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    disarida.setGeometry(2500, 1500, 200, 100);
    disarida.show();
    QTest::qWait(200);
    QVERIFY(!ekrangoruntusu::yakala(yol("disarida.png"), disarida.winId()));
    QVERIFY(!std::filesystem::exists(yol("disarida.png")));
  }

  // Gone windows, bad handles and unwritable targets give nothing, and no crash.
  void yakalanamayanlar() {
    QVERIFY(!ekrangoruntusu::yakala(yol("sifir.png"), PencereKimligi{0}));
    QVERIFY(!ekrangoruntusu::yakala(yol("yok.png"), PencereKimligi{0x7ffff0}));
    auto p =
        yardimci_testi::pencere_ac(yardimci_testi::Arac::GTK, QStringLiteral("Gidecek"), 500, 200);
    QVERIFY(p);
    const PencereKimligi kimlik = p->kimlik;
    p.reset();
    QTest::qWait(200);
    QVERIFY(!ekrangoruntusu::yakala(yol("gitti.png"), kimlik));
    QVERIFY(!std::filesystem::exists(yol("gitti.png")));

    auto q =
        yardimci_testi::pencere_ac(yardimci_testi::Arac::QT, QStringLiteral("Yazilamaz"), 500, 200);
    QVERIFY(q);
    const auto hedef = std::filesystem::path(dizin_.path().toStdString()) / "yok" / "a.png";
    QVERIFY(!ekrangoruntusu::yakala(hedef, q->kimlik));
    QVERIFY(!std::filesystem::exists(hedef));
  }

  // A minimised or hidden window gives no image (never a picture of whatever
  // lies where it was); shown again, it is captured.
  void kucultulmus_ve_gizli_pencere() {
    auto p =
        yardimci_testi::pencere_ac(yardimci_testi::Arac::GTK, QStringLiteral("Simge"), 500, 200);
    QVERIFY(p);
    const auto kimlik = QString::number(p->kimlik);
    for (const char* komut : {"windowminimize", "windowunmap"}) {
      QProcess::execute(QStringLiteral("xdotool"), {QString::fromLatin1(komut), kimlik});
      QTest::qWait(400);
      QVERIFY2(!ekrangoruntusu::pikselleri_al(PencereKimligi{p->kimlik}), komut);
      QVERIFY2(!ekrangoruntusu::yakala(yol("simge.png"), PencereKimligi{p->kimlik}), komut);
      QVERIFY(!std::filesystem::exists(yol("simge.png")));
      QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowmap"), kimlik});
      QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), kimlik});
      QTest::qWait(400);
    }
    QVERIFY(ekrangoruntusu::pikselleri_al(PencereKimligi{p->kimlik}));
  }

  // A window destroyed while another thread captures it over and over.
  void yakalarken_kaybolan_pencere() {
    for (int tur = 0; tur < 3; ++tur) {
      auto p = yardimci_testi::pencere_ac(yardimci_testi::Arac::QT, QStringLiteral("Kaybolan"), 400,
                                          300);
      QVERIFY(p);
      std::atomic<bool> bitti{false};
      std::atomic<int> basarili{0};
      const PencereKimligi kimlik = p->kimlik;
      const auto hedef = yol("kaybolan.png");
      std::thread isci([&] {
        while (!bitti) {
          if (ekrangoruntusu::yakala(hedef, kimlik)) ++basarili;
        }
      });
      QTest::qWait(150);
      p->surec->kill();
      QTest::qWait(300);
      bitti = true;
      isci.join();
      QVERIFY(basarili.load() > 0);
      QVERIFY(!ekrangoruntusu::yakala(hedef, kimlik));
    }
  }

  // Without MIT-SHM (a display on another machine, or a server without the
  // extension) the capture reads the pixels over the connection instead; and
  // without a window manager the foreground window is the one with the focus.
  void paylasimsiz_yoneticisiz_sunucu() {
    QTemporaryDir gecici;
    QProcess xvfb;
    const QString numara_dosyasi = gecici.filePath(QStringLiteral("ekran"));
    xvfb.setStandardOutputFile(numara_dosyasi);
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-extension"), QStringLiteral("MIT-SHM")});
    QVERIFY(xvfb.waitForStarted());
    QFile numara(numara_dosyasi);
    QVERIFY(QTest::qWaitFor([&] { return numara.size() > 0; }, 10000));
    QVERIFY(numara.open(QIODevice::ReadOnly));
    const QByteArray ekran_adi = ":" + numara.readAll().trimmed();

    // A window of our own there, filled with a known colour; no window manager.
    Display* d = XOpenDisplay(ekran_adi.constData());
    QVERIFY(d != nullptr);
    int ana = 0, alt = 0;
    Bool pixmap = False;
    QVERIFY(!XShmQueryVersion(d, &ana, &alt, &pixmap));
    const Window w =
        XCreateSimpleWindow(d, DefaultRootWindow(d), 100, 50, 300, 200, 0, 0, ARKA_PLAN);
    XMapWindow(d, w);
    XSync(d, False);
    QTest::qWait(200);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);

    // A thread of its own opens its connection to that display.
    const QByteArray onceki = qgetenv("DISPLAY");
    qputenv("DISPLAY", ekran_adi);
    std::optional<ekrangoruntusu::YakalamaSonucu> sonuc;
    PencereKimligi on_plandaki = 0;
    std::thread([&] {
      on_plandaki = tiklama::on_plandaki_pencere();
      sonuc = ekrangoruntusu::yakala(yol("shm_yok.png"), w);
    }).join();
    qputenv("DISPLAY", onceki);
    XCloseDisplay(d);
    xvfb.kill();
    xvfb.waitForFinished();

    QCOMPARE(on_plandaki, PencereKimligi{w});
    QVERIFY(sonuc);
    QCOMPARE((Bolge{sonuc->sol, sonuc->ust, sonuc->genislik, sonuc->yukseklik}),
             (Bolge{100, 50, 300, 200}));
    const QImage resim(QString::fromStdString(sonuc->yol.string()));
    QCOMPARE(resim.size(), QSize(300, 200));
    QCOMPARE(resim.pixel(0, 0) & 0xffffff, ARKA_PLAN);
    QCOMPARE(resim.pixel(299, 199) & 0xffffff, ARKA_PLAN);
  }

  // The password field's region comes out as a mosaic; the rest is untouched.
  void bolgeler_pikselleniyor() {
    auto p =
        yardimci_testi::pencere_ac(yardimci_testi::Arac::QT, QStringLiteral("Sifre"), 100, 100);
    QVERIFY(p);
    yardimci_testi::etkinlestir(p->kimlik);
    const auto sonuc =
        ekrangoruntusu::yakala(yol("sifre.png"), p->kimlik, std::vector<Bolge>{p->sifre});
    QVERIFY(sonuc);
    QImage resim(QString::fromStdString(sonuc->yol.string()));
    const int sx = p->sifre.x - sonuc->sol, sy = p->sifre.y - sonuc->ust;
    // 240 x 30 shrinks to 30 x 3: blocks of 8 x 10 pixels, one colour each.
    int farkli_blok = 0;
    for (int by = 0; by < 3; ++by) {
      for (int bx = 0; bx < 30; ++bx) {
        const QRgb renk = resim.pixel(sx + bx * 8, sy + by * 10);
        for (int y = 0; y < 10; ++y) {
          for (int x = 0; x < 8; ++x) {
            QCOMPARE(resim.pixel(sx + bx * 8 + x, sy + by * 10 + y), renk);
          }
        }
        if (bx > 0 && renk != resim.pixel(sx + (bx - 1) * 8, sy + by * 10)) ++farkli_blok;
      }
    }
    QVERIFY(farkli_blok > 10);  // the gradient survives as steps, not one colour
    // Outside the region the screen is copied as it is.
    const int dx = p->dugme.x - sonuc->sol + 2, dy = p->dugme.y - sonuc->ust + 2;
    QCOMPARE(resim.pixel(dx, dy) & 0xffffff,
             yardimci_testi::ekran_pikseli(p->dugme.x + 2, p->dugme.y + 2));
  }
};

QTEST_MAIN(TestX11Yakala)
#include "test_x11_yakala.moc"
