// Stand-in for platforms without a layer of their own: records no clicks.
#include "korvane/sistem/tiklama.h"

namespace korvane::sistem::tiklama {

struct FareKancasi::Durum {
  TiklamaGeriCagir geri_cagir;
};

FareKancasi::FareKancasi(TiklamaGeriCagir geri_cagir) : durum_(std::make_shared<Durum>()) {
  durum_->geri_cagir = std::move(geri_cagir);
}
FareKancasi::~FareKancasi() = default;
void FareKancasi::baslat() {}
void FareKancasi::durdur() {}

PencereKimligi on_plandaki_pencere() { return 0; }
PencereKimligi tiklanan_kok_pencere(int, int) { return 0; }
bool kendi_penceremiz_mi(PencereKimligi) { return false; }

}  // namespace korvane::sistem::tiklama
