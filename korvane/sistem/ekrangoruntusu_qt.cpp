// The corner fill of a written capture, with Qt's image classes.
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <stdexcept>

#include "korvane/cekirdek/tam_yazim.h"
#include "korvane/sistem/ekrangoruntusu.h"
#include "korvane/cekirdek/yol_metni.h"

namespace korvane::sistem::ekrangoruntusu {

void kose_doldur(const std::filesystem::path& png_yolu, int yaricap, Renk renk) {
  const QString yol = yol_metni::metin(png_yolu);

  // load() opens, decodes and closes the file before it is replaced below.
  QImage goruntu;
  if (!goruntu.load(yol)) throw std::runtime_error("kose dolgusu: goruntu okunamadi");
  goruntu = goruntu.convertToFormat(QImage::Format_RGB888);
  if (goruntu.isNull()) throw std::runtime_error("kose dolgusu: goruntu donusturulemedi");

  const int w = goruntu.width();
  const int h = goruntu.height();
  const int r = std::max(0, std::min({yaricap, w / 2, h / 2}));
  auto boya = [&](int x, int y) {
    uchar* p = goruntu.scanLine(y) + 3 * x;
    p[0] = renk.r;
    p[1] = renk.g;
    p[2] = renk.b;
  };
  // A pixel is painted when its outer corner lies strictly outside the quarter
  // circle of radius r centred r pixels in from both edges.
  for (int dy = 0; dy < r; ++dy) {
    for (int dx = 0; dx < r; ++dx) {
      if ((r - dx) * (r - dx) + (r - dy) * (r - dy) <= r * r) continue;
      boya(dx, dy);
      boya(w - 1 - dx, dy);
      boya(dx, h - 1 - dy);
      boya(w - 1 - dx, h - 1 - dy);
    }
  }

  // Written whole or not at all: a failed rewrite keeps the capture as it was.
  QSaveFile dosya(yol);
  // The temporary file of a failed write is removed when `dosya` goes.
  if (!dosya.open(QIODevice::WriteOnly) || !goruntu.save(&dosya, "PNG") ||
      !cekirdek::yazimi_tamamla(dosya)) {
    throw std::runtime_error("kose dolgusu: dosya yazilamadi");
  }
}

}  // namespace korvane::sistem::ekrangoruntusu
