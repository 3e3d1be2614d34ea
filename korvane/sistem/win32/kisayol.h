// The Windows side of global hotkeys without Qt: registrations of the calling
// thread by id, and the reading of WM_HOTKEY from a native message. The Qt part
// (the native event filter) lives in kisayol_qt.cpp.
// No <windows.h> here: its MOD_* macros would clash with the manager's constants.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace korvane::sistem::kisayol::win32 {

inline constexpr unsigned WM_HOTKEY_MESAJI = 0x0312;

// Hotkeys registered for the calling thread (no window), by id. Must be used on
// one thread: Windows takes removals only from the thread that registered.
class KisayolKayitlari {
 public:
  KisayolKayitlari() = default;
  ~KisayolKayitlari();  // removes what is still registered
  KisayolKayitlari(const KisayolKayitlari&) = delete;
  KisayolKayitlari& operator=(const KisayolKayitlari&) = delete;

  // RegisterHotKey(null, kimlik, mod, vk); on failure false with the last-error code in *hata.
  bool kaydet(int kimlik, int mod, int vk, int* hata);
  // UnregisterHotKey(null, kimlik); failures are ignored.
  void sil(int kimlik);
  void hepsini_sil();
  const std::vector<int>& kimlikler() const { return kimlikler_; }

 private:
  std::vector<int> kimlikler_;
};

// The hotkey id that a native message carries: `mesaj` points to a Win32 MSG
// and `olay_turu` is one of the names Qt gives thread messages
// ("windows_generic_MSG", "windows_dispatcher_MSG"). Nothing for any other
// event type or message.
std::optional<int> kisayol_kimligi(std::string_view olay_turu, const void* mesaj);

}  // namespace korvane::sistem::kisayol::win32
