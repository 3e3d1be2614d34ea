// The log file: one record is one line ended by CR LF, written with one write under a
// lock that two processes share; rotation at MAX_BAYT with YEDEK_SAYISI old files;
// fatal crash reports appended to the same file (temel/cokme_raporu.h); "cikis" at
// orderly exit.
#include "korvane/cekirdek/gunluk.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <typeinfo>

#include "korvane/temel/cokme_raporu.h"
#include "korvane/temel/gunluk_dosyasi.h"
#include "korvane/cekirdek/yollar.h"

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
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
  std::unique_ptr<sistem::GunlukDosyasi> dosya;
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

// Opens the name anew; the crash reports' standby output follows, so it never
// keeps an old file open (on Windows that would stop the next rotations).
void yeniden_ac(sistem::GunlukDosyasi& f) {
  if (f.yeniden_ac()) sistem::cokme_raporu::cikti_degisti(f.tutamak());
}

void ham_yaz(sistem::GunlukDosyasi& f, const std::string& veri) {
  const bool kilitli = f.kilitle();
  // Another process may have rotated the file: then write into the new one and
  // leave its size to decide, so a rotation is never repeated.
  if (!f.ayni_dosya()) yeniden_ac(f);
  const long long boyut = f.boyut();
  if (boyut > 0 && static_cast<unsigned long long>(boyut) + veri.size() >= MAX_BAYT) {
    std::error_code yok;
    fs::remove(yedek(f.yol(), YEDEK_SAYISI), yok);
    for (int i = YEDEK_SAYISI - 1; i >= 1; --i) {
      fs::rename(yedek(f.yol(), i), yedek(f.yol(), i + 1), yok);
    }
    fs::rename(f.yol(), yedek(f.yol(), 1), yok);
    yeniden_ac(f);
  }
  f.yaz(veri);
  if (kilitli) f.birak();
}

void cikis_yaz() { Gunlukcu("korvane").info("cikis"); }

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
    ham_yaz(*d.dosya, veri);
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
    d.dosya = std::make_unique<sistem::GunlukDosyasi>(dizin / DOSYA_ADI);
    sistem::cokme_raporu::kur(d.dosya->yol());
    sistem::cokme_raporu::cikti_degisti(d.dosya->tutamak());
    d.kuruldu = true;
  }
  std::atexit(cikis_yaz);
  return *program;
}

fs::path dosya_yolu() {
  Dosya& d = dosya();
  std::lock_guard<std::mutex> kilit(d.kilit);
  return d.kuruldu ? d.dosya->yol() : fs::path();
}

}  // namespace korvane::gunluk
