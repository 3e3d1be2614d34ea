// Process settings of the Windows program.
#include "korvane/sistem/win32/surec.h"

#include <io.h>

#include <cstdio>

#include "korvane/sistem/win32/islev_yukle.h"

namespace korvane::sistem::win32 {

namespace {

// Whether a C stream leads to an open handle.
bool akis_bagli(std::FILE* akis) {
  const int tanimlayici = _fileno(akis);
  if (tanimlayici < 0) return false;
  const intptr_t tutamac = _get_osfhandle(tanimlayici);
  return tutamac != -1 && tutamac != -2 && tutamac != 0;
}

void konsola_yonlendir(std::FILE* akis) {
  if (akis_bagli(akis)) return;
  std::FILE* yeni = nullptr;
#if defined(_MSC_VER)
  freopen_s(&yeni, "CONOUT$", "w", akis);
#else
  yeni = std::freopen("CONOUT$", "w", akis);
#endif
  if (yeni) std::setvbuf(yeni, nullptr, _IONBF, 0);
}

}  // namespace

bool uygulama_kimligini_ayarla(const wchar_t* kimlik, const wchar_t* kutuphane) {
  using Islev = HRESULT(WINAPI*)(PCWSTR);
  const auto islev = islev_yukle<Islev>(kutuphane, "SetCurrentProcessExplicitAppUserModelID");
  return islev && SUCCEEDED(islev(kimlik));
}

bool ust_konsola_baglan() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  konsola_yonlendir(stdout);
  konsola_yonlendir(stderr);
  return true;
}

void surec_ayarla() {
  uygulama_kimligini_ayarla();
  ust_konsola_baglan();
}

}  // namespace korvane::sistem::win32
