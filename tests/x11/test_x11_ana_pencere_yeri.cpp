// Where the main window is on a real display, judged by its frame as the X server
// and the window manager have it: its first size on the screen, and its place
// and size after a recording hid it and a Stop brought it back. Run at the
// display's own scale and at 200 % (QT_SCALE_FACTOR=2).
#include <QScreen>
#include <QWindow>

#include "gunluk_okuyucu.h"
#include "tests/arayuz/ortak.h"
#include "tests/arayuz/pencere_duzeni.h"
#include "yardimci.h"

using namespace korvane;
using pencere_testi::Duzen;
using yardimci_testi::Bolge;

namespace {

QString yazi(const Bolge& b) {
  return QStringLiteral("%1,%2 %3x%4").arg(b.x).arg(b.y).arg(b.genislik).arg(b.yukseklik);
}

// The screen's available area in the X server's pixels (one screen, at 0,0).
Bolge kullanilabilir(const QWidget& w) {
  const QRect alan = w.screen()->availableGeometry();
  const qreal o = w.devicePixelRatioF();
  return Bolge{qRound(alan.x() * o), qRound(alan.y() * o), qRound(alan.width() * o),
               qRound(alan.height() * o)};
}

bool icinde(const Bolge& ic, const Bolge& dis) {
  return ic.x >= dis.x && ic.y >= dis.y && ic.x + ic.genislik <= dis.x + dis.genislik &&
         ic.y + ic.yukseklik <= dis.y + dis.yukseklik;
}

// The frame once the window manager has settled it: the same twice in a row.
std::optional<Bolge> oturmus_cerceve(const QWidget& w) {
  std::optional<Bolge> once;
  for (int i = 0; i < 40; ++i) {
    QTest::qWait(100);
    const auto simdi = yardimci_testi::cerceve(w.winId());
    if (simdi && once && *simdi == *once && simdi->genislik > 0) return simdi;
    once = simdi;
  }
  return once;
}

// Drags the window by its title bar so that its frame's top left goes to (x, y),
// as a person would.
void surukle(const QWidget& w, int x, int y) {
  const auto c = yardimci_testi::cerceve(w.winId());
  QVERIFY(c);
  const int tx = c->x + c->genislik / 3;
  const int ty = c->y + 6;
  yardimci_testi::bas(tx, ty);
  for (int i = 1; i <= 10; ++i) {
    QTest::qWait(20);
    yardimci_testi::fare_git(tx + (x - c->x) * i / 10, ty + (y - c->y) * i / 10);
  }
  QTest::qWait(50);
  yardimci_testi::birak();
}

}  // namespace

class TestAnaPencereYeriEkran : public QObject {
  Q_OBJECT
  std::unique_ptr<destek::GunlukOkuyucu> gunluk_;

 private Q_SLOTS:
  void initTestCase() {
    gunluk_ = kaydedici_testi::baslangic();
    arayuz_testi::kur("en");
  }

  // The first frame lies on the screen's available area; where the default size
  // fits with the frame, the window has it.
  void ilk_boyut_ekrana_sigar() {
    Duzen d;
    QVERIFY(QTest::qWaitForWindowExposed(d.p.get()));
    const auto c = oturmus_cerceve(*d.p);
    QVERIFY(c);
    const Bolge alan = kullanilabilir(*d.p);
    QVERIFY2(icinde(*c, alan), qPrintable(yazi(*c) + " / " + yazi(alan)));
    const qreal o = d.p->devicePixelRatioF();
    const QMargins kenar = d.p->windowHandle()->frameMargins();
    const bool sigar = qRound((1000 + kenar.left() + kenar.right()) * o) <= alan.genislik &&
                       qRound((650 + kenar.top() + kenar.bottom()) * o) <= alan.yukseklik;
    if (sigar) QCOMPARE(d.p->size(), QSize(1000, 650));
    // The strip's step counter has its room: not cut to an ellipsis.
    d.kaydet_durdur(1);
    QTest::qWait(300);
    auto* sayac = d.e().serit()->sayac_etiket();
    QVERIFY2(
        sayac->width() >= sayac->sizeHint().width(),
        qPrintable(QStringLiteral("%1 < %2").arg(sayac->width()).arg(sayac->sizeHint().width())));
  }

  // After a recording the window comes back where the user left it, the same
  // size, and never partly off the screen.
  void kayittan_sonra_ayni_yer_data() {
    QTest::addColumn<QString>("yer");
    for (const char* k : {"sol_ust", "sag_alt", "tasan", "kucuk"}) {
      QTest::newRow(k) << QString::fromLatin1(k);
    }
  }
  void kayittan_sonra_ayni_yer() {
    QFETCH(QString, yer);
    Duzen d;
    QVERIFY(QTest::qWaitForWindowExposed(d.p.get()));
    if (yer == QLatin1String("kucuk")) d.p->resize(700, 500);
    const auto ilk = oturmus_cerceve(*d.p);
    QVERIFY(ilk);
    const Bolge alan = kullanilabilir(*d.p);
    int x = alan.x, y = alan.y;
    if (yer == QLatin1String("sag_alt") || yer == QLatin1String("kucuk")) {
      x = alan.x + alan.genislik - ilk->genislik;
      y = alan.y + alan.yukseklik - ilk->yukseklik;
    } else if (yer == QLatin1String("tasan")) {
      x = alan.x + alan.genislik - ilk->genislik / 2;
      y = alan.y + alan.yukseklik / 3;
    }
    surukle(*d.p, x, y);
    const auto once = oturmus_cerceve(*d.p);
    QVERIFY(once);
    QCOMPARE(icinde(*once, alan), yer != QLatin1String("tasan"));

    for (int tur = 0; tur < 2; ++tur) {
      d.kayda_basla();
      d.tikla(1);
      d.e().cubuk()->durdur_btn()->click();
      QVERIFY(QTest::qWaitForWindowExposed(d.p.get()));
      const auto sonra = oturmus_cerceve(*d.p);
      QVERIFY(sonra);
      const QString ne = yazi(*once) + " -> " + yazi(*sonra);
      QVERIFY2(icinde(*sonra, alan), qPrintable(ne));
      QVERIFY2(sonra->genislik == once->genislik && sonra->yukseklik == once->yukseklik,
               qPrintable(ne));
      // Where it was, moved in as far as it must and no further (a window left
      // partly off the screen). At 200 % Qt places a window on every other pixel.
      const int x_beklenen = std::clamp(once->x, alan.x, alan.x + alan.genislik - once->genislik);
      const int y_beklenen = std::clamp(once->y, alan.y, alan.y + alan.yukseklik - once->yukseklik);
      const int pay = d.p->devicePixelRatioF() > 1 ? 1 : 0;
      QVERIFY2(std::abs(sonra->x - x_beklenen) <= pay && std::abs(sonra->y - y_beklenen) <= pay,
               qPrintable(ne));
      d.e().disa_aktar();  // the next Start asks nothing
    }
  }
};

QTEST_MAIN(TestAnaPencereYeriEkran)
#include "test_x11_ana_pencere_yeri.moc"
