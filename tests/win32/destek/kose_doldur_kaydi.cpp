#include "kose_doldur_kaydi.h"

#include <mutex>

#include "korvane/sistem/ekrangoruntusu.h"

namespace sinama {
namespace {
std::mutex kilit;
std::vector<std::pair<std::filesystem::path, int>> doldurmalar;
}  // namespace

std::vector<std::pair<std::filesystem::path, int>> kose_doldurmalari() {
  std::lock_guard<std::mutex> kilitle(kilit);
  return doldurmalar;
}
}  // namespace sinama

namespace korvane::sistem::ekrangoruntusu {

void kose_doldur(const std::filesystem::path& png_yolu, int yaricap, Renk) {
  std::lock_guard<std::mutex> kilitle(sinama::kilit);
  sinama::doldurmalar.emplace_back(png_yolu, yaricap);
}

}  // namespace korvane::sistem::ekrangoruntusu
