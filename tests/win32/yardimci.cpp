// The second program of the Windows tests: shows windows that the test programs
// look at from another process, prints their handles on one line and runs until
// its window is closed (at most a minute).
//   yardimci desen X Y W H       a frameless window painted with the test pattern
//   yardimci kontroller X Y W H  a framed window "Sinama Penceresi" with controls
//   yardimci kisayol X Y W H     a framed window; the program holds Ctrl+Shift+F5
// A message WM_APP with wParam n keeps the window's thread busy for n ms, as a
// loaded program is.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desen.h"
#include "dib.h"

namespace {

HBITMAP desen_bitmi = nullptr;

LRESULT CALLBACK pencere_islevi(HWND pencere, UINT mesaj, WPARAM w, LPARAM l) {
  switch (mesaj) {
    case WM_PAINT: {
      PAINTSTRUCT boya;
      HDC dc = BeginPaint(pencere, &boya);
      RECT alan;
      GetClientRect(pencere, &alan);
      if (desen_bitmi) {
        HDC bellek = CreateCompatibleDC(dc);
        HGDIOBJ eski = SelectObject(bellek, desen_bitmi);
        BitBlt(dc, 0, 0, alan.right, alan.bottom, bellek, 0, 0, SRCCOPY);
        SelectObject(bellek, eski);
        DeleteDC(bellek);
      } else {
        FillRect(dc, &alan, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
      }
      EndPaint(pencere, &boya);
      return 0;
    }
    case WM_APP:
      Sleep(static_cast<DWORD>(w));
      return 0;
    case WM_TIMER:
      DestroyWindow(pencere);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(pencere, mesaj, w, l);
}

HBITMAP desen_yap(int genislik, int yukseklik) {
  std::uint32_t* p = nullptr;
  HBITMAP bit = sinama::dib_yap(nullptr, genislik, yukseklik, &p);
  for (int y = 0; y < yukseklik; ++y)
    for (int x = 0; x < genislik; ++x) p[y * genislik + x] = sinama::desen(x, y);
  return bit;
}

HWND cocuk(HWND ust, const wchar_t* sinif, const wchar_t* metin, DWORD stil, int x, int y, int g,
           int h) {
  return CreateWindowExW(0, sinif, metin, WS_CHILD | WS_VISIBLE | stil, x, y, g, h, ust, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  const bool desen_kipi = std::strcmp(argv[1], "desen") == 0;
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  const int g = std::atoi(argv[4]), h = std::atoi(argv[5]);

  WNDCLASSW sinif{};
  sinif.lpfnWndProc = pencere_islevi;
  sinif.hInstance = GetModuleHandleW(nullptr);
  sinif.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  sinif.lpszClassName = L"VantikSinamaPenceresi";
  RegisterClassW(&sinif);
  WNDCLASSW ozel = sinif;
  ozel.lpfnWndProc = DefWindowProcW;
  ozel.lpszClassName = L"OzelSinif";
  RegisterClassW(&ozel);

  HWND pencere;
  if (desen_kipi) {
    desen_bitmi = desen_yap(g, h);
    pencere = CreateWindowExW(WS_EX_TOPMOST, L"VantikSinamaPenceresi", L"Desen", WS_POPUP, x, y, g,
                              h, nullptr, nullptr, sinif.hInstance, nullptr);
  } else {
    pencere = CreateWindowExW(WS_EX_TOPMOST, L"VantikSinamaPenceresi", L"Sinama Penceresi",
                              WS_OVERLAPPEDWINDOW, x, y, g, h, nullptr, nullptr, sinif.hInstance,
                              nullptr);
  }
  if (!pencere) return 3;
  if (std::strcmp(argv[1], "kisayol") == 0 &&
      !RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_SHIFT, VK_F5)) {
    return 4;
  }
  std::printf("%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(pencere)));
  if (std::strcmp(argv[1], "kontroller") == 0) {
    const HWND cocuklar[] = {
        cocuk(pencere, L"Button", L"Tamam", BS_PUSHBUTTON, 10, 10, 80, 24),
        cocuk(pencere, L"Edit", L"gizli", ES_PASSWORD | WS_BORDER, 10, 40, 120, 22),
        cocuk(pencere, L"Edit", L"acik metin", WS_BORDER, 10, 70, 120, 22),
        cocuk(pencere, L"Static", L"Sinama Penceresi", 0, 10, 100, 120, 20),
        cocuk(pencere, L"OzelSinif", L"", 0, 140, 10, 40, 40),
    };
    for (HWND c : cocuklar)
      std::printf(" %llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(c)));
  }
  std::printf("\n");
  std::fflush(stdout);

  ShowWindow(pencere, SW_SHOWNORMAL);
  UpdateWindow(pencere);
  SetForegroundWindow(pencere);
  SetTimer(pencere, 1, 60000, nullptr);
  MSG mesaj;
  while (GetMessageW(&mesaj, nullptr, 0, 0) > 0) {
    TranslateMessage(&mesaj);
    DispatchMessageW(&mesaj);
  }
  return 0;
}
