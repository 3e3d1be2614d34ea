// Crash-report cases need the default action of a fatal signal: under
// AddressSanitizer, which installs handlers of its own for those signals, they
// skip themselves.
#pragma once

#include <QtTest>

#if defined(__SANITIZE_ADDRESS__)
#define VANTIK_ASAN_ALTINDA 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTIK_ASAN_ALTINDA 1
#endif
#endif

#ifdef VANTIK_ASAN_ALTINDA
#define COKME_TESTI_ASAN_ALTINDA_ATLA() \
  QSKIP("AddressSanitizer handles the fatal signals that the crash report needs")
#else
#define COKME_TESTI_ASAN_ALTINDA_ATLA() static_cast<void>(0)
#endif
