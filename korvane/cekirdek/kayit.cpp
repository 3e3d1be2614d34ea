/*
 * Keeps one recording's steps in a vector under a single mutex, with an atomic state beside it.
 * Adding numbers a step from the counter. Removing and moving renumber the steps 1..n without
 * touching the counter, so after one of three steps is removed, the next step added is numbered 4.
 * Readers get copies of the shared pointers.
 */
#include "korvane/cekirdek/kayit.h"

namespace korvane::cekirdek {

std::string_view deger(KayitDurumu durum) {
  switch (durum) {
    case KayitDurumu::BEKLIYOR:
      return "bekliyor";
    case KayitDurumu::KAYDEDIYOR:
      return "kaydediyor";
    case KayitDurumu::DURAKLATILDI:
      return "duraklatildi";
    case KayitDurumu::DURDURULDU:
      return "durduruldu";
  }
  // Reached only for a value outside the four enumerators.
  return "bekliyor";
}

int KayitOturumu::adim_ekle(const AdimPtr& adim) {
  std::lock_guard kilit(kilit_);
  adim->numara = ++sayac_;
  adimlar_.push_back(adim);
  return sayac_;
}

void KayitOturumu::adim_sil(int indeks) {
  std::lock_guard kilit(kilit_);
  const int n = static_cast<int>(adimlar_.size());
  if (indeks < 0 || indeks >= n) return;
  adimlar_.erase(adimlar_.begin() + indeks);
  yeniden_numarala();
}

void KayitOturumu::adim_tasi(int kaynak, int hedef) {
  std::lock_guard kilit(kilit_);
  const int n = static_cast<int>(adimlar_.size());
  if (kaynak < 0 || kaynak >= n || hedef < 0 || hedef > n) return;
  AdimPtr adim = std::move(adimlar_[kaynak]);
  adimlar_.erase(adimlar_.begin() + kaynak);
  // The list now holds n - 1 steps, so hedef n is clamped to the end: A,B,C with adim_tasi(0, 3)
  // gives B,C,A.
  const int yer = std::min(hedef, n - 1);
  adimlar_.insert(adimlar_.begin() + yer, std::move(adim));
  yeniden_numarala();
}

void KayitOturumu::temizle() {
  std::lock_guard kilit(kilit_);
  adimlar_.clear();
  sayac_ = 0;
  durum_.store(KayitDurumu::BEKLIYOR);
}

std::vector<AdimPtr> KayitOturumu::adimlar() const {
  std::lock_guard kilit(kilit_);
  return adimlar_;
}

int KayitOturumu::adim_sayisi() const {
  std::lock_guard kilit(kilit_);
  return static_cast<int>(adimlar_.size());
}

void KayitOturumu::yeniden_numarala() {
  for (std::size_t i = 0; i < adimlar_.size(); ++i) adimlar_[i]->numara = static_cast<int>(i) + 1;
}

}  // namespace korvane::cekirdek
