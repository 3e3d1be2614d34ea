// Design tokens: the light and the dark colour set, and the layout constants that
// every window of the program shares.
#pragma once

#include <QColor>
#include <QLatin1String>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace korvane::arayuz::zentrova_tema {

// One colour set. Each token is "#RRGGBB" with upper-case digits; readers build a
// QColor from it or write it verbatim into a style sheet or SVG text. The fields are
// const, so a set cannot be changed once built, and all twelve are required.
class Belirtecler {
 public:
  constexpr Belirtecler(QLatin1String vurgu_, QLatin1String vurgu_dolgu_,
                        QLatin1String vurgu_dolgu_metin_, QLatin1String vurgu_acik_,
                        QLatin1String metin_, QLatin1String metin_soluk_, QLatin1String zemin_,
                        QLatin1String zemin_alt_, QLatin1String cizgi_, QLatin1String olumlu_,
                        QLatin1String uyari_, QLatin1String olumsuz_) noexcept
      : vurgu(vurgu_),
        vurgu_dolgu(vurgu_dolgu_),
        vurgu_dolgu_metin(vurgu_dolgu_metin_),
        vurgu_acik(vurgu_acik_),
        metin(metin_),
        metin_soluk(metin_soluk_),
        zemin(zemin_),
        zemin_alt(zemin_alt_),
        cizgi(cizgi_),
        olumlu(olumlu_),
        uyari(uyari_),
        olumsuz(olumsuz_) {}

  const QLatin1String vurgu;              // accent
  const QLatin1String vurgu_dolgu;        // accent fill (primary button, links)
  const QLatin1String vurgu_dolgu_metin;  // text on the accent fill
  const QLatin1String vurgu_acik;         // light accent (selection)
  const QLatin1String metin;              // text, icons
  const QLatin1String metin_soluk;        // muted text, indicator frames
  const QLatin1String zemin;              // background
  const QLatin1String zemin_alt;          // secondary background (cards, buttons)
  const QLatin1String cizgi;              // lines and borders
  const QLatin1String olumlu;             // positive state
  const QLatin1String uyari;              // warning state
  const QLatin1String olumsuz;            // negative state

  friend bool operator==(const Belirtecler& a, const Belirtecler& b) noexcept;
  friend bool operator!=(const Belirtecler& a, const Belirtecler& b) noexcept { return !(a == b); }
};

size_t qHash(const Belirtecler& b, size_t tohum = 0) noexcept;

// The colour of a token.
inline QColor renk(QLatin1String belirtec) { return QColor(belirtec); }

inline constexpr Belirtecler ACIK{
    QLatin1String("#3A7BFD"), QLatin1String("#2B62D9"), QLatin1String("#FFFFFF"),
    QLatin1String("#EAF1FF"), QLatin1String("#0F141B"), QLatin1String("#566171"),
    QLatin1String("#FFFFFF"), QLatin1String("#F5F7FA"), QLatin1String("#E2E7EE"),
    QLatin1String("#1A7F4B"), QLatin1String("#9A5B00"), QLatin1String("#B4232A")};

inline constexpr Belirtecler KOYU{
    QLatin1String("#8AB4FF"), QLatin1String("#8AB4FF"), QLatin1String("#0B1017"),
    QLatin1String("#16233A"), QLatin1String("#EEF2F7"), QLatin1String("#9AA7B6"),
    QLatin1String("#0B1017"), QLatin1String("#121923"), QLatin1String("#253041"),
    QLatin1String("#4CC38A"), QLatin1String("#F0B34A"), QLatin1String("#FF7B80")};

// Spacing steps, in pixels.
inline constexpr int BOSLUK_4 = 4;
inline constexpr int BOSLUK_8 = 8;
inline constexpr int BOSLUK_12 = 12;
inline constexpr int BOSLUK_16 = 16;
inline constexpr int BOSLUK_24 = 24;
inline constexpr int BOSLUK_32 = 32;
inline constexpr std::array<int, 6> BOSLUKLAR{BOSLUK_4,  BOSLUK_8,  BOSLUK_12,
                                              BOSLUK_16, BOSLUK_24, BOSLUK_32};

// Corner radii, in pixels: controls and panels.
inline constexpr int YARICAP_KONTROL = 4;
inline constexpr int YARICAP_PANEL = 8;

// Type steps, in points. Body text keeps the system font's size.
inline constexpr std::optional<int> PUNTO_GOVDE{};
inline constexpr int PUNTO_ALT_BASLIK = 11;
inline constexpr int PUNTO_BASLIK = 14;
inline constexpr bool KALIN_ALT_BASLIK = true;
inline constexpr bool KALIN_BASLIK = true;

inline constexpr int ANIMASYON_SURE_MAKS_MS = 200;

}  // namespace korvane::arayuz::zentrova_tema

template <>
struct std::hash<korvane::arayuz::zentrova_tema::Belirtecler> {
  size_t operator()(const korvane::arayuz::zentrova_tema::Belirtecler& b) const noexcept {
    return korvane::arayuz::zentrova_tema::qHash(b);
  }
};
