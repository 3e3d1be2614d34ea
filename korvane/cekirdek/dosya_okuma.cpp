#include "korvane/cekirdek/dosya_okuma.h"

#include <algorithm>
#include <string>

#include "korvane/temel/dosya_sistemi.h"
#include "korvane/cekirdek/yol_metni.h"

namespace korvane::dosya_okuma {

bool oku(const QString& yol, QByteArray* veri, QString* neden) {
  std::string sebep;
  const auto basarisiz = [&] {
    veri->truncate(0);
    if (neden) *neden = QString::fromStdString(sebep);
    return false;
  };
  auto dosya = sistem::dosya_sistemi::OkunanDosya::ac(yol_metni::yol(yol), &sebep);
  if (!dosya) return basarisiz();
  // Memory shared with a copy would be copied before being written: let it go.
  if (!veri->isDetached()) *veri = QByteArray();
  // Read straight into the array, sized to the file (one more byte to see its end);
  // a file that grows meanwhile is read on to its end.
  qsizetype dolu = 0;
  veri->resize(static_cast<qsizetype>(dosya->boyut()) + 1);
  for (;;) {
    if (dolu == veri->size()) veri->resize(dolu + std::max<qsizetype>(dolu / 2, 65536));
    const long long n =
        dosya->oku(veri->data() + dolu, static_cast<std::size_t>(veri->size() - dolu), &sebep);
    if (n == 0) break;
    if (n < 0) return basarisiz();
    dolu += static_cast<qsizetype>(n);
  }
  veri->truncate(dolu);
  return true;
}

std::optional<QByteArray> oku(const QString& yol, QString* neden) {
  QByteArray veri;
  if (!oku(yol, &veri, neden)) return std::nullopt;
  return veri;
}

}  // namespace korvane::dosya_okuma
