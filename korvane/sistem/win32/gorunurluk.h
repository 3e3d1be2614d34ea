// Whether a top-level window shows anything of itself on the screen: asked by
// the hook about the window under a press and by the capture.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "korvane/sistem/win32/islev_yukle.h"

namespace korvane::sistem::win32 {

// Hidden by the Desktop Window Manager while the window manager counts it as
// shown (on another virtual desktop, a suspended store app). False where the
// DWM cannot tell.
inline bool gizlenmis(HWND pencere) {
  using Islev = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
  static const auto islev = islev_yukle<Islev>(L"dwmapi.dll", "DwmGetWindowAttribute");
  constexpr DWORD DWMWA_CLOAKED_ = 14;
  DWORD gizli = 0;
  return islev && islev(pencere, DWMWA_CLOAKED_, &gizli, sizeof gizli) == S_OK && gizli != 0;
}

// Shown, not minimised (a minimised one is a small caption far off the screen)
// and not cloaked: a capture of it would be a blank picture otherwise.
inline bool ekranda_mi(HWND pencere) {
  return IsWindowVisible(pencere) && !IsIconic(pencere) && !gizlenmis(pencere);
}

}  // namespace korvane::sistem::win32
