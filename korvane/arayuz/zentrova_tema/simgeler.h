// Single-colour icons from the installed SVG drawings, painted in the text colour
// of the token set in force.
#pragma once

#include <QIcon>
#include <QString>
#include <stdexcept>

namespace korvane::arayuz::zentrova_tema {

// The fill colour the source drawings carry; simge replaces it.
inline constexpr char KAYNAK_FILL[] = "#212121";

// The icon file is missing.
class SimgeBulunamadi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The icon file is not drawn as expected (no source colour, or not valid SVG).
class SimgeGecersiz : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The installed icon folder, "simgeler" beside the theme's modules in the
// installed layout (korvane/arayuz/zentrova_tema/simgeler next to the executable),
// absolute with links resolved; computed on first use.
const QString& simgeler_klasoru();

// The icon "ic_fluent_<ad>_20_<regular|filled>.svg" from the icon folder, drawn
// `boyut` x `boyut` pixels in etkin_belirtecler().metin, and for the disabled mode
// in metin_soluk, the disabled text's colour. Throws SimgeBulunamadi or
// SimgeGecersiz (and std::runtime_error when the file cannot be read): a missing
// icon is to be noticed, never replaced by an empty one. Nothing is cached, and the
// icon keeps the colour of the moment it was made.
QIcon simge(const QString& ad, int boyut = 20, bool dolu = false);

// simge over another folder.
QIcon _simge_klasorden(const QString& klasor, const QString& ad, int boyut = 20, bool dolu = false);

}  // namespace korvane::arayuz::zentrova_tema
