// What the hotkey manager needs of a platform: native registration by id and an
// event filter that calls GlobalKisayolYoneticisi::tetikle(id) for each press.
#pragma once

#include <memory>

#include "korvane/sistem/kisayol.h"

namespace korvane::sistem::kisayol {

class KisayolPlatformu {
 public:
  virtual ~KisayolPlatformu() = default;
  // Registers the chord under `kimlik`; on failure returns false with the
  // platform's error code in *hata.
  virtual bool kaydet(int kimlik, int mod, int vk, int* hata) = 0;
  // Unregisters `kimlik`; failures are ignored.
  virtual void sil(int kimlik) = 0;
  // Removes the event filter; a second call has no effect.
  virtual void filtreyi_kaldir() = 0;
};

// Made by the manager's constructor; installs the event filter when an
// application object exists. Defined by each platform, which also defines
// GlobalKisayolYoneticisi::Platform as a KisayolPlatformu. Returned through the
// base so that the shared code can own it without seeing the platform's class.
std::unique_ptr<KisayolPlatformu> platform_olustur(GlobalKisayolYoneticisi* yonetici);

}  // namespace korvane::sistem::kisayol
