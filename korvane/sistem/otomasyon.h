// The element under a screen point: name, control word, window title, password field.
// The tables are platform-neutral; the query itself is per platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "korvane/cekirdek/adim.h"
#include "korvane/sistem/pencere.h"

namespace korvane::sistem::otomasyon {

// The element info at (x, y) and, for a password field, its screen rectangle.
// Never fails.
std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> oge_bilgisi(int x, int y);

// Per-thread set-up and tear-down of the worker thread that asks for element
// info (COM apartment and automation object on Windows, AT-SPI on Linux).
void is_parcacigi_baslat();
void is_parcacigi_bitir();

// Platform-neutral tables.
std::string kontrol_kelimesi(int uia_kontrol_turu);      // _KONTROL_TURLERI, else "bilinmeyen"
std::string sinif_kelimesi(std::string_view sinif_adi);  // _SINIF_ESLEME, else "bilinmeyen"

}  // namespace korvane::sistem::otomasyon
