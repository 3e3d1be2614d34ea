#include "korvane/sistem/kanca_bekcisi.h"

#include <algorithm>

namespace korvane::sistem {

void KancaBekcisi::kuruldu(std::uint32_t son_girdi, int x, int y) {
  denetlenen_olay_sayisi_ = olay_sayisi_;
  son_girdi_ = son_girdi;
  x_ = x;
  y_ = y;
  supheli_.reset();
}

KancaBekcisi::Karar KancaBekcisi::denetle(std::int64_t simdi, std::uint32_t son_girdi, int imlec_x,
                                          int imlec_y,
                                          const std::function<bool()>& yukseltilmis_ustunde) {
  const bool yeni_girdi = son_girdi != son_girdi_;
  son_girdi_ = son_girdi;
  if (olay_sayisi_ != denetlenen_olay_sayisi_) {
    // The hook is alive: whatever came in since the last look, it saw. A
    // silent stretch before is over.
    denetlenen_olay_sayisi_ = olay_sayisi_;
    supheli_.reset();
    kurulum_ = 0;
    return Karar::BEKLE;
  }
  if (!supheli_ && yeni_girdi && (imlec_x != x_ || imlec_y != y_)) supheli_ = simdi;
  if (!supheli_) return Karar::BEKLE;
  // Input to an elevated program never reaches the hook: no sign of anything.
  if (yukseltilmis_ustunde && yukseltilmis_ustunde()) {
    supheli_.reset();
    return Karar::BEKLE;
  }
  std::int64_t bekleme = SESSIZLIK_MS;
  for (int i = 0; i < kurulum_ && bekleme < EN_UZUN_SESSIZLIK_MS; ++i) bekleme *= 2;
  bekleme = std::min(bekleme, EN_UZUN_SESSIZLIK_MS);
  if (simdi - *supheli_ < bekleme) return Karar::BEKLE;
  supheli_.reset();
  return ++kurulum_ == 1 ? Karar::UYAR_VE_KUR : Karar::KUR;
}

}  // namespace korvane::sistem
