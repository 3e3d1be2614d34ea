#include "korvane/arayuz/onizleme.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSizePolicy>
#include <QVBoxLayout>

#include "korvane/arayuz/gorunum_ortak.h"
#include "korvane/arayuz/zentrova_tema/belirtecler.h"
#include "korvane/arayuz/zentrova_tema/tema.h"
#include "korvane/ceviri.h"

namespace korvane::arayuz {

namespace {

// Shown in the image area when a step has no loadable image.
QString yer_tutucu() { return QStringLiteral("\u2014"); }

}  // namespace

OnizlemeWidget::OnizlemeWidget(QWidget* parent) : QWidget(parent) {
  auto* duzen = new QVBoxLayout(this);
  duzen->setContentsMargins(0, 0, 0, 0);

  baslik_ = new QLabel(this);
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
  baslik_->setText(adim_basligi(*adim) + QStringLiteral(": ") +
                   QString::fromStdString(adim->metin));
  const QString yol = resim_yolu(*adim);
  if (yol.isEmpty() || !QFileInfo(yol).isFile()) {
    resim_->setText(yer_tutucu());
    return;
  }
  QPixmap pm(yol);
  if (pm.isNull()) {
    resim_->setText(yer_tutucu());
    return;
  }
  if (adim->pencere_genislik > 0 && adim->pencere_yukseklik > 0) {
    pm = _tiklama_ciz(pm, adim->tiklama_x - adim->pencere_x, adim->tiklama_y - adim->pencere_y);
  }
  resim_->setPixmap(pm);
}

void OnizlemeWidget::_bos_goster() {
  baslik_->clear();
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
