// Test stand-in for the shared class-name table until a Qt-free source of it exists.
#include "korvane/sistem/otomasyon.h"

namespace korvane::sistem::otomasyon {

std::string sinif_kelimesi(std::string_view sinif_adi) {
  if (sinif_adi == "Button") return "dugme";
  if (sinif_adi == "Edit") return "metin_alani";
  if (sinif_adi == "Static") return "metin";
  if (sinif_adi == "ComboBox") return "secim_kutusu";
  if (sinif_adi == "ListBox") return "liste";
  if (sinif_adi == "SysTreeView32") return "agac";
  if (sinif_adi == "SysListView32") return "liste";
  if (sinif_adi == "#32768") return "menu";
  return "bilinmeyen";
}

}  // namespace korvane::sistem::otomasyon
