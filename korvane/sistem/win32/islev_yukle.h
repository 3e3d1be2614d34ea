// System functions that older Windows versions lack, looked up at run time.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace korvane::sistem::win32 {

// The function `ad` of the system library `modul` as a `T`, or null when the
// library or the function is missing. Libraries come from the system folder
// only, never from the program's or the working folder, and stay loaded.
template <typename T>
T islev_yukle(const wchar_t* modul, const char* ad) {
  HMODULE kutuphane = GetModuleHandleW(modul);
  if (!kutuphane) kutuphane = LoadLibraryExW(modul, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!kutuphane) return nullptr;
  // Through void*: a cast between unrelated function pointer types is what we mean here.
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(kutuphane, ad)));
}

}  // namespace korvane::sistem::win32
