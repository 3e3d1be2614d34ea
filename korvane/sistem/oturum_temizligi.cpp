#include "korvane/sistem/oturum_temizligi.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "korvane/gunluk.h"
#include "korvane/yollar.h"

#ifdef _WIN32
#include <windows.h>

#include <cwctype>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvane::sistem::oturum_temizligi {

namespace fs = std::filesystem;

namespace {

const gunluk::Gunlukcu& log() {
  static const gunluk::Gunlukcu g("korvane.sistem.oturum_temizligi");
  return g;
}

// The kinds of failure, one short word each; never a path.
const char* tur(const std::error_code& hata) {
  if (hata == std::errc::permission_denied || hata == std::errc::operation_not_permitted ||
      hata == std::errc::device_or_resource_busy || hata == std::errc::text_file_busy ||
      hata == std::errc::read_only_file_system) {
    return "erisim_engeli";
  }
  if (hata == std::errc::no_such_file_or_directory) return "bulunamadi";
#ifdef _WIN32
  const int w = hata.category() == std::system_category() ? hata.value() : 0;
  if (w == ERROR_SHARING_VIOLATION || w == ERROR_LOCK_VIOLATION || w == ERROR_ACCESS_DENIED) {
    return "erisim_engeli";
  }
  if (w == ERROR_FILE_NOT_FOUND || w == ERROR_PATH_NOT_FOUND) return "bulunamadi";
#endif
  return "diger";
}

struct Hatalar {
  std::vector<std::string> turler;
  void ekle(const std::error_code& h) { turler.emplace_back(tur(h)); }
#ifndef _WIN32
  void ekle_errno(int e) { ekle(std::error_code(e, std::generic_category())); }
#endif
};

bool bilesen_esit(const fs::path& a, const fs::path& b) {
#ifdef _WIN32
  const std::wstring x = a.native(), y = b.native();
  return x.size() == y.size() &&
         std::equal(x.begin(), x.end(), y.begin(),
                    [](wchar_t p, wchar_t q) { return std::towlower(p) == std::towlower(q); });
#else
  return a == b;
#endif
}

void reddet() { log().warning("oturum_temizleme=reddedildi"); }

#ifdef _WIN32

bool baglanti_ya_da_kavsak(const fs::path& yol) {
  const DWORD nitelik = GetFileAttributesW(yol.c_str());
  return nitelik != INVALID_FILE_ATTRIBUTES && (nitelik & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::error_code son_hata() {
  return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

void agaci_sil(const fs::path& dizin, Hatalar& h) {
  std::vector<fs::path> girdiler;
  std::error_code hata;
  for (fs::directory_iterator it(dizin, hata), son; !hata && it != son; it.increment(hata)) {
    girdiler.push_back(it->path());
  }
  if (hata) h.ekle(hata);
  for (const fs::path& g : girdiler) {
    const DWORD nitelik = GetFileAttributesW(g.c_str());
    if (nitelik == INVALID_FILE_ATTRIBUTES) {
      h.ekle(son_hata());
      continue;
    }
    const bool dizin_mi = nitelik & FILE_ATTRIBUTE_DIRECTORY;
    const bool kavsak = nitelik & FILE_ATTRIBUTE_REPARSE_POINT;
    if (dizin_mi && !kavsak) agaci_sil(g, h);
    if (nitelik & FILE_ATTRIBUTE_READONLY)
      SetFileAttributesW(g.c_str(), nitelik & ~FILE_ATTRIBUTE_READONLY);
    // A junction or directory link is removed as a link, never followed.
    const BOOL tamam = dizin_mi ? RemoveDirectoryW(g.c_str()) : DeleteFileW(g.c_str());
    if (!tamam) h.ekle(son_hata());
  }
}

void kok_ile_sil(const fs::path& klasor, Hatalar& h) {
  agaci_sil(klasor, h);
  if (!RemoveDirectoryW(klasor.c_str())) h.ekle(son_hata());
}

#else

// A mount point counts as a junction: deleting through it would empty another
// file system.
bool baglama_noktasi(int ust_fd, const char* ad, const struct stat& st) {
  struct statx sx {};
  if (::statx(ust_fd, ad, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) == 0 &&
      (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)) {
    return sx.stx_attributes & STATX_ATTR_MOUNT_ROOT;
  }
  struct stat ust {};
  return ::fstat(ust_fd, &ust) == 0 && ust.st_dev != st.st_dev;
}

void agaci_sil(int dizin_fd, Hatalar& h) {
  std::vector<std::string> adlar;
  const int kopya = ::dup(dizin_fd);
  DIR* d = kopya >= 0 ? ::fdopendir(kopya) : nullptr;
  if (!d) {
    h.ekle_errno(errno);
    if (kopya >= 0) ::close(kopya);
  } else {
    errno = 0;
    while (const dirent* g = ::readdir(d)) {
      const std::string ad = g->d_name;
      if (ad != "." && ad != "..") adlar.push_back(ad);
      errno = 0;
    }
    if (errno) h.ekle_errno(errno);
    ::closedir(d);
  }
  for (const std::string& ad : adlar) {
    struct stat st {};
    if (::fstatat(dizin_fd, ad.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      h.ekle_errno(errno);
      continue;
    }
    if (!S_ISDIR(st.st_mode)) {
      if (::unlinkat(dizin_fd, ad.c_str(), 0) != 0) h.ekle_errno(errno);
      continue;
    }
    // O_NOFOLLOW: a link swapped in after the check is never entered. A mount point
    // is not entered; removing it fails and is counted.
    if (!baglama_noktasi(dizin_fd, ad.c_str(), st)) {
      const int alt =
          ::openat(dizin_fd, ad.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (alt < 0) {
        h.ekle_errno(errno);
      } else {
        agaci_sil(alt, h);
        ::close(alt);
      }
    }
    if (::unlinkat(dizin_fd, ad.c_str(), AT_REMOVEDIR) != 0) h.ekle_errno(errno);
  }
}

void kok_ile_sil(const fs::path& klasor, Hatalar& h) {
  const fs::path ad = klasor.filename();
  const int ust = ::open(klasor.parent_path().empty() ? "." : klasor.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (ust < 0) {
    h.ekle_errno(errno);
    return;
  }
  const int fd = ::openat(ust, ad.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    h.ekle_errno(errno);  // listing failed: treated as empty
  } else {
    agaci_sil(fd, h);
    ::close(fd);
  }
  if (::unlinkat(ust, ad.c_str(), AT_REMOVEDIR) != 0) h.ekle_errno(errno);
  ::close(ust);
}

#endif

// The folder as passed: a link, or a junction / mount point.
bool baglanti_mi(const fs::path& klasor) {
  std::error_code hata;
  if (fs::is_symlink(fs::symlink_status(klasor, hata))) return true;
#ifdef _WIN32
  return baglanti_ya_da_kavsak(klasor);
#else
  struct stat st {};
  if (::lstat(klasor.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  const fs::path ust = klasor.parent_path().empty() ? fs::path(".") : klasor.parent_path();
  const int ust_fd = ::open(ust.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (ust_fd < 0) return false;
  const bool sonuc = baglama_noktasi(ust_fd, klasor.filename().c_str(), st);
  ::close(ust_fd);
  return sonuc;
#endif
}

}  // namespace

bool kok_icinde(const fs::path& hedef, const fs::path& kok) {
  std::error_code h1, h2;
  const fs::path k = fs::canonical(kok, h1);
  const fs::path t = fs::canonical(hedef, h2);
  if (h1 || h2) return false;
  auto ki = k.begin(), ti = t.begin();
  for (; ki != k.end(); ++ki, ++ti) {
    if (ti == t.end() || !bilesen_esit(*ki, *ti)) return false;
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
  log().warning("oturum_temizleme: %d hata (%s)", static_cast<int>(h.turler.size()),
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
  if (hata) log().warning("oturum_temizleme: kok listelenemedi");
  int sayi = 0;
  for (const fs::path& k : klasorler) {
    if (oturum_sil(k, kok)) ++sayi;
  }
  return sayi;
}

}  // namespace korvane::sistem::oturum_temizligi
