/*
 * Works out the program's per-user folders and files on Windows and POSIX systems, and creates
 * folders and files there. The data folder comes from the environment, with the home folder as a
 * fallback. The data, log, session and settings paths are built once, on first use, and each is
 * passed through yerel_bicim, so a later change to the environment does not move them.
 * paket_dizini is also resolved once, from VANTIK_KURULUM_DIZINI or else the executable's folder.
 */
#include "korvane/yollar.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvane::yollar {

namespace fs = std::filesystem;

namespace {

constexpr const char* UYGULAMA_ADI = "Vantik";

#ifndef _WIN32
const char* ortam(const char* ad) {
  const char* deger = std::getenv(ad);
  return deger;
}
#endif

#ifdef _WIN32
// The first call, with an empty buffer, returns the size needed including the terminating null. If
// it returns 0 with any error other than "not found", the variable is set but empty. The second
// call returns the length without the null, so resize(m) drops the terminator: for "C:\x", n is 5
// and m is 4.
fs::path ortam_yolu(const wchar_t* ad, bool* var) {
  const DWORD n = GetEnvironmentVariableW(ad, nullptr, 0);
  *var = n != 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
  if (n == 0) return {};
  std::wstring deger(n, L'\0');
  const DWORD m = GetEnvironmentVariableW(ad, deger.data(), n);
  deger.resize(m);
  return fs::path(deger);
}
#endif

// The local application-data folder.
fs::path yerel() {
#ifdef _WIN32
  bool var = false;
  fs::path deger = ortam_yolu(L"LOCALAPPDATA", &var);
  // Set but empty stands for the current folder, as the variable says.
  if (var) return deger;
  bool ev_var = false;
  fs::path ev = ortam_yolu(L"USERPROFILE", &ev_var);
  return ev / "AppData" / "Local";
#else
  // A non-empty LOCALAPPDATA wins here too, ahead of the XDG and home folders.
  if (const char* d = ortam("LOCALAPPDATA"); d && *d) return fs::path(d);
  // Never the filesystem root or the working folder: the data folder holds
  // screenshots of the user's screen.
  if (const char* d = ortam("XDG_DATA_HOME"); d && *d == '/') return fs::path(d);
  std::string ev;
  if (const char* h = ortam("HOME"); h && *h) {
    ev = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    ev = pw->pw_dir;
  }
  return fs::path(ev.empty() ? "." : ev) / ".local" / "share";
#endif
}

struct Yollar {
  fs::path veri;
  fs::path gunluk;
  fs::path oturum;
  fs::path ayarlar;
};

const Yollar& yollar() {
  // The static is built once, thread-safely, on the first call.
  static const Yollar y = [] {
    Yollar s;
    s.veri = yerel_bicim(yerel() / UYGULAMA_ADI);
    s.gunluk = yerel_bicim(s.veri / "log");
    s.oturum = yerel_bicim(s.veri / "oturumlar");
    s.ayarlar = yerel_bicim(s.veri / "ayarlar.json");
    return s;
  }();
  return y;
}

fs::path calistirilabilir_dizini() {
#ifdef _WIN32
  std::wstring tampon(MAX_PATH, L'\0');
  // A return value equal to the buffer size means the name was cut off, so the buffer doubles
  // (260, 520, ...) until the name fits.
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, tampon.data(), static_cast<DWORD>(tampon.size()));
    if (n == 0) return fs::current_path();
    if (n < tampon.size()) {
      tampon.resize(n);
      break;
    }
    tampon.resize(tampon.size() * 2);
  }
  return fs::path(tampon).parent_path();
#else
  std::error_code hata;
  // Only /proc systems provide this link; if reading it fails, the working folder is used instead.
  const fs::path yol = fs::read_symlink("/proc/self/exe", hata);
  if (hata) return fs::current_path(hata);
  return yol.parent_path();
#endif
}

}  // namespace

// Drops empty and "." components but keeps "..". For example, "/home/u/./.local//share/" becomes
// "/home/u/.local/share". make_preferred switches to backslashes on Windows.
fs::path yerel_bicim(const fs::path& yol) {
  fs::path sonuc = yol.root_path();
  for (const fs::path& parca : yol.relative_path()) {
    if (parca.empty() || parca == ".") continue;
    sonuc /= parca;
  }
  sonuc.make_preferred();
  return sonuc;
}

fs::path veri_dizini() { return yollar().veri; }
fs::path gunluk_dizini() { return yollar().gunluk; }
fs::path oturum_dizini() { return yollar().oturum; }
fs::path ayarlar_dosyasi() { return yollar().ayarlar; }

fs::path paket_dizini() {
  static const fs::path dizin = [] {
    fs::path kok;
#ifdef _WIN32
    bool var = false;
    kok = ortam_yolu(L"VANTIK_KURULUM_DIZINI", &var);
#else
    if (const char* d = ortam("VANTIK_KURULUM_DIZINI")) kok = d;
#endif
    // An empty override counts as unset.
    if (kok.empty()) kok = calistirilabilir_dizini();
    std::error_code hata;
    // On an error, the joined path is used without being made canonical.
    fs::path tam = fs::weakly_canonical(kok / "korvane", hata);
    return hata ? kok / "korvane" : tam;
  }();
  return dizin;
}

// Parents are created first. The recursion stops at an empty parent or at a root, which is its own
// parent. The error_code overload keeps is_directory from throwing.
void ozel_dizin_olustur(const fs::path& dizin) {
  std::error_code hata;
  if (fs::is_directory(dizin, hata)) return;
  const fs::path ust = dizin.parent_path();
  if (!ust.empty() && ust != dizin) ozel_dizin_olustur(ust);
#ifdef _WIN32
  fs::create_directory(dizin);
#else
  // Mode 0700 means only the owner can open the folder. EEXIST is tolerated because another
  // process may have just created it, but the path must then really be a directory.
  if (::mkdir(dizin.c_str(), 0700) != 0 && errno != EEXIST) {
    throw fs::filesystem_error("mkdir", dizin, std::error_code(errno, std::generic_category()));
  }
  if (!fs::is_directory(dizin)) {
    throw fs::filesystem_error("mkdir", dizin, std::make_error_code(std::errc::not_a_directory));
  }
#endif
}

bool yeni_dosya_olustur(const fs::path& dosya) {
#ifdef _WIN32
  // A UTF-16 path, so any folder name works.
  const HANDLE tutamac = CreateFileW(dosya.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (tutamac == INVALID_HANDLE_VALUE) return false;
  CloseHandle(tutamac);
  return true;
#else
  // O_EXCL makes the call fail if the path already exists, so true means this call created the
  // file.
  const int fd = ::open(dosya.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
#endif
}

}  // namespace korvane::yollar
