// Small pieces the views share: a step's title and image path, icons set at a
// refresh, and the wait cursor while the GUI thread blocks.
#pragma once

#include <QString>

#include "korvane/cekirdek/adim.h"

class QAbstractButton;

namespace korvane::gunluk {
class Gunlukcu;
}

namespace korvane::arayuz {


// The step's image path, or an empty text when it has none.
QString resim_yolu(const cekirdek::Adim& adim);

// What tells a version of the regular file at `yol` from another: its absolute
// path, modification time and size. Empty when no regular file is there.
QString dosya_anahtari(const QString& yol);

// Sets the theme icon `ad` on `dugme`. An icon that cannot be drawn (its installed
// file changed while the program runs) leaves the button's icon as it was and is
// logged on `gunluk`; nothing is thrown into the event loop.
void simge_yenile(QAbstractButton* dugme, const QString& ad, bool dolu,
                  const gunluk::Gunlukcu& gunluk);

// The wait cursor for as long as the holder lives (a stopping recorder, an
// export), taken back whatever happens.
class BeklemeImleci {
 public:
  BeklemeImleci();
  ~BeklemeImleci();
  BeklemeImleci(const BeklemeImleci&) = delete;
  BeklemeImleci& operator=(const BeklemeImleci&) = delete;
};

}  // namespace korvane::arayuz
