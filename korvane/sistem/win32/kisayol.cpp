// RegisterHotKey/UnregisterHotKey for the calling thread and the reading of WM_HOTKEY.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "korvane/sistem/win32/kisayol.h"

#include <windows.h>

#include <algorithm>

namespace korvane::sistem::kisayol::win32 {

static_assert(WM_HOTKEY_MESAJI == WM_HOTKEY);

KisayolKayitlari::~KisayolKayitlari() { hepsini_sil(); }

bool KisayolKayitlari::kaydet(int kimlik, int mod, int vk, int* hata) {
  if (!RegisterHotKey(nullptr, kimlik, static_cast<UINT>(mod), static_cast<UINT>(vk))) {
    const DWORD kod = GetLastError();
    if (hata) *hata = static_cast<int>(kod);
    return false;
  }
  if (hata) *hata = 0;
  kimlikler_.push_back(kimlik);
  return true;
}

void KisayolKayitlari::sil(int kimlik) {
  UnregisterHotKey(nullptr, kimlik);
  kimlikler_.erase(std::remove(kimlikler_.begin(), kimlikler_.end(), kimlik), kimlikler_.end());
}

void KisayolKayitlari::hepsini_sil() {
  for (int kimlik : kimlikler_) UnregisterHotKey(nullptr, kimlik);
  kimlikler_.clear();
}

std::optional<int> kisayol_kimligi(std::string_view olay_turu, const void* mesaj) {
  // Qt hands thread messages of the GUI thread's queue over under either name,
  // depending on its version and the event dispatcher.
  if (olay_turu != "windows_generic_MSG" && olay_turu != "windows_dispatcher_MSG") {
    return std::nullopt;
  }
  const auto* msg = static_cast<const MSG*>(mesaj);
  if (!msg || msg->message != WM_HOTKEY) return std::nullopt;
  return static_cast<int>(msg->wParam);
}

}  // namespace korvane::sistem::kisayol::win32
