/*
 * Shows and switches the recording controls from two fields, the state durum_ and the count flag
 * geri_sayim_. Every path that changes them ends in _guncelle, which derives the buttons' enabled
 * states, Pause's text and icon, and the status text from them. Button clicks change the fields
 * first and then emit; sifirla, durduruldu_ayarla and goster set the fields from outside and emit
 * nothing.
 */
#include "korvane/arayuz/kayit_kontrol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "korvane/arayuz/gorunum_ortak.h"
#include "korvane/arayuz/zentrova_tema/belirtecler.h"
#include "korvane/arayuz/zentrova_tema/bilesenler.h"
#include "korvane/arayuz/zentrova_tema/simgeler.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/gunluk.h"

namespace korvane::arayuz {

using cekirdek::KayitDurumu;
using namespace zentrova_tema;

namespace {

// Created on first use and never deleted, so it stays valid for icon refreshes at any point in the
// program's run.
const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.arayuz.kayit_kontrol");
  return *g;
}

}  // namespace

KayitKontrol::KayitKontrol(QWidget* parent) : QWidget(parent) {
  auto* duzen = new QHBoxLayout(this);
  duzen->setContentsMargins(BOSLUK_8, BOSLUK_4, BOSLUK_8, BOSLUK_4);

  baslat_btn_ = new BirincilDugme(D(QStringLiteral("kayit.baslat")), this);
  baslat_btn_->setIcon(simge(QStringLiteral("play")));
  connect(baslat_btn_, &QPushButton::clicked, this, &KayitKontrol::_baslat);
  duzen->addWidget(baslat_btn_);

  durakla_btn_ = new QPushButton(D(QStringLiteral("kayit.durakla")), this);
  durakla_btn_->setIcon(simge(QStringLiteral("pause")));
  connect(durakla_btn_, &QPushButton::clicked, this, &KayitKontrol::_durakla);
  // Disabled from the start to agree with the waiting state, because the constructor does not run
  // _guncelle.
  durakla_btn_->setEnabled(false);
  duzen->addWidget(durakla_btn_);

  durdur_btn_ = new QPushButton(D(QStringLiteral("kayit.durdur")), this);
  durdur_btn_->setIcon(simge(QStringLiteral("stop"), 20, true));
  connect(durdur_btn_, &QPushButton::clicked, this, &KayitKontrol::_durdur);
  durdur_btn_->setEnabled(false);
  duzen->addWidget(durdur_btn_);

  duzen->addSpacing(BOSLUK_12);
  durum_etiket_ = new QLabel(D(QStringLiteral("kayit.durum.bekliyor")), this);
  duzen->addWidget(durum_etiket_);
  duzen->addStretch();
  sayac_etiket_ = new QLabel(this);
  duzen->addWidget(sayac_etiket_);
}

QPushButton* KayitKontrol::baslat_btn() const { return baslat_btn_; }

void KayitKontrol::sifirla() {
  durum_ = KayitDurumu::BEKLIYOR;
  geri_sayim_ = false;
  sayac_etiket_->clear();
  _guncelle();
}

void KayitKontrol::durduruldu_ayarla() {
  durum_ = KayitDurumu::DURDURULDU;
  geri_sayim_ = false;
  _guncelle();
}

void KayitKontrol::adim_sayisi_guncelle(int sayi) {
  sayac_etiket_->setText(ceviri::D_sayili(QStringLiteral("kayit.adim_sayisi"), sayi));
}

void KayitKontrol::goster(KayitDurumu durum, bool geri_sayim, std::optional<int> adim_sayisi) {
  if (adim_sayisi) {
    adim_sayisi_guncelle(*adim_sayisi);
  } else {
    sayac_etiket_->clear();
  }
  // A new step changes only the counter: no icon rendered again for it.
  if (durum == durum_ && geri_sayim == geri_sayim_) return;
  durum_ = durum;
  geri_sayim_ = geri_sayim;
  _guncelle();
}

void KayitKontrol::_guncelle() {
  const bool kaydediyor = durum_ == KayitDurumu::KAYDEDIYOR;
  const bool duraklatildi = durum_ == KayitDurumu::DURAKLATILDI;
  const bool aktif = kaydediyor || duraklatildi;
  // Start is enabled only outside a recording and Stop only inside one; e.g. KAYDEDIYOR during the
  // count gives Start off, Stop on and Pause off.
  baslat_btn_->setEnabled(!aktif);
  durdur_btn_->setEnabled(aktif);
  durakla_btn_->setEnabled(aktif && !geri_sayim_);
  if (duraklatildi) {
    durakla_btn_->setText(D(QStringLiteral("kayit.devam")));
    simge_yenile(durakla_btn_, QStringLiteral("play"), false, gunlukcu());
  } else {
    durakla_btn_->setText(D(QStringLiteral("kayit.durakla")));
    simge_yenile(durakla_btn_, QStringLiteral("pause"), false, gunlukcu());
  }
  // The status key is "kayit.durum." followed by the state's text from cekirdek::deger, so each
  // state needs its own translation key; the view carries no terminating null, hence the explicit
  // length.
  const std::string_view deger = cekirdek::deger(durum_);
  durum_etiket_->setText(D(QStringLiteral("kayit.durum.") +
                           QLatin1String(deger.data(), static_cast<qsizetype>(deger.size()))));
}

// The strip turns to the recording look at once, before the signal; the window may then show the
// count look through goster.
void KayitKontrol::_baslat() {
  durum_ = KayitDurumu::KAYDEDIYOR;
  geri_sayim_ = false;
  _guncelle();
  Q_EMIT kayit_basladi();
}

// In any other state a click changes nothing and emits nothing.
void KayitKontrol::_durakla() {
  if (durum_ == KayitDurumu::KAYDEDIYOR) {
    durum_ = KayitDurumu::DURAKLATILDI;
    _guncelle();
    Q_EMIT kayit_durakladi();
  } else if (durum_ == KayitDurumu::DURAKLATILDI) {
    durum_ = KayitDurumu::KAYDEDIYOR;
    _guncelle();
    Q_EMIT kayit_devam_etti();
  }
}

void KayitKontrol::_durdur() {
  durum_ = KayitDurumu::DURDURULDU;
  geri_sayim_ = false;
  _guncelle();
  Q_EMIT kayit_durdu();
}

}  // namespace korvane::arayuz
