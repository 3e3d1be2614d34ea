// The log file on POSIX systems: the lock is flock on the log folder, so it holds
// across a rotation; O_NONBLOCK keeps a FIFO in the file's place from stopping the
// start.
#include "korvane/temel/gunluk_dosyasi.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace korvane::sistem {

namespace {

// A regular file opened for appending, or -1 with the reason in `neden`.
int ac(const std::filesystem::path& yol, std::string& neden) {
  const int fd =
      ::open(yol.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    // A FIFO without a reader refuses a writer that does not wait (ENXIO).
    struct stat st {};
    const bool baska = errno == ENXIO && ::stat(yol.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    neden = baska ? "not a regular file" : std::generic_category().message(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    neden = "not a regular file";
    return -1;
  }
  return fd;
}

}  // namespace

GunlukDosyasi::GunlukDosyasi(std::filesystem::path yol) : yol_(std::move(yol)), kilit_(-1) {
  std::string neden;
  const int fd = ac(yol_, neden);
  if (fd < 0) throw std::runtime_error("log file: " + neden);
  tutamak_ = fd;
  const std::filesystem::path dizin = yol_.parent_path();
  kilit_ = ::open(dizin.empty() ? "." : dizin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

GunlukDosyasi::~GunlukDosyasi() {
  ::close(static_cast<int>(tutamak_));
  if (kilit_ >= 0) ::close(static_cast<int>(kilit_));
}

bool GunlukDosyasi::kilitle() {
  return kilit_ >= 0 && ::flock(static_cast<int>(kilit_), LOCK_EX) == 0;
}

void GunlukDosyasi::birak() { ::flock(static_cast<int>(kilit_), LOCK_UN); }

bool GunlukDosyasi::ayni_dosya() const {
  struct stat acik {};
  struct stat adli {};
  return ::fstat(static_cast<int>(tutamak_), &acik) == 0 && ::stat(yol_.c_str(), &adli) == 0 &&
         acik.st_ino == adli.st_ino && acik.st_dev == adli.st_dev;
}

bool GunlukDosyasi::yeniden_ac() {
  std::string neden;
  const int yeni = ac(yol_, neden);
  if (yeni < 0) return false;
  ::close(static_cast<int>(tutamak_));
  tutamak_ = yeni;
  return true;
}

long long GunlukDosyasi::boyut() const {
  struct stat st {};
  if (::fstat(static_cast<int>(tutamak_), &st) != 0) return -1;
  return static_cast<long long>(st.st_size);
}

void GunlukDosyasi::yaz(const std::string& veri) {
  [[maybe_unused]] const auto n = ::write(static_cast<int>(tutamak_), veri.data(), veri.size());
}

}  // namespace korvane::sistem
