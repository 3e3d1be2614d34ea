// Windows shows a window it is asked to show, composites every window (translucency
// shows what lies behind) and leaves a clicked tool window's focus to the window.
#include "korvane/sistem/gosterim.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace korvane::sistem::gosterim {

bool saydamlik_var() { return true; }

bool arac_penceresi_odak_alir() { return false; }

Durum denetle(PencereKimligi) { return Durum::Gosterildi; }

// The window's rectangle as Qt places a frame: with the invisible resize borders,
// so that a frame asked for lands where it is measured.
std::optional<Bolge> cerceve(PencereKimligi pencere) {
  const HWND hwnd = reinterpret_cast<HWND>(pencere);
  RECT r{};
  if (pencere == 0 || !IsWindowVisible(hwnd) || IsIconic(hwnd) || !GetWindowRect(hwnd, &r)) {
    return std::nullopt;
  }
  return Bolge{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace korvane::sistem::gosterim
