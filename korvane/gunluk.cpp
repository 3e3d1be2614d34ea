// Placeholder until the log file lands: formats records and drops them.
#include "korvane/gunluk.h"

#include <cstdio>
#include <vector>

namespace korvane::gunluk {

Gunlukcu::Gunlukcu(std::string ad) : ad_(std::move(ad)) {}

void Gunlukcu::yaz(Seviye, const std::string&) const {}

void Gunlukcu::vyaz(Seviye seviye, const char* bicim, std::va_list argumanlar) const {
  std::va_list kopya;
  va_copy(kopya, argumanlar);
  const int n = std::vsnprintf(nullptr, 0, bicim, kopya);
  va_end(kopya);
  std::vector<char> tampon(n > 0 ? static_cast<std::size_t>(n) + 1 : 1, '\0');
  std::vsnprintf(tampon.data(), tampon.size(), bicim, argumanlar);
  yaz(seviye, tampon.data());
}

#define KORVANE_SEVIYE(ad, seviye)                  \
  void Gunlukcu::ad(const char* bicim, ...) const { \
    std::va_list a;                                 \
    va_start(a, bicim);                             \
    vyaz(Seviye::seviye, bicim, a);                 \
    va_end(a);                                      \
  }
KORVANE_SEVIYE(debug, DEBUG)
KORVANE_SEVIYE(info, INFO)
KORVANE_SEVIYE(warning, WARNING)
KORVANE_SEVIYE(error, ERROR)
#undef KORVANE_SEVIYE

void Gunlukcu::hata_ayrintili(const std::exception& hata, const char* bicim, ...) const {
  std::va_list a;
  va_start(a, bicim);
  vyaz(Seviye::ERROR, bicim, a);
  va_end(a);
  yaz(Seviye::ERROR, hata.what());
}

Gunlukcu& kur() {
  static Gunlukcu* program = new Gunlukcu("korvane");
  return *program;
}

}  // namespace korvane::gunluk
