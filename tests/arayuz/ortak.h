// What the interface widgets' tests share: the theme and a language in force, and
// steps with screenshots in a temporary folder.
#pragma once

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "korvane/arayuz/renk_semasi.h"
#include "korvane/arayuz/zentrova_tema/tema.h"
#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/ceviri.h"
#include "tema.h"

namespace arayuz_testi {

// The light theme and the language `dil`, as start-up leaves them.
inline void kur(const QString& dil = QStringLiteral("en")) {
  tema_testi::temayi_kur();
  korvane::ceviri::yukle(dil);
}

inline void sema(korvane::arayuz::renk_semasi::Sema s) {
  korvane::arayuz::renk_semasi::ipucu().ayarla(s);
}

// A `w` x `h` PNG at `yol`: a colour gradient, so that scaling has work to do.
inline QString png_yaz(const QString& yol, int w, int h, QColor renk = QColor(40, 90, 160)) {
  QImage resim(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* satir = reinterpret_cast<QRgb*>(resim.scanLine(y));
    for (int x = 0; x < w; ++x)
      satir[x] = qRgb((renk.red() + x) % 256, (renk.green() + y) % 256, renk.blue());
  }
  resim.save(yol, "PNG");
  return yol;
}

inline QString dosya_yaz(const QString& yol, const QByteArray& icerik) {
  QFile f(yol);
  if (f.open(QIODevice::WriteOnly)) f.write(icerik);
  return yol;
}

inline korvane::cekirdek::AdimPtr adim(int numara, const QString& resim = {},
                                       const std::string& metin = "Click OK") {
  auto a = std::make_shared<korvane::cekirdek::Adim>(korvane::cekirdek::Adim{numara});
  if (!resim.isEmpty()) a->ekran_goruntusu = std::filesystem::path(resim.toStdString());
  a->metin = metin;
  return a;
}

}  // namespace arayuz_testi
