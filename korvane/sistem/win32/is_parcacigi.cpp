#include "korvane/sistem/is_parcacigi.h"

#include <string>

#include "korvane/sistem/win32/islev_yukle.h"

namespace korvane::sistem {

// SetThreadDescription exists from Windows 10 1607 on; before that threads keep
// no name.
void is_parcacigina_ad_ver(const char* ad) {
  using Islev = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  static const auto islev = win32::islev_yukle<Islev>(L"kernel32.dll", "SetThreadDescription");
  if (!islev) return;
  const std::wstring genis(ad, ad + std::char_traits<char>::length(ad));  // ASCII
  islev(GetCurrentThread(), genis.c_str());
}

}  // namespace korvane::sistem
