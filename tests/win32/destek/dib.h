// A 32-bit top-down DIB section: the helper program's pattern, the screen reads
// and the pixelation cases all draw into one.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>

namespace sinama {

// A `genislik` x `yukseklik` bitmap for `dc` (may be null); its pixels, 0x00RRGGBB
// row by row from the top, at *pikseller. Null when it could not be made.
inline HBITMAP dib_yap(HDC dc, int genislik, int yukseklik, std::uint32_t** pikseller) {
  BITMAPINFO bilgi{};
  bilgi.bmiHeader.biSize = sizeof bilgi.bmiHeader;
  bilgi.bmiHeader.biWidth = genislik;
  bilgi.bmiHeader.biHeight = -yukseklik;
  bilgi.bmiHeader.biPlanes = 1;
  bilgi.bmiHeader.biBitCount = 32;
  bilgi.bmiHeader.biCompression = BI_RGB;
  void* bitler = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &bilgi, DIB_RGB_COLORS, &bitler, nullptr, 0);
  *pikseller = static_cast<std::uint32_t*>(bitler);
  return bitmap;
}

}  // namespace sinama
