/*
 * Keeps every line written through korvane's Gunlukcu in one process-wide vector and also prints
 * it to stderr, so test cases can read back or count what was logged. The logger's yaz and the
 * sinama readers share one mutex and one vector. gunluk_kayitlari returns a copy taken under the
 * lock, so gunluk_say iterates without holding it. gunluk_temizle empties the store between cases.
 */
#include "gunluk_yakala.h"

#include <cstdio>
#include <mutex>
#include <typeinfo>

namespace sinama {
namespace {
std::mutex& kilit() {
  // The mutex is allocated and never freed, so it outlives static destructors, and logging during
  // program teardown still finds it.
  static std::mutex* const k = new std::mutex;
  return *k;
}
std::vector<GunlukKaydi>& kayitlar() {
  static auto* const k = new std::vector<GunlukKaydi>;
  return *k;
}
}  // namespace

std::vector<GunlukKaydi> gunluk_kayitlari() {
  std::lock_guard<std::mutex> kilitle(kilit());
  return kayitlar();
}
void gunluk_temizle() {
  std::lock_guard<std::mutex> kilitle(kilit());
  kayitlar().clear();
}
int gunluk_say(korvane::gunluk::Seviye seviye, const std::string& onek) {
  int sayi = 0;
  for (const auto& kayit : gunluk_kayitlari()) {
    // rfind at position 0 matches only at the start of the message, so an empty onek counts every
    // record of that level.
    if (kayit.seviye == seviye && kayit.mesaj.rfind(onek, 0) == 0) ++sayi;
  }
  return sayi;
}
}  // namespace sinama

namespace korvane::gunluk {

Gunlukcu::Gunlukcu(std::string ad) : ad_(std::move(ad)) {}

void Gunlukcu::yaz(Seviye seviye, const std::string& mesaj) const {
  std::lock_guard<std::mutex> kilitle(sinama::kilit());
  sinama::kayitlar().push_back({ad_, seviye, mesaj});
  std::fprintf(stderr, "[%s %d] %s\n", ad_.c_str(), static_cast<int>(seviye), mesaj.c_str());
}

void Gunlukcu::vyaz(Seviye seviye, const char* bicim, std::va_list argumanlar) const {
  char tampon[1024];
  // Messages longer than 1023 characters are cut to fit tampon.
  std::vsnprintf(tampon, sizeof tampon, bicim, argumanlar);
  yaz(seviye, tampon);
}

void Gunlukcu::hata_ayrintili(const std::exception& hata, const char* bicim, ...) const {
  char tampon[1024];
  std::va_list a;
  va_start(a, bicim);
  std::vsnprintf(tampon, sizeof tampon, bicim, a);
  va_end(a);
  yaz(Seviye::ERROR, std::string(tampon) + " | " + hata.what());
}

std::string tur_adi(const std::exception& hata) { return typeid(hata).name(); }

Gunlukcu& kur() {
  static Gunlukcu* const program = new Gunlukcu("korvane");
  return *program;
}

}  // namespace korvane::gunluk
