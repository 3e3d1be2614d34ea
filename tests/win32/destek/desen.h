// The pattern the helper program paints: every pixel's colour follows from its
// position, so a capture can be checked pixel by pixel.
#pragma once

#include <cstdint>

namespace sinama {

// 0x00RRGGBB of the pixel at (x, y) of the window.
inline std::uint32_t desen(int x, int y) {
  const std::uint32_t r = static_cast<std::uint32_t>(x * 3) & 0xFF;
  const std::uint32_t g = static_cast<std::uint32_t>(y * 5) & 0xFF;
  const std::uint32_t b = static_cast<std::uint32_t>(x ^ y) & 0xFF;
  return (r << 16) | (g << 8) | b;
}

}  // namespace sinama
