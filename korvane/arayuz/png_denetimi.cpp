#include "korvane/arayuz/png_denetimi.h"

#include <QImage>

#include "korvane/gunluk.h"

namespace korvane::arayuz::png_denetimi {

const QByteArray& ornek() {
  // RGB without alpha, the first row filtered Sub, the others Up, one data chunk.
  static const QByteArray veri = QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAFElEQVR4nGMUMgljgAEmBiSAmwMAHzgApE3kC4IAAAAA"
      "SUVORK5CYII=");
  return veri;
}

bool png_denetle(const QByteArray& veri) {
  const QImage resim = QImage::fromData(veri, "PNG");
  const bool tamam = !resim.isNull() && resim.width() == 4 && resim.pixelColor(1, 1) == RENK;
  gunluk::Gunlukcu("korvane.arayuz.png_denetimi").info("png_yukleme=%s", tamam ? "ok" : "hata");
  return tamam;
}

}  // namespace korvane::arayuz::png_denetimi
