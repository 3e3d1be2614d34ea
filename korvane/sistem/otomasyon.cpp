// The platform-neutral half of element info: the second read after a time-out,
// control-type and window-class words.
#include "korvane/sistem/otomasyon.h"

#include <array>
#include <utility>

namespace korvane::sistem::otomasyon {

namespace {

constexpr const char* BILINMEYEN = "bilinmeyen";

// UI Automation control type id -> control word.
constexpr std::array<std::pair<int, const char*>, 19> KONTROL_TURLERI{{
    {50000, "dugme"},           {50002, "onay_kutusu"}, {50003, "secim_kutusu"},
    {50004, "metin_alani"},     {50005, "baglanti"},    {50006, "resim"},
    {50007, "liste_ogesi"},     {50008, "liste"},       {50009, "menu"},
    {50010, "menu_cubugu"},     {50011, "menu_ogesi"},  {50013, "radyo_dugmesi"},
    {50014, "kaydirma_cubugu"}, {50018, "sekme"},       {50019, "sekme_ogesi"},
    {50020, "metin"},           {50021, "arac_cubugu"}, {50032, "pencere"},
    {50033, "panel"},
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

}  // namespace korvane::sistem::otomasyon
