// Test stand-in for the shared control-type table until a Qt-free source of it exists.
#include "korvane/sistem/otomasyon.h"

namespace korvane::sistem::otomasyon {

// Maps a control type number to the word used for it. Numbers in the gaps between the cases, such
// as 50001 or 50012, and anything outside the listed range fall to "bilinmeyen".
std::string kontrol_kelimesi(int uia_kontrol_turu) {
  switch (uia_kontrol_turu) {
    case 50000:
      return "dugme";
    case 50002:
      return "onay_kutusu";
    case 50003:
      return "secim_kutusu";
    case 50004:
      return "metin_alani";
    case 50005:
      return "baglanti";
    case 50006:
      return "resim";
    case 50007:
      return "liste_ogesi";
    case 50008:
      return "liste";
    case 50009:
      return "menu";
    case 50010:
      return "menu_cubugu";
    case 50011:
      return "menu_ogesi";
    case 50013:
      return "radyo_dugmesi";
    case 50014:
      return "kaydirma_cubugu";
    case 50018:
      return "sekme";
    case 50019:
      return "sekme_ogesi";
    case 50020:
      return "metin";
    case 50021:
      return "arac_cubugu";
    case 50032:
      return "pencere";
    case 50033:
      return "panel";
    // Every unlisted number yields this same word, so callers cannot tell one unknown type from
    // another by the result.
    default:
      return "bilinmeyen";
  }
}

}  // namespace korvane::sistem::otomasyon
