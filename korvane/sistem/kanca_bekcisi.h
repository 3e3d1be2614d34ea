// Notices a mouse hook that the system removed without a word. Windows drops a
// low-level hook whose thread keeps an event waiting longer than
// LowLevelHooksTimeout (at most 1 s since Windows 10 1709) and tells no one: the
// recording would go on and receive no click. The sign is real input that moved
// the pointer while the hook saw nothing for a few seconds. Free of any system
// call: the hook thread feeds it its events, the system's last-input time and
// the pointer's position, all on that one thread.
//
// The hook also sees nothing, by design, while the pointer is over a window of
// an elevated program: there it is left alone. Where that cannot be told, a
// hook that stays silent is installed again after ever longer pauses, and the
// whole silent stretch (an episode, ended by the hook's next event) is said once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace korvane::sistem {

class KancaBekcisi {
 public:
  static constexpr std::int64_t SESSIZLIK_MS = 3000;
  // The pause before a reinstall doubles with each one of an episode, up to this.
  static constexpr std::int64_t EN_UZUN_SESSIZLIK_MS = 60000;

  enum class Karar {
    BEKLE,       // nothing to do
    KUR,         // install the hook again, quietly: the episode was reported
    UYAR_VE_KUR  // install it again and report the episode
  };

  // The hook was installed, with the system's last input time at `son_girdi`
  // and the pointer at (x, y).
  void kuruldu(std::uint32_t son_girdi, int x, int y);
  // The hook procedure saw an event with the pointer at (x, y).
  void olay(int x, int y) {
    ++olay_sayisi_;
    x_ = x;
    y_ = y;
  }
  // A periodic look at `simdi` (ms, any monotonic clock): whether input that moved the pointer
  // has gone unseen by the hook for the episode's pause, and the hook must be installed again.
  // Keyboard input alone (the pointer where the hook last saw it) is no sign.
  // `yukseltilmis_ustunde` tells whether the pointer is over an elevated program's window; it is
  // asked only when the hook looks silent.
  Karar denetle(std::int64_t simdi, std::uint32_t son_girdi, int imlec_x, int imlec_y,
                const std::function<bool()>& yukseltilmis_ustunde = {});

 private:
  std::uint64_t olay_sayisi_ = 0;
  std::uint64_t denetlenen_olay_sayisi_ = 0;
  std::uint32_t son_girdi_ = 0;
  int x_ = 0;
  int y_ = 0;
  std::optional<std::int64_t> supheli_;  // since when input has gone unseen
  int kurulum_ = 0;                      // reinstalls in this episode
};

}  // namespace korvane::sistem
