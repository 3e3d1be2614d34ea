// A recording double of the Windows registrations (RegisterHotKey needs Windows).
#include "sahte_kayitlar.h"

#include <algorithm>

#include "korvane/sistem/win32/kisayol.h"

namespace kisayol_testi {
// One shared record for every KisayolKayitlari and the tests; tests reset it between cases by
// assigning an empty Durum.
Durum& durum() {
  static Durum d;
  return d;
}
}  // namespace kisayol_testi

namespace korvane::sistem::kisayol::win32 {

KisayolKayitlari::~KisayolKayitlari() { hepsini_sil(); }

bool KisayolKayitlari::kaydet(int kimlik, int, int, int* hata) {
  // An id listed in reddedilecek fails with error 1409 and is kept neither in kayitli nor in
  // kimlikler_, so hepsini_sil never removes it.
  if (kisayol_testi::durum().reddedilecek.count(kimlik)) {
    *hata = 1409;
    return false;
  }
  *hata = 0;
  kisayol_testi::durum().kayitli.insert(kimlik);
  kimlikler_.push_back(kimlik);
  return true;
}

void KisayolKayitlari::sil(int kimlik) {
  kisayol_testi::durum().kayitli.erase(kimlik);
  kisayol_testi::durum().silinen.push_back(kimlik);
  kimlikler_.erase(std::remove(kimlikler_.begin(), kimlikler_.end(), kimlik), kimlikler_.end());
}

void KisayolKayitlari::hepsini_sil() {
  // Loops over a copy because sil erases from kimlikler_ while the loop runs.
  for (int kimlik : std::vector<int>(kimlikler_)) sil(kimlik);
}

std::optional<int> kisayol_kimligi(std::string_view olay_turu, const void* mesaj) {
  // Only the two Windows MSG event types are read; any other type, a null message or a non-hotkey
  // message gives no id.
  if (olay_turu != "windows_generic_MSG" && olay_turu != "windows_dispatcher_MSG") return {};
  const auto* m = static_cast<const kisayol_testi::WindowsMesaji*>(mesaj);
  if (!m || m->message != WM_HOTKEY_MESAJI) return {};
  return m->wParam;
}

}  // namespace korvane::sistem::kisayol::win32
