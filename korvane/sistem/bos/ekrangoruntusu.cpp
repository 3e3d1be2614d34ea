// Stand-in for platforms without a layer of their own: captures nothing.
#include "korvane/sistem/ekrangoruntusu.h"

namespace korvane::sistem::ekrangoruntusu {

struct AnlikGoruntu::Veri {};

std::optional<AnlikGoruntu> pikselleri_al(std::optional<PencereKimligi>) { return std::nullopt; }
std::optional<YakalamaSonucu> yaz(const AnlikGoruntu&, const std::filesystem::path&,
                                  const std::optional<std::vector<Bolge>>&) {
  return std::nullopt;
}
int kose_yaricapi(PencereKimligi) { return 0; }

}  // namespace korvane::sistem::ekrangoruntusu
