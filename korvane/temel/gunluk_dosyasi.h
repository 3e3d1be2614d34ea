// The log file as the operating system holds it: opened for appending without ever
// waiting, a lock that every process writing it shares, and the check that the open
// file is still the one its name points at. One per operating system (temel/posix/,
// temel/win32/); the logger writes the records and the rotation once on top of it.
// Free of Qt and of the rest of the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace korvane::sistem {

class GunlukDosyasi {
 public:
  // Opens `yol` for appending, creating it private to the user. Only a regular file
  // is taken, and nothing is waited on (a FIFO in its place fails at once). Throws
  // std::system_error when it cannot be opened.
  explicit GunlukDosyasi(std::filesystem::path yol);
  ~GunlukDosyasi();
  GunlukDosyasi(const GunlukDosyasi&) = delete;
  GunlukDosyasi& operator=(const GunlukDosyasi&) = delete;

  const std::filesystem::path& yol() const { return yol_; }

  // The lock shared with other processes writing this file; false when it could not
  // be taken (the caller writes all the same).
  bool kilitle();
  void birak();

  // The open file is still the one the name points at (another process may have
  // rotated it).
  bool ayni_dosya() const;
  // Opens the name anew, on the same terms as the first time; on failure the old
  // file stays open and false comes back.
  bool yeniden_ac();
  // The open file's size in bytes; -1 when unknown.
  long long boyut() const;
  // One write; a record that cannot be written is dropped.
  void yaz(const std::string& veri);
  // The open file's handle (a descriptor, or a HANDLE) for the crash reporter.
  std::intptr_t tutamak() const { return tutamak_; }

 private:
  std::filesystem::path yol_;
  std::intptr_t tutamak_;
  std::intptr_t kilit_;
};

}  // namespace korvane::sistem
