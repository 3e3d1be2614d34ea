// The themed widgets on a real display, switched live between light and dark. The
// screenshots are saved as tema_acik.png and tema_koyu.png in
// $VANTIK_TEMA_EKRAN_DIZINI for a person to look at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "korvane/arayuz/renk_semasi.h"
#include "korvane/arayuz/zentrova_tema/zentrova_tema.h"
#include "tema.h"

using namespace korvane::arayuz::zentrova_tema;
using korvane::arayuz::renk_semasi::ipucu;
using korvane::arayuz::renk_semasi::Sema;

namespace {

struct Simge {
  const char* ad;
  bool dolu;
  const char* metin;
};
constexpr Simge SIMGELER[] = {
    {"play", false, "Baslat"}, {"pause", false, "Duraklat"}, {"stop", true, "Durdur"}};

class Pencere : public QWidget {
 public:
  Pencere() {
    setWindowTitle("Vantik - tema");
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(BOSLUK_16, BOSLUK_16, BOSLUK_16, BOSLUK_16);
    duzen->setSpacing(BOSLUK_12);

    auto* baslik = new QLabel("Kayit", this);
    baslik->setFont(baslik_yazisi(baslik));
    duzen->addWidget(baslik);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(BOSLUK_8);
    birincil = new BirincilDugme("Kaydi baslat", this);
    dugmeler->addWidget(birincil);
    dugmeler->addWidget(new QPushButton("Iptal", this));
    auto* engelli = new BirincilDugme("Disa aktar", this);
    engelli->setEnabled(false);
    dugmeler->addWidget(engelli);
    dugmeler->addStretch();
    duzen->addLayout(dugmeler);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(BOSLUK_12);
    kart = new Kart("Ayarlar", this);
    auto* onay = new QCheckBox("Sifre alanlarini bulaniklastir", kart);
    onay->setChecked(true);
    kart->duzen()->addWidget(onay);
    kart->duzen()->addWidget(new QCheckBox("Imleci goster", kart));
    auto* radyo = new QRadioButton("PNG", kart);
    radyo->setChecked(true);
    kart->duzen()->addWidget(radyo);
    kart->duzen()->addWidget(new QRadioButton("JPEG", kart));
    auto* alan = new QLineEdit(kart);
    alan->setPlaceholderText("Kilavuz adi");
    kart->duzen()->addWidget(alan);
    satir->addWidget(kart, 2);
    auto* kutu = new IstatistikKutusu("adim kaydedildi", this);
    kutu->ayarla("12", "Bu kayittaki adim sayisi");
    satir->addWidget(kutu, 1, Qt::AlignTop);
    duzen->addLayout(satir);

    auto* simge_satiri = new QHBoxLayout;
    simge_satiri->setSpacing(BOSLUK_8);
    for (const Simge& s : SIMGELER) {
      auto* d = new QToolButton(this);
      d->setText(s.metin);
      d->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      d->setIconSize(QSize(20, 20));
      simge_dugmeleri.append(d);
      simge_satiri->addWidget(d);
    }
    simge_satiri->addStretch();
    duzen->addLayout(simge_satiri);
    duzen->addStretch();

    simgeleri_yap();
    // Icons keep the colour they were made with: make them again on each change.
    connect(tema_degisti_sinyali(), &TemaSinyalleri::degisti, this, [this] {
      try {
        simgeleri_yap();
      } catch (const std::exception& h) {
        qWarning("simge: %s", h.what());
      }
    });
  }

  void simgeleri_yap() {
    for (int i = 0; i < simge_dugmeleri.size(); ++i)
      simge_dugmeleri[i]->setIcon(
          _simge_klasorden(tema_testi::kurulu_simgeler(), SIMGELER[i].ad, 20, SIMGELER[i].dolu));
  }

  BirincilDugme* birincil = nullptr;
  Kart* kart = nullptr;
  QList<QToolButton*> simge_dugmeleri;
};

// What the display shows of the window.
QImage ekran(QWidget& w) {
  QApplication::processEvents();
  QTest::qWait(100);
  return w.screen()->grabWindow(w.winId()).toImage();
}

}  // namespace

class TestEkran : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { tema_testi::temayi_kur(); }

  void acik_ve_koyu() {
    const QString cikti = qEnvironmentVariable("VANTIK_TEMA_EKRAN_DIZINI", QDir::tempPath());
    QVERIFY(QDir().mkpath(cikti));
    Pencere p;
    p.resize(560, 380);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));

    struct Tur {
      Sema sema;
      const char* dosya;
      const Belirtecler& b;
    };
    for (const Tur& t :
         {Tur{Sema::Acik, "tema_acik.png", ACIK}, Tur{Sema::Koyu, "tema_koyu.png", KOYU},
          Tur{Sema::Acik, "tema_acik_yeniden.png", ACIK}}) {
      ipucu().ayarla(t.sema);
      const QImage r = ekran(p);
      QVERIFY(r.save(QDir(cikti).filePath(t.dosya)));
      const qreal o = r.devicePixelRatio();
      auto nokta = [o](QWidget* w, QPoint yerel) { return (w->mapTo(w->window(), yerel) * o); };
      QCOMPARE(r.pixelColor(2, 2), renk(t.b.zemin));
      QCOMPARE(r.pixelColor(nokta(p.birincil, {3, p.birincil->height() / 2})),
               renk(t.b.vurgu_dolgu));
      QCOMPARE(r.pixelColor(nokta(p.kart, {p.kart->width() - 4, p.kart->height() / 2})),
               renk(t.b.zemin_alt));
      // The icons were made again in the new text colour.
      const QImage simge = p.simge_dugmeleri[2]->icon().pixmap(20, 20).toImage();
      QCOMPARE(simge.pixelColor(10, 10), renk(t.b.metin));
    }
  }

  // Input fields stand out from the window: their outline reaches the 3:1 that
  // WCAG asks of a control's boundary, in both sets. The screenshots are
  // giris_alanlari_acik.png and giris_alanlari_koyu.png.
  void giris_alanlari() {
    const QString cikti = qEnvironmentVariable("VANTIK_TEMA_EKRAN_DIZINI", QDir::tempPath());
    QVERIFY(QDir().mkpath(cikti));
    QWidget p;
    p.setWindowTitle("Vantik - giris alanlari");
    auto* duzen = new QVBoxLayout(&p);
    duzen->setContentsMargins(BOSLUK_16, BOSLUK_16, BOSLUK_16, BOSLUK_16);
    duzen->setSpacing(BOSLUK_12);
    auto* dugme = new QPushButton("Tamam", &p);
    duzen->addWidget(dugme);
    auto* satir = new QLineEdit(&p);
    satir->setPlaceholderText("Kilavuz adi");
    auto* kutu = new QComboBox(&p);
    kutu->addItems({"Sistem", "Acik", "Koyu"});
    auto* duzenlenebilir = new QComboBox(&p);
    duzenlenebilir->setEditable(true);
    duzenlenebilir->addItem("Ctrl+Shift+F5");
    auto* engelli = new QLineEdit("Engelli", &p);
    engelli->setEnabled(false);
    const QList<QWidget*> alanlar{satir, kutu, duzenlenebilir, engelli};
    for (QWidget* w : alanlar) duzen->addWidget(w);
    p.resize(320, 240);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    dugme->setFocus();

    struct Tur {
      Sema sema;
      const char* dosya;
      const Belirtecler& b;
    };
    for (const auto& [sema, dosya, b] : {Tur{Sema::Koyu, "giris_alanlari_koyu.png", KOYU},
                                         Tur{Sema::Acik, "giris_alanlari_acik.png", ACIK}}) {
      ipucu().ayarla(sema);
      const QImage r = ekran(p);
      QVERIFY(r.save(QDir(cikti).filePath(dosya)));
      const qreal o = r.devicePixelRatio();
      const QColor zemin = renk(b.zemin);
      for (QWidget* w : alanlar) {
        const QString ad = QString("%1 %2").arg(dosya, w->metaObject()->className());
        // The middle of the left edge, and of the top edge.
        for (const QPoint yerel : {QPoint(0, w->height() / 2), QPoint(w->width() / 3, 0)}) {
          const QColor olan = r.pixelColor(w->mapTo(&p, yerel) * o);
          const double oran = tema_testi::karsitlik(olan, zemin);
          // A disabled field stays fainter, yet visible.
          const double en_az = w->isEnabled() ? 3.0 : 1.5;
          QVERIFY2(oran >= en_az, qPrintable(QString("%1: %2 on %3, %4:1")
                                                 .arg(ad, olan.name(), zemin.name())
                                                 .arg(oran, 0, 'f', 2)));
        }
      }
    }
  }
};

QTEST_MAIN(TestEkran)
#include "test_x11_tema.moc"
