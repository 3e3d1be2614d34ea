// Crash reports on POSIX systems: a handler for the fatal signals writes the report
// with system calls only; the other threads' stacks come from a dump signal that
// each thread answers in its own handler.
#include "korvane/temel/cokme_raporu.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace korvane::sistem::cokme_raporu {

namespace fs = std::filesystem;

namespace {

// Everything the handlers use is prepared by kur(): they only make system calls.
char cokme_yolu[4096];
long utc_farki = 0;  // seconds east of UTC when logging was set up
std::atomic<int> cokme_sahibi{0};
std::atomic<int> yedek_fd{-1};  // follows the log file in use (cikti_degisti)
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

// The default action back, for this signal only, and die of it.
[[noreturn]] void ol(int sinyal) {
  struct sigaction varsayilan {};
  varsayilan.sa_handler = SIG_DFL;
  sigemptyset(&varsayilan.sa_mask);
  ::sigaction(sinyal, &varsayilan, nullptr);
  sigset_t kume;
  sigemptyset(&kume);
  sigaddset(&kume, sinyal);
  ::pthread_sigmask(SIG_UNBLOCK, &kume, nullptr);
  ::raise(sinyal);
  ::_exit(128 + sinyal);  // not reached: the default action of every fatal signal ends the process
}

// Installed for every thread and kept: a second thread that faults while the
// report is written must not meet the default action, which would end the process
// with the report cut short.
void cokme_isleyici(int sinyal, siginfo_t* bilgi, void*) {
  const int ben = tid_al();
  int beklenen = 0;
  if (!cokme_sahibi.compare_exchange_strong(beklenen, ben)) {
    // Another thread is writing the report; it ends the process. A fault inside
    // our own report ends it at once.
    if (beklenen != ben) {
      for (;;) ::pause();
    }
    ol(sinyal);
  }
  int fd = ::open(cokme_yolu, O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  const bool kendi = fd >= 0;
  if (!kendi) fd = yedek_fd.load();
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
  ol(sinyal);
}

}  // namespace

void cikti_degisti(std::intptr_t tutamak) {
  const int fd = static_cast<int>(tutamak);
  const int eski = yedek_fd.load();
  // The output keeps its number: a report being written goes on into the new file.
  if (eski < 0) {
    yedek_fd.store(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  } else {
    ::dup3(fd, eski, O_CLOEXEC);
  }
}

void kur(const fs::path& yol) {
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
  eylem.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
  sigemptyset(&eylem.sa_mask);
  for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) ::sigaction(s, &eylem, nullptr);

  dokum_sinyali = SIGRTMIN + 4;
  struct sigaction dokum {};
  dokum.sa_sigaction = dokum_isleyici;
  dokum.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&dokum.sa_mask);
  ::sigaction(dokum_sinyali, &dokum, nullptr);
}

}  // namespace korvane::sistem::cokme_raporu
