// The element under a screen point: name, control word, window title, password field.
// The tables are platform-neutral; the query itself is per platform.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A name as a caption shows it: blanks around it trimmed, a mnemonic underscore
// dropped ("_Open", "Save _As"; never in a file name or an identifier), and a
// label said twice ("Done Done", as some toolkits join a button's name and its
// label's) said once.
std::string ad_temizle(std::string_view ad);

// One element that may be what lies under a point: its rectangle on the screen,
// whether it is shown, and whether it is a popup (a menu, a popover, a combo
// box's list) lying over the window it belongs to.
struct Aday {
  Bolge kapsam;
  bool gosteriliyor = true;
  bool popup = false;
};
// Which of `adaylar` (siblings, in the order the program lists them, later ones
// drawn over earlier ones) is on top at (x, y): a shown one holding the point;
// popups over everything else, then the smallest (a container holds what is
// drawn over it), then the later. Nothing when none holds the point.
std::optional<std::size_t> ustteki(const std::vector<Aday>& adaylar, int x, int y);

}  // namespace korvane::sistem::otomasyon
