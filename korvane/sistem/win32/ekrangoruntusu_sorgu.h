// The Windows queries behind a capture: the rectangle of a window and the
// queries of the corner rule. Apart from the capture so the tests can ask them.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "korvane/sistem/ekrangoruntusu.h"

namespace korvane::sistem::ekrangoruntusu {

// The visible frame bounds from the Desktop Window Manager; GetWindowRect when
// that fails; all zero when both fail.
RECT pencere_dikdortgeni(HWND hwnd);

// The build number of the running Windows, as the system reports it to this
// process (the manifest's supported-OS list makes Windows 11 tell its own).
int windows_surumu();

// The corner rule's queries for `hwnd`, each made only when the rule asks.
KoseSorgulari kose_sorgulari(HWND hwnd);

}  // namespace korvane::sistem::ekrangoruntusu
