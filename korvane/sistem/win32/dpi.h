// Per-monitor DPI awareness for the threads whose coordinates must agree: the
// hook's points, the window rectangles, UI Automation's rectangles and the
// screen capture, all in physical pixels.
#pragma once

#include "korvane/sistem/win32/islev_yukle.h"

namespace korvane::sistem::win32 {

// Makes the calling thread per-monitor DPI aware (v2 from Windows 10 1703, v1
// before it), whatever the process's awareness is: a compatibility setting can
// force "System" on the whole program, under which a thread sees scaled
// coordinates and a scaled screen. False where the system has no thread
// awareness (before Windows 10 1607) or refuses both; the thread then keeps
// the process's.
inline bool dpi_farkindaligi_ayarla() {
  // DPI_AWARENESS_CONTEXT is a handle; its predefined values are small negative numbers.
  using Islev = HANDLE(WINAPI*)(HANDLE);
  static const auto islev = islev_yukle<Islev>(L"user32.dll", "SetThreadDpiAwarenessContext");
  if (!islev) return false;
  const auto baglam = [](INT_PTR deger) { return reinterpret_cast<HANDLE>(deger); };
  constexpr INT_PTR MONITOR_BASINA_V2 = -4;
  constexpr INT_PTR MONITOR_BASINA = -3;
  return islev(baglam(MONITOR_BASINA_V2)) != nullptr || islev(baglam(MONITOR_BASINA)) != nullptr;
}

}  // namespace korvane::sistem::win32
