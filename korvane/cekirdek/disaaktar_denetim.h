// Whether a step picture will decode, and its size, found without decoding it
// where that can be vouched for: the PDF lays its page out from this and
// decodes each picture once, while drawing it.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "korvane/cekirdek/disaaktar_cozucu.h"

namespace korvane::cekirdek::disaaktar_denetim {

// The size of the picture in `dosya` when disaaktar_cozucu::oku decodes it, else
// an empty size. A PNG of the plain kind step images are (8-bit RGB or RGBA, not
// interlaced, within the decoder's size limits) is vouched for by its chunks and
// their checksums, without inflating its data: only data written wrong with
// checksums to match, or a file changed after the check, still fails to decode,
// and the decoder says so when it comes to it. Anything else, and any such PNG
// this check finds fault with, is decoded in full to know.
QSize boyut(const QString& dosya);

// The size of a plain PNG (as above) whose chunks are all sound, or nothing when
// the bytes are not such a PNG or any chunk is not: then only a full decode can
// tell. What it vouches for, disaaktar_cozucu::coz decodes to that size unless the
// compressed data inside sound chunks is wrong.
std::optional<QSize> duz_png(const QByteArray& veri);

// boyut() of every file, on `is_sayisi` threads with the calling one; the
// pictures decoded in full at once keep within the decoder's bound on memory.
std::vector<QSize> hepsinin_boyutu(const std::vector<QString>& dosyalar, int is_sayisi);

// The same within `sinir`.
std::vector<QSize> hepsinin_boyutu(const std::vector<QString>& dosyalar, int is_sayisi,
                                   disaaktar_cozucu::BellekSiniri& sinir);

}  // namespace korvane::cekirdek::disaaktar_denetim
