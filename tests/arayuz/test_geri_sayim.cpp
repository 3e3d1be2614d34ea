// The countdown overlay: 3, 2, 1, then hidden and tamamlandi once.
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "korvane/arayuz/geri_sayim.h"
#include "tests/arayuz/ortak.h"

using korvane::arayuz::GeriSayim;

class TestGeriSayim : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { arayuz_testi::kur(); }

  void yeni() {
    GeriSayim g;
    QVERIFY(!g.isVisible());
    QCOMPARE(g.sayi(), 3);
    QCOMPARE(g.size(), QSize(200, 200));
    QCOMPARE(g.minimumSize(), g.maximumSize());
    QCOMPARE(
        g.windowFlags() & ~Qt::Window & ~Qt::WindowType_Mask,
        (Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::Tool) & ~Qt::WindowType_Mask);
    QVERIFY(g.windowFlags().testFlag(Qt::Tool));
    QVERIFY(g.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(g.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!g.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(g.zamanlayici()->interval(), 1000);
    QVERIFY(!g.zamanlayici()->isSingleShot());
  }

  // The count, driven by a fast timer: the numbers shown, the hidden overlay when
  // the handler runs, one signal, no restart.
  void sayim() {
    GeriSayim g;
    g.zamanlayici()->setInterval(20);
    QList<int> sayilar;
    QList<bool> gorunur;
    connect(g.zamanlayici(), &QTimer::timeout, &g, [&] { sayilar.append(g.sayi()); });
    QSignalSpy bitti(&g, &GeriSayim::tamamlandi);
    connect(&g, &GeriSayim::tamamlandi, &g, [&] { gorunur.append(g.isVisible()); });
    g.show();
    QVERIFY(g.isVisible());
    QCOMPARE(g.sayi(), 3);
    QVERIFY(g.zamanlayici()->isActive());
    QTRY_COMPARE(bitti.count(), 1);
    QCOMPARE(sayilar, QList<int>({2, 1, 0}));  // read after each tick
    QCOMPARE(gorunur, QList<bool>({false}));
    QVERIFY(!g.zamanlayici()->isActive());
    QTest::qWait(100);
    QCOMPARE(bitti.count(), 1);
  }

  void ortalanir() {
    GeriSayim g;
    g.show();
    const QRect ekran = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(g.pos(), QPoint(ekran.center().x() - 100, ekran.center().y() - 100));
    g.zamanlayici()->stop();
  }

  // The disc: dark and half transparent, 160 pixels across, corners clear.
  void cizim() {
    GeriSayim g;
    const QImage r = g.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(r.size(), QSize(200, 200));
    QCOMPARE(qAlpha(r.pixel(2, 2)), 0);
    QCOMPARE(qAlpha(r.pixel(197, 197)), 0);
    QCOMPARE(qAlpha(r.pixel(100, 25)), 180);  // inside the disc's edge
    QCOMPARE(qAlpha(r.pixel(100, 17)), 0);    // outside it
    QCOMPARE(qRed(r.pixel(40, 100)), 0);
    // The white number lies near the middle.
    int beyaz = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (qRed(r.pixel(x, y)) > 200) {
          ++beyaz;
          QVERIFY(QLineF(QPointF(x, y), QPointF(100, 100)).length() < 80);
        }
    QVERIFY(beyaz > 100);
  }

  // The owner releases the overlay with deleteLater inside its handler.
  void isleyicide_birakma() {
    QPointer<GeriSayim> g = new GeriSayim;
    g->zamanlayici()->setInterval(10);
    int cagri = 0;
    connect(g, &GeriSayim::tamamlandi, g, [&] {
      ++cagri;
      g->deleteLater();
    });
    g->show();
    QTRY_VERIFY(!g);
    QCOMPARE(cagri, 1);
  }
};

QTEST_MAIN(TestGeriSayim)
#include "test_geri_sayim.moc"
