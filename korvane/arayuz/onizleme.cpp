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
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "korvane/arayuz/gorunum_ortak.h"
#include "korvane/arayuz/zentrova_tema/belirtecler.h"
#include "korvane/arayuz/zentrova_tema/tema.h"
#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/cekirdek/ceviri.h"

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

// One image decoded ahead.
struct OnCozme {
  QString anahtar;
  QString yol;
  bool hazir = false;
  bool okundu = false;
  QImage resim;
};

}  // namespace

// The worker that decodes images ahead, and what it was asked for. The worker
// co-owns it and ends when `kapat` is set.
struct OnizlemeWidget::OnCozucu {
  std::mutex kilit;
  std::condition_variable kosul;
  bool kapat = false;
  std::deque<std::shared_ptr<OnCozme>> sira;
  std::shared_ptr<OnCozme> isleniyor;
  // The last request: waiting, being decoded or ready.
  std::vector<std::shared_ptr<OnCozme>> istenen;

  static void calis(const std::shared_ptr<OnCozucu>& c) {
    std::unique_lock kilit(c->kilit);
    for (;;) {
      c->kosul.wait(kilit, [&] { return c->kapat || !c->sira.empty(); });
      if (c->kapat) return;
      std::shared_ptr<OnCozme> is = c->sira.front();
      c->sira.pop_front();
      c->isleniyor = is;
      kilit.unlock();
      QImage resim;
      bool okundu = false;
      try {
        okundu = cekirdek::disaaktar_cozucu::oku(is->yol, &resim);
      } catch (...) {
        okundu = false;
      }
      kilit.lock();
      is->resim = okundu ? std::move(resim) : QImage();
      is->okundu = okundu;
      is->hazir = true;
      c->isleniyor.reset();
      c->kosul.notify_all();
    }
  }

  // The image of `anahtar` when it was asked for ahead (waiting for it while it is
  // being decoded): true with `*okundu` set; false when it must be decoded here.
  bool al(const QString& anahtar, QImage* resim, bool* okundu) {
    std::unique_lock kilit_(kilit);
    const auto bul = std::find_if(istenen.begin(), istenen.end(),
                                  [&](const auto& x) { return x->anahtar == anahtar; });
    if (bul == istenen.end()) return false;
    const std::shared_ptr<OnCozme> is = *bul;
    istenen.erase(bul);
    if (!is->hazir && is != isleniyor) {
      // Not begun: decoding it here is sooner than waiting for the ones before it.
      sira.erase(std::remove(sira.begin(), sira.end(), is), sira.end());
      return false;
    }
    kosul.wait(kilit_, [&] { return is->hazir; });
    *resim = std::move(is->resim);
    *okundu = is->okundu;
    return true;
  }
};

OnizlemeWidget::~OnizlemeWidget() {
  if (!on_cozucu_) return;
  std::lock_guard kilit(on_cozucu_->kilit);
  on_cozucu_->kapat = true;
  on_cozucu_->sira.clear();
  on_cozucu_->kosul.notify_all();
}

void OnizlemeWidget::on_hazirla(const std::vector<cekirdek::AdimPtr>& adimlar) {
  std::vector<std::pair<QString, QString>> istek;
  for (const auto& adim : adimlar) {
    if (!adim) continue;
    const QString yol = resim_yolu(*adim);
    QString anahtar = dosya_anahtari(yol);
    if (!anahtar.isEmpty() && anahtar != son_anahtar_) istek.emplace_back(std::move(anahtar), yol);
  }
  if (!on_cozucu_) {
    if (istek.empty()) return;
    on_cozucu_ = std::make_shared<OnCozucu>();
    std::thread([c = on_cozucu_] { OnCozucu::calis(c); }).detach();
  }
  auto& c = *on_cozucu_;
  std::lock_guard kilit(c.kilit);
  std::vector<std::shared_ptr<OnCozme>> yeni;
  for (auto& [anahtar, yol] : istek) {
    const auto bul = std::find_if(c.istenen.begin(), c.istenen.end(),
                                  [&](const auto& x) { return x->anahtar == anahtar; });
    if (bul != c.istenen.end()) {
      yeni.push_back(*bul);
      continue;
    }
    auto is = std::make_shared<OnCozme>();
    is->anahtar = std::move(anahtar);
    is->yol = std::move(yol);
    yeni.push_back(is);
    c.sira.push_back(std::move(is));
  }
  // What is no longer asked for is not decoded.
  c.sira.erase(std::remove_if(c.sira.begin(), c.sira.end(),
                              [&](const auto& x) {
                                return std::find(yeni.begin(), yeni.end(), x) == yeni.end();
                              }),
               c.sira.end());
  c.istenen = std::move(yeni);
  c.kosul.notify_all();
}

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
    son_isaretli_ = QPixmap();
    QImage okunan;
    bool okundu = false;
    if (!on_cozucu_ || !on_cozucu_->al(anahtar, &okunan, &okundu))
      okundu = cekirdek::disaaktar_cozucu::oku(yol, &okunan);
    if (okundu) {
      son_resim_ = QPixmap::fromImage(std::move(okunan));
      son_anahtar_ = anahtar;
    }
  }
  if (son_resim_.isNull()) {
    resim_->setText(yer_tutucu());
    return;
  }
  if (adim->pencere_genislik <= 0 || adim->pencere_yukseklik <= 0) {
    resim_->setPixmap(son_resim_);
    return;
  }
  // The same step shown again (the refill after a delete or a move) keeps its
  // marked copy.
  const QPoint isaret(adim->tiklama_x - adim->pencere_x, adim->tiklama_y - adim->pencere_y);
  const QString renk = zentrova_tema::etkin_belirtecler().olumsuz;
  if (son_isaretli_.isNull() || isaret != son_isaret_ || renk != son_isaret_rengi_) {
    son_isaretli_ = _tiklama_ciz(son_resim_, isaret.x(), isaret.y());
    son_isaret_ = isaret;
    son_isaret_rengi_ = renk;
  }
  resim_->setPixmap(son_isaretli_);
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
