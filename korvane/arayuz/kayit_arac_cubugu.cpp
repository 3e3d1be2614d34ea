#include "korvane/arayuz/kayit_arac_cubugu.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "korvane/arayuz/gorunum_ortak.h"
#include "korvane/arayuz/zentrova_tema/belirtecler.h"
#include "korvane/arayuz/zentrova_tema/simgeler.h"
#include "korvane/arayuz/zentrova_tema/tema.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/gosterim.h"

namespace korvane::arayuz {

using namespace zentrova_tema;

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.arayuz.kayit_arac_cubugu");
  return *g;
}

// The class lives in a namespace, so moc's class name holds "::", which a style
// sheet type selector cannot name; the bar is selected by its object name instead.
constexpr char NESNE_ADI[] = "KayanKayitCubugu";
constexpr int KOSE_BOSLUGU = 16;
constexpr int DUGME_BOYU = 28;

Qt::WindowFlags pencere_bayraklari() {
  Qt::WindowFlags bayraklar = Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::Tool;
  // A window manager that gives a clicked tool window the focus would take it from
  // the program being recorded; the bar never needs the keyboard.
  if (sistem::gosterim::arac_penceresi_odak_alir()) bayraklar |= Qt::WindowDoesNotAcceptFocus;
  return bayraklar;
}

QPushButton* simge_dugmesi(const QString& ipucu, QWidget* ebeveyn) {
  auto* dugme = new QPushButton(ebeveyn);
  dugme->setFixedSize(DUGME_BOYU, DUGME_BOYU);
  dugme->setToolTip(ipucu);
  // Without text the button has no name for screen readers and test drivers.
  dugme->setAccessibleName(ipucu);
  return dugme;
}

}  // namespace

KayanKayitCubugu::KayanKayitCubugu() : QWidget(nullptr, pencere_bayraklari()) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_DeleteOnClose);
  // A plain QWidget paints no style-sheet background or border without it.
  setAttribute(Qt::WA_StyledBackground);
  setObjectName(QLatin1String(NESNE_ADI));

  auto* duzen = new QHBoxLayout(this);
  duzen->setContentsMargins(BOSLUK_12, BOSLUK_8, BOSLUK_12, BOSLUK_8);
  duzen->setSpacing(BOSLUK_8);

  gosterge_ = new QLabel(this);
  gosterge_->setFixedSize(12, 12);
  duzen->addWidget(gosterge_);
  durum_etiket_ = new QLabel(D(QStringLiteral("kayit.kayan.kaydediyor")), this);
  duzen->addWidget(durum_etiket_);
  sayac_ = new QLabel(this);
  duzen->addWidget(sayac_);
  duzen->addSpacing(BOSLUK_4);

  durakla_btn_ = simge_dugmesi(D(QStringLiteral("kayit.durakla")), this);
  durakla_btn_->setIcon(simge(QStringLiteral("pause")));
  connect(durakla_btn_, &QPushButton::clicked, this, &KayanKayitCubugu::_durakla_tiklandi);
  duzen->addWidget(durakla_btn_);

  durdur_btn_ = simge_dugmesi(D(QStringLiteral("kayit.durdur")), this);
  durdur_btn_->setIcon(simge(QStringLiteral("stop"), 20, true));
  connect(durdur_btn_, &QPushButton::clicked, this, &KayanKayitCubugu::_durdur_tiklandi);
  duzen->addWidget(durdur_btn_);

  _boya();
  connect(tema_degisti_sinyali(), &TemaSinyalleri::degisti, this, &KayanKayitCubugu::_boya);
  // Sized before its window exists: a top-level widget is otherwise made at
  // Qt's default 640 x 480, and a window manager that maps it at that size
  // can report it back after the bar has shrunk to its contents.
  ensurePolished();
  adjustSize();
}

void KayanKayitCubugu::durum_goster(bool duraklatildi) {
  duraklatildi_ = duraklatildi;
  durum_etiket_->setText(D(duraklatildi ? QStringLiteral("kayit.kayan.duraklatildi")
                                        : QStringLiteral("kayit.kayan.kaydediyor")));
  const QString ipucu =
      D(duraklatildi ? QStringLiteral("kayit.devam") : QStringLiteral("kayit.durakla"));
  durakla_btn_->setToolTip(ipucu);
  durakla_btn_->setAccessibleName(ipucu);
  _boya();
  _boyut_uydur();
}

void KayanKayitCubugu::adim_sayisi_guncelle(int sayi) {
  sayac_->setText(ceviri::D_sayili(QStringLiteral("kayit.adim_sayisi"), sayi));
  _boyut_uydur();
}

void KayanKayitCubugu::konumla() {
  QScreen* ekran = QGuiApplication::primaryScreen();
  if (!ekran) return;
  const QRect alan = ekran->availableGeometry();
  move(alan.right() - width() - KOSE_BOSLUGU, alan.top() + KOSE_BOSLUGU);
  sag_kenar_ = x() + width();
}

void KayanKayitCubugu::_boyut_uydur() {
  if (!isVisible()) return;
  // The new size moves the bar in resizeEvent while it keeps its right edge.
  adjustSize();
}

void KayanKayitCubugu::showEvent(QShowEvent* olay) {
  QWidget::showEvent(olay);
  adjustSize();
  konumla();
  // A window manager that is slow to take the new window may place it itself
  // after the map; put the bar back in its corner unless the user has dragged it.
  for (int ms : {150, 600}) {
    QTimer::singleShot(ms, this, [this] {
      if (!suruklendi_ && !surukleme_baslangic_) konumla();
    });
  }
}

void KayanKayitCubugu::resizeEvent(QResizeEvent* olay) {
  QWidget::resizeEvent(olay);
  // The window is square; outside the rounded border it would show the window's
  // own background in the corners.
  QPainterPath kenar;
  kenar.addRoundedRect(QRectF(rect()), YARICAP_PANEL, YARICAP_PANEL);
  setMask(QRegion(kenar.toFillPolygon().toPolygon()));
  // The buttons sit at the right end: keep that edge, wherever the bar was put,
  // so a text that grows or shrinks never moves them under the pointer (Pause
  // then Resume would hit Stop) and growing never pushes Stop off the screen.
  if (sag_kenar_ && x() + width() != *sag_kenar_) move(*sag_kenar_ - width(), y());
}

void KayanKayitCubugu::mousePressEvent(QMouseEvent* olay) {
  if (olay->button() != Qt::LeftButton) return;
  surukleme_baslangic_ = olay->globalPosition().toPoint() - pos();
  olay->accept();
}

void KayanKayitCubugu::mouseMoveEvent(QMouseEvent* olay) {
  if (!surukleme_baslangic_) return;
  move(olay->globalPosition().toPoint() - *surukleme_baslangic_);
  sag_kenar_ = x() + width();
  suruklendi_ = true;
  olay->accept();
}

void KayanKayitCubugu::mouseReleaseEvent(QMouseEvent*) { surukleme_baslangic_.reset(); }

void KayanKayitCubugu::_boya() {
  const Belirtecler& b = etkin_belirtecler();
  setStyleSheet(
      QLatin1String("#") + QLatin1String(NESNE_ADI) + QLatin1String(" { background-color: ") +
      b.zemin_alt + QLatin1String("; border: 1px solid ") + b.cizgi +
      QLatin1String("; border-radius: ") + QString::number(YARICAP_PANEL) + QLatin1String("px; }"));
  simge_yenile(durakla_btn_, duraklatildi_ ? QStringLiteral("play") : QStringLiteral("pause"),
               false, gunlukcu());
  simge_yenile(durdur_btn_, QStringLiteral("stop"), true, gunlukcu());
  gosterge_->setStyleSheet(QLatin1String("background-color: ") +
                           (duraklatildi_ ? b.uyari : b.olumsuz) +
                           QLatin1String("; border-radius: 6px; border: none;"));
}

void KayanKayitCubugu::_durakla_tiklandi() {
  if (duraklatildi_) {
    Q_EMIT devam_edildi();
  } else {
    Q_EMIT duraklatildi();
  }
}

void KayanKayitCubugu::_durdur_tiklandi() { Q_EMIT durduruldu(); }

}  // namespace korvane::arayuz
