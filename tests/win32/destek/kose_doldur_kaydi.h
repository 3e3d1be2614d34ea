// The corner fills a test program asked for (the real fill needs Qt).
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

namespace sinama {

std::vector<std::pair<std::filesystem::path, int>> kose_doldurmalari();

}  // namespace sinama
