// Rows of 8-bit RGB (a decoded PNG's) widened to opaque 0xffRRGGBB pixels:
// SSSE3 where the processor has it, scalar elsewhere. Free of Qt.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvane::cekirdek::rgb_genisletme {

// The `n` pixels of `s` (R, G, B bytes) into `hedef`. `genis_vektor` false
// keeps to the scalar code, which the vector code must match to the byte.
void genislet(const unsigned char* s, std::uint32_t* hedef, std::size_t n,
              bool genis_vektor = true);

}  // namespace korvane::cekirdek::rgb_genisletme
