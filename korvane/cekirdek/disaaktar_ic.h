// Pieces the exporters' units share among themselves, and their inner steps that the
// tests check one by one; not for other modules.
#pragma once

#include <QIODevice>
#include <QImage>
#include <QSaveFile>
#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/gunluk.h"

namespace korvane::cekirdek::disaaktar {

// The exporters' inner steps, open to their tests.

// The page template; its fields are filled in by _html_uret.
extern const char* const HTML_SABLONU;

// "data:image/png;base64,..." of the file's bytes, or empty when it cannot be read.
std::string _resim_base64(const std::filesystem::path& dosya);
// Text escaped for the page, in an element or (`oznitelik`) an attribute's value.
std::string html_kacis(const QString& metin, bool oznitelik = false);
// One step's block of the page, lines joined by LF.
std::string _adim_html(const Adim& adim);
// The whole page in UTF-8 with LF line ends; html_aktar writes them as CR LF.
std::string _html_uret(const Adimlar& adimlar, const QString& baslik);
// A click offset as a percentage of `boyut` with one decimal, whatever the locale.
std::string yuzde(std::int32_t ofset, std::int32_t boyut);

// One GIF frame (1280 x 720, RGB32) and whether its image could be read.
std::pair<QImage, bool> _kare_ve_durum(const Adim& adim);
// The size an image of `w` x `h` is shrunk to so that it fits the frame.
QSize sigdirilmis_boyut(int w, int h);

}  // namespace korvane::cekirdek::disaaktar

namespace korvane::cekirdek::disaaktar::ic {

const gunluk::Gunlukcu& gunlukcu();

// The picture source of a step: a data URI for the page, a name for the PDF;
// empty when it has none.
using ResimKaynagi = std::function<std::string(const Adim&, std::size_t sira)>;

// The HTML page with the steps from `bas` up to `son` (all of them by default),
// lines joined by LF. The PDF lays its pieces out from it.
std::string sayfa_uret(const Adimlar& adimlar, const QString& baslik, const ResimKaynagi& kaynak,
                       std::size_t bas = 0, std::size_t son = SIZE_MAX);

// True when a step names an image path and something exists there; whether it
// reads is the reader's to say (disaaktar_cozucu::oku, dosya_okuma::oku), which
// opens regular files only.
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
// short, or that would have taken the output past `azami_bayt`. QSaveFile can
// lose such an error when its buffer is flushed from outside writeData (a short
// write during flush, then a seek clears it).
class YazimDenetcisi : public QIODevice {
 public:
  explicit YazimDenetcisi(QIODevice& hedef, qint64 azami_bayt = -1);
  bool hata() const { return hata_; }
  bool sinir_asildi() const { return sinir_asildi_; }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* veri, qint64 uzunluk) override;

 private:
  QIODevice& hedef_;
  const qint64 azami_bayt_;
  qint64 yazilan_ = 0;
  bool hata_ = false;
  bool sinir_asildi_ = false;
};

// The largest PDF the writer can make: Qt's PDF writer keeps its offsets in
// 32-bit signed numbers, and a larger file comes out corrupt.
inline constexpr qint64 PDF_AZAMI_BAYT = 0x7fffffff;

// The steps the PDF lays out at a time: Qt keeps what it lays out until the
// document goes, so a long guide is laid out a run of steps after another.
inline constexpr std::size_t PDF_PARCA_ADIMI = 40;

// pdf_aktar with the number of threads that decode its pictures, the calling
// one included (1 decodes every picture on the calling thread), the size the
// PDF may not exceed, what runs between checking the pictures and drawing
// them (the files may change meanwhile), and the steps laid out at a time (0:
// all at once).
QString pdf_yaz(const std::vector<AdimPtr>& adimlar, const QString& hedef, const QString& baslik,
                int is_sayisi, qint64 azami_bayt = PDF_AZAMI_BAYT,
                const std::function<void()>& denetimden_sonra = {},
                std::size_t parca_adimi = PDF_PARCA_ADIMI);

}  // namespace korvane::cekirdek::disaaktar::ic
