// Crash reports on Windows: the unhandled-exception filter and the CRT's abort
// signal hand the crash to a reporter thread of its own, made at set-up, and wait
// for it a bounded time. The reporter has a whole stack (a stack overflow leaves
// the crashed thread almost none) and reads the other threads' stacks after
// suspending them; it names a frame's module without the loader lock, which a
// suspended thread may hold, and whatever it is stuck on, the process still ends.
#include "korvane/temel/cokme_raporu.h"
#include "korvane/temel/win32/temel_windows.h"
// after windows.h, which it needs
#include <tlhelp32.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace korvane::sistem::cokme_raporu {

namespace fs = std::filesystem;

namespace {

// The second output: opened by kur(), then following the log file in use.
std::atomic<HANDLE> cokme_dosyasi{INVALID_HANDLE_VALUE};
std::atomic<DWORD> cokme_sahibi{0};  // the thread whose crash is reported

void wyaz(const char* s, std::size_t n) {
  DWORD k = 0;
  WriteFile(cokme_dosyasi.load(), s, static_cast<DWORD>(n), &k, nullptr);
}
void wyaz_c(const char* s) { wyaz(s, std::strlen(s)); }
void wyaz_hex(unsigned long long v) {
  char t[24];
  int n = std::snprintf(t, sizeof t, "0x%llx", v);
  wyaz(t, static_cast<std::size_t>(n));
}

// The file name of the module mapped at `adres`, asked of the memory manager:
// GetModuleHandleExW and GetModuleFileNameW take the loader lock.
using GetMappedFileNameWIslevi = DWORD(WINAPI*)(HANDLE, LPVOID, LPWSTR, DWORD);
std::atomic<GetMappedFileNameWIslevi> eslenen_dosya_adi{nullptr};

void cerceve_yaz(int i, DWORD64 adres) {
  char t[64];
  int n = std::snprintf(t, sizeof t, "  #%02d ", i);
  wyaz(t, static_cast<std::size_t>(n));
  MEMORY_BASIC_INFORMATION bellek{};
  const auto islev = eslenen_dosya_adi.load();
  wchar_t ad[MAX_PATH];
  if (islev && VirtualQuery(reinterpret_cast<LPCVOID>(adres), &bellek, sizeof bellek) &&
      bellek.Type == MEM_IMAGE) {
    const DWORD m = islev(GetCurrentProcess(), bellek.AllocationBase, ad, MAX_PATH);
    const wchar_t* kisa = ad;
    for (DWORD j = 0; j < m; ++j)
      if (ad[j] == L'\\' || ad[j] == L'/') kisa = ad + j + 1;
    char dar[MAX_PATH];
    const int k = WideCharToMultiByte(CP_UTF8, 0, kisa, static_cast<int>(ad + m - kisa), dar,
                                      sizeof dar, nullptr, nullptr);
    wyaz(dar, static_cast<std::size_t>(k > 0 ? k : 0));
    wyaz_c("(+");
    wyaz_hex(adres - reinterpret_cast<DWORD64>(bellek.AllocationBase));
    wyaz_c(") ");
  }
  wyaz_c("[");
  wyaz_hex(adres);
  wyaz_c("]\r\n");
}

// Walks a stack from a thread context with the unwind tables of x64.
void bagl_yigin_yaz(CONTEXT& baglam) {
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

// How long a crashed thread waits for its report before the process ends.
constexpr DWORD RAPOR_SURESI_MS = 5000;

// The crash being reported, written by the crashed thread before it wakes the reporter.
struct Cokme {
  const char* tur = nullptr;
  unsigned long kod = 0;
  DWORD is_parcacigi = 0;
  const CONTEXT* baglam = nullptr;
};
Cokme cokme;
HANDLE cokme_geldi = nullptr;  // set by the crashed thread
HANDLE rapor_bitti = nullptr;  // set by the reporter
std::atomic<DWORD> yazici_id{0};

void rapor_yaz(const Cokme& c) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  char t[160];
  int n = std::snprintf(t, sizeof t,
                        "%04u-%02u-%02u %02u:%02u:%02u,%03u CRITICAL korvane: olumcul hata: %s "
                        "(kod=0x%08lx)\r\n",
                        st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                        st.wMilliseconds, c.tur, c.kod);
  wyaz(t, static_cast<std::size_t>(n));
  n = std::snprintf(t, sizeof t, "is parcacigi %lu, cokme yeri:\r\n", c.is_parcacigi);
  wyaz(t, static_cast<std::size_t>(n));
  if (c.baglam) {
    CONTEXT baglam = *c.baglam;
    bagl_yigin_yaz(baglam);
  }
  HANDLE anlik = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (anlik != INVALID_HANDLE_VALUE) {
    THREADENTRY32 is{};
    is.dwSize = sizeof is;
    const DWORD surec = GetCurrentProcessId();
    const DWORD ben = GetCurrentThreadId();
    for (BOOL var = Thread32First(anlik, &is); var; var = Thread32Next(anlik, &is)) {
      if (is.th32OwnerProcessID != surec || is.th32ThreadID == ben ||
          is.th32ThreadID == c.is_parcacigi) {
        continue;
      }
      n = std::snprintf(t, sizeof t, "is parcacigi %lu:\r\n", is.th32ThreadID);
      wyaz(t, static_cast<std::size_t>(n));
      HANDLE h = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION,
                            FALSE, is.th32ThreadID);
      if (!h) continue;
      if (SuspendThread(h) != static_cast<DWORD>(-1)) {
        CONTEXT baglam{};
        baglam.ContextFlags = CONTEXT_FULL;
        if (GetThreadContext(h, &baglam)) bagl_yigin_yaz(baglam);
      }
      CloseHandle(h);  // the process is about to die: threads stay suspended
    }
    CloseHandle(anlik);
  }
  wyaz_c("olumcul hata raporu sonu\r\n");
}

DWORD WINAPI yazici(void*) {
  WaitForSingleObject(cokme_geldi, INFINITE);  // idle until a crash
  rapor_yaz(cokme);
  SetEvent(rapor_bitti);
  return 0;
}

// On the crashed thread, which may have almost no stack left: hands the crash
// to the reporter and waits for it, a bounded time. The first thread reports; one
// that crashes meanwhile waits for that report, since leaving the filter would
// end the process with it cut short. A fault of the reporter itself, or of a
// thread that is already reporting, goes on at once to the end of the process.
void cokmeyi_bildir(const char* tur, unsigned long kod, const CONTEXT* baglam) {
  const DWORD ben = GetCurrentThreadId();
  if (ben == yazici_id.load()) return;
  DWORD beklenen = 0;
  if (!cokme_sahibi.compare_exchange_strong(beklenen, ben)) {
    if (beklenen != ben && rapor_bitti) WaitForSingleObject(rapor_bitti, RAPOR_SURESI_MS);
    return;
  }
  if (cokme_dosyasi.load() == INVALID_HANDLE_VALUE) return;
  cokme = Cokme{tur, kod, ben, baglam};
  if (!rapor_bitti || yazici_id.load() == 0) {
    rapor_yaz(cokme);  // no reporter could be made: on this thread, as well as it goes
    return;
  }
  SetEvent(cokme_geldi);
  if (WaitForSingleObject(rapor_bitti, RAPOR_SURESI_MS) != WAIT_OBJECT_0) {
    wyaz_c("olumcul hata raporu yarim kaldi\r\n");
  }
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
  cokmeyi_bildir(tur, kod, istisna->ContextRecord);
  // Ended here, with the crash's code: what the system does after a filter
  // (a debugger's start, error reporting) can need more stack than an overflow
  // left, or wait on a lock a suspended thread holds.
  TerminateProcess(GetCurrentProcess(), kod);
  return EXCEPTION_CONTINUE_SEARCH;
}

void abort_isleyici(int sinyal) {
  // The C runtime puts the default action back before calling: a second thread's
  // abort must find this handler too.
  std::signal(sinyal, abort_isleyici);
  CONTEXT baglam{};
  RtlCaptureContext(&baglam);
  cokmeyi_bildir("SIGABRT", 0, &baglam);
}

}  // namespace

void cikti_degisti(std::intptr_t tutamak) {
  HANDLE yeni = INVALID_HANDLE_VALUE;
  const HANDLE surec = GetCurrentProcess();
  if (!DuplicateHandle(surec, reinterpret_cast<HANDLE>(tutamak), surec, &yeni, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return;
  }
  // An old file held open here would stay behind the rotation: its deletion pending,
  // the next renames failing and a report going down with it.
  const HANDLE eski = cokme_dosyasi.exchange(yeni);
  if (eski != INVALID_HANDLE_VALUE) CloseHandle(eski);
}

void kur(const fs::path& yol) {
  cokme_dosyasi = ekleme_icin_ac(yol);
  // Looked up now: at a crash, the lookup would take the loader lock.
  eslenen_dosya_adi = reinterpret_cast<GetMappedFileNameWIslevi>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "K32GetMappedFileNameW")));
  if (!rapor_bitti) {
    cokme_geldi = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    rapor_bitti = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD kimlik = 0;
    const HANDLE yazici_is = cokme_geldi && rapor_bitti
                                 ? CreateThread(nullptr, 256 * 1024, yazici, nullptr,
                                                STACK_SIZE_PARAM_IS_A_RESERVATION, &kimlik)
                                 : nullptr;
    if (yazici_is) {
      yazici_id = kimlik;
      CloseHandle(yazici_is);
    }
  }
  // Room on this thread's stack, after an overflow, for the exception to reach
  // the filter at all.
  ULONG pay = 64 * 1024;
  SetThreadStackGuarantee(&pay);
  SetUnhandledExceptionFilter(istisna_filtresi);
  std::signal(SIGABRT, abort_isleyici);
}

}  // namespace korvane::sistem::cokme_raporu
