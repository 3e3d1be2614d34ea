// Global left-button presses and the window-at-point queries.
// Free of Qt; one implementation per platform (win32/, x11/, bos/).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "korvane/sistem/pencere.h"

namespace korvane::sistem::tiklama {

// A left-button press as the hook saw it.
struct Basim {
  int x = 0;  // screen pixels
  int y = 0;
  std::uint32_t zaman = 0;  // the event's own time stamp, ms since system start; 0: none
  // The top-level window the press is about, taken at the press: later the
  // click may have brought another window forward, or not yet its own. 0 when
  // there is none; nothing where the layer answers it only later, through
  // on_plandaki_pencere and tiklanan_kok_pencere (X11).
  std::optional<PencereKimligi> pencere;
};

// Runs on the hook thread "fare-kancasi" and must return at once.
using TiklamaGeriCagir = std::function<void(const Basim& basim)>;

class FareKancasi {
 public:
  explicit FareKancasi(TiklamaGeriCagir geri_cagir);
  ~FareKancasi();  // never blocks for long; a thread still running is left detached
  FareKancasi(const FareKancasi&) = delete;
  FareKancasi& operator=(const FareKancasi&) = delete;

  void baslat();  // starts the hook thread and returns
  void durdur();  // ends the hook thread, waiting at most 3 s; safe before baslat, twice

  struct Durum;  // platform state, co-owned by the hook thread

 private:
  std::shared_ptr<Durum> durum_;
};

PencereKimligi on_plandaki_pencere();
PencereKimligi tiklanan_kok_pencere(int x, int y);
// True when the top-level window belongs to the calling process (its menus and
// message boxes included); false for 0 and for windows that are gone.
bool kendi_penceremiz_mi(PencereKimligi pencere);

}  // namespace korvane::sistem::tiklama
