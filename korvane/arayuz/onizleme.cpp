#include "korvane/arayuz/onizleme.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSizePolicy>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <utility>

#include "korvane/arayuz/gorunum_ortak.h"
#include "korvane/arayuz/zentrova_tema/belirtecler.h"
#include "korvane/arayuz/zentrova_tema/tema.h"
#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/ceviri.h"

namespace korvane::arayuz {

namespace {

// Shown in the image area when a step has no loadable image.
QString yer_tutucu() { return QStringLiteral("\u2014"); }

// A one-line label that ends a text too long for it with an ellipsis instead of
// cutting it mid-word; its text stays whole for the tooltip and screen readers.
class KisaltanEtiket : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter boyaci(this);
    const QRect alan = contentsRect();
    const QString gorunen = fontMetrics().elidedText(text(), Qt::ElideRight, alan.width());
    style()->drawItemText(&boyaci, alan, int(alignment()) | Qt::AlignVCenter, palette(),
                          isEnabled(), gorunen, foregroundRole());
  }
};

}  // namespace

OnizlemeWidget::OnizlemeWidget(QWidget* parent) : QWidget(parent) {
  auto* duzen = new QVBoxLayout(this);
  duzen->setContentsMargins(0, 0, 0, 0);

  baslik_ = new KisaltanEtiket(this);
  // The title holds the caption, which carries other programs' window titles.
  baslik_->setTextFormat(Qt::PlainText);
  baslik_->setAlignment(Qt::AlignLeft);
  QFont yazi = baslik_->font();
  yazi.setBold(true);
  baslik_->setFont(yazi);
  // A long title is clipped rather than widening the pane and squeezing its
  // neighbours in the splitter.
  baslik_->setSizePolicy(QSizePolicy::Ignored, baslik_->sizePolicy().verticalPolicy());
  duzen->addWidget(baslik_);

  kaydirma_ = new QScrollArea(this);
  kaydirma_->setWidgetResizable(true);
  resim_ = new QLabel;
  resim_->setAlignment(Qt::AlignCenter);
  kaydirma_->setWidget(resim_);
  duzen->addWidget(kaydirma_, 1);

  _bos_goster();
}

void OnizlemeWidget::adim_goster(const cekirdek::AdimPtr& adim) {
  if (!adim) return;
  const QString baslik = cekirdek::disaaktar::adim_basligi(*adim);
  baslik_->setText(baslik);
  // Tooltips take markup when they look like it: the title goes in escaped.
  baslik_->setToolTip(Qt::convertFromPlainText(baslik, Qt::WhiteSpaceNormal));
  const QString yol = resim_yolu(*adim);
  // The step shown again (moved, renumbered, its caption edited) is not decoded again.
  const QString anahtar = dosya_anahtari(yol);
  if (anahtar.isEmpty()) {
    resim_->setText(yer_tutucu());
    return;
  }
  if (anahtar != son_anahtar_) {
    son_anahtar_.clear();
    son_resim_ = QPixmap();
    QImage okunan;
    if (cekirdek::disaaktar_cozucu::oku(yol, &okunan)) {
      son_resim_ = QPixmap::fromImage(std::move(okunan));
      son_anahtar_ = anahtar;
    }
  }
  QPixmap pm = son_resim_;
  if (pm.isNull()) {
    resim_->setText(yer_tutucu());
    return;
  }
  if (adim->pencere_genislik > 0 && adim->pencere_yukseklik > 0) {
    pm = _tiklama_ciz(pm, adim->tiklama_x - adim->pencere_x, adim->tiklama_y - adim->pencere_y);
  }
  resim_->setPixmap(pm);
}

void OnizlemeWidget::showEvent(QShowEvent* olay) {
  QWidget::showEvent(olay);
  // An image set while the window was hidden never told the scroll area (a hidden
  // viewport passes no layout request on): it would keep the old sizes, clipping
  // the image without scroll bars.
  QEvent istek(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(kaydirma_, &istek);
}

void OnizlemeWidget::_bos_goster() {
  baslik_->clear();
  baslik_->setToolTip({});
  resim_->setText(D(QStringLiteral("adim.bos")));
}

QPixmap OnizlemeWidget::_tiklama_ciz(const QPixmap& pm, int x, int y) {
  QPixmap kopya = pm.copy();
  QPainter boyaci(&kopya);
  boyaci.setRenderHint(QPainter::Antialiasing);
  const QColor renk(zentrova_tema::etkin_belirtecler().olumsuz);
  const QPointF merkez(x, y);
  boyaci.setPen(QPen(renk, 3));
  boyaci.setBrush(Qt::NoBrush);
  boyaci.drawEllipse(merkez, 14.0, 14.0);
  boyaci.setPen(Qt::NoPen);
  boyaci.setBrush(renk);
  boyaci.drawEllipse(merkez, 4.0, 4.0);
  boyaci.end();
  return kopya;
}

}  // namespace korvane::arayuz
