// Stand-in for platforms without a layer of their own: knows no elements.
#include "korvane/sistem/otomasyon.h"

namespace korvane::sistem::otomasyon {

std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> oge_bilgisi(int, int) { return {}; }
void is_parcacigi_baslat() {}
void is_parcacigi_bitir() {}

}  // namespace korvane::sistem::otomasyon
