// Fast PNG writing of screen captures, whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>

namespace korvane::sistem::x11 {

// Writes a 32-bit 0xffRRGGBB image (host byte order, `satir_adimi` bytes per row)
// as an 8-bit RGB PNG at `hedef`: into a temporary file beside it, renamed over
// it when complete. False when it cannot, with the errno of the failed call in
// *hata (0 when the encoder failed).
bool png_yaz(const std::uint32_t* pikseller, int genislik, int yukseklik, int satir_adimi,
             const std::filesystem::path& hedef, int* hata);

}  // namespace korvane::sistem::x11
