// The log file: one record is one line ended by CR LF, written with one write under a
// lock that two processes share; rotation at MAX_BAYT with YEDEK_SAYISI old files;
// fatal crash reports appended to the same file (sistem/cokme_raporu.h); "cikis" at
// orderly exit.
#include "korvane/gunluk.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <typeinfo>

#include "korvane/sistem/cokme_raporu.h"
#include "korvane/yollar.h"

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

#ifdef _WIN32
#ifndef NOGDI
#define NOGDI
#endif
#include <windows.h>
#include <cwchar>
#include <cwctype>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvane::gunluk {

namespace fs = std::filesystem;

namespace {

// Any value outside the five enumerators, such as one cast from an int, is named INFO.
const char* seviye_adi(Seviye s) {
  switch (s) {
    case Seviye::DEBUG:
      return "DEBUG";
    case Seviye::INFO:
      return "INFO";
    case Seviye::WARNING:
      return "WARNING";
    case Seviye::ERROR:
      return "ERROR";
    case Seviye::CRITICAL:
      return "CRITICAL";
  }
  return "INFO";
}

bool dosyaya_gider(const std::string& ad) {
  // rfind from position 0 only tests for a prefix: "korvane" and "korvane.ui" reach the file,
  // "korvanex" and "ui.korvane" do not.
  return ad == "korvane" || ad.rfind("korvane.", 0) == 0;
}

void kacisla(std::string& hedef, const std::string& metin) {
  for (char c : metin) {
    if (c == '\r') {
      hedef += "\\r";
    } else if (c == '\n') {
      hedef += "\\n";
    } else {
      hedef += c;
    }
  }
}

std::string zaman_damgasi() {
  const auto simdi = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(simdi);
  // The milliseconds within the second, taken from the same time point as t: 1234567 ms since the
  // epoch gives 567.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(simdi.time_since_epoch()).count() %
      1000;
  std::tm yerel{};
#ifdef _WIN32
  localtime_s(&yerel, &t);
#else
  localtime_r(&t, &yerel);
#endif
  char tampon[40];
  const std::size_t n = std::strftime(tampon, sizeof tampon, "%Y-%m-%d %H:%M:%S", &yerel);
  // strftime writes 19 characters here, leaving room for ",567" and the terminator; a negative
  // remainder, from before the epoch, prints as 000.
  std::snprintf(tampon + n, sizeof tampon - n, ",%03d", static_cast<int>(ms < 0 ? 0 : ms));
  return tampon;
}

// ---------------------------------------------------------------------------
// The file. The state is made once and never destroyed: threads may still log
// while the process exits.

struct Dosya {
  std::mutex kilit;
  bool kuruldu = false;
  fs::path yol;
#ifdef _WIN32
  HANDLE tutamak = INVALID_HANDLE_VALUE;
  HANDLE surecler_arasi = nullptr;  // a named mutex: the lock two processes share
#else
  int fd = -1;
  int dizin_fd = -1;  // flock on the folder: the lock two processes share
  int cokme_fd = -1;  // stays open for crash reports; follows each reopen (dup2)
#endif
};

Dosya& dosya() {
  // Allocated once and never deleted, so threads and atexit handlers that log during exit still
  // find it after static destructors run.
  static Dosya* d = new Dosya;
  return *d;
}

fs::path yedek(const fs::path& yol, int n) {
  fs::path s = yol;
  s += "." + std::to_string(n);
  return s;
}

#ifdef _WIN32

HANDLE ac_win(const fs::path& yol) {
  // Sharing that allows renaming and deleting: another process's rotation works
  // while this handle is open.
  return CreateFileW(yol.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// True only when the path still names the file behind h, by volume serial and file index; any
// failed query gives false, so the caller reopens.
bool ayni_dosya(HANDLE h, const fs::path& yol) {
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  if (!GetFileInformationByHandle(h, &a)) return false;
  HANDLE p = CreateFileW(yol.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (p == INVALID_HANDLE_VALUE) return false;
  const bool tamam = GetFileInformationByHandle(p, &b);
  CloseHandle(p);
  return tamam && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

void yeniden_ac(Dosya& d) {
  HANDLE yeni = ac_win(d.yol);
  if (yeni == INVALID_HANDLE_VALUE) return;
  if (d.tutamak != INVALID_HANDLE_VALUE) CloseHandle(d.tutamak);
  d.tutamak = yeni;
}

void ham_yaz(Dosya& d, const std::string& veri) {
  // Waits up to two seconds for the shared mutex; on a timeout, or with no mutex, the record is
  // still written without it. WAIT_ABANDONED still hands over ownership.
  const DWORD bekleme =
      d.surecler_arasi ? WaitForSingleObject(d.surecler_arasi, 2000) : WAIT_FAILED;
  const bool kilitli = bekleme == WAIT_OBJECT_0 || bekleme == WAIT_ABANDONED;
  if (d.tutamak == INVALID_HANDLE_VALUE || !ayni_dosya(d.tutamak, d.yol)) yeniden_ac(d);
  LARGE_INTEGER boyut{};
  // Rotates when this record would bring the file to MAX_BAYT or past it: 1048000 bytes plus a
  // 600-byte record gives 1048600, which rotates first. An empty file never rotates, so an
  // oversized record is still written.
  if (d.tutamak != INVALID_HANDLE_VALUE && GetFileSizeEx(d.tutamak, &boyut) && boyut.QuadPart > 0 &&
      static_cast<unsigned long long>(boyut.QuadPart) + veri.size() >= MAX_BAYT) {
    // The oldest file goes, then the rest shift up from the highest number down so none is
    // overwritten before it moves: .2 to .3, .1 to .2, the current file to .1.
    DeleteFileW(yedek(d.yol, YEDEK_SAYISI).c_str());
    for (int i = YEDEK_SAYISI - 1; i >= 1; --i) {
      MoveFileExW(yedek(d.yol, i).c_str(), yedek(d.yol, i + 1).c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    MoveFileExW(d.yol.c_str(), yedek(d.yol, 1).c_str(), MOVEFILE_REPLACE_EXISTING);
    yeniden_ac(d);
  }
  if (d.tutamak != INVALID_HANDLE_VALUE) {
    DWORD yazilan = 0;
    WriteFile(d.tutamak, veri.data(), static_cast<DWORD>(veri.size()), &yazilan, nullptr);
  }
  if (kilitli) ReleaseMutex(d.surecler_arasi);
}

#else

int ac_posix(const fs::path& yol) {
  // O_APPEND puts every write at the end even while another process writes too; new files are
  // readable by the owner only.
  return ::open(yol.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
}

void yeniden_ac(Dosya& d) {
  const int yeni = ac_posix(d.yol);
  if (yeni < 0) return;
  if (d.fd >= 0) ::close(d.fd);
  d.fd = yeni;
  // The crash output keeps its number and now points at the file in use.
  if (d.cokme_fd >= 0) ::dup2(d.fd, d.cokme_fd);
}

void ham_yaz(Dosya& d, const std::string& veri) {
  // Without the folder descriptor, or when flock fails, the record is written without the shared
  // lock.
  const bool kilitli = d.dizin_fd >= 0 && ::flock(d.dizin_fd, LOCK_EX) == 0;
  // Another process may have rotated the file: then write into the new one and
  // leave its size to decide, so a rotation is never repeated.
  struct stat acik {};
  struct stat adli {};
  // Reopens when no file is open, either stat fails, or the open file and the path differ in inode
  // or device, that is, the path now names another file.
  if (d.fd < 0 || ::fstat(d.fd, &acik) != 0 || ::stat(d.yol.c_str(), &adli) != 0 ||
      acik.st_ino != adli.st_ino || acik.st_dev != adli.st_dev) {
    yeniden_ac(d);
  }
  if (d.fd >= 0 && ::fstat(d.fd, &acik) == 0 && acik.st_size > 0 &&
      static_cast<unsigned long long>(acik.st_size) + veri.size() >= MAX_BAYT) {
    ::unlink(yedek(d.yol, YEDEK_SAYISI).c_str());
    for (int i = YEDEK_SAYISI - 1; i >= 1; --i) {
      ::rename(yedek(d.yol, i).c_str(), yedek(d.yol, i + 1).c_str());
    }
    ::rename(d.yol.c_str(), yedek(d.yol, 1).c_str());
    yeniden_ac(d);
  }
  // One write per record; a record that cannot be written is dropped.
  if (d.fd >= 0) [[maybe_unused]]
    const auto n = ::write(d.fd, veri.data(), veri.size());
  if (kilitli) ::flock(d.dizin_fd, LOCK_UN);
}

#endif

void cikis_yaz() { Gunlukcu("korvane").info("cikis"); }

}  // namespace

std::string tur_adi(const std::exception& hata) {
  const char* ham = typeid(hata).name();
#if defined(__GNUC__) || defined(__clang__)
  int durum = 0;
  // __cxa_demangle returns a malloc'd buffer or null, and free() takes both; on failure, and on
  // other compilers, typeid's raw name is returned.
  char* acik = abi::__cxa_demangle(ham, nullptr, nullptr, &durum);
  if (acik && durum == 0) {
    std::string sonuc(acik);
    std::free(acik);
    return sonuc;
  }
  std::free(acik);
#endif
  return ham;
}

// ---------------------------------------------------------------------------

std::string satir(Seviye seviye, const std::string& ad, const std::string& mesaj) {
  std::string s = zaman_damgasi();
  s += ' ';
  std::string seviye_metni = seviye_adi(seviye);
  // Pads the level to eight characters so names line up: "INFO" gets four spaces, "CRITICAL" none.
  seviye_metni.resize(8, ' ');
  s += seviye_metni;
  s += ' ';
  s += ad;
  s += ": ";
  kacisla(s, mesaj);
  return s;
}

Gunlukcu::Gunlukcu(std::string ad) : ad_(std::move(ad)) {}

void Gunlukcu::kaydet(Seviye seviye, const std::string& mesaj, const std::string* ayrinti) const {
  if (!dosyaya_gider(ad_)) return;
  Dosya& d = dosya();
  std::lock_guard<std::mutex> kilit(d.kilit);
  if (!d.kuruldu) return;
  std::string veri = satir(seviye, ad_, mesaj);
  // Each line ends with CR LF on every system; the detail is escaped too, so it stays one line of
  // its own.
  veri += "\r\n";
  if (ayrinti) {
    kacisla(veri, *ayrinti);
    veri += "\r\n";
  }
  // The in-process lock is held across the write, so this process's records never interleave;
  // anything thrown inside stops here.
  try {
    ham_yaz(d, veri);
  } catch (...) {
    // Logging never makes its caller fail.
  }
}

void Gunlukcu::yaz(Seviye seviye, const std::string& mesaj) const {
  kaydet(seviye, mesaj, nullptr);
}

namespace {
std::string bicimle(const char* bicim, std::va_list argumanlar) {
  std::va_list kopya;
  va_copy(kopya, argumanlar);
  // A first pass on a copy only measures, since a va_list is used up once read; n <= 0, an empty
  // result or a format error, gives an empty message.
  const int n = std::vsnprintf(nullptr, 0, bicim, kopya);
  va_end(kopya);
  if (n <= 0) return {};
  std::string sonuc(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(sonuc.data(), sonuc.size(), bicim, argumanlar);
  sonuc.resize(static_cast<std::size_t>(n));
  return sonuc;
}
}  // namespace

void Gunlukcu::vyaz(Seviye seviye, const char* bicim, std::va_list argumanlar) const {
  if (!dosyaya_gider(ad_)) return;
  kaydet(seviye, bicimle(bicim, argumanlar), nullptr);
}

void Gunlukcu::hata_ayrintili(const std::exception& hata, const char* bicim, ...) const {
  if (!dosyaya_gider(ad_)) return;
  std::va_list a;
  va_start(a, bicim);
  const std::string mesaj = bicimle(bicim, a);
  va_end(a);
  std::string ayrinti = tur_adi(hata);
  // For a filesystem_error only its code's message is kept, since its what() includes the paths.
  if (const auto* dosya_hatasi = dynamic_cast<const fs::filesystem_error*>(&hata)) {
    ayrinti += ": " + dosya_hatasi->code().message();
  } else {
    ayrinti += ": ";
    ayrinti += hata.what();
  }
  kaydet(Seviye::ERROR, mesaj, &ayrinti);
}

Gunlukcu& kur() {
  // Never destroyed, so the returned reference stays valid through exit; every call returns this
  // one object.
  static Gunlukcu* program = new Gunlukcu("korvane");
  Dosya& d = dosya();
  {
    std::lock_guard<std::mutex> kilit(d.kilit);
    if (d.kuruldu) return *program;
    const fs::path dizin = yollar::gunluk_dizini();
    // May throw; kuruldu stays false and the lock is released, so a later call tries again from
    // here.
    yollar::ozel_dizin_olustur(dizin);
    d.yol = dizin / DOSYA_ADI;
#ifdef _WIN32
    d.tutamak = ac_win(d.yol);
    if (d.tutamak == INVALID_HANDLE_VALUE) {
      throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "log file");
    }
    // One lock per log file, shared by every process that writes it.
    std::wstring ad = L"Local\\Vantik-gunluk-";
    // A 64-bit hash of the path with each character lowercased: spellings that differ only in case
    // share one mutex name, and another log file gets its own.
    unsigned long long h = 1469598103934665603ULL;
    for (wchar_t c : d.yol.wstring())
      h = (h ^ static_cast<unsigned long long>(std::towlower(c))) * 1099511628211ULL;
    wchar_t hex[20];
    std::swprintf(hex, 20, L"%016llx", h);
    ad += hex;
    d.surecler_arasi = CreateMutexW(nullptr, FALSE, ad.c_str());
    sistem::cokme_raporu::kur(d.yol);
#else
    d.fd = ac_posix(d.yol);
    if (d.fd < 0) throw std::system_error(errno, std::generic_category(), "log file");
    d.dizin_fd = ::open(dizin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A second descriptor for crash output; yeniden_ac points it at each new file with dup2, so
    // the number handed to the crash report survives rotation.
    d.cokme_fd = ::fcntl(d.fd, F_DUPFD_CLOEXEC, 0);
    sistem::cokme_raporu::kur(d.yol, d.cokme_fd);
#endif
    d.kuruldu = true;
  }
  // Reached only by the call that finished the setup, so "cikis" is registered once; a call that
  // threw never gets here.
  std::atexit(cikis_yaz);
  return *program;
}

fs::path dosya_yolu() {
  Dosya& d = dosya();
  std::lock_guard<std::mutex> kilit(d.kilit);
  return d.kuruldu ? d.yol : fs::path();
}

}  // namespace korvane::gunluk
