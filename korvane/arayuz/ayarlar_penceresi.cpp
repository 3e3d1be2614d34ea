#include "korvane/arayuz/ayarlar_penceresi.h"

namespace korvane::arayuz {

void tema_uygula(const QJsonValue& deger) {
  renk_semasi::Sema sema = renk_semasi::Sema::Bilinmeyen;
  const QString metin = deger.isString() ? deger.toString() : QString();
  for (const auto& [ad, karsilik] : RENK_SEMALARI) {
    if (metin == QLatin1String(ad)) sema = karsilik;
  }
  renk_semasi::ipucu().ayarla(sema);
}

}  // namespace korvane::arayuz

namespace korvane::arayuz {

AyarlarPenceresi::AyarlarPenceresi(QWidget* ust) : QDialog(ust) {}

void AyarlarPenceresi::showEvent(QShowEvent* olay) { QDialog::showEvent(olay); }

void AyarlarPenceresi::kaydet() { accept(); }

}  // namespace korvane::arayuz
