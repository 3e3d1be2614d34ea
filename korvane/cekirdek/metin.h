// Step captions, built from the element under the click with translated texts.
#pragma once

#include <string>

#include "korvane/cekirdek/adim.h"

namespace korvane::cekirdek {

// "adim.tiklama.adli" (ad, tur, pencere) for a named element, else
// "adim.tiklama.adsiz" (tur, pencere); tur is the text of "kontrol." plus the
// control word, pencere the window title or "?". UTF-8. No state, no log;
// safe on any thread once the translation tables are loaded.
std::string adim_metni(const OgeBilgisi& oge);

}  // namespace korvane::cekirdek
