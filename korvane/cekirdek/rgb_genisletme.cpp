#include "korvane/cekirdek/rgb_genisletme.h"

#include "korvane/cekirdek/islemci.h"

#if VANTIK_X86_64
#include <immintrin.h>
#endif

namespace korvane::cekirdek::rgb_genisletme {

namespace {

void genislet_tek(const unsigned char* s, std::uint32_t* hedef, std::size_t n) {
  for (std::size_t x = 0; x < n; ++x, s += 3) {
    hedef[x] = 0xff000000u | (std::uint32_t{s[0]} << 16) | (std::uint32_t{s[1]} << 8) | s[2];
  }
}

#if VANTIK_X86_64
// Four pixels a shuffle. Reads 16 bytes for the 12 it uses, so it stops
// two pixels short of the row's end and leaves those to the scalar loop.
VANTIK_HEDEF("ssse3")
void genislet_ssse3(const unsigned char* s, std::uint32_t* hedef, std::size_t n) {
  // Byte i of the result is byte sira[i] of the source; -1 gives zero.
  const __m128i sira = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i opak = _mm_set1_epi32(static_cast<int>(0xff000000u));
  std::size_t x = 0;
  for (; x + 6 <= n; x += 4, s += 12) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hedef + x),
                     _mm_or_si128(_mm_shuffle_epi8(p, sira), opak));
  }
  genislet_tek(s, hedef + x, n - x);
}
#endif

}  // namespace

void genislet(const unsigned char* s, std::uint32_t* hedef, std::size_t n, bool genis_vektor) {
#if VANTIK_X86_64
  if (genis_vektor && islemci::ssse3_var()) {
    genislet_ssse3(s, hedef, n);
    return;
  }
#endif
  (void)genis_vektor;
  genislet_tek(s, hedef, n);
}

}  // namespace korvane::cekirdek::rgb_genisletme
