// Data paths and package constants. Free of Qt: the Windows platform layer links it.
#pragma once

#include <filesystem>

namespace korvane::yollar {

inline constexpr const char* SURUM = "1.0.0";
inline constexpr const char* AD = "Vantik";

// Computed once, on first use, from the environment; nothing is created here.
// Windows: %LOCALAPPDATA%\Vantik, else the home folder's AppData\Local\Vantik.
// Elsewhere: $LOCALAPPDATA/Vantik when set and not empty, else $XDG_DATA_HOME/Vantik
// (default ~/.local/share/Vantik). Paths are in native form without a trailing separator.
std::filesystem::path veri_dizini();
std::filesystem::path gunluk_dizini();
std::filesystem::path oturum_dizini();
std::filesystem::path ayarlar_dosyasi();

// The installed package folder "korvane" beside the executable (links resolved),
// which holds "diller", "yardim" and the icons. VANTIK_KURULUM_DIZINI, when set,
// names the folder that holds "korvane" instead (the build tree, for tests).
std::filesystem::path paket_dizini();

// Creates `dizin` with its missing parents, each new folder private to the user
// (0700 where the system has modes). An existing folder is fine. Throws
// std::filesystem::filesystem_error on failure.
void ozel_dizin_olustur(const std::filesystem::path& dizin);

// Creates `dosya` empty, only when nothing of that name exists yet (one atomic
// step: of two callers racing for a name, one gets it). False when something
// is there already or the file cannot be made.
bool yeni_dosya_olustur(const std::filesystem::path& dosya);

// A path's native text form: separators collapsed, "." segments gone, no trailing
// separator (the root keeps its own).
std::filesystem::path yerel_bicim(const std::filesystem::path& yol);

}  // namespace korvane::yollar
