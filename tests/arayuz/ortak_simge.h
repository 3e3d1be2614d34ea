// Comparing a button's icon with a theme icon as drawn now.
#pragma once

#include <QAbstractButton>
#include <QImage>

#include "korvane/arayuz/zentrova_tema/simgeler.h"

namespace arayuz_testi {

inline bool ayni_simge(const QAbstractButton* dugme, const QString& ad, bool dolu = false) {
  return dugme->icon().pixmap(20).toImage() ==
         korvane::arayuz::zentrova_tema::simge(ad, 20, dolu).pixmap(20).toImage();
}

}  // namespace arayuz_testi
