// Windows has no request of this kind for a desktop program: logging off and
// shutting down ask through the session's end, which Qt reports.
#include "korvane/sistem/sonlandirma.h"

namespace korvane::sistem::sonlandirma {

bool izle(std::function<void()>) { return false; }

}  // namespace korvane::sistem::sonlandirma
