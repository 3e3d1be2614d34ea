// The step caption for the Windows test build: the real one fills translated
// templates, and the translation tables need Qt. Same shape as the English
// template, with the control word untranslated.
#include "korvane/cekirdek/metin.h"

namespace korvane::cekirdek {

std::string adim_metni(const OgeBilgisi& oge) {
  const std::string pencere = oge.pencere_basligi.empty() ? "?" : oge.pencere_basligi;
  if (oge.ad.empty()) return "Click the " + oge.kontrol_turu + " in \"" + pencere + "\".";
  return "Click the \"" + oge.ad + "\" " + oge.kontrol_turu + " in \"" + pencere + "\".";
}

}  // namespace korvane::cekirdek
