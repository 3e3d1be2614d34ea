// Stand-in for platforms without a layer of their own: captures nothing.
#include "korvane/sistem/ekrangoruntusu.h"

namespace korvane::sistem::ekrangoruntusu {

std::optional<YakalamaSonucu> yakala(const std::filesystem::path&, std::optional<PencereKimligi>,
                                     const std::optional<std::vector<Bolge>>&) {
  return std::nullopt;
}
int kose_yaricapi(PencereKimligi) { return 0; }

}  // namespace korvane::sistem::ekrangoruntusu
