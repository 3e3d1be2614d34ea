// The floating recording bar: looks by display flag, signals, counter, placement,
// dragging, right-edge keeping, theme changes and closing.
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "korvane/arayuz/kayit_arac_cubugu.h"
#include "tests/arayuz/ortak.h"
#include "tests/arayuz/ortak_simge.h"

using arayuz_testi::ayni_simge;
using korvane::arayuz::KayanKayitCubugu;
using korvane::arayuz::renk_semasi::Sema;

namespace {

// Builds a mouse event at a global point, derives the local position with mapFromGlobal, and
// reports no held button on a release. sendEvent delivers it at once, so the caller can check the
// position right after.
void fare(QWidget* w, QEvent::Type tur, Qt::MouseButton dugme, QPoint global) {
  QMouseEvent olay(tur, QPointF(w->mapFromGlobal(global)), QPointF(global), dugme,
                   tur == QEvent::MouseButtonRelease ? Qt::NoButton : dugme, Qt::NoModifier);
  QApplication::sendEvent(w, &olay);
}

// The bar's look for its display flag, in the token colours given.
void gorunum_denetle(const KayanKayitCubugu& c, bool duraklatildi, const char* zemin,
                     const char* cizgi, const char* nokta) {
  // The flag decides the label text, the pause button's tooltip, its accessible name and its icon:
  // recording shows "Recording", "Pause" and the pause icon, while paused shows "Paused", "Resume"
  // and the play icon.
  QCOMPARE(c.duraklatildi_mi(), duraklatildi);
  QCOMPARE(c.durum_etiket()->text(), duraklatildi ? QString("Paused") : QString("Recording"));
  const QString ipucu = duraklatildi ? "Resume" : "Pause";
  QCOMPARE(c.durakla_btn()->toolTip(), ipucu);
  QCOMPARE(c.durakla_btn()->accessibleName(), ipucu);
  QVERIFY(ayni_simge(c.durakla_btn(), duraklatildi ? "play" : "pause"));
  QCOMPARE(c.durdur_btn()->toolTip(), QString("Stop"));
  QCOMPARE(c.durdur_btn()->accessibleName(), QString("Stop"));
  QVERIFY(ayni_simge(c.durdur_btn(), "stop", true));
  // The "#KayanKayitCubugu" selector limits the background and border to the widget with that
  // object name, so the child widgets do not pick them up.
  QCOMPARE(c.styleSheet(), QString("#KayanKayitCubugu { background-color: %1; border: 1px "
                                   "solid %2; border-radius: 8px; }")
                               .arg(zemin, cizgi));
  QCOMPARE(c.gosterge()->styleSheet(),
           QString("background-color: %1; border-radius: 6px; border: none;").arg(nokta));
}

}  // namespace

class TestKayitAracCubugu : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { arayuz_testi::kur(); }
  // Each test starts from the light scheme, because some tests switch to dark.
  void init() { arayuz_testi::sema(Sema::Acik); }

  void yeni_cubuk() {
    KayanKayitCubugu c;
    QVERIFY(!c.isVisible());
    QVERIFY(!c.parentWidget());
    QVERIFY(
        c.windowFlags().testFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::Tool));
    QVERIFY(c.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(c.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(c.testAttribute(Qt::WA_StyledBackground));
    // These are the light-scheme colours while recording.
    gorunum_denetle(c, false, "#F5F7FA", "#E2E7EE", "#B4232A");
    // The counter stays empty until the first count arrives.
    QVERIFY(c.sayac()->text().isEmpty());
    QCOMPARE(c.gosterge()->size(), QSize(12, 12));
    QCOMPARE(c.durakla_btn()->size(), QSize(28, 28));
    QVERIFY(c.durakla_btn()->text().isEmpty());
    QCOMPARE(c.layout()->contentsMargins(), QMargins(12, 8, 12, 8));
    QCOMPARE(c.layout()->spacing(), 8);
  }

  // What a click on each button emits, by the display flag; the bar's look stays.
  void tiklamalar_data() {
    QTest::addColumn<bool>("duraklatildi");
    QTest::addColumn<bool>("durdur");
    QTest::addColumn<QString>("sinyal");
    QTest::newRow("pause while recording") << false << false << "duraklatildi";
    QTest::newRow("resume while paused") << true << false << "devam_edildi";
    QTest::newRow("stop while recording") << false << true << "durduruldu";
    QTest::newRow("stop while paused") << true << true << "durduruldu";
  }
  void tiklamalar() {
    QFETCH(bool, duraklatildi);
    QFETCH(bool, durdur);
    QFETCH(QString, sinyal);
    KayanKayitCubugu c;
    c.durum_goster(duraklatildi);
    QSignalSpy dur(&c, &KayanKayitCubugu::durduruldu);
    QSignalSpy durakla(&c, &KayanKayitCubugu::duraklatildi);
    QSignalSpy devam(&c, &KayanKayitCubugu::devam_edildi);
    // Each button is clicked twice, and every click emits the signal again. The bar never changes
    // its own flag, so only durum_goster changes what it shows.
    for (int i = 0; i < 2; ++i)
      QTest::mouseClick(durdur ? c.durdur_btn() : c.durakla_btn(), Qt::LeftButton);
    QCOMPARE(dur.count(), sinyal == "durduruldu" ? 2 : 0);
    QCOMPARE(durakla.count(), sinyal == "duraklatildi" ? 2 : 0);
    QCOMPARE(devam.count(), sinyal == "devam_edildi" ? 2 : 0);
    QCOMPARE(c.duraklatildi_mi(), duraklatildi);
    // The bar is never shown, so it stays hidden.
    QVERIFY(c.isHidden() || !c.isVisible());
  }

  void durum_goster_ve_tema() {
    KayanKayitCubugu c;
    QSignalSpy durakla(&c, &KayanKayitCubugu::duraklatildi);
    c.durum_goster(true);
    gorunum_denetle(c, true, "#F5F7FA", "#E2E7EE", "#9A5B00");
    // Changing the scheme restyles the existing bar in the dark colours and keeps the paused look.
    arayuz_testi::sema(Sema::Koyu);  // the paused look stays, in the new colours
    gorunum_denetle(c, true, "#121923", "#253041", "#F0B34A");
    c.durum_goster(false);
    gorunum_denetle(c, false, "#121923", "#253041", "#FF7B80");
    // durum_goster only changes the display and never emits duraklatildi.
    QCOMPARE(durakla.count(), 0);
  }

  void sayac() {
    KayanKayitCubugu c;
    c.adim_sayisi_guncelle(3);
    QCOMPARE(c.sayac()->text(), QString("Steps: 3"));
    // A count of zero is still shown instead of being cleared.
    c.adim_sayisi_guncelle(0);
    QCOMPARE(c.sayac()->text(), QString("Steps: 0"));
  }

  void yerlesim_ve_sag_kenar() {
    // The bar deletes itself on close, so it is created on the heap and closed at the end.
    auto* c = new KayanKayitCubugu;
    c->show();
    QVERIFY(QTest::qWaitForWindowExposed(c));
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(c->size(), c->sizeHint());
    // Before any drag, the bar sits 16 pixels inside the top-right corner of the available area;
    // for example, with right() at 1919 and a width of 200, x is 1703 and the right edge falls at
    // 1903.
    QCOMPARE(c->pos(), QPoint(alan.right() - c->width() - 16, alan.top() + 16));
    const int sag = c->x() + c->width();
    const int genislik = c->width();

    // As the bar grows, the right edge stays put, so x moves left by the amount it grew.
    c->adim_sayisi_guncelle(123456);  // the first count makes the bar wider
    QVERIFY(c->width() > genislik);
    QCOMPARE(c->x() + c->width(), sag);
    c->durum_goster(true);
    QCOMPARE(c->x() + c->width(), sag);
    QCOMPARE(c->y(), alan.top() + 16);

    // Dragged by hand: from where it was dropped, as the texts change its width
    // both ways, the buttons stay under the pointer (Pause, then Resume at the
    // same place, must not hit Stop).
    const QPoint tut = c->pos() + QPoint(4, 4);
    // A drag from inside the bar, 300 pixels left and 40 down, counts as a manual drop.
    fare(c, QEvent::MouseButtonPress, Qt::LeftButton, tut);
    fare(c, QEvent::MouseMove, Qt::LeftButton, tut + QPoint(-300, 40));
    fare(c, QEvent::MouseButtonRelease, Qt::LeftButton, tut + QPoint(-300, 40));
    const QPoint birakilan = c->pos();
    const auto dugmeler = [c] {
      return QList<QPoint>{c->pos() + c->durakla_btn()->pos(), c->pos() + c->durdur_btn()->pos()};
    };
    const QList<QPoint> yerler = dugmeler();
    QCOMPARE(birakilan.y(), alan.top() + 16 + 40);
    // Switching between "Recording" and "Paused" changes the width each time, so this loop checks
    // that the buttons keep their screen positions while the bar both grows and shrinks.
    for (bool duraklatildi : {false, true, false}) {
      const int once = c->width();
      c->durum_goster(duraklatildi);
      QVERIFY(c->width() != once);
      QCOMPARE(dugmeler(), yerler);
    }
    c->adim_sayisi_guncelle(123456789);
    QCOMPARE(dugmeler(), yerler);
    // A later width change keeps the dropped height as well.
    QCOMPARE(c->y(), birakilan.y());
    // close() hands the bar to deferred deletion because of its delete-on-close attribute.
    c->close();
  }

  void surukleme() {
    KayanKayitCubugu c;
    // The bar is never shown, because dragging only depends on the events sent to it.
    c.move(200, 100);
    const QPoint bas = c.pos();
    const QPoint tut(bas + QPoint(5, 5));
    fare(&c, QEvent::MouseButtonPress, Qt::RightButton, tut);
    fare(&c, QEvent::MouseMove, Qt::RightButton, tut + QPoint(50, 20));
    QCOMPARE(c.pos(), bas);  // a right press starts no drag
    fare(&c, QEvent::MouseMove, Qt::NoButton, tut + QPoint(70, 70));
    QCOMPARE(c.pos(), bas);  // moves without a drag do nothing

    fare(&c, QEvent::MouseButtonPress, Qt::LeftButton, tut);
    fare(&c, QEvent::MouseMove, Qt::LeftButton, tut + QPoint(50, 20));
    QCOMPARE(c.pos(), bas + QPoint(50, 20));
    fare(&c, QEvent::MouseMove, Qt::LeftButton, tut + QPoint(-3000, -20));
    // A drag is not held inside the screen, so the bar can go to negative coordinates.
    QCOMPARE(c.pos(), bas + QPoint(-3000, -20));                 // not bounded by the screen
    // Releasing any button ends the drag, even one that did not start it.
    fare(&c, QEvent::MouseButtonRelease, Qt::RightButton, tut);  // any button ends it
    fare(&c, QEvent::MouseMove, Qt::LeftButton, tut + QPoint(10, 10));
    QCOMPARE(c.pos(), bas + QPoint(-3000, -20));
  }

  // The style sheet reaches the bar itself: its border and background are drawn.
  void kenarlik_cizilir() {
    KayanKayitCubugu c;
    // A count gives the bar its real content before adjustSize sizes it to the hint, and grab then
    // renders it off screen.
    c.adim_sayisi_guncelle(2);
    c.adjustSize();
    const QImage resim = c.grab().toImage();
    const int orta = resim.width() / 2;
    // The middle pixels of the top and bottom rows must be the 1-pixel border colour; x = 3 lies
    // inside the border, on the background colour.
    QCOMPARE(resim.pixelColor(orta, 0), QColor("#E2E7EE"));
    QCOMPARE(resim.pixelColor(orta, resim.height() - 1), QColor("#E2E7EE"));
    QCOMPARE(resim.pixelColor(3, resim.height() / 2), QColor("#F5F7FA"));
    // The indicator's centre shows the light-scheme recording dot colour.
    QCOMPARE(resim.pixelColor(c.gosterge()->geometry().center()), QColor("#B4232A"));
    // Outside the rounded corners the window is cut away.
    QVERIFY(!c.mask().contains(QPoint(0, 0)));
    QVERIFY(!c.mask().contains(QPoint(c.width() - 1, c.height() - 1)));
    QVERIFY(c.mask().contains(QPoint(c.width() / 2, 0)));
    QVERIFY(c.mask().contains(QPoint(4, c.height() / 2)));
  }

  void kapaninca_yok_olur() {
    QPointer<KayanKayitCubugu> c = new KayanKayitCubugu;
    c->show();
    c->close();
    // Handling the pending deferred deletes at once destroys the closed bar, so the QPointer
    // becomes null without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!c);
    // Changing the scheme after the bar is destroyed must reach nothing.
    arayuz_testi::sema(Sema::Koyu);  // reaches no destroyed bar
    arayuz_testi::sema(Sema::Acik);
  }
};

QTEST_MAIN(TestKayitAracCubugu)
#include "test_kayit_arac_cubugu.moc"
