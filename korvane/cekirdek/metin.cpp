#include "korvane/cekirdek/metin.h"

#include "korvane/ceviri.h"

namespace korvane::cekirdek {

std::string adim_metni(const OgeBilgisi& oge) {
  const QString tur = D(QStringLiteral("kontrol.") + QString::fromStdString(oge.kontrol_turu));
  const QString pencere = oge.pencere_basligi.empty() ? QStringLiteral("?")
                                                      : QString::fromStdString(oge.pencere_basligi);
  if (!oge.ad.empty()) {
    return D(QStringLiteral("adim.tiklama.adli"),
             {{QStringLiteral("ad"), QString::fromStdString(oge.ad)},
              {QStringLiteral("tur"), tur},
              {QStringLiteral("pencere"), pencere}})
        .toStdString();
  }
  return D(QStringLiteral("adim.tiklama.adsiz"),
           {{QStringLiteral("tur"), tur}, {QStringLiteral("pencere"), pencere}})
      .toStdString();
}

}  // namespace korvane::cekirdek
