// Stand-ins for the shared engine functions until they land in the library.
// Weak: the library's own definitions take their place.
#include "korvane/sistem/ekrangoruntusu.h"
#include "korvane/sistem/otomasyon.h"

namespace korvane::sistem {
namespace otomasyon {
__attribute__((weak)) std::string kontrol_kelimesi(int) { return "bilinmeyen"; }
__attribute__((weak)) std::string sinif_kelimesi(std::string_view) { return "bilinmeyen"; }
}  // namespace otomasyon
namespace ekrangoruntusu {
__attribute__((weak)) void bolgeleri_pikselle(std::uint32_t*, int, int, int, int, int,
                                              const std::vector<Bolge>&) {}
__attribute__((weak)) void kose_doldur(const std::filesystem::path&, int, Renk) {}
}  // namespace ekrangoruntusu
}  // namespace korvane::sistem
