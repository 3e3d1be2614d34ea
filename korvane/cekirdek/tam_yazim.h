// Files written whole or not at all.
#pragma once

class QSaveFile;

namespace korvane::cekirdek {

// Ends a write through `dosya`: what is still buffered is written out and
// checked first, and only then is the target replaced. Qt 6.4's
// QSaveFile::commit() ignores a failed final write and renames anyway, which
// would put a cut file in place of the earlier one. False on any failure; the
// temporary file is then gone and the target as it was.
bool yazimi_tamamla(QSaveFile& dosya);

}  // namespace korvane::cekirdek
