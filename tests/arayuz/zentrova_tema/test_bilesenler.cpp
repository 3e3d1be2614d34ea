// The primary button, the card and the statistic box.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include "korvane/arayuz/renk_semasi.h"
#include "korvane/arayuz/zentrova_tema/zentrova_tema.h"
#include "tema.h"

using namespace korvane::arayuz::zentrova_tema;
using korvane::arayuz::renk_semasi::ipucu;
using korvane::arayuz::renk_semasi::Sema;

namespace {

// Expected light card rule: zemin_alt background, cizgi border, and an 8px radius (YARICAP_PANEL).
// It is compared as exact text, so even the spacing in the generated sheet matters.
const QString KART_ACIK =
    "QFrame#ZentrovaKart { background-color: #F5F7FA; border: 1px solid #E2E7EE; "
    "border-radius: 8px; }";
const QString KART_KOYU =
    "QFrame#ZentrovaKart { background-color: #121923; border: 1px solid #253041; "
    "border-radius: 8px; }";
// Expected light button rule: vurgu_dolgu fill and border, vurgu_dolgu_metin text, a 4px radius
// and 4/12px padding. The :disabled rule follows with no space after the closing brace.
const QString DUGME_ACIK =
    "QPushButton#ZentrovaBirincilDugme { color: #FFFFFF; background-color: #2B62D9; border: 1px "
    "solid #2B62D9; border-radius: 4px; padding: 4px 12px; font-weight: 600; "
    "}QPushButton#ZentrovaBirincilDugme:disabled { color: #566171; background-color: #F5F7FA; "
    "border-color: #E2E7EE; }";
const QString DUGME_KOYU =
    "QPushButton#ZentrovaBirincilDugme { color: #0B1017; background-color: #8AB4FF; border: 1px "
    "solid #8AB4FF; border-radius: 4px; padding: 4px 12px; font-weight: 600; "
    "}QPushButton#ZentrovaBirincilDugme:disabled { color: #9AA7B6; background-color: #121923; "
    "border-color: #253041; }";

// The colour drawn at a point of the widget.
QColor piksel(QWidget& w, QPoint p) { return w.grab().toImage().pixelColor(p); }

}  // namespace

class TestBilesenler : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The setup shared with the other theme tests runs once for the whole class.
  void initTestCase() { tema_testi::temayi_kur(); }
  // Every test starts in the light scheme, so a test that ends dark doesn't leak into the next
  // one.
  void init() { ipucu().ayarla(Sema::Acik); }

  // A card built without a title has no title label and an empty layout. Setting a title later
  // still adds none, so a title label exists only when given at construction.
  void kart() {
    Kart bos;
    QCOMPARE(bos.objectName(), QString("ZentrovaKart"));
    QVERIFY(!bos.baslik_etiketi());
    QCOMPARE(bos.duzen()->count(), 0);
    QCOMPARE(bos.duzen()->contentsMargins(), QMargins(16, 16, 16, 16));
    QCOMPARE(bos.duzen()->spacing(), 8);
    bos.baslik_ayarla("sonradan");
    QVERIFY(!bos.baslik_etiketi());
    QCOMPARE(bos.duzen()->count(), 0);
    QCOMPARE(bos.styleSheet(), KART_ACIK);

    QWidget ebeveyn;
    // The card is owned by ebeveyn, which deletes it at the end of the test.
    auto* kart = new Kart("Ozet", &ebeveyn);
    QCOMPARE(kart->parentWidget(), &ebeveyn);
    QLabel* baslik = kart->baslik_etiketi();
    QVERIFY(baslik);
    QCOMPARE(baslik->parentWidget(), kart);
    // The title label is the first layout item, so content added later goes below it.
    QCOMPARE(kart->duzen()->itemAt(0)->widget(), baslik);
    QCOMPARE(baslik->font().pointSize(), 11);
    QVERIFY(baslik->font().bold());
    // The title's look comes from its font (11 pt bold, PUNTO_ALT_BASLIK), not from a style sheet
    // of its own.
    QVERIFY(baslik->styleSheet().isEmpty());
    kart->baslik_ayarla("Summary");
    QCOMPARE(baslik->text(), QString("Summary"));
  }

  // The statistic box carries the card's object name, so the card rule styles it. It has no title:
  // the value label comes first, the description second, with spacing 4.
  void istatistik_kutusu() {
    IstatistikKutusu kutu("adim");
    QCOMPARE(kutu.objectName(), QString("ZentrovaKart"));
    QVERIFY(!kutu.baslik_etiketi());
    QCOMPARE(kutu.duzen()->spacing(), 4);
    QCOMPARE(kutu.duzen()->itemAt(0)->widget(), kutu.deger());
    QCOMPARE(kutu.duzen()->itemAt(1)->widget(), kutu.aciklama());
    // "--" is the value shown until ayarla is called.
    QCOMPARE(kutu.deger()->text(), QString("--"));
    QCOMPARE(kutu.deger()->font().pointSize(), 14);
    QVERIFY(kutu.deger()->font().bold());
    QVERIFY(kutu.deger()->styleSheet().isEmpty());
    QCOMPARE(kutu.aciklama()->text(), QString("adim"));
    QCOMPARE(kutu.aciklama()->styleSheet(), QString("color: #566171;"));
    QVERIFY(kutu.toolTip().isEmpty());

    // The second argument of ayarla sets the tooltip on the box itself, not on the value label.
    // Calling ayarla without it clears the tooltip again, as the "13" call shows.
    kutu.ayarla("12", "on iki adim");
    QCOMPARE(kutu.deger()->text(), QString("12"));
    QCOMPARE(kutu.toolTip(), QString("on iki adim"));
    QVERIFY(kutu.deger()->toolTip().isEmpty());
    kutu.ayarla("13");
    QCOMPARE(kutu.deger()->text(), QString("13"));
    QVERIFY(kutu.toolTip().isEmpty());

    // On a statistic box, baslik_ayarla adds no title label.
    kutu.baslik_ayarla("yok");
    QVERIFY(!kutu.baslik_etiketi());
    kutu.aciklama_ayarla("steps");
    QCOMPARE(kutu.aciklama()->text(), QString("steps"));

    // Without a description, the layout still holds both labels; the description label is just
    // empty.
    IstatistikKutusu aciklamasiz;
    QCOMPARE(aciklamasiz.duzen()->count(), 2);
    QVERIFY(aciklamasiz.aciklama()->text().isEmpty());
  }

  void birincil_dugme() {
    QWidget ebeveyn;
    auto* dugme = new BirincilDugme("Kaydet", &ebeveyn);
    QCOMPARE(dugme->parentWidget(), &ebeveyn);
    QCOMPARE(dugme->text(), QString("Kaydet"));
    QCOMPARE(dugme->objectName(), QString("ZentrovaBirincilDugme"));
    // The sheet is in its light form because init set Sema::Acik before the button was built.
    QCOMPARE(dugme->styleSheet(), DUGME_ACIK);
  }

  // Existing widgets take the new colours on each change, without being rebuilt,
  // and draw them.
  void tema_degisince_yeniden_boyanir() {
    // Each widget is built once and kept across both rounds. This shows the sheets are replaced in
    // place on each scheme change.
    Kart kart;
    IstatistikKutusu kutu("adim");
    BirincilDugme dugme("Baslat");
    BirincilDugme engelli("Disa aktar");
    engelli.setEnabled(false);
    // Sized so the sampled points (60,20), (3,20), (0,20) and (60,0) fall inside each widget.
    for (QWidget* w : std::initializer_list<QWidget*>{&kart, &dugme, &engelli}) w->resize(120, 40);

    // Two rounds show the switch works in both directions more than once, not only the first time.
    for (int tur = 0; tur < 2; ++tur) {
      ipucu().ayarla(Sema::Koyu);
      QCOMPARE(kart.styleSheet(), KART_KOYU);
      QCOMPARE(kutu.styleSheet(), KART_KOYU);
      QCOMPARE(kutu.aciklama()->styleSheet(), QString("color: #9AA7B6;"));
      QCOMPARE(dugme.styleSheet(), DUGME_KOYU);
      QCOMPARE(piksel(kart, {60, 20}), QColor("#121923"));
      QCOMPARE(piksel(dugme, {3, 20}), QColor("#8AB4FF"));
      // The disabled button is filled with zemin_alt and shows its cizgi border at the left edge,
      // as the :disabled rule sets.
      QCOMPARE(piksel(engelli, {3, 20}), QColor("#121923"));
      QCOMPARE(piksel(engelli, {0, 20}), QColor("#253041"));  // the disabled border

      ipucu().ayarla(Sema::Acik);
      QCOMPARE(kart.styleSheet(), KART_ACIK);
      QCOMPARE(kutu.aciklama()->styleSheet(), QString("color: #566171;"));
      QCOMPARE(dugme.styleSheet(), DUGME_ACIK);
      QCOMPARE(piksel(kart, {60, 20}), QColor("#F5F7FA"));
      QCOMPARE(piksel(kart, {60, 0}), QColor("#E2E7EE"));  // the border
      QCOMPARE(piksel(dugme, {3, 20}), QColor("#2B62D9"));
      QCOMPARE(piksel(engelli, {3, 20}), QColor("#F5F7FA"));
    }
  }

  // The card's rule does not reach the labels inside: they keep the palette's
  // colours and draw no border.
  void kart_kurali_etiketlere_ulasmaz() {
    // The dark scheme is set before the card exists, so the label is polished with the dark
    // palette.
    ipucu().ayarla(Sema::Koyu);
    Kart kart("Baslik");
    auto* etiket = new QLabel("icerik", &kart);
    etiket->setAutoFillBackground(true);
    kart.duzen()->addWidget(etiket);
    kart.resize(200, 120);
    // grab forces the children to be polished and painted, so the palette and pixel reads below
    // see the final result.
    kart.grab();  // polishes the children
    // The label keeps the palette's zemin and metin colours, not the card's zemin_alt fill. This
    // shows the QFrame#ZentrovaKart selector matches only the card itself.
    QCOMPARE(etiket->palette().color(QPalette::Window), QColor("#0B1017"));
    QCOMPARE(etiket->palette().color(QPalette::WindowText), QColor("#EEF2F7"));
    QCOMPARE(piksel(*etiket, {0, 0}), QColor("#0B1017"));
    QCOMPARE(etiket->frameShape(), QFrame::NoFrame);
  }

  // A destroyed widget's handler never runs again.
  void yok_edilen_bilesen() {
    // A QPointer becomes null when its object is deleted. These widgets have no parent, so the
    // explicit delete is what destroys them.
    QPointer<BirincilDugme> dugme = new BirincilDugme("x");
    QPointer<IstatistikKutusu> kutu = new IstatistikKutusu("y");
    delete dugme;
    delete kutu;
    // These two scheme changes must not reach the deleted widgets. A handler still connected would
    // touch freed memory here.
    ipucu().ayarla(Sema::Koyu);
    ipucu().ayarla(Sema::Acik);
    QVERIFY(!dugme && !kutu);
  }

  // _yazi copies the widget's font and changes only what it is given. nullopt keeps the point
  // size, and the bold flag is set as passed.
  void yazi_yardimcilari() {
    QLabel etiket;
    QFont f = etiket.font();
    f.setPointSize(9);
    f.setBold(true);
    etiket.setFont(f);
    const QFont boyutsuz = _yazi(&etiket, std::nullopt, true);
    QCOMPARE(boyutsuz.pointSize(), 9);
    QVERIFY(boyutsuz.bold());
    const QFont ince = _yazi(&etiket, 20, false);
    QCOMPARE(ince.pointSize(), 20);
    QVERIFY(!ince.bold());
    QCOMPARE(etiket.font(), f);  // the source keeps its font
    // The heading helpers apply PUNTO_BASLIK (14) and PUNTO_ALT_BASLIK (11) to the widget's font.
    QCOMPARE(baslik_yazisi(&etiket).pointSize(), 14);
    QCOMPARE(alt_baslik_yazisi(&etiket).pointSize(), 11);
  }
};

// A full QApplication is needed because the tests build widgets and grab them.
QTEST_MAIN(TestBilesenler)
#include "test_bilesenler.moc"
