// libFuzzer entry point; see bulanik.sh.
#include "hedefler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t n) {
  bulanik::png_okuyucu(veri, n);
  return 0;
}
