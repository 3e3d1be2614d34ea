// The settings dialog's module. The colour-theme setting reaches the theme only
// through the application's colour-scheme hint.
#pragma once

#include <QJsonValue>
#include <array>
#include <utility>

#include "korvane/arayuz/renk_semasi.h"

namespace korvane::arayuz {

// The values of the setting `tema` and the scheme each asks for; any other value
// lets the system decide.
inline constexpr std::array<std::pair<const char*, renk_semasi::Sema>, 3> RENK_SEMALARI{{
    {"sistem", renk_semasi::Sema::Bilinmeyen},
    {"acik", renk_semasi::Sema::Acik},
    {"koyu", renk_semasi::Sema::Koyu},
}};

// Sets the application's colour-scheme hint from the value of the setting `tema`.
// Needs the application object.
void tema_uygula(const QJsonValue& deger);

}  // namespace korvane::arayuz
