/*
 * Builds the theme's widgets. Each one styles itself from etkin_belirtecler() in a paint method
 * that its constructor calls once and TemaSinyalleri::degisti calls again, so colours follow the
 * theme without rebuilding anything. Fonts come from the widget's own font through _yazi.
 * IstatistikKutusu builds on Kart with an empty title, so it has no title label. It adds value and
 * caption labels and a restyle connection of its own next to Kart's.
 */
#include "korvane/arayuz/zentrova_tema/bilesenler.h"

#include <QLabel>
#include <QVBoxLayout>

#include "korvane/arayuz/zentrova_tema/belirtecler.h"
#include "korvane/arayuz/zentrova_tema/tema.h"

namespace korvane::arayuz::zentrova_tema {

QFont _yazi(const QWidget* kaynak, std::optional<int> punto, bool kalin) {
  QFont yazi = kaynak->font();
  // With no punto the size of the source font stays, as PUNTO_GOVDE intends for body text.
  if (punto) yazi.setPointSize(*punto);
  // Sets the flag either way, so kalin false clears bold from a bold source font.
  yazi.setBold(kalin);
  return yazi;
}

QFont baslik_yazisi(const QWidget* kaynak) { return _yazi(kaynak, PUNTO_BASLIK, KALIN_BASLIK); }

QFont alt_baslik_yazisi(const QWidget* kaynak) {
  return _yazi(kaynak, PUNTO_ALT_BASLIK, KALIN_ALT_BASLIK);
}

Kart::Kart(const QString& baslik, QWidget* ebeveyn) : QFrame(ebeveyn) {
  setObjectName(QStringLiteral("ZentrovaKart"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(BOSLUK_16, BOSLUK_16, BOSLUK_16, BOSLUK_16);
  duzen_->setSpacing(BOSLUK_8);
  // An empty title makes no label, and baslik_ayarla then does nothing.
  if (!baslik.isEmpty()) {
    baslik_etiketi_ = new QLabel(baslik, this);
    baslik_etiketi_->setFont(alt_baslik_yazisi(this));
    duzen_->addWidget(baslik_etiketi_);
  }
  _boya();
  // The card is the connection's context, so the restyle stops when the card is destroyed.
  connect(tema_degisti_sinyali(), &TemaSinyalleri::degisti, this, &Kart::_boya);
}

void Kart::baslik_ayarla(const QString& metin) {
  if (baslik_etiketi_) baslik_etiketi_->setText(metin);
}

void Kart::_boya() {
  // With the light set this gives "QFrame#ZentrovaKart { background-color: #F5F7FA; border: 1px
  // solid #E2E7EE; border-radius: 8px; }".
  const Belirtecler& b = etkin_belirtecler();
  // The selector matches the card alone: labels inside it are frames too.
  setStyleSheet(QLatin1String("QFrame#ZentrovaKart { background-color: ") + b.zemin_alt +
                QLatin1String("; border: 1px solid ") + b.cizgi +
                QLatin1String("; border-radius: ") + QString::number(YARICAP_PANEL) +
                QLatin1String("px; }"));
}

IstatistikKutusu::IstatistikKutusu(const QString& aciklama, QWidget* ebeveyn)
    : Kart(QString(), ebeveyn) {
  // Value and caption sit 4 px apart instead of the card's usual 8.
  duzen()->setSpacing(BOSLUK_4);
  deger_ = new QLabel(QStringLiteral("--"), this);
  deger_->setFont(baslik_yazisi(deger_));
  duzen()->addWidget(deger_);
  aciklama_ = new QLabel(aciklama, this);
  // This style sheet has no selector and is set on the caption label, so it colours only that
  // label.
  _aciklama_boya();
  duzen()->addWidget(aciklama_);
  connect(tema_degisti_sinyali(), &TemaSinyalleri::degisti, this,
          &IstatistikKutusu::_aciklama_boya);
}

void IstatistikKutusu::ayarla(const QString& deger, const QString& ipucu) {
  deger_->setText(deger);
  setToolTip(ipucu);
}

void IstatistikKutusu::aciklama_ayarla(const QString& metin) { aciklama_->setText(metin); }

void IstatistikKutusu::_aciklama_boya() {
  aciklama_->setStyleSheet(QLatin1String("color: ") + etkin_belirtecler().metin_soluk +
                           QLatin1String(";"));
}

BirincilDugme::BirincilDugme(const QString& metin, QWidget* ebeveyn) : QPushButton(metin, ebeveyn) {
  setObjectName(QStringLiteral("ZentrovaBirincilDugme"));
  _boya();
  connect(tema_degisti_sinyali(), &TemaSinyalleri::degisti, this, &BirincilDugme::_boya);
}

void BirincilDugme::_boya() {
  const Belirtecler& b = etkin_belirtecler();
  // Enabled in the light set, the button shows #FFFFFF text on #2B62D9 with 4 px by 12 px padding.
  // Disabled, it shows muted text on the secondary background with a plain line border.
  setStyleSheet(
      QLatin1String("QPushButton#ZentrovaBirincilDugme { color: ") + b.vurgu_dolgu_metin +
      QLatin1String("; background-color: ") + b.vurgu_dolgu +
      QLatin1String("; border: 1px solid ") + b.vurgu_dolgu + QLatin1String("; border-radius: ") +
      QString::number(YARICAP_KONTROL) + QLatin1String("px; padding: ") +
      QString::number(BOSLUK_4) + QLatin1String("px ") + QString::number(BOSLUK_12) +
      QLatin1String("px; font-weight: 600; }QPushButton#ZentrovaBirincilDugme:disabled { color: ") +
      b.metin_soluk + QLatin1String("; background-color: ") + b.zemin_alt +
      QLatin1String("; border-color: ") + b.cizgi + QLatin1String("; }"));
}

}  // namespace korvane::arayuz::zentrova_tema
