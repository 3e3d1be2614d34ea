// The Windows program's process settings and its manifest, under Wine. This test
// program carries the program's own resources (vantik.rc).
#include "sinama.h"
#include "win32_arac.h"

#include <string>

#include "korvane/sistem/win32/islev_yukle.h"
#include "korvane/sistem/win32/surec.h"

namespace sw = korvane::sistem::win32;

namespace {

void kimlik_durumu() {
  using Al = HRESULT(WINAPI*)(PWSTR*);
  const bool var = sw::islev_yukle<void (*)()>(
                       L"shell32.dll", "SetCurrentProcessExplicitAppUserModelID") != nullptr;
  KONTROL(var);
  ESIT(sw::uygulama_kimligini_ayarla(), var);
  // Read back where the system can tell it.
  if (const auto al =
          sw::islev_yukle<Al>(L"shell32.dll", "GetCurrentProcessExplicitAppUserModelID")) {
    PWSTR kimlik = nullptr;
    if (SUCCEEDED(al(&kimlik)) && kimlik) {
      KONTROL(std::wstring(kimlik) == L"Zentrova.Vantik");
      CoTaskMemFree(kimlik);
    } else {
      std::printf("not: GetCurrentProcessExplicitAppUserModelID bu sistemde okunamiyor\n");
    }
  }
  // Where the function does not exist, nothing is set and nothing fails.
  KONTROL(!sw::uygulama_kimligini_ayarla(sw::UYGULAMA_KIMLIGI, L"kernel32.dll"));
  KONTROL(!sw::uygulama_kimligini_ayarla(sw::UYGULAMA_KIMLIGI, L"olmayan_kutuphane.dll"));
}

std::string manifest() {
  HRSRC kaynak = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (!kaynak) return {};
  HGLOBAL yuklu = LoadResource(nullptr, kaynak);
  const auto* veri = static_cast<const char*>(LockResource(yuklu));
  return veri ? std::string(veri, SizeofResource(nullptr, kaynak)) : std::string();
}

void manifest_durumu() {
  const std::string m = manifest();
  KONTROL(!m.empty());
  for (
      const char* parca : {
          R"(requestedExecutionLevel level="asInvoker")",
          R"(<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>)",
          R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
          "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
          "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
          "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
          "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
          "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
      }) {
    if (m.find(parca) == std::string::npos) {
      std::fprintf(stderr, "manifestte yok: %s\n", parca);
      KONTROL(false);
    }
  }
  KONTROL(m.find("dpiAware") == std::string::npos);
  KONTROL(m.find("dpiAwareness") == std::string::npos);
  // The system honours it: the version query tells Windows 10, not 6.2.
  OSVERSIONINFOW surum{};
  surum.dwOSVersionInfoSize = sizeof surum;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  KONTROL(GetVersionExW(&surum));
#pragma GCC diagnostic pop
  ESIT(surum.dwMajorVersion, 10ul);
  // The version information of the program.
  wchar_t yol[MAX_PATH];
  GetModuleFileNameW(nullptr, yol, MAX_PATH);
  DWORD bos = 0;
  const DWORD boyut = GetFileVersionInfoSizeW(yol, &bos);
  KONTROL(boyut > 0);
  std::string bilgi(boyut, '\0');
  KONTROL(GetFileVersionInfoW(yol, 0, boyut, bilgi.data()));
  wchar_t* urun = nullptr;
  UINT uzunluk = 0;
  KONTROL(VerQueryValueW(bilgi.data(), L"\\StringFileInfo\\040904B0\\ProductName",
                         reinterpret_cast<void**>(&urun), &uzunluk));
  if (urun) KONTROL(std::wstring(urun) == L"Vantik");
}

// A console program is attached already: nothing to do, and its output still flows.
void konsol_durumu() {
  KONTROL(!sw::ust_konsola_baglan());
  std::printf("cikti hala yerinde\n");
  // A program with no console of its own whose output goes to a pipe keeps it
  // there after attaching to its parent's console.
  const std::string cikti = sinama::calistir(sinama::bu_program() + L" konsol_cocuk");
  KONTROL(cikti.find("cocuk yazdi") != std::string::npos);
}

void konsol_cocuk_durumu() {
  FreeConsole();
  const bool baglandi = sw::ust_konsola_baglan();
  std::printf("cocuk yazdi (baglandi=%d)\n", baglandi ? 1 : 0);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  return sinama::calistir(argc, argv,
                          {{"kimlik", kimlik_durumu},
                           {"manifest", manifest_durumu},
                           {"konsol", konsol_durumu},
                           {"konsol_cocuk", konsol_cocuk_durumu}});
}
