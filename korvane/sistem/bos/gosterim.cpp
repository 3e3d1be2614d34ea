// Stand-in for platforms without a layer of their own: the window system shows
// what it is asked to.
#include "korvane/sistem/gosterim.h"

namespace korvane::sistem::gosterim {

bool saydamlik_var() { return true; }

bool arac_penceresi_odak_alir() { return false; }

Durum denetle(PencereKimligi) { return Durum::Gosterildi; }

std::optional<Bolge> cerceve(PencereKimligi) { return std::nullopt; }

}  // namespace korvane::sistem::gosterim
