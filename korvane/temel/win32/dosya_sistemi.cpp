// The file system on Windows: UTF-16 paths throughout, so any folder name works;
// junctions and directory links are removed as links, never followed.
#include <algorithm>
#include <atomic>
#include <cwctype>
#include <string>

#include "korvane/temel/dosya_sistemi.h"
#include "korvane/temel/win32/temel_windows.h"

namespace korvane::sistem::dosya_sistemi {

namespace fs = std::filesystem;

namespace {

// The failures the callers tell apart, as the common kinds; the rest as they are.
std::error_code kod(DWORD hata) {
  // Sharing and lock violations map to permission_denied, so a file in use looks the same to
  // callers as one they may not open.
  switch (hata) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    default:
      return std::error_code(static_cast<int>(hata), std::system_category());
  }
}
// GetLastError must be read before any other call can reset it.
std::error_code son_hata() { return kod(GetLastError()); }

std::optional<fs::path> ortam_w(const wchar_t* ad) {
  // A size of 0 asks for the needed length, which includes the terminator. A result of 0 then
  // means unset (ERROR_ENVVAR_NOT_FOUND) or set but empty (an empty path).
  const DWORD n = GetEnvironmentVariableW(ad, nullptr, 0);
  if (n == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return fs::path();
  }
  std::wstring deger(n, L'\0');
  const DWORD m = GetEnvironmentVariableW(ad, deger.data(), n);
  // The second call returns the characters copied without the terminator. For "C:\x", n is 5 and m
  // is 4.
  deger.resize(m);
  return fs::path(deger);
}

// `y` when it is a folder; with `baglama_reddet`, a junction or a directory link
// counts as none (the walk must not follow it).
std::optional<fs::path> dizin_yolu(fs::path y, bool baglama_reddet, std::error_code& hata) {
  // Checks attributes by name only; the returned path is used by name later. Dizin::ac passes
  // false, so the starting folder may be a junction.
  const DWORD nitelik = GetFileAttributesW(y.c_str());
  if (nitelik == INVALID_FILE_ATTRIBUTES) {
    hata = son_hata();
    return std::nullopt;
  }
  if (!(nitelik & FILE_ATTRIBUTE_DIRECTORY) ||
      (baglama_reddet && (nitelik & FILE_ATTRIBUTE_REPARSE_POINT))) {
    hata = std::make_error_code(std::errc::not_a_directory);
    return std::nullopt;
  }
  hata.clear();
  return y;
}

}  // namespace

std::optional<fs::path> ortam(const char* ad) {
  std::wstring genis;
  // Each byte becomes the code point of the same value, so only ASCII names arrive unchanged.
  for (const char* c = ad; *c; ++c) genis += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return ortam_w(genis.c_str());
}

fs::path yerel_uygulama_verisi() {
  // Set but empty stands for the current folder, as the variable says.
  if (auto d = ortam_w(L"LOCALAPPDATA")) return *d;
  // With USERPROFILE unset, the result is the relative path AppData\Local.
  return ortam_w(L"USERPROFILE").value_or(fs::path()) / "AppData" / "Local";
}

fs::path calistirilabilir_dizini() {
  std::wstring tampon(MAX_PATH, L'\0');
  for (;;) {
    // On truncation the function returns the buffer size. A 300-character path gives 260 with the
    // first buffer, and 300 after the buffer doubles to 520.
    const DWORD n = GetModuleFileNameW(nullptr, tampon.data(), static_cast<DWORD>(tampon.size()));
    // n == 0 is a failure; the throwing current_path is used as the fallback.
    if (n == 0) return fs::current_path();
    if (n < tampon.size()) {
      tampon.resize(n);
      break;
    }
    tampon.resize(tampon.size() * 2);
  }
  return fs::path(tampon).parent_path();
}

void ozel_dizin_yap(const fs::path& dizin) {
  // A new folder inherits the user's own profile's permissions.
  if (!CreateDirectoryW(dizin.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    throw fs::filesystem_error("CreateDirectoryW", dizin, son_hata());
  }
  // Catches an existing non-folder, since CreateDirectoryW reports any existing name as
  // ERROR_ALREADY_EXISTS.
  if (!fs::is_directory(dizin)) {
    throw fs::filesystem_error("CreateDirectoryW", dizin,
                               std::make_error_code(std::errc::not_a_directory));
  }
}

bool yeni_dosya(const fs::path& dosya) {
  // CREATE_NEW fails if the name exists, so true means this call made the file. Share mode 0 keeps
  // others out while it is open.
  const HANDLE h = CreateFileW(dosya.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

bool tam_yaz(const fs::path& hedef, const void* veri, std::size_t n, int* hata) {
  // Shared by all threads, so two concurrent writes of the same target in one process get
  // different names, such as .ayar.json.1234-0.tmp and .ayar.json.1234-1.tmp.
  static std::atomic<unsigned> sayac{0};
  std::wstring gecici;
  HANDLE dosya = INVALID_HANDLE_VALUE;
  // A name left behind by an earlier process of the same id is passed over.
  for (int deneme = 0; deneme < 100 && dosya == INVALID_HANDLE_VALUE; ++deneme) {
    gecici = (hedef.parent_path() /
              (L"." + hedef.filename().wstring() + L"." + std::to_wstring(GetCurrentProcessId()) +
               L"-" + std::to_wstring(sayac++) + L".tmp"))
                 .wstring();
    dosya = CreateFileW(gecici.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name collision tries again, up to 100 times. Any other error stops the loop with that
    // error.
    if (dosya == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (dosya == INVALID_HANDLE_VALUE) {
    *hata = static_cast<int>(GetLastError());
    return false;
  }
  const auto* bayt = static_cast<const char*>(veri);
  bool yazildi = true;
  for (std::size_t yazilan = 0; yazildi && yazilan < n;) {
    // WriteFile takes a DWORD count, so data is written in chunks of at most 1 GiB.
    const DWORD parca = static_cast<DWORD>(std::min<std::size_t>(n - yazilan, 1u << 30));
    DWORD bu_kez = 0;
    yazildi = WriteFile(dosya, bayt + yazilan, parca, &bu_kez, nullptr);
    // A successful write of zero bytes would loop forever, so it counts as a failure.
    if (yazildi && bu_kez == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      yazildi = false;
    }
    yazilan += bu_kez;
  }
  // Contents reach the disk before the rename switches the name over to them.
  yazildi = yazildi && FlushFileBuffers(dosya);
  // Captured before CloseHandle can change the last error. A close failure is reported only if
  // nothing failed earlier.
  DWORD son_hata = yazildi ? ERROR_SUCCESS : GetLastError();
  if (!CloseHandle(dosya) && yazildi) {
    yazildi = false;
    son_hata = GetLastError();
  }
  // Replaces an existing target; MOVEFILE_WRITE_THROUGH returns only once the move has been
  // flushed.
  if (yazildi && !MoveFileExW(gecici.c_str(), hedef.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    yazildi = false;
    son_hata = GetLastError();
  }
  if (!yazildi) {
    // The temporary file is removed on any failure after it was created.
    DeleteFileW(gecici.c_str());
    *hata = static_cast<int>(son_hata);
  }
  return yazildi;
}

std::optional<OkunanDosya> OkunanDosya::ac(const fs::path& yol, std::string* neden,
                                           Baglanti baglanti) {
  const auto basarisiz = [neden](const char* metin) -> std::optional<OkunanDosya> {
    if (neden) *neden = metin;
    return std::nullopt;
  };
  const bool izle = baglanti == Baglanti::izlenir;
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open; a device or a pipe
  // does, and is refused by its type before anything is read. With
  // FILE_FLAG_OPEN_REPARSE_POINT a link opens as itself, and its attributes show it.
  const HANDLE h = CreateFileW(
      yol.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL | (izle ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
  if (h == INVALID_HANDLE_VALUE) return basarisiz("cannot be opened");
  LARGE_INTEGER boyut{};
  // FILE_TYPE_DISK excludes pipes, consoles and character devices. The size is taken here, once,
  // at open.
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &boyut)) {
    CloseHandle(h);
    return basarisiz("not a regular file");
  }
  if (!izle) {
    BY_HANDLE_FILE_INFORMATION bilgi{};
    // In non-following mode, a reparse-point or directory attribute refuses the handle as "a
    // link".
    if (!GetFileInformationByHandle(h, &bilgi) ||
        (bilgi.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
      CloseHandle(h);
      return basarisiz("a link");
    }
  }
  return OkunanDosya(reinterpret_cast<std::intptr_t>(h), boyut.QuadPart);
}

long long OkunanDosya::oku(char* hedef, std::size_t n, std::string* neden) {
  DWORD k = 0;
  // Each read asks for at most 1 GiB; for n of 3 GiB, one call returns at most 1 GiB, so callers
  // loop until 0.
  const DWORD istenen = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
  if (!ReadFile(reinterpret_cast<HANDLE>(tutamak_), hedef, istenen, &k, nullptr)) {
    if (neden) *neden = "cannot be read";
    return -1;
  }
  return k;
}

OkunanDosya::OkunanDosya(OkunanDosya&& diger) noexcept
    : tutamak_(diger.tutamak_), boyut_(diger.boyut_) {
  // 0 marks the moved-from object as empty. ac never stores INVALID_HANDLE_VALUE, so 0 is the only
  // empty value the destructor checks.
  diger.tutamak_ = 0;
}

OkunanDosya::~OkunanDosya() {
  if (tutamak_) CloseHandle(reinterpret_cast<HANDLE>(tutamak_));
}

// Lengths must match; each UTF-16 unit is compared after towlower in the current C locale, so
// "Korvane" equals "KORVANE".
bool ad_esit(const fs::path& a, const fs::path& b) {
  const std::wstring& x = a.native();
  const std::wstring& y = b.native();
  return x.size() == y.size() &&
         std::equal(x.begin(), x.end(), y.begin(),
                    [](wchar_t p, wchar_t q) { return std::towlower(p) == std::towlower(q); });
}

// Holds only the full path. Each call rebuilds ic_->yol / ad, so every operation resolves the name
// afresh.
struct Dizin::Ic {
  fs::path yol;
};

Dizin::Dizin(std::unique_ptr<Ic> ic) : ic_(std::move(ic)) {}
Dizin::Dizin(Dizin&&) noexcept = default;
Dizin& Dizin::operator=(Dizin&&) noexcept = default;
Dizin::~Dizin() = default;

std::optional<Dizin> Dizin::ac(const fs::path& yol, std::error_code& hata) {
  auto y = dizin_yolu(yol.empty() ? fs::path(L".") : yol, false, hata);
  if (!y) return std::nullopt;
  return Dizin(std::make_unique<Ic>(Ic{std::move(*y)}));
}

std::optional<Dizin> Dizin::alt(const fs::path& ad, std::error_code& hata) const {
  // A child that is a reparse point fails with not_a_directory.
  auto y = dizin_yolu(ic_->yol / ad, true, hata);
  if (!y) return std::nullopt;
  return Dizin(std::make_unique<Ic>(Ic{std::move(*y)}));
}

std::vector<fs::path> Dizin::girdiler(std::error_code& hata) const {
  hata.clear();
  std::vector<fs::path> adlar;
  WIN32_FIND_DATAW g{};
  // The "*" pattern lists every entry. ERROR_FILE_NOT_FOUND counts as an empty folder, not an
  // error.
  const HANDLE h = FindFirstFileW((ic_->yol / L"*").c_str(), &g);
  if (h == INVALID_HANDLE_VALUE) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) hata = son_hata();
    return adlar;
  }
  do {
    const std::wstring ad = g.cFileName;
    if (ad != L"." && ad != L"..") adlar.emplace_back(ad);
  } while (FindNextFileW(h, &g));
  // After FindNextFileW returns false, ERROR_NO_MORE_FILES is the normal end; anything else is
  // reported, with the names read so far still returned.
  if (GetLastError() != ERROR_NO_MORE_FILES) hata = son_hata();
  FindClose(h);
  return adlar;
}

Tur Dizin::tur(const fs::path& ad, std::error_code& hata) const {
  // GetFileAttributesW reports a reparse point's own attributes. A link to a file lacks the
  // directory bit and comes back as dosya.
  const DWORD nitelik = GetFileAttributesW((ic_->yol / ad).c_str());
  if (nitelik == INVALID_FILE_ATTRIBUTES) {
    hata = son_hata();
    return Tur::dosya;
  }
  hata.clear();
  if (!(nitelik & FILE_ATTRIBUTE_DIRECTORY)) return Tur::dosya;
  return (nitelik & FILE_ATTRIBUTE_REPARSE_POINT) ? Tur::baglama_noktasi : Tur::dizin;
}

std::error_code Dizin::sil(const fs::path& ad, Tur tur) const {
  const fs::path y = ic_->yol / ad;
  const DWORD nitelik = GetFileAttributesW(y.c_str());
  // DeleteFileW refuses a read-only file, so the attribute is cleared first. If deletion still
  // fails, the attribute stays cleared.
  if (nitelik != INVALID_FILE_ATTRIBUTES && (nitelik & FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesW(y.c_str(), nitelik & ~FILE_ATTRIBUTE_READONLY);
  }
  // A junction or a directory link goes with RemoveDirectoryW: the link, not its target.
  const BOOL tamam = tur == Tur::dosya ? DeleteFileW(y.c_str()) : RemoveDirectoryW(y.c_str());
  return tamam ? std::error_code() : son_hata();
}

}  // namespace korvane::sistem::dosya_sistemi
