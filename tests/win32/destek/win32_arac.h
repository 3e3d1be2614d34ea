// Helpers of the Windows test programs: input injection, waiting, and the
// helper program "yardimci.exe" whose windows the tests look at from another process.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sinama {

// Injects one mouse event with SendInput (the pointer stays where it is).
void fare_olayi(DWORD bayraklar, DWORD zaman = 0, ULONG_PTR ek_bilgi = 0, DWORD veri = 0);
// Moves the pointer to (x, y) and presses and releases the left button there.
void tiklat(int x, int y);
// Presses the keys in order and releases them in reverse order.
void tuslara_bas(const std::vector<WORD>& tuslar);

// Waits until `kosul` holds, pumping this thread's messages; false on time-out.
bool bekle(const std::function<bool()>& kosul,
           std::chrono::milliseconds sure = std::chrono::milliseconds(3000));
// Pumps this thread's messages for `sure`.
void mesajlari_isle(std::chrono::milliseconds sure);

// The folder of the running test program.
std::filesystem::path program_dizini();
// A fresh, empty folder for this test's files, under the program's folder.
std::filesystem::path gecici_dizin(const std::string& ad);

// The helper program in another process; its first output line lists its window
// handles. Closed when destroyed.
class Yardimci {
 public:
  explicit Yardimci(const std::wstring& argumanlar);
  ~Yardimci();
  Yardimci(const Yardimci&) = delete;
  Yardimci& operator=(const Yardimci&) = delete;

  bool hazir() const { return !pencereler.empty(); }
  std::vector<HWND> pencereler;  // [0]: the top-level window, then its controls

 private:
  PROCESS_INFORMATION surec_{};
};

}  // namespace sinama
