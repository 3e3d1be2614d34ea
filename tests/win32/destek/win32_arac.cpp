#include "win32_arac.h"

#include <sstream>
#include <thread>

namespace sinama {

void fare_olayi(DWORD bayraklar, DWORD zaman, ULONG_PTR ek_bilgi, DWORD veri) {
  INPUT girdi{};
  girdi.type = INPUT_MOUSE;
  girdi.mi.dwFlags = bayraklar;
  girdi.mi.time = zaman;
  girdi.mi.dwExtraInfo = ek_bilgi;
  girdi.mi.mouseData = veri;
  SendInput(1, &girdi, sizeof girdi);
}

void tiklat(int x, int y) {
  SetCursorPos(x, y);
  fare_olayi(MOUSEEVENTF_LEFTDOWN);
  fare_olayi(MOUSEEVENTF_LEFTUP);
}

void tuslara_bas(const std::vector<WORD>& tuslar) {
  std::vector<INPUT> girdiler;
  for (WORD tus : tuslar) {
    INPUT g{};
    g.type = INPUT_KEYBOARD;
    g.ki.wVk = tus;
    girdiler.push_back(g);
  }
  for (auto it = tuslar.rbegin(); it != tuslar.rend(); ++it) {
    INPUT g{};
    g.type = INPUT_KEYBOARD;
    g.ki.wVk = *it;
    g.ki.dwFlags = KEYEVENTF_KEYUP;
    girdiler.push_back(g);
  }
  SendInput(static_cast<UINT>(girdiler.size()), girdiler.data(), sizeof(INPUT));
}

void mesajlari_isle(std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  do {
    MSG mesaj;
    while (PeekMessageW(&mesaj, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&mesaj);
      DispatchMessageW(&mesaj);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < son);
}

bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (!kosul()) {
    if (std::chrono::steady_clock::now() >= son) return false;
    mesajlari_isle(std::chrono::milliseconds(10));
  }
  return true;
}

std::filesystem::path program_dizini() {
  wchar_t yol[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, yol, MAX_PATH);
  return std::filesystem::path(std::wstring(yol, n)).parent_path();
}

std::filesystem::path gecici_dizin(const std::string& ad) {
  const auto dizin = program_dizini() / "gecici" / ad;
  std::error_code hata;
  std::filesystem::remove_all(dizin, hata);
  std::filesystem::create_directories(dizin);
  return dizin;
}

Yardimci::Yardimci(const std::wstring& argumanlar) {
  SECURITY_ATTRIBUTES guvenlik{sizeof guvenlik, nullptr, TRUE};
  HANDLE okuma = nullptr, yazma = nullptr;
  if (!CreatePipe(&okuma, &yazma, &guvenlik, 0)) return;
  SetHandleInformation(okuma, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW baslangic{};
  baslangic.cb = sizeof baslangic;
  baslangic.dwFlags = STARTF_USESTDHANDLES;
  baslangic.hStdOutput = yazma;
  baslangic.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  baslangic.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::wstring komut = L"\"" + (program_dizini() / L"yardimci.exe").wstring() + L"\" " + argumanlar;
  const BOOL basladi = CreateProcessW(nullptr, komut.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &baslangic, &surec_);
  CloseHandle(yazma);
  if (!basladi) {
    CloseHandle(okuma);
    return;
  }
  // One line: the handles in hexadecimal.
  std::string satir;
  char harf;
  DWORD okunan;
  while (ReadFile(okuma, &harf, 1, &okunan, nullptr) && okunan == 1 && harf != '\n') satir += harf;
  CloseHandle(okuma);
  std::istringstream akis(satir);
  unsigned long long deger;
  while (akis >> std::hex >> deger) pencereler.push_back(reinterpret_cast<HWND>(deger));
  // Let the new windows reach the screen.
  mesajlari_isle(std::chrono::milliseconds(300));
}

Yardimci::~Yardimci() {
  if (!surec_.hProcess) return;
  if (!pencereler.empty()) PostMessageW(pencereler[0], WM_CLOSE, 0, 0);
  if (WaitForSingleObject(surec_.hProcess, 3000) != WAIT_OBJECT_0) {
    TerminateProcess(surec_.hProcess, 1);
  }
  CloseHandle(surec_.hProcess);
  CloseHandle(surec_.hThread);
}

}  // namespace sinama
