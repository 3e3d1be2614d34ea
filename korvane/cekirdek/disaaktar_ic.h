// Pieces the exporters' units share among themselves; not for other modules.
#pragma once

#include <QSaveFile>
#include <QString>
#include <filesystem>
#include <optional>

#include "korvane/gunluk.h"

namespace korvane::cekirdek::disaaktar::ic {

const gunluk::Gunlukcu& log();

QString yol_metni(const std::filesystem::path& yol);

// True when a step names an image path and something exists there.
bool resim_var(const std::optional<std::filesystem::path>& yol);

// A target written whole or not at all: nothing reaches `hedef` before bitir(),
// and a failure anywhere leaves the earlier file as it was. Errors throw
// std::runtime_error without the path (paths may name the recording folder).
class AtomikDosya {
 public:
  explicit AtomikDosya(const QString& hedef);
  QSaveFile& aygit() { return dosya_; }
  void yaz(const char* veri, qint64 uzunluk);
  void bitir();

 private:
  QSaveFile dosya_;
};

}  // namespace korvane::cekirdek::disaaktar::ic
