// Addresses of the maker's web pages about the program and the support mail link,
// Turkish pages for the active language "tr", English ones for every other.
#pragma once

#include <QString>

namespace korvane::baglantilar {

// The maker's web site (scheme and host, no trailing slash) and the support address.
inline constexpr const char* TEMEL = "https://www.zentrova.com";
inline constexpr const char* DESTEK_EPOSTA = "destek@zentrova.com";

QString gizlilik_url();
QString lisanslar_url();
QString sss_url();
// "mailto:" + DESTEK_EPOSTA + "?subject=Vantik", in every language.
QString destek_postasi();

}  // namespace korvane::baglantilar
