#include "korvane/yollar.h"

#include <cstdlib>

namespace korvane::yollar {

std::filesystem::path veri_dizini() {
  const char* yerel = std::getenv("LOCALAPPDATA");
  if (yerel && *yerel) return std::filesystem::path(yerel) / AD;
  const char* ev = std::getenv("HOME");
  return std::filesystem::path(ev ? ev : ".") / ".local/share" / AD;
}
std::filesystem::path gunluk_dizini() { return veri_dizini() / "log"; }
std::filesystem::path oturum_dizini() { return veri_dizini() / "oturumlar"; }
std::filesystem::path ayarlar_dosyasi() { return veri_dizini() / "ayarlar.json"; }

}  // namespace korvane::yollar
