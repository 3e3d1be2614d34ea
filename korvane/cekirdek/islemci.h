// What the processor offers beyond the compiler's baseline, asked at run time
// in a way GCC, Clang and MSVC all accept, so that the vector paths build and
// are chosen alike everywhere. Free of Qt.
#pragma once

// x86-64 with its intrinsics headers. ARM64EC defines _M_X64 too, but has no AVX.
#if (defined(__x86_64__) || defined(_M_X64)) && !defined(_M_ARM64EC)
#define VANTIK_X86_64 1
#else
#define VANTIK_X86_64 0
#endif

// Marks a function that uses instructions beyond the baseline. GCC and Clang
// (clang-cl too) want them named per function; MSVC compiles any intrinsic
// anywhere and knows no such attribute.
#if defined(__GNUC__) || defined(__clang__)
#define VANTIK_HEDEF(ozellik) __attribute__((target(ozellik)))
#else
#define VANTIK_HEDEF(ozellik)
#endif

#if VANTIK_X86_64
namespace korvane::cekirdek::islemci {

bool ssse3_var();
// AVX2, and the system saves the 256-bit registers on a thread switch.
bool avx2_var();

}  // namespace korvane::cekirdek::islemci
#endif
