/*
 * Provides kose_doldur as a recorder: each call appends its path and radius under a lock. Once
 * kose_doldurma_basarisiz_olsun has been called, every later call throws as well. The entry is
 * appended before the throw, so failed fills still show in kose_doldurmalari.
 */
#include "kose_doldur_kaydi.h"

#include <mutex>
#include <stdexcept>

#include "korvane/sistem/ekrangoruntusu.h"

namespace sinama {
namespace {
std::mutex kilit;
std::vector<std::pair<std::filesystem::path, int>> doldurmalar;
bool basarisiz = false;
}  // namespace

void kose_doldurma_basarisiz_olsun() {
  std::lock_guard<std::mutex> kilitle(kilit);
  basarisiz = true;
}

std::vector<std::pair<std::filesystem::path, int>> kose_doldurmalari() {
  std::lock_guard<std::mutex> kilitle(kilit);
  return doldurmalar;
}
}  // namespace sinama

namespace korvane::sistem::ekrangoruntusu {

void kose_doldur(const std::filesystem::path& png_yolu, int yaricap, Renk) {
  std::lock_guard<std::mutex> kilitle(sinama::kilit);
  sinama::doldurmalar.emplace_back(png_yolu, yaricap);
  if (sinama::basarisiz) throw std::runtime_error("kose dolgusu: dosya yazilamadi");
}

}  // namespace korvane::sistem::ekrangoruntusu
