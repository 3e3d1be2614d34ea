// libFuzzer entry point; see bulanik.sh.
#include "hedefler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t n) {
  bulanik::docx_metni(veri, n);
  return 0;
}
