/*
 * Builds the maker's page addresses by appending a path to TEMEL, taking the Turkish path only
 * when the active language is exactly "tr", and builds the support mail link with a fixed subject.
 */
#include "korvane/cekirdek/baglantilar.h"

#include "korvane/cekirdek/ceviri.h"

namespace korvane::baglantilar {

namespace {
QString sayfa(const char* turkce, const char* ingilizce) {
  return QLatin1String(TEMEL) +
         QLatin1String(ceviri::etkin_dil() == QLatin1String("tr") ? turkce : ingilizce);
}
}  // namespace

QString gizlilik_url() { return sayfa("/tr/vantik/gizlilik.html", "/vantik/privacy.html"); }
QString lisanslar_url() { return sayfa("/tr/vantik/lisanslar.html", "/vantik/licenses.html"); }
QString sss_url() { return sayfa("/tr/vantik/#sss", "/vantik/#sss"); }
QString destek_postasi() {
  return QStringLiteral("mailto:") + QLatin1String(DESTEK_EPOSTA) +
         QStringLiteral("?subject=Vantik");
}

}  // namespace korvane::baglantilar
