// Proves at start-up that PNG images, the format of every screenshot, can be decoded.
#pragma once

#include <QByteArray>
#include <QColor>

namespace korvane::arayuz::png_denetimi {

// A 4 x 4 PNG whose pixels are all RENK.
const QByteArray& ornek();
inline const QColor RENK{18, 52, 86};

// Decodes `veri` as PNG and checks width 4 and pixel (1, 1); logs "png_yukleme=ok"
// or "=hata" and returns the outcome.
bool png_denetle(const QByteArray& veri = ornek());

}  // namespace korvane::arayuz::png_denetimi
