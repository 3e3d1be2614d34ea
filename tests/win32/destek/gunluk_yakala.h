// Test logger: keeps every record in memory so that tests can check the lines.
#pragma once

#include <string>
#include <vector>

#include "korvane/cekirdek/gunluk.h"

namespace sinama {

// The levels by other names: <windows.h> makes ERROR a macro.
inline constexpr auto AYIKLA = korvane::gunluk::Seviye::DEBUG;
inline constexpr auto BILGI = korvane::gunluk::Seviye::INFO;
inline constexpr auto UYARI = korvane::gunluk::Seviye::WARNING;
#pragma push_macro("ERROR")
#undef ERROR
inline constexpr auto HATA = korvane::gunluk::Seviye::ERROR;
#pragma pop_macro("ERROR")

struct GunlukKaydi {
  std::string ad;
  korvane::gunluk::Seviye seviye;
  std::string mesaj;
};

std::vector<GunlukKaydi> gunluk_kayitlari();
void gunluk_temizle();
// How many records of `seviye` begin with `onek`.
int gunluk_say(korvane::gunluk::Seviye seviye, const std::string& onek);

}  // namespace sinama
