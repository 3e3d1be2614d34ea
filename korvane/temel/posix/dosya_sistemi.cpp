// The file system on POSIX systems: descriptors and the *at calls, so a walk never
// passes through a link swapped in after a check.
#include "korvane/temel/dosya_sistemi.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace korvane::sistem::dosya_sistemi {

namespace fs = std::filesystem;

namespace {

// Wraps a raw errno value in the generic category, so callers can compare the result with
// std::errc values.
std::error_code errno_kodu(int e) { return std::error_code(e, std::generic_category()); }

// Whether open/openat gave `fd`; `hata` says why not, or is cleared.
bool acildi(int fd, std::error_code& hata) {
  // A negative descriptor means failure; errno is read at once, before any other call can
  // overwrite it.
  if (fd < 0) {
    hata = errno_kodu(errno);
    return false;
  }
  hata.clear();
  return true;
}

// A mount point counts as a junction: deleting through it would empty another
// file system.
bool baglama_noktasi(int ust_fd, const char* ad, const struct stat& st) {
  // Asks about the entry itself, not a link's target. The mount-root attribute is trusted only
  // when the mask shows the kernel reports it; otherwise the code falls back to comparing device
  // numbers.
  struct statx sx {};
  if (::statx(ust_fd, ad, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) == 0 &&
      (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)) {
    return sx.stx_attributes & STATX_ATTR_MOUNT_ROOT;
  }
  struct stat ust {};
  // `ust_fd` is the parent folder and `st` is the entry's own stat. A different st_dev means the
  // entry sits on another file system, so it is treated as a mount point.
  return ::fstat(ust_fd, &ust) == 0 && ust.st_dev != st.st_dev;
}

}  // namespace

// Unset gives nullopt, while a variable that is set but empty gives an empty path, so callers can
// tell the two apart.
std::optional<fs::path> ortam(const char* ad) {
  const char* deger = std::getenv(ad);
  if (!deger) return std::nullopt;
  return fs::path(deger);
}

fs::path yerel_uygulama_verisi() {
  if (const char* d = std::getenv("LOCALAPPDATA"); d && *d) return fs::path(d);
  // Never the filesystem root or the working folder: the data folder holds
  // screenshots of the user's screen.
  if (const char* d = std::getenv("XDG_DATA_HOME"); d && *d == '/') return fs::path(d);
  // HOME is preferred; the password database entry for the real user id is used only when HOME is
  // unset or empty.
  std::string ev;
  if (const char* h = std::getenv("HOME"); h && *h) {
    ev = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    ev = pw->pw_dir;
  }
  return fs::path(ev.empty() ? "." : ev) / ".local" / "share";
}

// The /proc/self/exe link names the running executable, so /usr/bin/korvane gives /usr/bin. If the
// link cannot be read, the current working folder is returned instead, with `hata` taking any
// error from that lookup.
fs::path calistirilabilir_dizini() {
  std::error_code hata;
  const fs::path yol = fs::read_symlink("/proc/self/exe", hata);
  if (hata) return fs::current_path(hata);
  return yol.parent_path();
}

// Mode 0700 lets only the owner enter; umask can clear further bits but never add any. EEXIST is
// accepted here, so an existing folder keeps the permissions it already has.
void ozel_dizin_yap(const fs::path& dizin) {
  if (::mkdir(dizin.c_str(), 0700) != 0 && errno != EEXIST) {
    throw fs::filesystem_error("mkdir", dizin, errno_kodu(errno));
  }
  // Catches a name that already exists as something other than a folder, which mkdir reported only
  // as EEXIST.
  if (!fs::is_directory(dizin)) {
    throw fs::filesystem_error("mkdir", dizin, std::make_error_code(std::errc::not_a_directory));
  }
}

bool yeni_dosya(const fs::path& dosya) {
  // O_CREAT with O_EXCL fails if the name exists, even as a link, so true means this call created
  // the empty file.
  const int fd = ::open(dosya.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

namespace {

// Loops because write may take fewer bytes than asked. EINTR retries; any other error returns
// false with errno still set.
bool hepsini_yaz(int fd, const unsigned char* veri, std::size_t n) {
  while (n > 0) {
    const ssize_t yazilan = ::write(fd, veri, n);
    if (yazilan < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    veri += yazilan;
    n -= static_cast<std::size_t>(yazilan);
  }
  return true;
}

}  // namespace

bool tam_yaz(const fs::path& hedef, const void* veri, std::size_t n, int* hata) {
  // The temporary file is a hidden sibling, for example /a/b/.ayar.json.XXXXXX for /a/b/ayar.json.
  // Keeping it on the same file system lets rename replace the target in one step; mkostemp fills
  // in the X's and creates the file exclusively.
  std::string gecici =
      (hedef.parent_path() / ("." + hedef.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(gecici.data(), O_CLOEXEC);
  if (fd < 0) {
    *hata = errno;
    return false;
  }
  const bool yazildi = hepsini_yaz(fd, static_cast<const unsigned char*>(veri), n);
  // Saved now because close below may change errno.
  const int yazma_hatasi = errno;
  // close runs first, always; rename runs only when both the writes and close succeeded. On
  // failure `hata` gets the write's errno, or else close's or rename's, and the temporary file is
  // removed.
  if (::close(fd) != 0 || !yazildi || std::rename(gecici.c_str(), hedef.c_str()) != 0) {
    *hata = yazildi ? errno : yazma_hatasi;
    ::unlink(gecici.c_str());
    return false;
  }
  return true;
}

std::optional<OkunanDosya> OkunanDosya::ac(const fs::path& yol, std::string* neden,
                                           Baglanti baglanti) {
  const auto basarisiz = [neden](std::string metin) -> std::optional<OkunanDosya> {
    if (neden) *neden = std::move(metin);
    return std::nullopt;
  };
  // `izle` chooses stat, which follows links, or lstat, so the S_ISLNK check can only hit in the
  // non-following mode.
  const bool izle = baglanti == Baglanti::izlenir;
  struct stat st {};
  // Checked before opening so that no device is opened, and again on the open file
  // in case the entry was swapped in between.
  if ((izle ? ::stat(yol.c_str(), &st) : ::lstat(yol.c_str(), &st)) != 0) {
    return basarisiz(errno_kodu(errno).message());
  }
  if (S_ISLNK(st.st_mode)) return basarisiz("a link");
  if (!S_ISREG(st.st_mode)) return basarisiz("not a regular file");
  // O_NONBLOCK: opening a FIFO does not wait for a writer. O_NOFOLLOW: a link
  // swapped in after the check fails to open (ELOOP).
  const int fd =
      ::open(yol.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (izle ? 0 : O_NOFOLLOW));
  // With O_NOFOLLOW, ELOOP means the last component became a link after the lstat.
  if (fd < 0) return basarisiz(errno == ELOOP && !izle ? "a link" : errno_kodu(errno).message());
  // The check on the open descriptor is the one that counts; its size is the size stored.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int hata = errno;
    ::close(fd);
    // If fstat failed, `st` still holds the earlier regular-file result, so the errno message is
    // chosen. If fstat succeeded, the file is not regular.
    return basarisiz(S_ISREG(st.st_mode) ? errno_kodu(hata).message() : "not a regular file");
  }
  return OkunanDosya(fd, static_cast<long long>(st.st_size));
}

// Returns the byte count, 0 at end of file, or -1 with the reason. EINTR is retried.
long long OkunanDosya::oku(char* hedef, std::size_t n, std::string* neden) {
  for (;;) {
    const ssize_t k = ::read(static_cast<int>(tutamak_), hedef, n);
    if (k >= 0) return k;
    if (errno == EINTR) continue;
    if (neden) *neden = errno_kodu(errno).message();
    return -1;
  }
}

OkunanDosya::OkunanDosya(OkunanDosya&& diger) noexcept
    : tutamak_(diger.tutamak_), boyut_(diger.boyut_) {
  // -1 marks the moved-from object as empty, so its destructor closes nothing.
  diger.tutamak_ = -1;
}

OkunanDosya::~OkunanDosya() {
  if (tutamak_ >= 0) ::close(static_cast<int>(tutamak_));
}

// Exact, case-sensitive comparison of the paths.
bool ad_esit(const fs::path& a, const fs::path& b) { return a == b; }

// Owns one folder descriptor, closed when the Ic is destroyed. Dizin is only movable, so each
// descriptor has a single owner.
struct Dizin::Ic {
  int fd;
  ~Ic() { ::close(fd); }
};

Dizin::Dizin(std::unique_ptr<Ic> ic) : ic_(std::move(ic)) {}
Dizin::Dizin(Dizin&&) noexcept = default;
Dizin& Dizin::operator=(Dizin&&) noexcept = default;
Dizin::~Dizin() = default;

std::optional<Dizin> Dizin::ac(const fs::path& yol, std::error_code& hata) {
  // An empty path opens the current folder. This start is opened without O_NOFOLLOW, so it may
  // itself be reached through a link; only the children opened by alt are guarded.
  const int fd = ::open(yol.empty() ? "." : yol.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!acildi(fd, hata)) return std::nullopt;
  return Dizin(std::unique_ptr<Ic>(new Ic{fd}));
}

std::optional<Dizin> Dizin::alt(const fs::path& ad, std::error_code& hata) const {
  // O_NOFOLLOW: a link swapped in after the check is never entered.
  const int fd = ::openat(ic_->fd, ad.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (!acildi(fd, hata)) return std::nullopt;
  return Dizin(std::unique_ptr<Ic>(new Ic{fd}));
}

std::vector<fs::path> Dizin::girdiler(std::error_code& hata) const {
  hata.clear();
  std::vector<fs::path> adlar;
  // fdopendir takes ownership of the descriptor it gets, and closedir closes it. The copy keeps
  // ic_->fd open.
  const int kopya = ::dup(ic_->fd);
  DIR* d = kopya >= 0 ? ::fdopendir(kopya) : nullptr;
  if (!d) {
    hata = errno_kodu(errno);
    if (kopya >= 0) ::close(kopya);
    return adlar;
  }
  ::rewinddir(d);
  // readdir returns null both at the end and on an error, so errno is cleared before each call. A
  // nonzero errno afterwards marks an error, and the names read so far are still returned.
  errno = 0;
  while (const dirent* g = ::readdir(d)) {
    const std::string ad = g->d_name;
    if (ad != "." && ad != "..") adlar.emplace_back(ad);
    errno = 0;
  }
  if (errno) hata = errno_kodu(errno);
  ::closedir(d);
  return adlar;
}

Tur Dizin::tur(const fs::path& ad, std::error_code& hata) const {
  struct stat st {};
  // No following: a link to a folder reports as dosya. On failure the result is dosya, with `hata`
  // set.
  if (::fstatat(ic_->fd, ad.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    hata = errno_kodu(errno);
    return Tur::dosya;
  }
  hata.clear();
  if (!S_ISDIR(st.st_mode)) return Tur::dosya;
  return baglama_noktasi(ic_->fd, ad.c_str(), st) ? Tur::baglama_noktasi : Tur::dizin;
}

std::error_code Dizin::sil(const fs::path& ad, Tur tur) const {
  // dosya unlinks the entry; dizin and baglama_noktasi use AT_REMOVEDIR, which removes only an
  // empty folder.
  const int bayrak = tur == Tur::dosya ? 0 : AT_REMOVEDIR;
  if (::unlinkat(ic_->fd, ad.c_str(), bayrak) != 0) return errno_kodu(errno);
  return {};
}

}  // namespace korvane::sistem::dosya_sistemi
