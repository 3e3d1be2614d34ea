#include "korvane/sistem/kanca_bekcisi.h"

namespace korvane::sistem {

void KancaBekcisi::kuruldu(std::uint32_t son_girdi, int x, int y) {
  denetlenen_olay_sayisi_ = olay_sayisi_;
  son_girdi_ = son_girdi;
  x_ = x;
  y_ = y;
  supheli_.reset();
}

bool KancaBekcisi::denetle(std::int64_t simdi, std::uint32_t son_girdi, int imlec_x, int imlec_y) {
  const bool yeni_girdi = son_girdi != son_girdi_;
  son_girdi_ = son_girdi;
  if (olay_sayisi_ != denetlenen_olay_sayisi_) {
    // The hook is alive: whatever came in since the last look, it saw.
    denetlenen_olay_sayisi_ = olay_sayisi_;
    supheli_.reset();
    return false;
  }
  if (!supheli_ && yeni_girdi && (imlec_x != x_ || imlec_y != y_)) supheli_ = simdi;
  if (!supheli_ || simdi - *supheli_ < SESSIZLIK_MS) return false;
  supheli_.reset();
  return true;
}

}  // namespace korvane::sistem
