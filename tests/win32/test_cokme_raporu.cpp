// Crash reports under Wine: the program runs itself as a child that sets the
// reporter up on a file of its own and crashes, with one thread or with two that
// fault at once or while the report is being written; the parent reads the report.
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
  }
  coz();
}

// Runs the child, waits for its end and returns its report.
std::string cokert(const std::string& tur, DWORD* cikis_kodu) {
  wchar_t gecici[MAX_PATH];
  GetTempPathW(MAX_PATH, gecici);
  const fs::path dosya = fs::path(gecici) / ("vantik_cokme_" + tur + ".log");
  fs::remove(dosya);
  // A reporter that hangs is a failure too; the child does not outlive the test.
  sinama::kendini_calistir(
      L"cocuk " + std::wstring(tur.begin(), tur.end()) + L" \"" + dosya.wstring() + L"\"", 20000,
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "cocuk") == 0) cocuk(argv[2], argv[3]);
  return sinama::calistir(argc, argv,
                          {
                              {"tek", [] { rapor_durumu("tek"); }},
                              {"ikisi_birden", [] { rapor_durumu("ikisi_birden"); }},
                              {"rapor_sirasinda", [] { rapor_durumu("rapor_sirasinda"); }},
                          });
}
