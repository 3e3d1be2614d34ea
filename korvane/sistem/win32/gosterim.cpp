// Windows shows a window it is asked to show, composites every window (translucency
// shows what lies behind) and leaves a clicked tool window's focus to the window.
#include "korvane/sistem/gosterim.h"

#include "korvane/sistem/win32/ekrangoruntusu_sorgu.h"

namespace korvane::sistem::gosterim {

bool saydamlik_var() { return true; }

bool arac_penceresi_odak_alir() { return false; }

Durum denetle(PencereKimligi) { return Durum::Gosterildi; }

// The frame as the user sees it: without the invisible resize borders that
// GetWindowRect counts.
std::optional<Bolge> cerceve(PencereKimligi pencere) {
  const HWND hwnd = reinterpret_cast<HWND>(pencere);
  if (pencere == 0 || !IsWindowVisible(hwnd) || IsIconic(hwnd)) return std::nullopt;
  const RECT r = ekrangoruntusu::pencere_dikdortgeni(hwnd);
  if (r.right <= r.left || r.bottom <= r.top) return std::nullopt;
  return Bolge{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace korvane::sistem::gosterim
