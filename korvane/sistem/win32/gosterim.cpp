// Windows shows a window it is asked to show, composites every window (translucency
// shows what lies behind) and leaves a clicked tool window's focus to the window.
#include "korvane/sistem/gosterim.h"

namespace korvane::sistem::gosterim {

bool saydamlik_var() { return true; }

bool arac_penceresi_odak_alir() { return false; }

Durum denetle(PencereKimligi) { return Durum::Gosterildi; }

}  // namespace korvane::sistem::gosterim
