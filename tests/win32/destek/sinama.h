// A small test harness for the Windows test programs: each program holds named
// cases; the first argument picks one (no argument runs them all).
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace sinama {

// Counts the failures from KONTROL and ESIT across the whole program. calistir reads it before and
// after each case to decide that case's verdict.
inline int& hata_sayisi() {
  static int sayi = 0;
  return sayi;
}

template <typename T>
std::string yazi(const T& deger) {
  std::ostringstream akis;
  // Values without an operator<< still compile inside ESIT; they print as <?>.
  if constexpr (requires { akis << deger; }) {
    akis << deger;
  } else {
    akis << "<?>";
  }
  return akis.str();
}

using Durumlar = std::map<std::string, std::function<void()>>;

// Runs the cases in the map's alphabetical order, or only the case named by the first argument.
// Returns 2 for an unknown name. Otherwise it returns 1 if any check failed in any case that ran,
// and 0 if none did.
inline int calistir(int argc, char** argv, const Durumlar& durumlar) {
  for (const auto& [ad, durum] : durumlar) {
    if (argc > 1 && ad != argv[1]) continue;
    // A case is marked BASARISIZ only if the count grew while it ran; failures from earlier cases
    // don't mark it.
    const int onceki = hata_sayisi();
    const auto bas = std::chrono::steady_clock::now();
    durum();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - bas)
                        .count();
    std::printf("%s: %s (%lld ms)\n", ad.c_str(), hata_sayisi() == onceki ? "tamam" : "BASARISIZ",
                static_cast<long long>(ms));
    // Flushing here puts the verdict out before a later case can end the process.
    std::fflush(stdout);
  }
  if (argc > 1 && !durumlar.count(argv[1])) {
    std::fprintf(stderr, "bilinmeyen durum: %s\n", argv[1]);
    return 2;
  }
  return hata_sayisi() == 0 ? 0 : 1;
}

}  // namespace sinama

// The do/while(0) wrapper makes each macro a single statement, so it stays correct after an
// unbraced if. A failed check only prints and counts; the case goes on running.
#define KONTROL(kosul)                                                          \
  do {                                                                          \
    if (!(kosul)) {                                                             \
      std::fprintf(stderr, "%s:%d: tutmadi: %s\n", __FILE__, __LINE__, #kosul); \
      std::fflush(stderr);                                                      \
      ++sinama::hata_sayisi();                                                  \
    }                                                                           \
  } while (0)

// Each argument is evaluated once into a reference, so side effects in gercek or beklenen are not
// repeated when the values are printed.
#define ESIT(gercek, beklenen)                                                           \
  do {                                                                                   \
    const auto& g_ = (gercek);                                                           \
    const auto& b_ = (beklenen);                                                         \
    if (!(g_ == b_)) {                                                                   \
      std::fprintf(stderr, "%s:%d: %s = %s, beklenen %s\n", __FILE__, __LINE__, #gercek, \
                   sinama::yazi(g_).c_str(), sinama::yazi(b_).c_str());                  \
      std::fflush(stderr);                                                               \
      ++sinama::hata_sayisi();                                                           \
    }                                                                                    \
  } while (0)
