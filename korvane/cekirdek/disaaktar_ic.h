// Pieces the exporters' units share among themselves; not for other modules.
#pragma once

#include <QIODevice>
#include <QSaveFile>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "korvane/cekirdek/adim.h"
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

// Passes a writer's output on to `hedef` and remembers any write that fell
// short. QSaveFile can lose such an error when its buffer is flushed from
// outside writeData (a short write during flush, then a seek clears it).
class YazimDenetcisi : public QIODevice {
 public:
  explicit YazimDenetcisi(QIODevice& hedef);
  bool hata() const { return hata_; }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* veri, qint64 uzunluk) override;

 private:
  QIODevice& hedef_;
  bool hata_ = false;
};

// pdf_aktar with the number of threads that decode its pictures, the calling
// one included; 1 decodes every picture on the calling thread.
QString pdf_yaz(const std::vector<AdimPtr>& adimlar, const QString& hedef, const QString& baslik,
                int is_sayisi);

}  // namespace korvane::cekirdek::disaaktar::ic
