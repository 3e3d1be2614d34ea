// The proxy style's indicator frames.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>
#include <memory>
#include <optional>

#include "korvane/arayuz/renk_semasi.h"
#include "korvane/arayuz/zentrova_tema/zentrova_tema.h"
#include "tema.h"

using namespace korvane::arayuz::zentrova_tema;
using korvane::arayuz::renk_semasi::ipucu;
using korvane::arayuz::renk_semasi::Sema;

namespace {

constexpr int KENAR = 24;
const QRect GOSTERGE(5, 5, 13, 13);  // the indicator; outermost pixels 5 and 17

QImage ciz(const QStyle& stil, QStyle::PrimitiveElement oge, QStyle::State durum) {
  QImage resim(KENAR, KENAR, QImage::Format_ARGB32_Premultiplied);
  resim.fill(QApplication::palette().color(QPalette::Window));
  QStyleOptionButton secenek;
  secenek.rect = GOSTERGE;
  secenek.state = durum;
  secenek.palette = QApplication::palette();
  QPainter boyaci(&resim);
  stil.drawPrimitive(oge, &secenek, &boyaci);
  return resim;
}

bool cerceve_pikseli(int x, int y) {
  return GOSTERGE.contains(x, y) && (x == GOSTERGE.left() || x == GOSTERGE.right() ||
                                     y == GOSTERGE.top() || y == GOSTERGE.bottom());
}

// The colour `ust` at alpha `a` drawn over `alt`.
QColor karistir(const QColor& alt, QColor ust, int a) {
  auto k = [a](int u, int al) { return (u * a + al * (255 - a) + 127) / 255; };
  return QColor(k(ust.red(), alt.red()), k(ust.green(), alt.green()), k(ust.blue(), alt.blue()));
}

// An input field drawn by `stil`: a line edit's frame, or a combo box when
// `duzenlenebilir` holds whether it is editable.
QImage giris_ciz(const QStyle& stil, QStyle::State durum, std::optional<bool> duzenlenebilir) {
  QImage resim(120, 24, QImage::Format_ARGB32_Premultiplied);
  resim.fill(QApplication::palette().color(QPalette::Window));
  // Fusion keeps combo boxes drawn in a cache that does not tell the styles apart.
  QPixmapCache::clear();
  QPainter boyaci(&resim);
  if (duzenlenebilir) {
    QStyleOptionComboBox secenek;
    secenek.rect = resim.rect();
    secenek.state = durum;
    secenek.palette = QApplication::palette();
    secenek.editable = *duzenlenebilir;
    secenek.frame = true;
    stil.drawComplexControl(QStyle::CC_ComboBox, &secenek, &boyaci);
  } else {
    QStyleOptionFrame secenek;
    secenek.rect = resim.rect();
    secenek.state = durum;
    secenek.palette = QApplication::palette();
    secenek.lineWidth = 1;
    stil.drawPrimitive(QStyle::PE_FrameLineEdit, &secenek, &boyaci);
  }
  return resim;
}

bool yakin(const QColor& a, const QColor& b, int tolerans = 2) {
  return qAbs(a.red() - b.red()) <= tolerans && qAbs(a.green() - b.green()) <= tolerans &&
         qAbs(a.blue() - b.blue()) <= tolerans;
}

}  // namespace

class TestStil : public QObject {
  Q_OBJECT

  std::unique_ptr<QStyle> fusion_;
  QStyle* stil_ = nullptr;  // the application's proxy

 private Q_SLOTS:
  void initTestCase() {
    tema_testi::temayi_kur();
    stil_ = QApplication::style();
    QVERIFY(qobject_cast<ZentrovaStili*>(stil_));
    fusion_.reset(QStyleFactory::create("Fusion"));
  }

  // The frame covers exactly the outermost pixels of the indicator, opaque when
  // enabled and at alpha 110 when disabled; everything else is Fusion's, so the
  // check mark stays.
  void kare_gostergeler_data() {
    QTest::addColumn<int>("oge");
    QTest::addColumn<bool>("etkin");
    QTest::addColumn<bool>("koyu");
    for (bool koyu : {false, true}) {
      const char* sema = koyu ? " koyu" : " acik";
      QTest::addRow("onay kutusu%s", sema) << int(QStyle::PE_IndicatorCheckBox) << true << koyu;
      QTest::addRow("onay kutusu engelli%s", sema)
          << int(QStyle::PE_IndicatorCheckBox) << false << koyu;
      QTest::addRow("liste onay gostergesi%s", sema)
          << int(QStyle::PE_IndicatorItemViewItemCheck) << true << koyu;
      QTest::addRow("liste onay gostergesi engelli%s", sema)
          << int(QStyle::PE_IndicatorItemViewItemCheck) << false << koyu;
    }
  }
  void kare_gostergeler() {
    QFETCH(int, oge);
    QFETCH(bool, etkin);
    QFETCH(bool, koyu);
    ipucu().ayarla(koyu ? Sema::Koyu : Sema::Acik);
    const QColor renk(koyu ? "#9AA7B6" : "#566171");
    QStyle::State durum = QStyle::State_On;
    if (etkin) durum |= QStyle::State_Enabled;
    const auto e = QStyle::PrimitiveElement(oge);
    const QImage bizim = ciz(*stil_, e, durum);
    const QImage taban = ciz(*fusion_, e, durum);
    for (int y = 0; y < KENAR; ++y) {
      for (int x = 0; x < KENAR; ++x) {
        const QColor olan = bizim.pixelColor(x, y);
        const QColor fusion = taban.pixelColor(x, y);
        if (!cerceve_pikseli(x, y)) {
          QVERIFY2(olan == fusion, qPrintable(QString("%1,%2").arg(x).arg(y)));
        } else if (etkin) {
          QVERIFY2(olan == renk, qPrintable(QString("%1,%2 %3").arg(x).arg(y).arg(olan.name())));
        } else {
          QVERIFY2(yakin(olan, karistir(fusion, renk, 110)),
                   qPrintable(QString("%1,%2 %3").arg(x).arg(y).arg(olan.name())));
        }
      }
    }
  }

  // A radio button gets an antialiased ring in the frame colour; its dot stays.
  void radyo_dugmesi() {
    ipucu().ayarla(Sema::Koyu);
    const QStyle::State durum = QStyle::State_On | QStyle::State_Enabled;
    const QImage bizim = ciz(*stil_, QStyle::PE_IndicatorRadioButton, durum);
    const QImage taban = ciz(*fusion_, QStyle::PE_IndicatorRadioButton, durum);
    const QPoint orta = GOSTERGE.center();
    QCOMPARE(bizim.pixelColor(orta), taban.pixelColor(orta));
    // The ring's top, bottom, left and right run along the rectangle's edges.
    const QColor renk("#9AA7B6");
    for (const QPoint p : {QPoint(orta.x(), GOSTERGE.top()), QPoint(orta.x(), GOSTERGE.bottom()),
                           QPoint(GOSTERGE.left(), orta.y()), QPoint(GOSTERGE.right(), orta.y())}) {
      const QColor olan = bizim.pixelColor(p);
      QVERIFY2(olan != taban.pixelColor(p), qPrintable(olan.name()));
      // Antialiased: somewhere between Fusion's pixel and the frame colour, nearer the frame.
      QVERIFY2(qAbs(olan.lightness() - renk.lightness()) <
                   qAbs(taban.pixelColor(p).lightness() - renk.lightness()),
               qPrintable(olan.name()));
    }
    // Nothing outside the indicator's rectangle.
    for (int i = 0; i < KENAR; ++i) {
      QCOMPARE(bizim.pixelColor(i, 0), taban.pixelColor(i, 0));
      QCOMPARE(bizim.pixelColor(0, i), taban.pixelColor(0, i));
    }
  }

  // Line edits and combo boxes get their outline in the frame colour (the accent
  // with the focus; alpha 110 when disabled) along their edges, inside Fusion's
  // drawing: Fusion's own outline, the window darkened, vanishes in the dark set.
  void giris_alanlari_data() {
    QTest::addColumn<std::optional<bool>>("kutu");  // nothing: a line edit
    QTest::addColumn<int>("durum");
    QTest::addColumn<bool>("koyu");
    const int etkin = QStyle::State_Enabled;
    for (bool koyu : {false, true}) {
      const char* sema = koyu ? " koyu" : " acik";
      for (auto [ad, kutu] : {std::pair("satir", std::optional<bool>()),
                              std::pair("kutu", std::optional<bool>(false)),
                              std::pair("duzenlenebilir kutu", std::optional<bool>(true))}) {
        QTest::addRow("%s%s", ad, sema) << kutu << etkin << koyu;
        QTest::addRow("%s odakli%s", ad, sema)
            << kutu << int(etkin | QStyle::State_HasFocus) << koyu;
        QTest::addRow("%s engelli%s", ad, sema) << kutu << 0 << koyu;
      }
    }
  }
  void giris_alanlari() {
    QFETCH(std::optional<bool>, kutu);
    QFETCH(int, durum);
    QFETCH(bool, koyu);
    ipucu().ayarla(koyu ? Sema::Koyu : Sema::Acik);
    const Belirtecler& b = koyu ? KOYU : ACIK;
    const auto d = QStyle::State(durum);
    const QImage bizim = giris_ciz(*stil_, d, kutu);
    const QImage taban = giris_ciz(*fusion_, d, kutu);
    const QColor renk(d & QStyle::State_HasFocus ? b.vurgu : b.metin_soluk);
    const int w = bizim.width(), h = bizim.height();
    // The middle of each edge; the corners are rounded and antialiased.
    for (const QPoint p :
         {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 3, 0), QPoint(w / 3, h - 1)}) {
      const QColor olan = bizim.pixelColor(p);
      const QByteArray yer = QString("%1,%2 %3").arg(p.x()).arg(p.y()).arg(olan.name()).toLatin1();
      if (d & QStyle::State_Enabled) {
        QVERIFY2(olan == renk, yer);
      } else {
        QVERIFY2(yakin(olan, karistir(taban.pixelColor(p), renk, 110)), yer);
      }
    }
    // Inside the outline everything is Fusion's.
    for (int y = 2; y < h - 2; ++y)
      for (int x = 2; x < w - 2; ++x)
        QVERIFY2(bizim.pixelColor(x, y) == taban.pixelColor(x, y),
                 qPrintable(QString("%1,%2").arg(x).arg(y)));
  }

  void diger_ogeler_fusion_gibi() {
    for (auto e : {QStyle::PE_FrameFocusRect, QStyle::PE_IndicatorArrowDown,
                   QStyle::PE_PanelButtonCommand, QStyle::PE_Frame})
      QCOMPARE(ciz(*stil_, e, QStyle::State_Enabled), ciz(*fusion_, e, QStyle::State_Enabled));
  }

  void boyaci_durumu_geri_gelir() {
    QImage resim(KENAR, KENAR, QImage::Format_ARGB32_Premultiplied);
    for (bool yumusak : {false, true}) {
      QPainter boyaci(&resim);
      const QPen kalem(Qt::red, 3, Qt::DashLine);
      const QBrush firca(Qt::blue, Qt::Dense4Pattern);
      boyaci.setPen(kalem);
      boyaci.setBrush(firca);
      boyaci.setRenderHint(QPainter::Antialiasing, yumusak);
      QStyleOptionButton secenek;
      secenek.rect = GOSTERGE;
      secenek.state = QStyle::State_Enabled;
      for (auto e : {QStyle::PE_IndicatorRadioButton, QStyle::PE_IndicatorCheckBox}) {
        stil_->drawPrimitive(e, &secenek, &boyaci);
        QCOMPARE(boyaci.pen(), kalem);
        QCOMPARE(boyaci.brush(), firca);
        QCOMPARE(boyaci.testRenderHint(QPainter::Antialiasing), yumusak);
      }
    }
  }
};

QTEST_MAIN(TestStil)
#include "test_tema_stil.moc"
