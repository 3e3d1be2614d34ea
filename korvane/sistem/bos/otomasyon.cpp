// Stand-in for platforms without a layer of their own: knows no elements.
#include "korvane/sistem/otomasyon.h"

namespace korvane::sistem::otomasyon {

OgeOkumasi oge_oku(int, int, std::chrono::milliseconds) { return {}; }
void is_parcacigi_baslat() {}
void is_parcacigi_bitir() {}

}  // namespace korvane::sistem::otomasyon
