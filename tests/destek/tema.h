// What the theme's tests share.
#pragma once

#include <QApplication>
#include <QColor>
#include <QString>
#include <algorithm>
#include <cmath>

#include "korvane/arayuz/renk_semasi.h"
#include "korvane/arayuz/zentrova_tema/tema.h"

namespace tema_testi {

// The theme applied in the light scheme, as start-up does before the first window.
inline void temayi_kur() {
  korvane::arayuz::renk_semasi::ipucu().ayarla(korvane::arayuz::renk_semasi::Sema::Acik);
  korvane::arayuz::zentrova_tema::uygula(
      *qobject_cast<QApplication*>(QCoreApplication::instance()));
}

// The icon folder installed in the build tree.
inline QString kurulu_simgeler() {
  return qEnvironmentVariable("VANTIK_KURULUM_DIZINI") + "/korvane/arayuz/zentrova_tema/simgeler";
}

// WCAG's contrast ratio of two opaque colours.
inline double karsitlik(const QColor& a, const QColor& b) {
  auto parlaklik = [](const QColor& c) {
    auto kanal = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
  };
  const double la = parlaklik(a), lb = parlaklik(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tema_testi
