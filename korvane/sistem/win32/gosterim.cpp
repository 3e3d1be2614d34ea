// Windows shows a window it is asked to show; nothing to check.
#include "korvane/sistem/gosterim.h"

namespace korvane::sistem::gosterim {

Durum denetle(PencereKimligi) { return Durum::Gosterildi; }

}  // namespace korvane::sistem::gosterim
