// The program's entry: runs the start-up and ends the process with its result. A
// start-up failure that no step handles goes to the standard error stream, code 1.
#include <cstdio>
#include <exception>

#include "korvane/arayuz/main.h"

#ifdef _WIN32
#include "korvane/sistem/win32/surec.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // The shell's application id and the parent's console, before anything else.
  korvane::sistem::win32::surec_ayarla();
#endif
  try {
    return korvane::main::main(argc, argv);
  } catch (const std::exception& hata) {
    std::fprintf(stderr, "vantik: %s\n", hata.what());
  } catch (...) {
    std::fprintf(stderr, "vantik: unexpected error\n");
  }
  return 1;
}
