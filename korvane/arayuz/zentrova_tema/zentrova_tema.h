// The shared visual theme: one look, light and dark, for every window.
//   SURUM, ACIK, KOYU, Belirtecler   (belirtecler.h)
//   uygula, etkin_belirtecler, secilecek_stil, tema_degisti_sinyali   (tema.h)
//   simge   (simgeler.h)
//   Kart, IstatistikKutusu, BirincilDugme   (bilesenler.h)
// The layout constants (BOSLUK_*, YARICAP_*, PUNTO_*) belong to belirtecler.h:
// include that header for them.
#pragma once

#include "korvane/arayuz/zentrova_tema/belirtecler.h"
#include "korvane/arayuz/zentrova_tema/bilesenler.h"
#include "korvane/arayuz/zentrova_tema/simgeler.h"
#include "korvane/arayuz/zentrova_tema/tema.h"

namespace korvane::arayuz::zentrova_tema {

// The theme's own version; nothing in the program shows it.
inline constexpr char SURUM[] = "1.2.1";

}  // namespace korvane::arayuz::zentrova_tema
