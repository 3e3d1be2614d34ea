#include "korvane/cekirdek/tam_yazim.h"

#include <QSaveFile>

namespace korvane::cekirdek {

bool yazimi_tamamla(QSaveFile& dosya) {
  if (dosya.isOpen() && !dosya.flush()) {
    // commit() after cancelWriting() removes the temporary file and keeps the target.
    dosya.cancelWriting();
    dosya.commit();
    return false;
  }
  return dosya.commit();
}

}  // namespace korvane::cekirdek
