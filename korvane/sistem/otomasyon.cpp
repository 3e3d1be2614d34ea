// The platform-neutral half of element info: the second read after a time-out,
// control-type and window-class words.
#include "korvane/sistem/otomasyon.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace korvane::sistem::otomasyon {

namespace {

constexpr const char* BILINMEYEN = "bilinmeyen";

// UI Automation control type id -> control word. A spin box is named by its
// field, tree and grid rows as list items, a split button as a button.
constexpr std::array<std::pair<int, const char*>, 23> KONTROL_TURLERI{{
    {50000, "dugme"},           {50002, "onay_kutusu"}, {50003, "secim_kutusu"},
    {50004, "metin_alani"},     {50005, "baglanti"},    {50006, "resim"},
    {50007, "liste_ogesi"},     {50008, "liste"},       {50009, "menu"},
    {50010, "menu_cubugu"},     {50011, "menu_ogesi"},  {50013, "radyo_dugmesi"},
    {50014, "kaydirma_cubugu"}, {50018, "sekme"},       {50019, "sekme_ogesi"},
    {50020, "metin"},           {50021, "arac_cubugu"}, {50032, "pencere"},
    {50033, "panel"},           {50016, "metin_alani"}, {50024, "liste_ogesi"},
    {50029, "liste_ogesi"},     {50031, "dugme"},
}};

// Win32 window class name -> control word; matched exactly, letter case included.
constexpr std::array<std::pair<std::string_view, const char*>, 8> SINIF_ESLEME{{
    {"Button", "dugme"},
    {"Edit", "metin_alani"},
    {"Static", "metin"},
    {"ComboBox", "secim_kutusu"},
    {"ListBox", "liste"},
    {"SysTreeView32", "agac"},
    {"SysListView32", "liste"},
    {"#32768", "menu"},
}};

}  // namespace

std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> oge_bilgisi(int x, int y) {
  OgeOkumasi okuma = oge_oku(x, y, KISA_OKUMA);
  if (okuma.okuma == Okuma::ZAMAN_ASTI) okuma = oge_oku(x, y, UZUN_OKUMA);
  return {std::move(okuma.oge), okuma.sifre_bolgesi};
}

std::string kontrol_kelimesi(int uia_kontrol_turu) {
  for (const auto& [kimlik, kelime] : KONTROL_TURLERI) {
    if (kimlik == uia_kontrol_turu) return kelime;
  }
  return BILINMEYEN;
}

std::string sinif_kelimesi(std::string_view sinif_adi) {
  for (const auto& [sinif, kelime] : SINIF_ESLEME) {
    if (sinif == sinif_adi) return kelime;
  }
  return BILINMEYEN;
}

std::string ad_temizle(std::string_view ad) {
  const auto bas = ad.find_first_not_of(" \t\r\n");
  if (bas == std::string_view::npos) return {};
  std::string sonuc(ad.substr(bas, ad.find_last_not_of(" \t\r\n") - bas + 1));
  // One underscore before a letter or digit marks the access key; a name with
  // more, or with a dot or a slash, is a file name or an identifier.
  const auto alti = sonuc.find('_');
  if (alti != std::string::npos && sonuc.find('_', alti + 1) == std::string::npos &&
      sonuc.find_first_of("./\\") == std::string::npos && alti + 1 < sonuc.size() &&
      std::isalnum(static_cast<unsigned char>(sonuc[alti + 1]))) {
    sonuc.erase(alti, 1);
  }
  if (const auto yari = sonuc.size() / 2; sonuc.size() % 2 == 1 && sonuc[yari] == ' ' &&
                                          sonuc.compare(0, yari, sonuc, yari + 1, yari) == 0) {
    sonuc.resize(yari);
  }
  return sonuc;
}

std::optional<std::size_t> ustteki(const std::vector<Aday>& adaylar, int x, int y) {
  const auto icinde = [x, y](const Bolge& b) {
    return b.genislik > 0 && b.yukseklik > 0 && x >= b.x && y >= b.y && x - b.x < b.genislik &&
           y - b.y < b.yukseklik;
  };
  const auto alan = [](const Bolge& b) { return static_cast<long long>(b.genislik) * b.yukseklik; };
  std::optional<std::size_t> secilen;
  for (std::size_t i = 0; i < adaylar.size(); ++i) {
    const Aday& a = adaylar[i];
    if (!a.gosteriliyor || !icinde(a.kapsam)) continue;
    if (secilen) {
      const Aday& s = adaylar[*secilen];
      if (s.popup != a.popup ? s.popup : alan(a.kapsam) > alan(s.kapsam)) continue;
    }
    secilen = i;
  }
  return secilen;
}

}  // namespace korvane::sistem::otomasyon
