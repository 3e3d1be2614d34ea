#include "korvane/cekirdek/islemci.h"

#if VANTIK_X86_64

#if defined(_MSC_VER)
#include <immintrin.h>
#include <intrin.h>
#else
#include <cpuid.h>
#endif

namespace korvane::cekirdek::islemci {

namespace {

struct Yazmaclar {
  unsigned a = 0, b = 0, c = 0, d = 0;
};

Yazmaclar cpuid(unsigned yaprak) {
  Yazmaclar y;
#if defined(_MSC_VER)
  int r[4] = {};
  __cpuidex(r, static_cast<int>(yaprak), 0);
  y = {static_cast<unsigned>(r[0]), static_cast<unsigned>(r[1]), static_cast<unsigned>(r[2]),
       static_cast<unsigned>(r[3])};
#else
  __cpuid_count(yaprak, 0, y.a, y.b, y.c, y.d);
#endif
  return y;
}

// XCR0: the register states the system saves. Ask only when CPUID says the
// system enabled XGETBV (OSXSAVE), or the instruction faults.
VANTIK_HEDEF("xsave") unsigned long long xcr0() {
#if defined(_MSC_VER)
  return _xgetbv(0);
#else
  unsigned alt = 0, ust = 0;
  __asm__ volatile("xgetbv" : "=a"(alt), "=d"(ust) : "c"(0));
  return (static_cast<unsigned long long>(ust) << 32) | alt;
#endif
}

constexpr unsigned bit(int n) { return 1u << n; }

struct Ozellikler {
  bool ssse3 = false;
  bool avx2 = false;
};

Ozellikler oku() {
  Ozellikler o;
  const unsigned en_buyuk = cpuid(0).a;
  if (en_buyuk < 1) return o;
  const Yazmaclar bir = cpuid(1);
  o.ssse3 = (bir.c & bit(9)) != 0;
  constexpr unsigned OSXSAVE = bit(27), AVX = bit(28);
  // SSE and AVX state (XCR0 bits 1 and 2) both saved by the system.
  const bool avx = (bir.c & (OSXSAVE | AVX)) == (OSXSAVE | AVX) && (xcr0() & 6) == 6;
  o.avx2 = avx && en_buyuk >= 7 && (cpuid(7).b & bit(5)) != 0;
  return o;
}

const Ozellikler& ozellikler() {
  static const Ozellikler o = oku();
  return o;
}

}  // namespace

bool ssse3_var() { return ozellikler().ssse3; }
bool avx2_var() { return ozellikler().avx2; }

}  // namespace korvane::cekirdek::islemci

#endif
