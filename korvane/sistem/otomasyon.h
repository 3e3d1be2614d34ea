// The element under a screen point: name, control word, window title, password field.
// The tables are platform-neutral; the query itself is per platform.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "korvane/cekirdek/adim.h"
#include "korvane/sistem/pencere.h"

namespace korvane::sistem::otomasyon {

// The element info at (x, y) and, for a password field, its screen rectangle.
// Never fails. A read that times out is asked once more with the longer budget
// before it fails closed.
std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> oge_bilgisi(int x, int y);

// How a click's element was read, by what it means for the step.
enum class Okuma {
  OKUNDU,      // read, or nothing there to read (the bare desktop)
  ZAMAN_ASTI,  // no answer within the budget: worth asking once more with a longer one
  KAPALI,      // not read and it may be a password field: the region covers the whole window
  GORUNMEZ,    // the program shows no elements to read: no element, nothing hidden
};

struct OgeOkumasi {
  OgeOkumasi() = default;
  explicit OgeOkumasi(cekirdek::OgeBilgisi o, std::optional<Bolge> bolge = std::nullopt,
                      Okuma k = Okuma::OKUNDU)
      : oge(std::move(o)), sifre_bolgesi(bolge), okuma(k) {}

  cekirdek::OgeBilgisi oge;
  std::optional<Bolge> sifre_bolgesi;  // for ZAMAN_ASTI and KAPALI the whole window
  Okuma okuma = Okuma::OKUNDU;
};

// A click's first read waits this long for each answer of the program; one that
// timed out is asked once more within the longer budget, while captures go on.
inline constexpr std::chrono::milliseconds KISA_OKUMA{200};
inline constexpr std::chrono::milliseconds UZUN_OKUMA{1000};

// oge_bilgisi in one read within `sure`, saying how it went. Never fails.
OgeOkumasi oge_oku(int x, int y, std::chrono::milliseconds sure);

// Per-thread set-up and tear-down of the worker thread that asks for element
// info (COM apartment and automation object on Windows, AT-SPI on Linux).
void is_parcacigi_baslat();
void is_parcacigi_bitir();

// Platform-neutral tables.
std::string kontrol_kelimesi(int uia_kontrol_turu);      // _KONTROL_TURLERI, else "bilinmeyen"
std::string sinif_kelimesi(std::string_view sinif_adi);  // _SINIF_ESLEME, else "bilinmeyen"

}  // namespace korvane::sistem::otomasyon
