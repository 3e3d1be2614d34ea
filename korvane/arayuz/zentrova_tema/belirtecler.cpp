/*
 * Gives colour sets value equality and hashing. alanlar lists all twelve tokens in one fixed
 * order, and both == and qHash work over that array, so equal sets always hash equally.
 */
#include "korvane/arayuz/zentrova_tema/belirtecler.h"

#include <QHashFunctions>

namespace korvane::arayuz::zentrova_tema {

namespace {
std::array<QLatin1String, 12> alanlar(const Belirtecler& b) {
  return {b.vurgu,       b.vurgu_dolgu, b.vurgu_dolgu_metin, b.vurgu_acik, b.metin,
          b.metin_soluk, b.zemin,       b.zemin_alt,         b.cizgi,      b.olumlu,
          b.uyari,       b.olumsuz};
}
}  // namespace

bool operator==(const Belirtecler& a, const Belirtecler& b) noexcept {
  return alanlar(a) == alanlar(b);
}

size_t qHash(const Belirtecler& b, size_t tohum) noexcept {
  const auto a = alanlar(b);
  return qHashRange(a.begin(), a.end(), tohum);
}

}  // namespace korvane::arayuz::zentrova_tema
