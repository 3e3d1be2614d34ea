// The log file on Windows: a named mutex per log file is the lock processes share;
// every handle allows renaming and deleting, so another process's rotation works
// while this one's is open.
#include <cwchar>
#include <cwctype>
#include <stdexcept>
#include <system_error>

#include "korvane/temel/gunluk_dosyasi.h"
#include "korvane/temel/win32/temel_windows.h"

namespace korvane::sistem {

namespace {

HANDLE ac(const std::filesystem::path& yol, std::string& neden) {
  const HANDLE h = ekleme_icin_ac(yol);
  if (h == INVALID_HANDLE_VALUE) {
    neden = std::system_category().message(static_cast<int>(GetLastError()));
    return h;
  }
  // A device or a pipe by the log's name is no log file.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    neden = "not a regular file";
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

HANDLE ham(std::intptr_t t) { return reinterpret_cast<HANDLE>(t); }

}  // namespace

GunlukDosyasi::GunlukDosyasi(std::filesystem::path yol) : yol_(std::move(yol)), kilit_(0) {
  std::string neden;
  const HANDLE h = ac(yol_, neden);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("log file: " + neden);
  tutamak_ = reinterpret_cast<std::intptr_t>(h);
  // One lock per log file, named after its path without regard to letter case.
  unsigned long long iz = 1469598103934665603ULL;
  for (wchar_t c : yol_.wstring())
    iz = (iz ^ static_cast<unsigned long long>(std::towlower(c))) * 1099511628211ULL;
  wchar_t ad[64];
  std::swprintf(ad, 64, L"Local\\Vantik-gunluk-%016llx", iz);
  kilit_ = reinterpret_cast<std::intptr_t>(CreateMutexW(nullptr, FALSE, ad));
}

GunlukDosyasi::~GunlukDosyasi() {
  CloseHandle(ham(tutamak_));
  if (kilit_) CloseHandle(ham(kilit_));
}

bool GunlukDosyasi::kilitle() {
  if (!kilit_) return false;
  const DWORD bekleme = WaitForSingleObject(ham(kilit_), 2000);
  return bekleme == WAIT_OBJECT_0 || bekleme == WAIT_ABANDONED;
}

void GunlukDosyasi::birak() { ReleaseMutex(ham(kilit_)); }

bool GunlukDosyasi::ayni_dosya() const {
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  if (!GetFileInformationByHandle(ham(tutamak_), &a)) return false;
  const HANDLE p =
      CreateFileW(yol_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (p == INVALID_HANDLE_VALUE) return false;
  const bool tamam = GetFileInformationByHandle(p, &b);
  CloseHandle(p);
  return tamam && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

bool GunlukDosyasi::yeniden_ac() {
  std::string neden;
  const HANDLE yeni = ac(yol_, neden);
  if (yeni == INVALID_HANDLE_VALUE) return false;
  CloseHandle(ham(tutamak_));
  tutamak_ = reinterpret_cast<std::intptr_t>(yeni);
  return true;
}

long long GunlukDosyasi::boyut() const {
  LARGE_INTEGER boyut{};
  if (!GetFileSizeEx(ham(tutamak_), &boyut)) return -1;
  return boyut.QuadPart;
}

void GunlukDosyasi::yaz(const std::string& veri) {
  DWORD yazilan = 0;
  WriteFile(ham(tutamak_), veri.data(), static_cast<DWORD>(veri.size()), &yazilan, nullptr);
}

}  // namespace korvane::sistem
