#include "korvane/arayuz/geri_sayim.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include "korvane/sistem/gosterim.h"

namespace korvane::arayuz {

namespace {

constexpr int KENAR_BOSLUGU = 20;

}  // namespace

GeriSayim::GeriSayim()
    : QWidget(nullptr, Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::Tool) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(YARICAP * 2 + 2 * KENAR_BOSLUGU, YARICAP * 2 + 2 * KENAR_BOSLUGU);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(1000);
  connect(zamanlayici_, &QTimer::timeout, this, &GeriSayim::_tik);
}

void GeriSayim::showEvent(QShowEvent* olay) {
  QWidget::showEvent(olay);
  // Without translucency (a bare X server) the transparent corners would show as
  // black, so the window is cut to the disc instead.
  if (!sistem::gosterim::saydamlik_var()) {
    // One pixel beyond the disc keeps its smoothed edge.
    const int r = YARICAP + 1;
    setMask(QRegion(width() / 2 - r, height() / 2 - r, 2 * r, 2 * r, QRegion::Ellipse));
  }
  if (QScreen* ekran = QGuiApplication::primaryScreen()) {
    const QPoint merkez = ekran->geometry().center();
    move(merkez.x() - width() / 2, merkez.y() - height() / 2);
  }
  zamanlayici_->start();
}

void GeriSayim::_tik() {
  --sayi_;
  if (sayi_ <= 0) {
    zamanlayici_->stop();
    close();
    Q_EMIT tamamlandi();
    return;
  }
  update();
}

void GeriSayim::paintEvent(QPaintEvent*) {
  QPainter boyaci(this);
  boyaci.setRenderHint(QPainter::Antialiasing);
  const double cx = width() / 2.0;
  const double cy = height() / 2.0;
  boyaci.setPen(Qt::NoPen);
  boyaci.setBrush(QColor(0, 0, 0, 180));
  boyaci.drawEllipse(QRectF(cx - YARICAP, cy - YARICAP, 2.0 * YARICAP, 2.0 * YARICAP));
  QFont yazi;
  yazi.setPointSize(48);
  yazi.setBold(true);
  boyaci.setFont(yazi);
  boyaci.setPen(QColor(255, 255, 255));
  boyaci.drawText(rect(), Qt::AlignCenter, QString::number(sayi_));
}

}  // namespace korvane::arayuz
