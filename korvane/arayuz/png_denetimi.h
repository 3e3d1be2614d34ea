// Proves at start-up that PNG images, the format of every screenshot, can be decoded.
#pragma once

#include <QByteArray>

namespace korvane::arayuz {

// Decodes `veri` (by default a built-in 4 x 4 PNG of colour #123456) as PNG and
// checks that it is 4 pixels wide with that colour at (1, 1). Logs "png_yukleme=ok"
// or "png_yukleme=hata" and returns the outcome.
bool png_denetle();
bool png_denetle(const QByteArray& veri);

}  // namespace korvane::arayuz
