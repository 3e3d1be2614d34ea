/*
 * Works out the program's paths once, in function-local statics that are initialized thread-safely
 * on first use. The log, session and settings paths sit under the data folder, and each is passed
 * through yerel_bicim. Creating folders and files is left to the file-system layer.
 */
#include "korvane/cekirdek/yollar.h"

#include <string>
#include <system_error>

#include "korvane/temel/dosya_sistemi.h"

namespace korvane::yollar {

namespace fs = std::filesystem;
namespace ds = sistem::dosya_sistemi;

namespace {

constexpr const char* UYGULAMA_ADI = "Vantik";

struct Yollar {
  fs::path veri;
  fs::path gunluk;
  fs::path oturum;
  fs::path ayarlar;
};

const Yollar& yollar() {
  static const Yollar y = [] {
    Yollar s;
    s.veri = yerel_bicim(ds::yerel_uygulama_verisi() / UYGULAMA_ADI);
    s.gunluk = yerel_bicim(s.veri / "log");
    s.oturum = yerel_bicim(s.veri / "oturumlar");
    s.ayarlar = yerel_bicim(s.veri / "ayarlar.json");
    return s;
  }();
  return y;
}

}  // namespace

fs::path yerel_bicim(const fs::path& yol) {
  fs::path sonuc = yol.root_path();
  // Iterating yields one element per segment; "." segments and the empty element that a trailing
  // separator yields are dropped, so "a/./b/" becomes "a/b".
  for (const fs::path& parca : yol.relative_path()) {
    if (parca.empty() || parca == ".") continue;
    sonuc /= parca;
  }
  sonuc.make_preferred();
  return sonuc;
}

fs::path veri_dizini() { return yollar().veri; }
fs::path gunluk_dizini() { return yollar().gunluk; }
fs::path oturum_dizini() { return yollar().oturum; }
fs::path ayarlar_dosyasi() { return yollar().ayarlar; }

fs::path paket_dizini() {
  static const fs::path dizin = [] {
    fs::path kok = ds::ortam("VANTIK_KURULUM_DIZINI").value_or(fs::path());
    if (kok.empty()) kok = ds::calistirilabilir_dizini();
    std::error_code hata;
    fs::path tam = fs::weakly_canonical(kok / "korvane", hata);
    // If resolving fails, the unresolved path is used instead of failing.
    return hata ? kok / "korvane" : tam;
  }();
  return dizin;
}

void ozel_dizin_olustur(const fs::path& dizin) {
  std::error_code hata;
  if (fs::is_directory(dizin, hata)) return;
  const fs::path ust = dizin.parent_path();
  // Parents are made first, from the top down; the comparison stops at a root, whose parent is
  // itself.
  if (!ust.empty() && ust != dizin) ozel_dizin_olustur(ust);
  ds::ozel_dizin_yap(dizin);
}

bool yeni_dosya_olustur(const fs::path& dosya) { return ds::yeni_dosya(dosya); }

}  // namespace korvane::yollar
