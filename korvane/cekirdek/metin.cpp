#include "korvane/cekirdek/metin.h"

#include "korvane/cekirdek/ceviri.h"

namespace korvane::cekirdek {

namespace {

// A name or title as the caption shows it: without the bidirectional embedding,
// override and isolate controls, which would otherwise reorder the caption's own
// quotes and full stop around them.
QString yonsuz(const std::string& metin) {
  QString sonuc = QString::fromStdString(metin);
  sonuc.removeIf([](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
  });
  return sonuc;
}

}  // namespace

std::string adim_metni(const OgeBilgisi& oge) {
  const QString tur = D(QStringLiteral("kontrol.") + QString::fromStdString(oge.kontrol_turu));
  const QString baslik = yonsuz(oge.pencere_basligi);
  const QString pencere = baslik.isEmpty() ? QStringLiteral("?") : baslik;
  const QString ad = yonsuz(oge.ad);
  if (!ad.isEmpty()) {
    return D(QStringLiteral("adim.tiklama.adli"), {{QStringLiteral("ad"), ad},
                                                   {QStringLiteral("tur"), tur},
                                                   {QStringLiteral("pencere"), pencere}})
        .toStdString();
  }
  return D(QStringLiteral("adim.tiklama.adsiz"),
           {{QStringLiteral("tur"), tur}, {QStringLiteral("pencere"), pencere}})
      .toStdString();
}

}  // namespace korvane::cekirdek
