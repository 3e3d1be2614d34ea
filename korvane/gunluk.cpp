// The log file: one record is one line ended by CR LF, written with one write under a
// lock that two processes share; rotation at MAX_BAYT with YEDEK_SAYISI old files;
// fatal crash reports appended to the same file; "cikis" at orderly exit.
#include "korvane/gunluk.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "korvane/yollar.h"

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

#ifdef _WIN32
#ifndef NOGDI
#define NOGDI
#endif
#include <windows.h>
// after windows.h, which it needs
#include <tlhelp32.h>
#include <csignal>
#include <cwchar>
#include <cwctype>
#else
#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace korvane::gunluk {

namespace fs = std::filesystem;

namespace {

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
  const DWORD bekleme =
      d.surecler_arasi ? WaitForSingleObject(d.surecler_arasi, 2000) : WAIT_FAILED;
  const bool kilitli = bekleme == WAIT_OBJECT_0 || bekleme == WAIT_ABANDONED;
  if (d.tutamak == INVALID_HANDLE_VALUE || !ayni_dosya(d.tutamak, d.yol)) yeniden_ac(d);
  LARGE_INTEGER boyut{};
  if (d.tutamak != INVALID_HANDLE_VALUE && GetFileSizeEx(d.tutamak, &boyut) && boyut.QuadPart > 0 &&
      static_cast<unsigned long long>(boyut.QuadPart) + veri.size() >= MAX_BAYT) {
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
  const bool kilitli = d.dizin_fd >= 0 && ::flock(d.dizin_fd, LOCK_EX) == 0;
  // Another process may have rotated the file: then write into the new one and
  // leave its size to decide, so a rotation is never repeated.
  struct stat acik {};
  struct stat adli {};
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

// ---------------------------------------------------------------------------
// Crash reports.

#ifndef _WIN32

// Everything the handlers use is prepared by kur(): they only make system calls.
char cokme_yolu[4096];
long utc_farki = 0;  // seconds east of UTC when logging was set up
std::atomic<int> cokme_sahibi{0};
std::atomic<int> rapor_fd{-1};
std::atomic<int> istenen_tid{0};
int dokum_sinyali = 0;

void yaz_ham(int fd, const char* s, std::size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, s, n);
    if (k <= 0) return;
    s += k;
    n -= static_cast<std::size_t>(k);
  }
}
void yaz_c(int fd, const char* s) { yaz_ham(fd, s, std::strlen(s)); }

// Digits of v (base 10 or 16) into tampon, zero-padded to en_az; returns the length.
std::size_t sayi_yaz(char* tampon, unsigned long long v, unsigned taban, std::size_t en_az) {
  char ters[32];
  std::size_t n = 0;
  do {
    ters[n++] = "0123456789abcdef"[v % taban];
    v /= taban;
  } while (v && n < sizeof ters);
  while (n < en_az && n < sizeof ters) ters[n++] = '0';
  for (std::size_t i = 0; i < n; ++i) tampon[i] = ters[n - 1 - i];
  return n;
}

void sayi_c(int fd, unsigned long long v, unsigned taban = 10, std::size_t en_az = 1) {
  char t[32];
  yaz_ham(fd, t, sayi_yaz(t, v, taban, en_az));
}

// Local time as the record layout writes it, without the C library's locks.
void zaman_c(int fd) {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  long long s = static_cast<long long>(ts.tv_sec) + utc_farki;
  long long gun = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  long long gunici = s - gun * 86400;
  // Civil date from days since 1970-01-01.
  gun += 719468;
  const long long devir = (gun >= 0 ? gun : gun - 146096) / 146097;
  const long long dg = gun - devir * 146097;
  const long long yd = (dg - dg / 1460 + dg / 36524 - dg / 146096) / 365;
  long long yil = yd + devir * 400;
  const long long yg = dg - (365 * yd + yd / 4 - yd / 100);
  const long long ay0 = (5 * yg + 2) / 153;
  const long long ayin_gunu = yg - (153 * ay0 + 2) / 5 + 1;
  const long long ay = ay0 < 10 ? ay0 + 3 : ay0 - 9;
  if (ay <= 2) ++yil;
  char t[64];
  std::size_t n = 0;
  n += sayi_yaz(t + n, static_cast<unsigned long long>(yil), 10, 4);
  t[n++] = '-';
  n += sayi_yaz(t + n, static_cast<unsigned long long>(ay), 10, 2);
  t[n++] = '-';
  n += sayi_yaz(t + n, static_cast<unsigned long long>(ayin_gunu), 10, 2);
  t[n++] = ' ';
  n += sayi_yaz(t + n, static_cast<unsigned long long>(gunici / 3600), 10, 2);
  t[n++] = ':';
  n += sayi_yaz(t + n, static_cast<unsigned long long>(gunici / 60 % 60), 10, 2);
  t[n++] = ':';
  n += sayi_yaz(t + n, static_cast<unsigned long long>(gunici % 60), 10, 2);
  t[n++] = ',';
  n += sayi_yaz(t + n, static_cast<unsigned long long>(ts.tv_nsec / 1000000), 10, 3);
  yaz_ham(fd, t, n);
}

const char* sinyal_adi(int s) {
  switch (s) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGILL:
      return "SIGILL";
    case SIGFPE:
      return "SIGFPE";
    case SIGABRT:
      return "SIGABRT";
  }
  return "?";
}

int tid_al() { return static_cast<int>(::syscall(SYS_gettid)); }

void is_basligi(int fd, int tid, const char* ek) {
  yaz_c(fd, "is parcacigi ");
  sayi_c(fd, static_cast<unsigned long long>(tid));
  char yol[64] = "/proc/self/task/";
  std::size_t n = std::strlen(yol);
  n += sayi_yaz(yol + n, static_cast<unsigned long long>(tid), 10, 1);
  std::memcpy(yol + n, "/comm", 6);
  const int c = ::open(yol, O_RDONLY | O_CLOEXEC);
  if (c >= 0) {
    char ad[32];
    ssize_t k = ::read(c, ad, sizeof ad - 1);
    ::close(c);
    if (k > 0) {
      while (k > 0 && (ad[k - 1] == '\n' || ad[k - 1] == '\r')) --k;
      yaz_c(fd, " (");
      yaz_ham(fd, ad, static_cast<std::size_t>(k));
      yaz_c(fd, ")");
    }
  }
  yaz_c(fd, ek);
  yaz_c(fd, ":\r\n");
}

// The calling thread's stack, one frame a line, through a pipe so that each line
// gets the log's CR LF.
void yigin_yaz(int fd) {
  void* cerceveler[64];
  const int n = ::backtrace(cerceveler, 64);
  int boru[2];
  const bool boru_var = ::pipe2(boru, O_CLOEXEC | O_NONBLOCK) == 0;
  for (int i = 0; i < n; ++i) {
    yaz_c(fd, "  #");
    sayi_c(fd, static_cast<unsigned long long>(i), 10, 2);
    yaz_c(fd, " ");
    if (!boru_var) {
      ::backtrace_symbols_fd(cerceveler + i, 1, fd);
      continue;
    }
    ::backtrace_symbols_fd(cerceveler + i, 1, boru[1]);
    char t[1024];
    ssize_t k;
    while ((k = ::read(boru[0], t, sizeof t)) > 0) {
      for (ssize_t j = 0; j < k; ++j) {
        if (t[j] == '\n') {
          yaz_ham(fd, "\r\n", 2);
        } else {
          yaz_ham(fd, t + j, 1);
        }
      }
    }
  }
  if (boru_var) {
    ::close(boru[0]);
    ::close(boru[1]);
  }
}

void dokum_isleyici(int, siginfo_t*, void*) {
  const int kaydedilmis_errno = errno;
  const int ben = tid_al();
  if (istenen_tid.load() == ben) {
    const int fd = rapor_fd.load();
    is_basligi(fd, ben, "");
    yigin_yaz(fd);
    istenen_tid.store(0);
  }
  errno = kaydedilmis_errno;
}

struct Dirent64 {  // the kernel's record of getdents64
  unsigned long long d_ino;
  long long d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[1];
};

void diger_isler(int ben) {
  const int dizin = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dizin < 0) return;
  alignas(8) char tampon[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, dizin, tampon, sizeof tampon);
    if (n <= 0) break;
    for (long i = 0; i < n;) {
      const auto* g = reinterpret_cast<const Dirent64*>(tampon + i);
      i += g->d_reclen;
      int tid = 0;
      const char* p = g->d_name;
      if (*p < '0' || *p > '9') continue;
      for (; *p >= '0' && *p <= '9'; ++p) tid = tid * 10 + (*p - '0');
      if (tid == ben) continue;
      istenen_tid.store(tid);
      if (::syscall(SYS_tgkill, ::getpid(), tid, dokum_sinyali) != 0) {
        istenen_tid.store(0);
        continue;
      }
      // Wait up to a second for the thread to write its own stack.
      for (int bekle = 0; bekle < 1000 && istenen_tid.load() != 0; ++bekle) {
        timespec ms{0, 1000000};
        ::nanosleep(&ms, nullptr);
      }
      if (istenen_tid.exchange(0) != 0) {
        is_basligi(rapor_fd.load(), tid, "");
        yaz_c(rapor_fd.load(), "  (yigin alinamadi)\r\n");
      }
    }
  }
  ::close(dizin);
}

void cokme_isleyici(int sinyal, siginfo_t* bilgi, void*) {
  const int ben = tid_al();
  int beklenen = 0;
  if (!cokme_sahibi.compare_exchange_strong(beklenen, ben)) {
    // Another thread is writing the report; it ends the process.
    if (beklenen != ben) {
      for (;;) ::pause();
    }
    ::raise(sinyal);
    return;
  }
  int fd = ::open(cokme_yolu, O_WRONLY | O_APPEND | O_CLOEXEC);
  const bool kendi = fd >= 0;
  if (!kendi) fd = dosya().cokme_fd;
  rapor_fd.store(fd);
  zaman_c(fd);
  yaz_c(fd, " CRITICAL korvane: olumcul hata: ");
  yaz_c(fd, sinyal_adi(sinyal));
  yaz_c(fd, " (sinyal=");
  sayi_c(fd, static_cast<unsigned long long>(sinyal));
  if (bilgi && bilgi->si_code > 0 && sinyal != SIGABRT) {  // a fault, not a kill()
    yaz_c(fd, " adres=0x");
    sayi_c(fd, reinterpret_cast<unsigned long long>(bilgi->si_addr), 16);
  }
  yaz_c(fd, ")\r\n");
  is_basligi(fd, ben, ", cokme yeri");
  yigin_yaz(fd);
  diger_isler(ben);
  yaz_c(fd, "olumcul hata raporu sonu\r\n");
  if (kendi) ::close(fd);
  // The handler was reset to the default action: die with the same signal.
  ::raise(sinyal);
}

void cokme_raporu_kur(const fs::path& yol) {
  std::snprintf(cokme_yolu, sizeof cokme_yolu, "%s", yol.c_str());
  const std::time_t t = std::time(nullptr);
  std::tm yerel{};
  localtime_r(&t, &yerel);
  utc_farki = yerel.tm_gmtoff;
  // backtrace() loads its unwinder on first use, which allocates: do it now.
  void* bos[4];
  ::backtrace(bos, 4);

  // Room to report a stack overflow of the main thread.
  static std::vector<char>* alternatif = new std::vector<char>(1 << 16);
  stack_t yigin{};
  yigin.ss_sp = alternatif->data();
  yigin.ss_size = alternatif->size();
  ::sigaltstack(&yigin, nullptr);

  struct sigaction eylem {};
  eylem.sa_sigaction = cokme_isleyici;
  eylem.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  sigemptyset(&eylem.sa_mask);
  for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) ::sigaction(s, &eylem, nullptr);

  dokum_sinyali = SIGRTMIN + 4;
  struct sigaction dokum {};
  dokum.sa_sigaction = dokum_isleyici;
  dokum.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&dokum.sa_mask);
  ::sigaction(dokum_sinyali, &dokum, nullptr);
}

#else  // _WIN32

HANDLE cokme_dosyasi = INVALID_HANDLE_VALUE;  // second output, opened by kur()
std::atomic<int> cokuyor{0};

void wyaz(const char* s, std::size_t n) {
  DWORD k = 0;
  WriteFile(cokme_dosyasi, s, static_cast<DWORD>(n), &k, nullptr);
}
void wyaz_c(const char* s) { wyaz(s, std::strlen(s)); }
void wyaz_hex(unsigned long long v) {
  char t[24];
  int n = std::snprintf(t, sizeof t, "0x%llx", v);
  wyaz(t, static_cast<std::size_t>(n));
}

void cerceve_yaz(int i, DWORD64 adres) {
  char t[64];
  int n = std::snprintf(t, sizeof t, "  #%02d ", i);
  wyaz(t, static_cast<std::size_t>(n));
  HMODULE modul = nullptr;
  if (GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(adres), &modul)) {
    char ad[MAX_PATH];
    DWORD m = GetModuleFileNameA(modul, ad, MAX_PATH);
    const char* kisa = ad;
    for (DWORD j = 0; j < m; ++j)
      if (ad[j] == '\\' || ad[j] == '/') kisa = ad + j + 1;
    wyaz(kisa, std::strlen(kisa));
    wyaz_c("(+");
    wyaz_hex(adres - reinterpret_cast<DWORD64>(modul));
    wyaz_c(") ");
  }
  wyaz_c("[");
  wyaz_hex(adres);
  wyaz_c("]\r\n");
}

// Walks a stack from a thread context with the unwind tables of x64.
void bagl_yigin_yaz(CONTEXT baglam) {
#if defined(_M_X64) || defined(__x86_64__)
  for (int i = 0; i < 64 && baglam.Rip; ++i) {
    cerceve_yaz(i, baglam.Rip);
    DWORD64 taban = 0;
    PRUNTIME_FUNCTION islev = RtlLookupFunctionEntry(baglam.Rip, &taban, nullptr);
    if (!islev) {
      // A leaf function: the return address is on top of the stack.
      baglam.Rip = *reinterpret_cast<DWORD64*>(baglam.Rsp);
      baglam.Rsp += 8;
      continue;
    }
    void* veri = nullptr;
    DWORD64 cerceve = 0;
    RtlVirtualUnwind(UNW_FLAG_NHANDLER, taban, baglam.Rip, islev, &baglam, &veri, &cerceve,
                     nullptr);
  }
#else
  (void)baglam;
#endif
}

void rapor_yaz(const char* tur, unsigned long kod, CONTEXT* baglam) {
  int beklenen = 0;
  if (!cokuyor.compare_exchange_strong(beklenen, 1)) return;
  if (cokme_dosyasi == INVALID_HANDLE_VALUE) return;
  SYSTEMTIME st;
  GetLocalTime(&st);
  char t[160];
  int n = std::snprintf(t, sizeof t,
                        "%04u-%02u-%02u %02u:%02u:%02u,%03u CRITICAL korvane: olumcul hata: %s "
                        "(kod=0x%08lx)\r\n",
                        st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                        st.wMilliseconds, tur, kod);
  wyaz(t, static_cast<std::size_t>(n));
  const DWORD ben = GetCurrentThreadId();
  n = std::snprintf(t, sizeof t, "is parcacigi %lu, cokme yeri:\r\n", ben);
  wyaz(t, static_cast<std::size_t>(n));
  if (baglam) {
    bagl_yigin_yaz(*baglam);
  } else {
    void* cerceveler[62];
    const USHORT m = RtlCaptureStackBackTrace(0, 62, cerceveler, nullptr);
    for (USHORT i = 0; i < m; ++i) cerceve_yaz(i, reinterpret_cast<DWORD64>(cerceveler[i]));
  }
  HANDLE anlik = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (anlik != INVALID_HANDLE_VALUE) {
    THREADENTRY32 is{};
    is.dwSize = sizeof is;
    const DWORD surec = GetCurrentProcessId();
    for (BOOL var = Thread32First(anlik, &is); var; var = Thread32Next(anlik, &is)) {
      if (is.th32OwnerProcessID != surec || is.th32ThreadID == ben) continue;
      n = std::snprintf(t, sizeof t, "is parcacigi %lu:\r\n", is.th32ThreadID);
      wyaz(t, static_cast<std::size_t>(n));
      HANDLE h = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION,
                            FALSE, is.th32ThreadID);
      if (!h) continue;
      if (SuspendThread(h) != static_cast<DWORD>(-1)) {
        CONTEXT c{};
        c.ContextFlags = CONTEXT_FULL;
        if (GetThreadContext(h, &c)) bagl_yigin_yaz(c);
      }
      CloseHandle(h);  // the process is about to die: threads stay suspended
    }
    CloseHandle(anlik);
  }
  wyaz_c("olumcul hata raporu sonu\r\n");
}

LONG WINAPI istisna_filtresi(EXCEPTION_POINTERS* istisna) {
  const DWORD kod = istisna->ExceptionRecord->ExceptionCode;
  const char* tur = "istisna";
  switch (kod) {
    case EXCEPTION_ACCESS_VIOLATION:
      tur = "EXCEPTION_ACCESS_VIOLATION";
      break;
    case EXCEPTION_ILLEGAL_INSTRUCTION:
      tur = "EXCEPTION_ILLEGAL_INSTRUCTION";
      break;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      tur = "EXCEPTION_INT_DIVIDE_BY_ZERO";
      break;
    case EXCEPTION_STACK_OVERFLOW:
      tur = "EXCEPTION_STACK_OVERFLOW";
      break;
    case EXCEPTION_IN_PAGE_ERROR:
      tur = "EXCEPTION_IN_PAGE_ERROR";
      break;
    default:
      break;
  }
  rapor_yaz(tur, kod, istisna->ContextRecord);
  return EXCEPTION_CONTINUE_SEARCH;
}

void abort_isleyici(int) { rapor_yaz("SIGABRT", 0, nullptr); }

void cokme_raporu_kur(const fs::path& yol) {
  cokme_dosyasi = ac_win(yol);
  SetUnhandledExceptionFilter(istisna_filtresi);
  std::signal(SIGABRT, abort_isleyici);
}

#endif

}  // namespace

std::string tur_adi(const std::exception& hata) {
  const char* ham = typeid(hata).name();
#if defined(__GNUC__) || defined(__clang__)
  int durum = 0;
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
  veri += "\r\n";
  if (ayrinti) {
    kacisla(veri, *ayrinti);
    veri += "\r\n";
  }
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

#define KORVANE_SEVIYE(ad, seviye)                  \
  void Gunlukcu::ad(const char* bicim, ...) const { \
    std::va_list a;                                 \
    va_start(a, bicim);                             \
    vyaz(Seviye::seviye, bicim, a);                 \
    va_end(a);                                      \
  }
KORVANE_SEVIYE(debug, DEBUG)
KORVANE_SEVIYE(info, INFO)
KORVANE_SEVIYE(warning, WARNING)
KORVANE_SEVIYE(error, ERROR)
#undef KORVANE_SEVIYE

void Gunlukcu::hata_ayrintili(const std::exception& hata, const char* bicim, ...) const {
  if (!dosyaya_gider(ad_)) return;
  std::va_list a;
  va_start(a, bicim);
  const std::string mesaj = bicimle(bicim, a);
  va_end(a);
  std::string ayrinti = tur_adi(hata);
  if (const auto* dosya_hatasi = dynamic_cast<const fs::filesystem_error*>(&hata)) {
    ayrinti += ": " + dosya_hatasi->code().message();
  } else {
    ayrinti += ": ";
    ayrinti += hata.what();
  }
  kaydet(Seviye::ERROR, mesaj, &ayrinti);
}

Gunlukcu& kur() {
  static Gunlukcu* program = new Gunlukcu("korvane");
  Dosya& d = dosya();
  {
    std::lock_guard<std::mutex> kilit(d.kilit);
    if (d.kuruldu) return *program;
    const fs::path dizin = yollar::gunluk_dizini();
    yollar::ozel_dizin_olustur(dizin);
    d.yol = dizin / DOSYA_ADI;
#ifdef _WIN32
    d.tutamak = ac_win(d.yol);
    if (d.tutamak == INVALID_HANDLE_VALUE) {
      throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "log file");
    }
    // One lock per log file, shared by every process that writes it.
    std::wstring ad = L"Local\\Vantik-gunluk-";
    unsigned long long h = 1469598103934665603ULL;
    for (wchar_t c : d.yol.wstring())
      h = (h ^ static_cast<unsigned long long>(std::towlower(c))) * 1099511628211ULL;
    wchar_t hex[20];
    std::swprintf(hex, 20, L"%016llx", h);
    ad += hex;
    d.surecler_arasi = CreateMutexW(nullptr, FALSE, ad.c_str());
#else
    d.fd = ac_posix(d.yol);
    if (d.fd < 0) throw std::system_error(errno, std::generic_category(), "log file");
    d.dizin_fd = ::open(dizin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    d.cokme_fd = ::fcntl(d.fd, F_DUPFD_CLOEXEC, 0);
#endif
    cokme_raporu_kur(d.yol);
    d.kuruldu = true;
  }
  std::atexit(cikis_yaz);
  return *program;
}

fs::path dosya_yolu() {
  Dosya& d = dosya();
  std::lock_guard<std::mutex> kilit(d.kilit);
  return d.kuruldu ? d.yol : fs::path();
}

}  // namespace korvane::gunluk
