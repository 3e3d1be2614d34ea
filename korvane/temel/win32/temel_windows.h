// What the base's Windows files share: <windows.h> without GDI, and the one way the
// log file is opened for appending (by the log and by the crash reporter alike).
#pragma once

#ifndef NOGDI
#define NOGDI
#endif
#include <windows.h>

#include <filesystem>

namespace korvane::sistem {

// Opens (or creates) `yol` to append to; INVALID_HANDLE_VALUE when that fails. Every
// sharing mode is allowed, renaming and deleting too: another process's rotation of
// the log works while this handle is open.
inline HANDLE ekleme_icin_ac(const std::filesystem::path& yol) {
  return CreateFileW(yol.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace korvane::sistem
