#include "korvane/cekirdek/kanal_iletisi.h"

namespace korvane::cekirdek::kanal_iletisi {

bool IletiAlici::al(const QByteArray& gelen) {
  if (asildi_) return true;
  // Checked before appending: a sender's burst never grows the buffer past the limit.
  if (gelen.size() > AZAMI_ILETI - tampon_.size()) {
    asildi_ = true;
    tampon_ = QByteArray();
    return false;
  }
  tampon_ += gelen;
  return true;
}

std::optional<QByteArray> IletiAlici::ileti() const {
  if (asildi_) return std::nullopt;
  return tampon_;
}

bool goster_mi(const QByteArray& ileti) { return ileti == QByteArray(GOSTER); }

}  // namespace korvane::cekirdek::kanal_iletisi
