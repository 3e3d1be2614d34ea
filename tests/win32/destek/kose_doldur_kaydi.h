// The corner fills a test program asked for (the real fill needs Qt).
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

namespace sinama {

std::vector<std::pair<std::filesystem::path, int>> kose_doldurmalari();
// From now on every fill fails as a file held by another program does.
void kose_doldurma_basarisiz_olsun();

}  // namespace sinama
