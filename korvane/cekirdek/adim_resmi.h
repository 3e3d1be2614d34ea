// A step's picture as every reader of it takes it (the exporters, the step list,
// the preview): a regular file in the step's place, never a link, that begins as a
// PNG the decoder accepts and is no larger than the recorder could have written it.
// Anything else there is no step picture: a link to a private file never ends up in
// a guide people share, and a sparse file of gigabytes costs nothing to refuse.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

#include "korvane/cekirdek/adim.h"

namespace korvane::cekirdek::adim_resmi {

// The bytes of the signature and the IHDR chunk.
inline constexpr qsizetype BASLIK_UZUNLUGU = 8 + 25;

// The largest PNG file whose rows come to `ham_bayt` bytes (filter bytes included)
// as the recorder's writers lay it out: zlib's bound on the stream (stored blocks
// at worst), in IDAT chunks of no less than 4 KiB (libpng writes 8 KiB ones, GDI+
// and our X11 writer larger), and 64 KiB for ancillary chunks a writer may add.
constexpr qint64 en_buyuk_png(qint64 ham_bayt) {
  const qint64 akis = ham_bayt + (ham_bayt >> 12) + (ham_bayt >> 14) + (ham_bayt >> 25) + 13;
  return BASLIK_UZUNLUGU + akis + (akis / 4096 + 1) * 12 + 12 + (qint64{64} << 10);
}

// The largest PNG the recorder can write: the largest capture as 8-bit RGBA rows
// (the widest the platforms write; X11 writes RGB) with a filter byte each.
inline constexpr qint64 EN_BUYUK_PNG =
    en_buyuk_png(qint64{EN_BUYUK_RESIM_KENARI} * (1 + 4 * qint64{EN_BUYUK_RESIM_KENARI}));

struct PngBasligi {
  QSize boyut;
  // The most bytes a file with this header may hold (at most EN_BUYUK_PNG).
  qint64 azami_bayt;
};

// The header of the PNG that `veri` begins with: the signature, then an IHDR chunk
// whose CRC is right, whose fields PNG allows and whose picture is within the
// decoder's limits (EN_BUYUK_RESIM_KENARI on each side). Nothing otherwise.
std::optional<PngBasligi> png_basligi(const QByteArray& veri);

// The bytes of the step picture in `dosya` into *veri (its memory read into again
// when it has room). False, with *veri emptied, when the file is no step picture:
// not there, not a regular file, a link, no PNG header, or larger than its header
// allows (logged).
bool oku(const QString& dosya, QByteArray* veri);

}  // namespace korvane::cekirdek::adim_resmi
