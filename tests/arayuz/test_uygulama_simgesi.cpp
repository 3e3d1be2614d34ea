// The application icon drawn from the installed drawing.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include "korvane/arayuz/uygulama_simgesi.h"
#include "veri_dizini.h"

using namespace korvane;

class TestUygulamaSimgesi : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { destek::gunlugu_kur(); }

  void uygulama_simgesi() {
    // The path must end in the installed drawing.
    QVERIFY(arayuz::simge_yolu().endsWith("/korvane/arayuz/simge.svg"));
    const QIcon simge = arayuz::uygulama_simgesi();
    QVERIFY(!simge.isNull());
    QList<int> boyutlar;
    // Each size is square, and the widths must equal BOYUTLAR in the same order.
    for (const QSize& s : simge.availableSizes()) {
      QCOMPARE(s.width(), s.height());
      boyutlar.append(s.width());
    }
    QCOMPARE(boyutlar, arayuz::BOYUTLAR);
    // In a 256 px rendering the corner is fully transparent and the centre fully opaque.
    const QImage r = simge.pixmap(256).toImage();
    QCOMPARE(r.pixelColor(0, 0).alpha(), 0);  // transparent outside the drawing
    QVERIFY(r.pixelColor(128, 128).alpha() == 255);
  }
};

QTEST_MAIN(TestUygulamaSimgesi)
#include "test_uygulama_simgesi.moc"
