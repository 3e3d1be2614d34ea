// Crash reports on Windows: the unhandled-exception filter and the CRT's abort
// signal write the report; the other threads' stacks are read after suspending them.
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
std::atomic<DWORD> cokme_sahibi{0};  // the thread writing the report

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

// The first thread writes the report; one that faults meanwhile waits here, since
// leaving the filter would end the process with the report cut short. A fault
// inside our own report goes on at once to the end of the process.
void rapor_yaz(const char* tur, unsigned long kod, CONTEXT* baglam) {
  const DWORD ben = GetCurrentThreadId();
  DWORD beklenen = 0;
  if (!cokme_sahibi.compare_exchange_strong(beklenen, ben)) {
    if (beklenen != ben) Sleep(INFINITE);
    return;
  }
  if (cokme_dosyasi.load() == INVALID_HANDLE_VALUE) return;
  SYSTEMTIME st;
  GetLocalTime(&st);
  char t[160];
  int n = std::snprintf(t, sizeof t,
                        "%04u-%02u-%02u %02u:%02u:%02u,%03u CRITICAL korvane: olumcul hata: %s "
                        "(kod=0x%08lx)\r\n",
                        st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                        st.wMilliseconds, tur, kod);
  wyaz(t, static_cast<std::size_t>(n));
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

void abort_isleyici(int sinyal) {
  // The C runtime puts the default action back before calling: a second thread's
  // abort must find this handler too.
  std::signal(sinyal, abort_isleyici);
  rapor_yaz("SIGABRT", 0, nullptr);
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
  SetUnhandledExceptionFilter(istisna_filtresi);
  std::signal(SIGABRT, abort_isleyici);
}

}  // namespace korvane::sistem::cokme_raporu
