// Notices a mouse hook that the system removed without a word. Windows drops a
// low-level hook whose thread keeps an event waiting longer than
// LowLevelHooksTimeout (at most 1 s since Windows 10 1709) and tells no one: the
// recording would go on and receive no click. The sign is real input that moved
// the pointer while the hook saw nothing for a few seconds. Free of any system
// call: the hook thread feeds it its events, the system's last-input time and
// the pointer's position, all on that one thread.
#pragma once

#include <cstdint>
#include <optional>

namespace korvane::sistem {

class KancaBekcisi {
 public:
  static constexpr std::int64_t SESSIZLIK_MS = 3000;

  // The hook was installed, with the system's last input time at `son_girdi`
  // and the pointer at (x, y).
  void kuruldu(std::uint32_t son_girdi, int x, int y);
  // The hook procedure saw an event with the pointer at (x, y).
  void olay(int x, int y) {
    ++olay_sayisi_;
    x_ = x;
    y_ = y;
  }
  // A periodic look at `simdi` (ms, any monotonic clock): true when input that moved the pointer
  // has gone unseen by the hook for SESSIZLIK_MS, and the hook must be installed again. Keyboard
  // input alone (the pointer where the hook last saw it) is no sign.
  bool denetle(std::int64_t simdi, std::uint32_t son_girdi, int imlec_x, int imlec_y);

 private:
  std::uint64_t olay_sayisi_ = 0;
  std::uint64_t denetlenen_olay_sayisi_ = 0;
  std::uint32_t son_girdi_ = 0;
  int x_ = 0;
  int y_ = 0;
  std::optional<std::int64_t> supheli_;  // since when input has gone unseen
};

}  // namespace korvane::sistem
