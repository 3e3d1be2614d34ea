#include "korvane/sistem/oturum_temizligi.h"

#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "korvane/cekirdek/gunluk.h"
#include "korvane/temel/dosya_sistemi.h"
#include "korvane/cekirdek/yollar.h"

namespace korvane::sistem::oturum_temizligi {

namespace fs = std::filesystem;
namespace ds = dosya_sistemi;

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.oturum_temizligi");
  return *g;
}

// The kinds of failure, one short word each; never a path.
const char* tur(const std::error_code& hata) {
  if (hata == std::errc::permission_denied || hata == std::errc::operation_not_permitted ||
      hata == std::errc::device_or_resource_busy || hata == std::errc::text_file_busy ||
      hata == std::errc::read_only_file_system) {
    return "erisim_engeli";
  }
  if (hata == std::errc::no_such_file_or_directory) return "bulunamadi";
  return "diger";
}

struct Hatalar {
  std::vector<std::string> turler;
  void ekle(const std::error_code& h) { turler.emplace_back(tur(h)); }
};

void reddet() { gunlukcu().warning("oturum_temizleme=reddedildi"); }

fs::path ust_dizin(const fs::path& yol) {
  return yol.parent_path().empty() ? fs::path(".") : yol.parent_path();
}

// Empties the folder, depth first; goes on past each failure.
void agaci_sil(const ds::Dizin& dizin, Hatalar& h) {
  std::error_code hata;
  const std::vector<fs::path> adlar = dizin.girdiler(hata);
  if (hata) h.ekle(hata);
  for (const fs::path& ad : adlar) {
    const ds::Tur tur = dizin.tur(ad, hata);
    if (hata) {
      h.ekle(hata);
      continue;
    }
    // A mount point or a junction is never entered: removing it fails (and is
    // counted), or takes away only the link.
    if (tur == ds::Tur::dizin) {
      if (const auto alt = dizin.alt(ad, hata)) {
        agaci_sil(*alt, h);
      } else {
        h.ekle(hata);
      }
    }
    if (const std::error_code e = dizin.sil(ad, tur)) h.ekle(e);
  }
}

void kok_ile_sil(const fs::path& klasor, Hatalar& h) {
  std::error_code hata;
  const auto ust = ds::Dizin::ac(ust_dizin(klasor), hata);
  if (!ust) {
    h.ekle(hata);
    return;
  }
  if (const auto dizin = ust->alt(klasor.filename(), hata)) {
    agaci_sil(*dizin, h);
  } else {
    h.ekle(hata);  // listing failed: treated as empty
  }
  if (const std::error_code e = ust->sil(klasor.filename(), ds::Tur::dizin)) h.ekle(e);
}

// The folder as passed: a link, or a junction / mount point.
bool baglanti_mi(const fs::path& klasor) {
  std::error_code hata;
  if (fs::is_symlink(fs::symlink_status(klasor, hata))) return true;
  const auto ust = ds::Dizin::ac(ust_dizin(klasor), hata);
  return ust && ust->tur(klasor.filename(), hata) == ds::Tur::baglama_noktasi && !hata;
}

}  // namespace

bool kok_icinde(const fs::path& hedef, const fs::path& kok) {
  std::error_code h1, h2;
  const fs::path k = fs::canonical(kok, h1);
  const fs::path t = fs::canonical(hedef, h2);
  if (h1 || h2) return false;
  auto ki = k.begin(), ti = t.begin();
  for (; ki != k.end(); ++ki, ++ti) {
    if (ti == t.end() || !ds::ad_esit(*ki, *ti)) return false;
  }
  // Strictly inside: at least one more component that is not empty.
  for (; ti != t.end(); ++ti) {
    if (!ti->empty()) return true;
  }
  return false;
}

bool oturum_sil(const fs::path& klasor) { return oturum_sil(klasor, yollar::oturum_dizini()); }

bool oturum_sil(const fs::path& klasor, const fs::path& kok) {
  // Without a trailing separator or ".", which would make the tests below look
  // through a link instead of at it.
  const fs::path yol = yollar::yerel_bicim(klasor);
  if (!kok_icinde(klasor, kok) || baglanti_mi(yol) || baglanti_mi(yollar::yerel_bicim(kok))) {
    reddet();
    return false;
  }
  Hatalar h;
  kok_ile_sil(yol, h);
  if (h.turler.empty()) return true;
  std::set<std::string> ayri(h.turler.begin(), h.turler.end());
  std::string turler;
  for (const std::string& t : ayri) turler += (turler.empty() ? "" : ", ") + t;
  gunlukcu().warning("oturum_temizleme: %d hata (%s)", static_cast<int>(h.turler.size()),
                     turler.c_str());
  return false;
}

int eski_oturumlari_temizle() { return eski_oturumlari_temizle(yollar::oturum_dizini()); }

int eski_oturumlari_temizle(const fs::path& kok) {
  std::error_code hata;
  if (!fs::is_directory(kok, hata)) return 0;
  // A root that is a link or a mount point would have everything in its target
  // deleted: refused like such a sub-folder.
  if (baglanti_mi(yollar::yerel_bicim(kok))) {
    reddet();
    return 0;
  }
  // Listed first: the walk deletes entries of the folder it lists.
  std::vector<fs::path> klasorler;
  fs::directory_iterator it(kok, hata), son;
  for (; !hata && it != son; it.increment(hata)) {
    std::error_code h;
    if (it->is_directory(h)) klasorler.push_back(it->path());
  }
  if (hata) gunlukcu().warning("oturum_temizleme: kok listelenemedi");
  int sayi = 0;
  for (const fs::path& k : klasorler) {
    if (oturum_sil(k, kok)) ++sayi;
  }
  return sayi;
}

}  // namespace korvane::sistem::oturum_temizligi
