// Crash reports under Wine: the program runs itself as a child that sets the
// reporter up on a file of its own and crashes, with one thread or with two that
// fault at once or while the report is being written, with almost no stack left,
// or while another thread holds the loader lock; the parent reads the report.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "cocuk_surec.h"
#include "korvane/temel/cokme_raporu.h"
#include "sinama.h"

namespace fs = std::filesystem;
using sinama::dosya_oku;

namespace {

std::size_t say(const std::string& metin, const std::string& parca) {
  std::size_t n = 0;
  for (auto i = metin.find(parca); i != std::string::npos; i = metin.find(parca, i + 1)) ++n;
  return n;
}

[[noreturn]] void coz() {
  volatile int* bos = nullptr;
  *bos = 1;
  std::abort();
}

// Calls itself until at most `kalan` bytes of the thread's stack are left, then
// crashes there: what a crash after a stack overflow has to work with.
std::size_t az_yigin_kalan = 0;
int derine_in(int n) {
  volatile char tampon[256];
  tampon[n % sizeof tampon] = static_cast<char>(n);
  MEMORY_BASIC_INFORMATION bellek{};
  VirtualQuery(const_cast<char*>(&tampon[0]), &bellek, sizeof bellek);
  const auto bos = static_cast<std::size_t>(const_cast<char*>(&tampon[0]) -
                                            static_cast<char*>(bellek.AllocationBase));
  if (bos <= az_yigin_kalan) coz();
  if (bos > (std::size_t{1} << 30)) return n;  // not a stack of ours
  return derine_in(n + 1) + tampon[0];
}

// The child: sets the reporter up on `dosya` and crashes as `tur` says.
[[noreturn]] void cocuk(const std::string& tur, const fs::path& dosya) {
  korvane::sistem::cokme_raporu::kur(dosya);
  static std::atomic<int> hazir{0};
  std::thread ikinci;
  if (tur == "ikisi_birden") {
    ikinci = std::thread([] {
      ++hazir;
      while (hazir.load() < 2) {
      }
      coz();
    });
    ++hazir;
    while (hazir.load() < 2) {
    }
  } else if (tur == "rapor_sirasinda") {
    ikinci = std::thread([dosya] {
      while (dosya_oku(dosya).find(" CRITICAL ") == std::string::npos) Sleep(1);
      coz();
    });
  } else if (tur.rfind("az_yigin", 0) == 0) {
    az_yigin_kalan = std::strtoul(tur.c_str() + 9, nullptr, 10);
    const HANDLE is = CreateThread(
        nullptr, 256 * 1024, [](void*) -> DWORD { return static_cast<DWORD>(derine_in(0)); },
        nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    WaitForSingleObject(is, INFINITE);
    std::exit(4);
  } else if (tur == "yukleyici_kilidi") {
    // Taken and never given back, as by a thread stopped inside a library's
    // start-up code.
    using Kilitle = LONG(NTAPI*)(ULONG, ULONG*, ULONG_PTR*);
    const auto kilitle = reinterpret_cast<Kilitle>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrLockLoaderLock")));
    if (!kilitle) std::exit(3);
    ikinci = std::thread([kilitle] {
      ULONG durum = 0;
      ULONG_PTR cerez = 0;
      kilitle(0, &durum, &cerez);
      ++hazir;
      Sleep(INFINITE);
    });
    while (hazir.load() < 1) Sleep(1);
  }
  coz();
}

// Runs the child, waits for its end (at most `ms`) and returns its report.
std::string cokert(const std::string& tur, DWORD* cikis_kodu, DWORD ms = 20000) {
  wchar_t gecici[MAX_PATH];
  GetTempPathW(MAX_PATH, gecici);
  const fs::path dosya = fs::path(gecici) / ("vantik_cokme_" + tur + ".log");
  fs::remove(dosya);
  // A reporter that hangs is a failure too; the child does not outlive the test.
  sinama::kendini_calistir(
      L"cocuk " + std::wstring(tur.begin(), tur.end()) + L" \"" + dosya.wstring() + L"\"", ms,
      cikis_kodu);
  const std::string rapor = dosya_oku(dosya);
  fs::remove(dosya);
  return rapor;
}

void rapor_durumu(const std::string& tur) {
  DWORD kod = 0;
  const std::string rapor = cokert(tur, &kod);
  ESIT(kod, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  KONTROL(rapor.find(
              " CRITICAL korvane: olumcul hata: EXCEPTION_ACCESS_VIOLATION (kod=0xc0000005)\r\n") !=
          std::string::npos);
  ESIT(say(rapor, " CRITICAL "), std::size_t{1});
  ESIT(say(rapor, ", cokme yeri:\r\n"), std::size_t{1});
  KONTROL(rapor.find("  #00 ") != std::string::npos);
  const std::string son = "olumcul hata raporu sonu\r\n";
  KONTROL(rapor.size() >= son.size() &&
          rapor.compare(rapor.size() - son.size(), son.size(), son) == 0);
  if (!sinama::hata_sayisi()) return;
  std::fprintf(stderr, "rapor:\n%s\n", rapor.c_str());
}

// Another thread holds the loader lock for good: the report must not wait for
// it. The process ends within seconds, the report says what crashed and where,
// and when it could not be finished it says so.
void yukleyici_kilidi_durumu() {
  DWORD kod = 0;
  const auto bas = GetTickCount64();
  const std::string rapor = cokert("yukleyici_kilidi", &kod, 15000);
  std::fprintf(stderr, "bitti: %llu ms\n", static_cast<unsigned long long>(GetTickCount64() - bas));
  ESIT(kod, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  ESIT(say(rapor, " CRITICAL korvane: olumcul hata: EXCEPTION_ACCESS_VIOLATION"), std::size_t{1});
  KONTROL(rapor.find(", cokme yeri:\r\n  #00 ") != std::string::npos);
  KONTROL(say(rapor, "olumcul hata raporu sonu\r\n") +
              say(rapor, "olumcul hata raporu yarim kaldi\r\n") ==
          1);
  if (!sinama::hata_sayisi()) return;
  std::fprintf(stderr, "rapor:\n%s\n", rapor.c_str());
}

// A crash with 16 KB of stack left: Wine hands the fault to the filter with some
// 12 KB (a real overflow leaves it too little even for that: Wine 8 ends the thread
// without raising the exception); a report written on the crashed thread itself
// needs more.
constexpr const char* AZ_YIGIN = "az_yigin_16384";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "cocuk") == 0) cocuk(argv[2], argv[3]);
  return sinama::calistir(argc, argv,
                          {
                              {"tek", [] { rapor_durumu("tek"); }},
                              {"ikisi_birden", [] { rapor_durumu("ikisi_birden"); }},
                              {"rapor_sirasinda", [] { rapor_durumu("rapor_sirasinda"); }},
                              {"az_yigin", [] { rapor_durumu(AZ_YIGIN); }},
                              {"yukleyici_kilidi", yukleyici_kilidi_durumu},
                          });
}
