// The real logger under Wine: the program runs itself as a child that logs into a
// data folder of its own through some rotations and then crashes; the parent reads
// the log files. The crash report lands once, in the file in use, and the rotations
// keep their three old files whatever their number.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "cocuk_surec.h"
#include "korvane/cekirdek/gunluk.h"
#include "sinama.h"

namespace fs = std::filesystem;
namespace gunluk = korvane::gunluk;
using sinama::dosya_oku;

namespace {

bool icerir(const std::string& metin, const std::string& parca) {
  return metin.find(parca) != std::string::npos;
}

// The child: one record that nearly fills a file, then one more per rotation; then
// an access violation.
[[noreturn]] void cocuk(int donus) {
  gunluk::kur();
  const gunluk::Gunlukcu g("korvane.test");
  const std::string dolgu(gunluk::MAX_BAYT - 200, 'x');
  for (int i = 0; i <= donus; ++i) g.info("dolgu %d %s", i, dolgu.c_str());
  volatile int* bos = nullptr;
  *bos = 1;
  std::abort();
}

void dondurme_ve_cokme(int donus) {
  wchar_t gecici[MAX_PATH];
  GetTempPathW(MAX_PATH, gecici);
  const fs::path kok = fs::path(gecici) / ("vantik_gunluk_" + std::to_string(donus));
  fs::remove_all(kok);
  fs::create_directories(kok);
  // The child's data folder comes from its environment.
  SetEnvironmentVariableW(L"LOCALAPPDATA", kok.c_str());
  DWORD kod = 0;
  sinama::kendini_calistir(L"cocuk " + std::to_wstring(donus), 30000, &kod);
  ESIT(kod, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));

  const fs::path yol = kok / "Vantik" / "log" / gunluk::DOSYA_ADI;
  const std::string simdiki = dosya_oku(yol);
  // The report follows the last record, in the file in use, and nowhere else.
  KONTROL(icerir(simdiki, "korvane.test: dolgu " + std::to_string(donus) + " "));
  KONTROL(icerir(simdiki, " CRITICAL korvane: olumcul hata: EXCEPTION_ACCESS_VIOLATION"));
  const std::string son = "olumcul hata raporu sonu\r\n";
  KONTROL(simdiki.size() >= son.size() &&
          simdiki.compare(simdiki.size() - son.size(), son.size(), son) == 0);
  const int eski = donus < gunluk::YEDEK_SAYISI ? donus : gunluk::YEDEK_SAYISI;
  for (int i = 1; i <= eski; ++i) {
    const std::string yedek = dosya_oku(fs::path(yol) += "." + std::to_string(i));
    KONTROL(icerir(yedek, "korvane.test: dolgu " + std::to_string(donus - i) + " "));
    KONTROL(!icerir(yedek, " CRITICAL "));
  }
  KONTROL(!fs::exists(fs::path(yol) += "." + std::to_string(eski + 1)));
  fs::remove_all(kok);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "cocuk") == 0) cocuk(std::atoi(argv[2]));
  return sinama::calistir(argc, argv,
                          {
                              {"dondurme_1", [] { dondurme_ve_cokme(1); }},
                              {"dondurme_3", [] { dondurme_ve_cokme(3); }},
                              {"dondurme_4", [] { dondurme_ve_cokme(4); }},
                          });
}
