// What the paths, the readers and the clean-up need of the file system, written
// once per operating system (temel/posix/, temel/win32/): the rules on top of
// them (which folder, what may be deleted) are written once, by their callers.
// Free of Qt and of the rest of the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace korvane::sistem::dosya_sistemi {

// An environment variable as a path; nothing when it is not set (set but empty
// gives an empty path).
std::optional<std::filesystem::path> ortam(const char* ad);

// The folder of the user's local application data, from the environment
// (Windows: %LOCALAPPDATA%, else the home folder's AppData\Local; elsewhere
// $LOCALAPPDATA when not empty, else $XDG_DATA_HOME when absolute, else
// ~/.local/share).
std::filesystem::path yerel_uygulama_verisi();

// The folder of the running executable, links resolved.
std::filesystem::path calistirilabilir_dizini();

// Creates the folder `dizin` (its parent exists), private to the user where the
// system has modes. An existing folder is fine. Throws filesystem_error.
void ozel_dizin_yap(const std::filesystem::path& dizin);

// Creates `dosya` empty only when nothing of that name exists (one atomic step).
bool yeni_dosya(const std::filesystem::path& dosya);

// Writes `n` bytes as the file `hedef`, whole or not at all: into a new file
// beside it, which then replaces `hedef` in one move (Windows also flushes it to
// the disk first). On a failure `hedef` is as it was, no temporary file is left
// and *hata holds the system's code of the failed call (errno; on Windows
// GetLastError's).
bool tam_yaz(const std::filesystem::path& hedef, const void* veri, std::size_t n, int* hata);

// Whether a link in the last part of a path is followed when a file is opened.
enum class Baglanti { izlenir, izlenmez };

// A regular file open for reading. Anything else (a FIFO, a device, a folder) is
// refused without ever being opened for long or waited on; with Baglanti::izlenmez,
// so is a link (a symbolic link, or on Windows any reparse point) in its place.
// Failures give a short reason without the path in `neden`.
class OkunanDosya {
 public:
  static std::optional<OkunanDosya> ac(const std::filesystem::path& yol, std::string* neden,
                                       Baglanti baglanti = Baglanti::izlenir);
  // The size when it was opened (it may grow while being read).
  long long boyut() const { return boyut_; }
  // Up to `n` bytes into `hedef`: how many, 0 at the end, -1 on an error.
  long long oku(char* hedef, std::size_t n, std::string* neden);

  OkunanDosya(OkunanDosya&& diger) noexcept;
  OkunanDosya& operator=(OkunanDosya&&) = delete;
  ~OkunanDosya();

 private:
  OkunanDosya(std::intptr_t tutamak, long long boyut) : tutamak_(tutamak), boyut_(boyut) {}
  std::intptr_t tutamak_;
  long long boyut_;
};

// Two names of one folder's entries are the same: exactly on POSIX systems, letter
// case aside on Windows.
bool ad_esit(const std::filesystem::path& a, const std::filesystem::path& b);

// An entry of a folder as a tree walk sees it.
enum class Tur {
  dosya,           // a file, or a link of any kind: removed, never followed
  dizin,           // a folder: entered
  baglama_noktasi  // a junction, or a mount point: never entered; removing it fails
};

// An open folder. Its entries are reached through it, never through a link swapped
// in after a check (POSIX systems work on descriptors; Windows on paths and
// attributes). Error codes compare with std::errc where a common kind exists.
class Dizin {
 public:
  // The folder `yol`.
  static std::optional<Dizin> ac(const std::filesystem::path& yol, std::error_code& hata);
  // The folder `ad` inside this one, never through a link.
  std::optional<Dizin> alt(const std::filesystem::path& ad, std::error_code& hata) const;
  // The names in it, without "." and "..".
  std::vector<std::filesystem::path> girdiler(std::error_code& hata) const;
  Tur tur(const std::filesystem::path& ad, std::error_code& hata) const;
  // Removes the entry `ad` (a folder must be empty); a read-only mark is no obstacle.
  std::error_code sil(const std::filesystem::path& ad, Tur tur) const;

  Dizin(Dizin&&) noexcept;
  Dizin& operator=(Dizin&&) noexcept;
  ~Dizin();

 private:
  struct Ic;
  explicit Dizin(std::unique_ptr<Ic> ic);
  std::unique_ptr<Ic> ic_;
};

}  // namespace korvane::sistem::dosya_sistemi
