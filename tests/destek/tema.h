// What the theme's tests share.
#pragma once

#include <QApplication>
#include <QString>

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

}  // namespace tema_testi
