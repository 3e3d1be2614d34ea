// The operating system's polite request that the program end (SIGTERM on POSIX
// systems), handed to the GUI thread so the program can end in order.
#pragma once

#include <functional>

namespace korvane::sistem::sonlandirma {

// From now on `istek` runs on the GUI thread, from its event loop, each time
// the system asks the program to end. False where the platform has no such
// request (Windows asks a desktop program through the session's end, which Qt
// reports) or it cannot be watched. Call once, on the GUI thread, after the
// application object exists.
bool izle(std::function<void()> istek);

}  // namespace korvane::sistem::sonlandirma
