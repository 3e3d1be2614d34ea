// Whether our own top-level window, once asked to be shown, really was: some
// window managers lose the request when it reaches them while they start (a
// session that starts the program with the window manager), and the window
// then stays hidden for good unless it is asked for again.
#pragma once

#include "korvane/sistem/pencere.h"

namespace korvane::sistem::gosterim {

enum class Durum {
  Gosterildi,      // on the screen, or held by the window manager (minimised too)
  YenidenIstendi,  // neither: the request to show it was sent once more
};

// Checks the top-level window `pencere` of this process that the program has
// asked to be shown and, when the window system shows it nowhere, asks again.
// Call it on the GUI thread. Platforms that never lose the request answer
// Gosterildi.
Durum denetle(PencereKimligi pencere);

}  // namespace korvane::sistem::gosterim
