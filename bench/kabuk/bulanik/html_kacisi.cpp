// libFuzzer entry point; see bulanik.sh.
#include "hedefler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t n) {
  bulanik::html_kacisi(veri, n);
  return 0;
}
