#include "korvane/cekirdek/dosya_okuma.h"

#include <algorithm>
#include <string>

#include "korvane/cekirdek/gunluk.h"
#include "korvane/cekirdek/yol_metni.h"

namespace korvane::dosya_okuma {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.dosya_okuma");
  return *g;
}

}  // namespace

bool oku(const QString& yol, QByteArray* veri, const Kosul& kosul, QString* neden) {
  QString sebep;
  const auto basarisiz = [&] {
    veri->truncate(0);
    if (neden) *neden = sebep;
    return false;
  };
  qint64 sinir = std::max<qint64>(kosul.azami_bayt, 0);
  const auto siniri_asti = [&](qint64 boyut) {
    gunlukcu().warning("dosya siniri asildi (%lld bayt, sinir %lld)", static_cast<long long>(boyut),
                       static_cast<long long>(sinir));
    sebep = QStringLiteral("larger than %1 bytes").arg(sinir);
    return basarisiz();
  };
  std::string ac_sebebi;
  auto dosya =
      sistem::dosya_sistemi::OkunanDosya::ac(yol_metni::yol(yol), &ac_sebebi, kosul.baglanti);
  if (!dosya) {
    sebep = QString::fromStdString(ac_sebebi);
    return basarisiz();
  }
  // Refused by its size before a byte is read: a sparse file of gigabytes costs nothing.
  if (dosya->boyut() > sinir) return siniri_asti(dosya->boyut());
  // Memory shared with a copy would be copied before being written: let it go.
  if (!veri->isDetached()) *veri = QByteArray();
  // Read straight into the array, sized to the file (one more byte to see its end);
  // a file that grows meanwhile is read on, never past the limit.
  qsizetype dolu = 0;
  bool bitti = false;
  const auto doldur = [&](qint64 kadar) {
    while (dolu < kadar && !bitti) {
      if (dolu == veri->size()) {
        veri->resize(static_cast<qsizetype>(
            std::min<qint64>(dolu + std::max<qsizetype>(dolu / 2, 65536), sinir + 1)));
      }
      const qsizetype bos = std::min<qsizetype>(veri->size(), static_cast<qsizetype>(kadar)) - dolu;
      if (bos <= 0) break;
      const long long n =
          dosya->oku(veri->data() + dolu, static_cast<std::size_t>(bos), &ac_sebebi);
      if (n < 0) return false;
      if (n == 0) bitti = true;
      dolu += static_cast<qsizetype>(n);
    }
    return true;
  };
  veri->resize(static_cast<qsizetype>(dosya->boyut()) + 1);
  if (kosul.bas_denetimi) {
    if (!doldur(kosul.bas_uzunlugu)) {
      sebep = QString::fromStdString(ac_sebebi);
      return basarisiz();
    }
    const qint64 izin =
        kosul.bas_denetimi(QByteArray::fromRawData(veri->constData(), dolu), &sebep);
    if (izin < 0) return basarisiz();
    sinir = std::min(sinir, izin);
    if (dosya->boyut() > sinir) return siniri_asti(dosya->boyut());
  }
  if (!doldur(sinir + 1)) {
    sebep = QString::fromStdString(ac_sebebi);
    return basarisiz();
  }
  if (dolu > sinir) return siniri_asti(dolu);
  veri->truncate(dolu);
  return true;
}

std::optional<QByteArray> oku(const QString& yol, const Kosul& kosul, QString* neden) {
  QByteArray veri;
  if (!oku(yol, &veri, kosul, neden)) return std::nullopt;
  return veri;
}

}  // namespace korvane::dosya_okuma
