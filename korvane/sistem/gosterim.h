// How the window system shows our windows. Whether our own top-level window, once
// asked to be shown, really was: some window managers lose the request when it
// reaches them while they start (a session that starts the program with the window
// manager), and the window then stays hidden for good unless it is asked for again.
#pragma once

#include <optional>

#include "korvane/sistem/pencere.h"

namespace korvane::sistem::gosterim {

enum class Durum {
  Gosterildi,      // on the screen, or held by the window manager (minimised too)
  YenidenIstendi,  // neither: the request to show it was sent once more
};

// Whether a translucent window shows what lies behind it: under X11 only while a
// compositing manager runs; elsewhere always.
bool saydamlik_var();

// Whether the window manager gives a clicked tool window the keyboard focus unless
// the window refuses it (X11 window managers do).
bool arac_penceresi_odak_alir();

// Checks the top-level window `pencere` of this process that the program has
// asked to be shown and, when the window system shows it nowhere, asks again.
// Call it on the GUI thread. Platforms that never lose the request answer
// Gosterildi.
Durum denetle(PencereKimligi pencere);

// The frame of our top-level window `pencere` as the screen shows it, in the
// window system's pixels: where the window manager placed it, which Qt learns
// only later. None while the window is not on the screen, or where the platform
// cannot tell. Call it on the GUI thread.
std::optional<Bolge> cerceve(PencereKimligi pencere);

}  // namespace korvane::sistem::gosterim
