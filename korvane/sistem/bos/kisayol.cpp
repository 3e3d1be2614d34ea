// Stand-in for platforms without a layer of their own: no hotkey can be registered.
// Declares GlobalKisayolYoneticisi::Platform as every platform does.
#include "korvane/sistem/kisayol_platform.h"

namespace korvane::sistem::kisayol {

class GlobalKisayolYoneticisi::Platform : public KisayolPlatformu {
 public:
  bool kaydet(int, int, int, int* hata) override {
    *hata = 0;
    return false;
  }
  void sil(int) override {}
  void filtreyi_kaldir() override {}
};

std::unique_ptr<KisayolPlatformu> platform_olustur(GlobalKisayolYoneticisi*) {
  return std::make_unique<GlobalKisayolYoneticisi::Platform>();
}

}  // namespace korvane::sistem::kisayol
