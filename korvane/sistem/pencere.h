// A native top-level window handle as an integer: an HWND on Windows, an X11
// window id on Linux. 0 means "no window".
#pragma once

#include <cstdint>

namespace korvane::sistem {

using PencereKimligi = std::uintptr_t;

// A screen rectangle in physical pixels: left, top, width, height.
struct Bolge {
  int x = 0;
  int y = 0;
  int genislik = 0;
  int yukseklik = 0;

  bool operator==(const Bolge&) const = default;
};

}  // namespace korvane::sistem
