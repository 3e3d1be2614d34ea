// Helpers of the Windows test programs: input injection, waiting, and the
// helper program "yardimci.exe" whose windows the tests look at from another process.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sinama {

// The centre of a window on the screen.
POINT orta(HWND pencere);

// Injects one mouse event with SendInput (the pointer stays where it is).
void fare_olayi(DWORD bayraklar, DWORD zaman = 0, ULONG_PTR ek_bilgi = 0, DWORD veri = 0);
// Moves the pointer to (x, y) and waits until it is there (a new Wine session
// may not take the first moves); false when it never got there.
bool imleci_tasi(int x, int y);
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

// Runs `komut` (a whole command line) and returns what it wrote on its standard
// output; empty when it could not start. Waits at most `sure` for it to end.
std::string calistir(const std::wstring& komut,
                     std::chrono::milliseconds sure = std::chrono::milliseconds(30000));
// This test program's own path, quoted for a command line.
std::wstring bu_program();

// A decoded image file: 0xAARRGGBB pixels, row by row.
struct Goruntu {
  int genislik = 0;
  int yukseklik = 0;
  std::vector<std::uint32_t> pikseller;
  std::uint32_t renk(int x, int y) const { return pikseller[y * genislik + x] & 0xFFFFFF; }
};
// Decodes an image file with GDI+; nothing when it cannot.
std::optional<Goruntu> goruntu_oku(const std::filesystem::path& yol);
// The screen's pixels in `alan` as they are now, read with GDI.
Goruntu ekrandan_oku(const RECT& alan);

// Sets a value of the registry for the life of the object and then puts the old
// one back (or deletes it when there was none). Wine reads its settings from here.
class KayitDefteriDegeri {
 public:
  // `deger` nothing deletes the value for the object's life.
  KayitDefteriDegeri(HKEY kok, std::wstring anahtar, std::wstring ad,
                     std::optional<std::wstring> deger);
  KayitDefteriDegeri(HKEY kok, std::wstring anahtar, std::wstring ad, DWORD deger);
  ~KayitDefteriDegeri();
  KayitDefteriDegeri(const KayitDefteriDegeri&) = delete;
  KayitDefteriDegeri& operator=(const KayitDefteriDegeri&) = delete;

 private:
  void oku();
  HKEY kok_;
  std::wstring anahtar_, ad_;
  bool vardi_ = false;
  DWORD tur_ = 0;
  std::vector<BYTE> eski_;
};

// Points this program's import of `islev` from the system library `kutuphane`
// at `yerine` for the object's life: every call that the program (the libraries
// linked into it included) makes through its import table lands there. Calls
// from other modules are not touched.
class IceAktarimDegisimi {
 public:
  IceAktarimDegisimi(const char* kutuphane, const char* islev, void* yerine);
  ~IceAktarimDegisimi();
  IceAktarimDegisimi(const IceAktarimDegisimi&) = delete;
  IceAktarimDegisimi& operator=(const IceAktarimDegisimi&) = delete;

  bool kuruldu() const { return yuva_ != nullptr; }
  // The real function, as the import table held it.
  template <typename Islev>
  Islev gercek() const {
    return reinterpret_cast<Islev>(gercek_);
  }

 private:
  ULONG_PTR* yuva_ = nullptr;
  ULONG_PTR gercek_ = 0;
};

// A stand-in of kernel32's WriteFile for IceAktarimDegisimi: writes half of
// what it is given, then fails as a full disk does (ERROR_DISK_FULL).
BOOL WINAPI dolan_disk_yazmasi(HANDLE dosya, LPCVOID veri, DWORD n, LPDWORD yazilan,
                               LPOVERLAPPED ortusme);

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
