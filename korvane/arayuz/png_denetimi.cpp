#include "korvane/arayuz/png_denetimi.h"

#include <QColor>
#include <QImage>

#include "korvane/cekirdek/gunluk.h"

namespace korvane::arayuz {

namespace {

// A complete PNG: 4 x 4, RGB without alpha, every pixel RENK; the first row filtered
// Sub, the others Up, one data chunk.
const QByteArray& ornek() {
  static const QByteArray veri = QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAFElEQVR4nGMUMgljgAEmBiSAmwMAHzgApE3kC4IAAAAA"
      "SUVORK5CYII=");
  return veri;
}

constexpr QColor RENK(18, 52, 86);

}  // namespace

bool png_denetle() { return png_denetle(ornek()); }

bool png_denetle(const QByteArray& veri) {
  const QImage resim = QImage::fromData(veri, "PNG");
  const bool tamam = !resim.isNull() && resim.width() == 4 && resim.pixelColor(1, 1) == RENK;
  gunluk::Gunlukcu("korvane.arayuz.png_denetimi").info("png_yukleme=%s", tamam ? "ok" : "hata");
  return tamam;
}

}  // namespace korvane::arayuz
