// Data paths and package constants.
#pragma once

#include <filesystem>

namespace korvane::yollar {

inline constexpr const char* SURUM = "1.0.0";
inline constexpr const char* AD = "Vantik";

std::filesystem::path veri_dizini();
std::filesystem::path gunluk_dizini();
std::filesystem::path oturum_dizini();
std::filesystem::path ayarlar_dosyasi();

}  // namespace korvane::yollar
