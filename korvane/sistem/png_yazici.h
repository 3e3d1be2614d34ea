// Fast PNG writing of screen captures, whole or not at all: the same rows and
// the same compressor on every platform. Free of Qt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace korvane::sistem::png_yazici {

// How a capture is compressed. The default is what step images use; the
// others stay for the benchmark that weighs them against each other.
struct PngAyari {
  enum class Sikistirici { ZLIB, LIBDEFLATE };
  // PNG's filter types, one for every row; SATIRA_GORE picks None for a row
  // mostly of runs and Up for any other.
  enum class Filtre { YOK = 0, SOL = 1, UST = 2, ORTALAMA = 3, PAETH = 4, SATIRA_GORE = 5 };
  Sikistirici sikistirici = Sikistirici::LIBDEFLATE;
  int duzey = 6;
  Filtre filtre = Filtre::SATIRA_GORE;
  int zlib_stratejisi = 0;  // Z_DEFAULT_STRATEGY; zlib only
};

// A 32-bit 0xffRRGGBB image (host byte order, `satir_adimi` bytes per row) as
// the bytes of an 8-bit RGB PNG file. Empty when the compressor fails.
std::vector<unsigned char> png_kodla(const std::uint32_t* pikseller, int genislik, int yukseklik,
                                     int satir_adimi, const PngAyari& ayar = {});

// Writes such an image as a PNG at `hedef`, whole or not at all. False when it
// cannot, with the system's code of the failed call in *hata (errno; on Windows
// GetLastError's), 0 when the encoder failed.
bool png_yaz(const std::uint32_t* pikseller, int genislik, int yukseklik, int satir_adimi,
             const std::filesystem::path& hedef, int* hata);

}  // namespace korvane::sistem::png_yazici
