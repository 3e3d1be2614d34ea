// What the fuzz targets check, shared by the libFuzzer entry points here and the
// random driver that the test suite runs. Each function aborts on a broken property.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/ceviri.h"

namespace bulanik {

inline void sart(bool kosul) {
  if (!kosul) std::abort();
}

// The settings reader: never fails otherwise than by refusing; what it takes is
// written in the file's layout and reads back the same.
inline void ayarlar(const std::uint8_t* veri, std::size_t n) {
  const QByteArray girdi(reinterpret_cast<const char*>(veri), static_cast<qsizetype>(n));
  const auto uyeler = korvane::ayarlar::ayristir(girdi);
  if (!uyeler) return;
  const QByteArray yazilan = korvane::ayarlar::bicimle(*uyeler);
  sart(!yazilan.contains("\n") || yazilan.count("\n") == yazilan.count("\r\n"));
  const auto geri = korvane::ayarlar::ayristir(yazilan);
  sart(geri.has_value() && geri->size() == uyeler->size());
  for (qsizetype i = 0; i < uyeler->size(); ++i) {
    sart((*geri)[i].first == (*uyeler)[i].first);
    sart(korvane::ayarlar::bicimle({(*geri)[i]}) == korvane::ayarlar::bicimle({(*uyeler)[i]}));
  }
}

// The language file reader: a table or std::runtime_error, nothing else.
inline void dil_dosyasi(const std::uint8_t* veri, std::size_t n) {
  const QByteArray girdi(reinterpret_cast<const char*>(veri), static_cast<qsizetype>(n));
  try {
    for (const auto& [anahtar, metin] : korvane::ceviri::tablo_ayristir(girdi))
      sart(!anahtar.isNull());
  } catch (const std::runtime_error&) {
  }
}

// D's formatter. The input is a text, then NUL-separated "name=value" fields. The
// result never throws, values are put in whole and never read again, and a text
// without braces comes back unchanged.
inline void doldur(const std::uint8_t* veri, std::size_t n) {
  const QList<QByteArray> parcalar =
      QByteArray(reinterpret_cast<const char*>(veri), static_cast<qsizetype>(n)).split('\0');
  const QString metin = QString::fromUtf8(parcalar.value(0));
  korvane::ceviri::Alanlar alanlar;
  for (qsizetype i = 1; i < parcalar.size(); ++i) {
    const QString alan = QString::fromUtf8(parcalar[i]);
    alanlar.append({alan.section(QLatin1Char('='), 0, 0), alan.section(QLatin1Char('='), 1)});
  }
  QStringList eksik;
  const QString sonuc = korvane::ceviri::doldur(metin, alanlar, &eksik);
  if (!metin.contains(QLatin1Char('{')) && !metin.contains(QLatin1Char('}'))) sart(sonuc == metin);
  if (!alanlar.isEmpty()) {
    // A text that is one placeholder becomes exactly the first value of that name.
    const QString tek = QLatin1Char('{') + alanlar[0].first + QLatin1Char('}');
    const QString& ad = alanlar[0].first;
    if (!ad.contains(QLatin1Char('}')) && !ad.contains(QLatin1Char('{'))) {
      sart(korvane::ceviri::doldur(tek, alanlar) == alanlar[0].second);
    }
  }
}

}  // namespace bulanik
