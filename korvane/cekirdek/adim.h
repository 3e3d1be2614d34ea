// The two records that carry a recorded click through the whole system.
// Free of Qt: the Windows platform layer fills OgeBilgisi without Qt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace korvane::cekirdek {

// The longest side of a step image: captures are cut to it, and every reader of
// step images accepts what fits in it (as 32-bit pixels, 1 GiB).
inline constexpr int EN_BUYUK_RESIM_KENARI = 16384;

// The user-interface element under a click. Texts are UTF-8.
// Every field has an initializer so that Adim{1} or OgeBilgisi{"Kaydet"} names
// only what it sets.
struct OgeBilgisi {
  std::string ad = {};
  std::string kontrol_turu = "bilinmeyen";
  std::string pencere_basligi = {};
  bool sifre_alani = false;

  bool operator==(const OgeBilgisi&) const = default;
};

// One step of a guide. Shared by reference (AdimPtr) between the session, the
// step list and the exporters: a caption edited in the list is the session's caption.
struct Adim {
  int numara;
  std::optional<std::filesystem::path> ekran_goruntusu = std::nullopt;
  OgeBilgisi oge = {};
  std::int32_t tiklama_x = 0;
  std::int32_t tiklama_y = 0;
  std::int32_t pencere_x = 0;
  std::int32_t pencere_y = 0;
  std::int32_t pencere_genislik = 0;
  std::int32_t pencere_yukseklik = 0;
  std::string metin = {};
  double zaman_damgasi = 0.0;

  bool operator==(const Adim&) const = default;
};

using AdimPtr = std::shared_ptr<Adim>;

}  // namespace korvane::cekirdek
