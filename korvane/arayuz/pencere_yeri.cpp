#include "korvane/arayuz/pencere_yeri.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "korvane/sistem/gosterim.h"

namespace korvane::arayuz::pencere_yeri {

namespace {

// The window manager settles a frame within a few looks; a frame that does not
// settle is left where it is.
constexpr int BAKIS_ARALIGI_MS = 30;
constexpr int EN_COK_BAKIS = 60;
// A correction that lands elsewhere again is not chased for ever.
constexpr int EN_COK_DUZELTME = 2;

std::optional<QRect> ekrandaki(const QWidget* pencere) {
  const auto b = sistem::gosterim::cerceve(static_cast<sistem::PencereKimligi>(pencere->winId()));
  if (!b || b->genislik <= 0 || b->yukseklik <= 0) return std::nullopt;
  return QRect(b->x, b->y, b->genislik, b->yukseklik);
}

}  // namespace

QRect alana_sigdir(const QRect& cerceve, const QRect& alan) {
  QRect sonuc(cerceve.topLeft(), cerceve.size().boundedTo(alan.size()));
  sonuc.moveLeft(std::clamp(sonuc.left(), alan.left(), alan.right() + 1 - sonuc.width()));
  sonuc.moveTop(std::clamp(sonuc.top(), alan.top(), alan.bottom() + 1 - sonuc.height()));
  return sonuc;
}

QSize sigan_boyut(QSize istenen, const QMargins& kenar, const QRect& alan) {
  const QSize icerik = alan.size().shrunkBy(kenar);
  return istenen.boundedTo(icerik.expandedTo(QSize(1, 1)));
}

YerKoruyucu::YerKoruyucu(QWidget* pencere) : QObject(pencere), pencere_(pencere) {
  zamanlayici_.setInterval(BAKIS_ARALIGI_MS);
  connect(&zamanlayici_, &QTimer::timeout, this, &YerKoruyucu::denetle);
}

// Qt places a screen's top left at the same point in both pixel spaces and
// scales only the rest.
QRect YerKoruyucu::alan(const QScreen* ekran) const {
  const QRect ekran_alani = ekran->geometry();
  const QRect kullanilir = ekran->availableGeometry();
  const qreal o = ekran->devicePixelRatio();
  return QRect(ekran_alani.x() + qRound((kullanilir.x() - ekran_alani.x()) * o),
               ekran_alani.y() + qRound((kullanilir.y() - ekran_alani.y()) * o),
               qRound(kullanilir.width() * o), qRound(kullanilir.height() * o));
}

const QScreen* YerKoruyucu::ekran_at(const QRect& cerceve) const {
  const QScreen* en_iyi = nullptr;
  qint64 en_cok = 0;
  for (const QScreen* ekran : QGuiApplication::screens()) {
    const QRect ortak = alan(ekran).intersected(cerceve);
    const qint64 pay = qint64(ortak.width()) * ortak.height();
    if (!ortak.isEmpty() && pay > en_cok) {
      en_cok = pay;
      en_iyi = ekran;
    }
  }
  return en_iyi ? en_iyi : QGuiApplication::primaryScreen();
}

void YerKoruyucu::konum_iste(QPoint yer, QSize boyut, const QRect& alan) {
  const QScreen* ekran = pencere_->screen();
  const qreal o = ekran ? ekran->devicePixelRatio() : 1.0;
  const QPoint koken = ekran ? ekran->geometry().topLeft() : QPoint();
  const auto mantiksal = [o](int fiziksel, int koken, int bas, int uzunluk, int alan_bas,
                             int alan_uzunluk) {
    const qreal deger = (fiziksel - koken) / o;
    const int merkez_farki = (alan_bas + alan_uzunluk / 2) - (bas + uzunluk / 2);
    const int sonuc = merkez_farki > 0   ? qCeil(deger)
                      : merkez_farki < 0 ? qFloor(deger)
                                         : qRound(deger);
    return koken + sonuc;
  };
  const QPoint yeni(
      mantiksal(yer.x(), koken.x(), yer.x(), boyut.width(), alan.x(), alan.width()),
      mantiksal(yer.y(), koken.y(), yer.y(), boyut.height(), alan.y(), alan.height()));
  // Asked of the window system even when Qt believes the window is there: a
  // move to that place would be dropped.
  if (QWindow* pencere = pencere_->windowHandle()) {
    pencere->setFramePosition(yeni);
  } else {
    pencere_->move(yeni);
  }
}

void YerKoruyucu::gizlenecek() {
  zamanlayici_.stop();
  hedef_.reset();
  // The window manager keeps these states itself.
  if (pencere_->windowState() &
      (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
    kayitli_.reset();
    return;
  }
  kayitli_ = ekrandaki(pencere_);
}

void YerKoruyucu::gosterilecek() {
  if (pencere_->isVisible() || !kayitli_) return;
  const QScreen* ekran = ekran_at(*kayitli_);
  if (!ekran) return;
  hedef_ = alana_sigdir(*kayitli_, alan(ekran));
  if (hedef_->size() != kayitli_->size()) {
    const qreal o = ekran->devicePixelRatio();
    const QSize fark = kayitli_->size() - hedef_->size();
    pencere_->resize(pencere_->size() - QSize(qCeil(fark.width() / o), qCeil(fark.height() / o)));
  }
  konum_iste(hedef_->topLeft(), hedef_->size(), alan(ekran));
}

void YerKoruyucu::gosterildi() {
  son_.reset();
  onceki_kayma_.reset();
  bakis_ = 0;
  duzeltme_ = 0;
  zamanlayici_.start();
}

void YerKoruyucu::denetle() {
  if (!pencere_->isVisible() || ++bakis_ > EN_COK_BAKIS) {
    zamanlayici_.stop();
    return;
  }
  const std::optional<QRect> simdi = ekrandaki(pencere_);
  const bool oturdu = simdi && son_ && *simdi == *son_;
  son_ = simdi;
  if (!oturdu) return;

  const QScreen* ekran = ekran_at(*simdi);
  const QRect istenen = hedef_ ? *hedef_ : (ekran ? alana_sigdir(*simdi, alan(ekran)) : *simdi);
  if (*simdi == istenen || duzeltme_ >= EN_COK_DUZELTME) {
    zamanlayici_.stop();
    hedef_.reset();
    return;
  }
  ++duzeltme_;
  const qreal o = ekran ? ekran->devicePixelRatio() : 1.0;
  if (istenen.size() != simdi->size()) {
    const QSize fark = simdi->size() - istenen.size();
    pencere_->resize(pencere_->size() - QSize(qCeil(fark.width() / o), qCeil(fark.height() / o)));
  }
  // Qt believes the frame is where it asked for it, and asking for that place
  // again changes nothing: the window is moved a pixel first, then to the place
  // itself. A frame that lands off again by the same amount has an offset of
  // the platform's own, asked for the other way.
  const QPoint kayma = istenen.topLeft() - simdi->topLeft();
  QPoint yer = istenen.topLeft();
  if (onceki_kayma_ == kayma) yer += kayma;
  onceki_kayma_ = kayma;
  if (QWindow* pencere = pencere_->windowHandle()) {
    pencere->setFramePosition(pencere->framePosition() + QPoint(1, 1));
  }
  konum_iste(yer, istenen.size(), ekran ? alan(ekran) : istenen);
  son_.reset();
  bakis_ = 0;
}

}  // namespace korvane::arayuz::pencere_yeri
