// The step preview: title, image, placeholder and the click marker.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include "korvane/arayuz/onizleme.h"
#include "tests/arayuz/ortak.h"

using korvane::arayuz::OnizlemeWidget;
using korvane::arayuz::renk_semasi::Sema;
using korvane::cekirdek::AdimPtr;

namespace {

// Shown in the image label when a step's screenshot cannot be loaded.
const QString TIRE = QStringLiteral("\u2014");

// The window is at (100, 50) and is 300 x 200, the size of duz.png, so a click at (tx, ty) lands
// on image pixel (tx - 100, ty - 50).
AdimPtr pencereli(int numara, const QString& yol, int tx, int ty) {
  AdimPtr a = arayuz_testi::adim(numara, yol, "Click Save");
  a->pencere_x = 100;
  a->pencere_y = 50;
  a->pencere_genislik = 300;
  a->pencere_yukseklik = 200;
  a->tiklama_x = tx;
  a->tiklama_y = ty;
  return a;
}

// Reads back the pixmap the widget's image label holds.
QImage gosterilen(const OnizlemeWidget& o) { return o.resim()->pixmap().toImage(); }

}  // namespace

class TestOnizleme : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    arayuz_testi::kur();
    QVERIFY(klasor_.isValid());
    duz_ = klasor_.path() + "/duz.png";
    // A plain white image, so any pixel that is not white was painted by the marker.
    QImage beyaz(300, 200, QImage::Format_RGB32);
    beyaz.fill(Qt::white);
    QVERIFY(beyaz.save(duz_));
  }
  // Light scheme before each test, because renk_temaya_gore switches to dark.
  void init() { arayuz_testi::sema(Sema::Acik); }

  void bos_durum() {
    OnizlemeWidget o;
    QVERIFY(o.baslik()->text().isEmpty());
    QVERIFY(o.baslik()->font().bold());
    QCOMPARE(o.baslik()->alignment(), Qt::AlignLeft);
    QCOMPARE(o.resim()->text(), QString("Select a step to see its screenshot."));
    QCOMPARE(o.resim()->alignment(), Qt::AlignCenter);
    QVERIFY(o.kaydirma()->widgetResizable());
    QCOMPARE(o.kaydirma()->widget(), o.resim());

    // Shows an image first, so the checks after _bos_goster prove it clears an existing pixmap.
    o.adim_goster(pencereli(3, duz_, 150, 80));
    QVERIFY(!o.resim()->pixmap().isNull());
    o._bos_goster();
    QVERIFY(o.baslik()->text().isEmpty());
    QVERIFY(o.resim()->pixmap().isNull());
    QCOMPARE(o.resim()->text(), QString("Select a step to see its screenshot."));
  }

  void resimsiz_data() {
    QTest::addColumn<QString>("yol");
    QTest::newRow("no path") << QString();
    QTest::newRow("deleted file") << klasor_.path() + "/silindi.png";
    QTest::newRow("not an image") << arayuz_testi::dosya_yaz(klasor_.path() + "/bozuk.png",
                                                             "plain text");
    QTest::newRow("empty file") << arayuz_testi::dosya_yaz(klasor_.path() + "/bos.png", {});
  }
  void resimsiz() {
    QFETCH(QString, yol);
    OnizlemeWidget o;
    // A valid image goes up first, so the checks below prove the failing path removes it.
    o.adim_goster(pencereli(1, duz_, 150, 80));  // an image shown before goes
    o.adim_goster(pencereli(4, yol, 150, 80));
    QCOMPARE(o.baslik()->text(), QString("Step 4: Click Save"));
    QCOMPARE(o.resim()->text(), TIRE);
    QVERIFY(o.resim()->pixmap().isNull());
  }

  void baslik() {
    OnizlemeWidget o;
    AdimPtr a = pencereli(12, duz_, 150, 80);
    a->metin = "";
    o.adim_goster(a);
    // The title is "Step N: " followed by the step text exactly, so an empty text leaves the
    // trailing space and markup or spaces stay as given.
    QCOMPARE(o.baslik()->text(), QString("Step 12: "));
    a->metin = "  <b>kept</b> as it is ";
    o.adim_goster(a);
    QCOMPARE(o.baslik()->text(), QString("Step 12:   <b>kept</b> as it is "));
  }

  // The title holds the caption, another program's window title among others: shown
  // as it is in the label and in its tooltip.
  void baslik_duz_metin() {
    OnizlemeWidget o;
    o.adim_goster(arayuz_testi::adim(2, {}, R"(<b>Ürün & "Fiyat"</b> <script>x</script>)"));
    const QString baslik = R"(Step 2: <b>Ürün & "Fiyat"</b> <script>x</script>)";
    // Plain text format, so markup in a captured title is shown literally.
    QCOMPARE(o.baslik()->textFormat(), Qt::PlainText);
    QCOMPARE(o.baslik()->text(), baslik);
    QTextDocument ipucu;
    ipucu.setHtml(o.baslik()->toolTip());
    // The tooltip is rich text, yet its plain text equals the title, so the markup in it must be
    // escaped.
    QVERIFY(Qt::mightBeRichText(o.baslik()->toolTip()));
    QCOMPARE(ipucu.toPlainText(), baslik);
    o._bos_goster();
    QVERIFY(o.baslik()->toolTip().isEmpty());
  }

  // A title wider than the pane ends in an ellipsis, not cut through a letter at
  // the edge; the whole title is in the tooltip.
  void uzun_baslik_ucu() {
    OnizlemeWidget o;
    o.resize(300, 200);
    o.show();
    QVERIFY(QTest::qWaitForWindowExposed(&o));
    o.adim_goster(arayuz_testi::adim(1, {}, std::string(200, 'W')));
    const QImage r = o.baslik()->grab().toImage();
    // The background is taken from the top-right pixel. Any differing pixel in the last two
    // columns counts as ink.
    const QColor zemin = r.pixelColor(r.width() - 1, 0);
    int murekkep = 0;  // columns at the right edge with the text's ink in them
    for (int x = r.width() - 2; x < r.width(); ++x)
      for (int y = 0; y < r.height(); ++y)
        if (r.pixelColor(x, y) != zemin) ++murekkep;
    QCOMPARE(murekkep, 0);
    QTextDocument ipucu;
    ipucu.setHtml(o.baslik()->toolTip());
    QCOMPARE(ipucu.toPlainText(), "Step 1: " + QString(200, 'W'));
  }

  // A long title is clipped: it never widens the pane.
  void uzun_baslik_kirpilir() {
    OnizlemeWidget o;
    // Minimum width before any step is shown.
    const int once = o.minimumSizeHint().width();
    o.adim_goster(pencereli(1, duz_, 150, 80));
    o.adim_goster(arayuz_testi::adim(1, {}, std::string(2000, 'x')));
    QCOMPARE(o.minimumSizeHint().width(), once);
    // With the Ignored policy, the label's width does not follow its text.
    QCOMPARE(o.baslik()->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
  }

  // Where the marker lands, in image pixels, and that it is the only change.
  void isaret_data() {
    QTest::addColumn<int>("tx");
    QTest::addColumn<int>("ty");
    QTest::addColumn<bool>("gorunur");
    QTest::newRow("inside") << 250 << 150 << true;          // image (150, 100)
    QTest::newRow("top-left corner") << 100 << 50 << true;  // image (0, 0)
    QTest::newRow("far outside") << 0 << 0 << false;        // image (-100, -50)
    // Image pixel (400, 350) lies outside the 300 x 200 image.
    QTest::newRow("beyond the size") << 500 << 400 << false;
  }
  void isaret() {
    QFETCH(int, tx);
    QFETCH(int, ty);
    QFETCH(bool, gorunur);
    OnizlemeWidget o;
    o.adim_goster(pencereli(1, duz_, tx, ty));
    const QImage r = gosterilen(o);
    QCOMPARE(r.size(), QSize(300, 200));  // unscaled
    const QPoint m(tx - 100, ty - 50);
    int degisen = 0;
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x)
        if (r.pixel(x, y) != qRgb(255, 255, 255)) {
          ++degisen;
          // Every changed pixel lies within 17 px of the marker centre.
          QVERIFY2(QLineF(QPointF(x, y), QPointF(m)).length() <= 17,
                   qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
    QCOMPARE(degisen > 0, gorunur);
    // Red dot at the centre, red ring 14 px out, and white at 9 px in between.
    if (gorunur) QCOMPARE(r.pixelColor(m), QColor("#B4232A"));                  // the dot
    if (gorunur) QCOMPARE(r.pixelColor(m + QPoint(14, 0)), QColor("#B4232A"));  // the ring
    if (gorunur) QCOMPARE(r.pixelColor(m + QPoint(9, 0)), QColor(Qt::white));   // between
  }

  void pencere_boyutu_sifir() {
    OnizlemeWidget o;
    AdimPtr a = pencereli(1, duz_, 250, 150);
    a->pencere_genislik = 0;
    o.adim_goster(a);
    // A zero window width or height draws no marker. The file is converted to the shown format so
    // the images compare pixel by pixel.
    QCOMPARE(gosterilen(o), QImage(duz_).convertToFormat(gosterilen(o).format()));
    a->pencere_genislik = 300;
    a->pencere_yukseklik = 0;
    o.adim_goster(a);
    QCOMPARE(gosterilen(o), QImage(duz_).convertToFormat(gosterilen(o).format()));
  }

  void renk_temaya_gore() {
    OnizlemeWidget o;
    const AdimPtr a = pencereli(1, duz_, 250, 150);
    o.adim_goster(a);
    arayuz_testi::sema(Sema::Koyu);
    // The pixmap already shown keeps the light colour after the switch; only the next adim_goster
    // draws with the dark colour.
    QCOMPARE(gosterilen(o).pixelColor(150, 100), QColor("#B4232A"));  // a snapshot
    o.adim_goster(a);
    QCOMPARE(gosterilen(o).pixelColor(150, 100), QColor("#FF7B80"));
    const QPixmap kaynak(duz_);
    const QImage once = kaynak.toImage();
    // Called on a const source pixmap; the check after it proves the source pixels are untouched.
    OnizlemeWidget::_tiklama_ciz(kaynak, 10, 10);
    QCOMPARE(kaynak.toImage(), once);  // the source is not painted on
  }

  // Images decoded ahead show what a decode on the spot shows; a file rewritten
  // after it was asked for is read afresh, and one that is not there stays "—".
  void onceden_cozulen_resimler() {
    const QString k = klasor_.path();
    const AdimPtr a = pencereli(1, arayuz_testi::png_yaz(k + "/on_a.png", 320, 200), 150, 80);
    const AdimPtr b = pencereli(2, arayuz_testi::png_yaz(k + "/on_b.png", 200, 320), 120, 90);
    const AdimPtr yok = pencereli(3, k + "/on_yok.png", 150, 80);
    // Reference result: the same step decoded on the spot in a fresh widget.
    const auto yerinde = [](const AdimPtr& x) {
      OnizlemeWidget t;
      t.adim_goster(x);
      return gosterilen(t);
    };
    OnizlemeWidget o;
    o.adim_goster(a);
    // The list holds a missing file and a null step, and both must be tolerated.
    o.on_hazirla({b, yok, a, nullptr});
    o.adim_goster(b);
    QCOMPARE(gosterilen(o), yerinde(b));
    o.adim_goster(yok);
    QCOMPARE(o.resim()->text(), TIRE);
    o.on_hazirla({a, b});
    // Gives the queued decodes time to run before on_a.png is rewritten as 100 x 60.
    QTest::qWait(20);
    arayuz_testi::png_yaz(k + "/on_a.png", 100, 60);
    o.adim_goster(a);
    // The rewritten file must be read afresh, not served as the earlier 320 x 200 decode.
    QCOMPARE(gosterilen(o).size(), QSize(100, 60));
    QCOMPARE(gosterilen(o), yerinde(a));
    o.adim_goster(b);
    QCOMPARE(gosterilen(o), yerinde(b));
    // Gone with work still queued.
    auto gecici = std::make_unique<OnizlemeWidget>();
    gecici->on_hazirla({a, b});
    // Destroying the widget with decodes still queued must not crash.
    gecici.reset();
  }

  void buyuk_resim_kaydirilir() {
    const QString buyuk = arayuz_testi::png_yaz(klasor_.path() + "/buyuk.png", 1600, 1200);
    OnizlemeWidget o;
    o.resize(400, 300);
    o.show();
    AdimPtr a = arayuz_testi::adim(1, buyuk);
    o.adim_goster(a);
    QVERIFY(QTest::qWaitForWindowExposed(&o));
    // The image stays at 1600 x 1200, unscaled, so both scroll bars get a range.
    QCOMPARE(o.resim()->pixmap().size(), QSize(1600, 1200));
    QVERIFY(o.kaydirma()->horizontalScrollBar()->maximum() > 0);
    QVERIFY(o.kaydirma()->verticalScrollBar()->maximum() > 0);
    o.resize(700, 500);
    QCoreApplication::processEvents();
    // Growing the widget does not rescale the image either.
    QCOMPARE(o.resim()->pixmap().size(), QSize(1600, 1200));
  }

 private:
  QTemporaryDir klasor_;
  QString duz_;
};

QTEST_MAIN(TestOnizleme)
#include "test_onizleme.moc"
