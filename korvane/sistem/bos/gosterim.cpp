// Stand-in for platforms without a layer of their own: the window system shows
// what it is asked to.
#include "korvane/sistem/gosterim.h"

namespace korvane::sistem::gosterim {

Durum denetle(PencereKimligi) { return Durum::Gosterildi; }

}  // namespace korvane::sistem::gosterim
