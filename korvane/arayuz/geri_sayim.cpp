/*
 * Shows the countdown overlay: the constructor makes a frameless, always-on-top window that does
 * not take focus, and showEvent cuts it to the disc when no compositor draws translucency, centres
 * it and starts the one-second timer. _tik then lowers the number and repaints until it reaches
 * zero.
 */
#include "korvane/arayuz/geri_sayim.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#if defined(VANTIK_PLATFORM_x11)
#include <xcb/xcb.h>

#include <QByteArray>
#include <cstdlib>
#endif

namespace korvane::arayuz {

namespace {

constexpr int KENAR_BOSLUGU = 20;

// Translucency needs a compositing manager. Without one (bare X servers) the
// transparent corners would show as black, so the window is cut to the disc instead.
bool saydamlik_var() {
#if defined(VANTIK_PLATFORM_x11)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return true;
  xcb_connection_t* baglanti = x11->connection();
  // The compositing manager owns the selection _NET_WM_CM_S<screen>; Qt's
  // connection uses the default screen.
  int ekran_no = 0;
  // DISPLAY's screen number follows the last dot after the colon: ":0.1" gives 1, ":0" gives 0,
  // and in "a.b:0" the dot is before the colon, so 0.
  if (const char* ekran = std::getenv("DISPLAY")) {
    const QByteArray metin(ekran);
    const int nokta = metin.lastIndexOf('.');
    if (nokta > metin.lastIndexOf(':')) ekran_no = metin.mid(nokta + 1).toInt();
  }
  const QByteArray ad = "_NET_WM_CM_S" + QByteArray::number(ekran_no);
  // With only_if_exists set, the server returns XCB_ATOM_NONE for a name nobody interned, which
  // here means no manager ever held the selection.
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      baglanti, xcb_intern_atom(baglanti, 1, static_cast<uint16_t>(ad.size()), ad.constData()),
      nullptr);
  if (!atom) return false;
  bool var = false;
  if (atom->atom != XCB_ATOM_NONE) {
    xcb_get_selection_owner_reply_t* sahip = xcb_get_selection_owner_reply(
        baglanti, xcb_get_selection_owner(baglanti, atom->atom), nullptr);
    var = sahip && sahip->owner != XCB_WINDOW_NONE;
    std::free(sahip);
  }
  std::free(atom);
  return var;
#else
  return true;
#endif
}

}  // namespace

GeriSayim::GeriSayim()
    : QWidget(nullptr, Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::Tool) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // 80 * 2 + 2 * 20 gives a 200-pixel square: the disc plus room around its edge.
  setFixedSize(YARICAP * 2 + 2 * KENAR_BOSLUGU, YARICAP * 2 + 2 * KENAR_BOSLUGU);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(1000);
  connect(zamanlayici_, &QTimer::timeout, this, &GeriSayim::_tik);
}

void GeriSayim::showEvent(QShowEvent* olay) {
  QWidget::showEvent(olay);
  if (!saydamlik_var()) {
    // One pixel beyond the disc keeps its smoothed edge.
    const int r = YARICAP + 1;
    // With r = 81 the mask is a 162-pixel circle around the window's centre.
    setMask(QRegion(width() / 2 - r, height() / 2 - r, 2 * r, 2 * r, QRegion::Ellipse));
  }
  if (QScreen* ekran = QGuiApplication::primaryScreen()) {
    const QPoint merkez = ekran->geometry().center();
    move(merkez.x() - width() / 2, merkez.y() - height() / 2);
  }
  zamanlayici_->start();
}

void GeriSayim::_tik() {
  // Starting at 3, the ticks at 1 s and 2 s show 2 and 1; the third tick reaches 0 and ends the
  // count, so each number stays one second.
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
