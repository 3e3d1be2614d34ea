#include "korvane/sistem/png_yazici.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "korvane/temel/dosya_sistemi.h"

namespace korvane::sistem::png_yazici {

namespace {

using Filtre = PngAyari::Filtre;

// A row's R, G, B bytes, from 0xffRRGGBB pixels.
void rgb_cikar(const std::uint32_t* s, int genislik, unsigned char* o) {
  for (int x = 0; x < genislik; ++x, o += 3) {
    o[0] = static_cast<unsigned char>(s[x] >> 16);
    o[1] = static_cast<unsigned char>(s[x] >> 8);
    o[2] = static_cast<unsigned char>(s[x]);
  }
}

unsigned char paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The `n` bytes of row `s` filtered with `filtre` into `o`; `ust` is the row
// above (all zero for the first row), each 3 bytes a pixel.
void filtrele(Filtre filtre, const unsigned char* s, const unsigned char* ust, std::size_t n,
              unsigned char* o) {
  constexpr std::size_t B = 3;
  const std::size_t bas = std::min(B, n);
  switch (filtre) {
    case Filtre::SOL:
      std::memcpy(o, s, bas);
      for (std::size_t i = B; i < n; ++i) o[i] = static_cast<unsigned char>(s[i] - s[i - B]);
      break;
    case Filtre::UST:
      for (std::size_t i = 0; i < n; ++i) o[i] = static_cast<unsigned char>(s[i] - ust[i]);
      break;
    case Filtre::ORTALAMA:
      for (std::size_t i = 0; i < bas; ++i) o[i] = static_cast<unsigned char>(s[i] - (ust[i] >> 1));
      for (std::size_t i = B; i < n; ++i) {
        o[i] = static_cast<unsigned char>(s[i] - ((s[i - B] + ust[i]) >> 1));
      }
      break;
    case Filtre::PAETH:
      for (std::size_t i = 0; i < bas; ++i) o[i] = static_cast<unsigned char>(s[i] - ust[i]);
      for (std::size_t i = B; i < n; ++i) {
        o[i] = static_cast<unsigned char>(s[i] - paeth(s[i - B], ust[i], ust[i - B]));
      }
      break;
    case Filtre::YOK:
    case Filtre::SATIRA_GORE:
      std::memcpy(o, s, n);
      break;
  }
}

// A row mostly of runs (at least 4 of 5 pixels equal to their left neighbour:
// window backgrounds, text on them) deflates best as it is, where the same
// glyphs and edges repeat; any other row (gradients, pictures) best as its
// difference from the row above. Weighed on real programs' windows and on
// generated screenshots against Up everywhere, at the same encoding time.
Filtre satirin_filtresi(const std::uint32_t* p, int genislik) {
  int ayni = 0;
  for (int x = 1; x < genislik; ++x) ayni += ((p[x] ^ p[x - 1]) & 0xffffff) == 0;
  return ayni * 5 >= (genislik - 1) * 4 ? Filtre::YOK : Filtre::UST;
}

// Every row as PNG wants it, its filter type first, into `ham`.
void satirlari_filtrele(const unsigned char* bayt, int genislik, int yukseklik, int satir_adimi,
                        Filtre filtre, unsigned char* ham) {
  const std::size_t n = 3 * static_cast<std::size_t>(genislik);
  // The row and the one above it as bytes.
  thread_local std::vector<unsigned char> tampon;
  tampon.assign(2 * n, 0);
  unsigned char* ust = tampon.data();
  unsigned char* s = ust + n;
  for (int y = 0; y < yukseklik; ++y) {
    const auto* p =
        reinterpret_cast<const std::uint32_t*>(bayt + static_cast<std::ptrdiff_t>(y) * satir_adimi);
    rgb_cikar(p, genislik, s);
    unsigned char* o = ham + static_cast<std::size_t>(y) * (n + 1);
    const Filtre f = filtre == Filtre::SATIRA_GORE ? satirin_filtresi(p, genislik) : filtre;
    *o = static_cast<unsigned char>(f);
    filtrele(f, s, ust, n, o + 1);
    std::swap(ust, s);
  }
}

// The compressor of this thread, kept between captures of a recording: its
// tables are large and would be touched anew on every capture.
struct LibdeflateSilici {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
libdeflate_compressor* libdeflate_sikistirici(int duzey) {
  thread_local std::unique_ptr<libdeflate_compressor, LibdeflateSilici> sikistirici;
  thread_local int sikistirici_duzeyi = -1;
  if (!sikistirici || sikistirici_duzeyi != duzey) {
    sikistirici.reset(libdeflate_alloc_compressor(duzey));
    sikistirici_duzeyi = sikistirici ? duzey : -1;
  }
  return sikistirici.get();
}

// `ham` as a zlib stream written at `hedef` (at most `sinir` bytes); its length,
// or 0 when it does not fit or the compressor fails.
std::size_t sikistir(const std::vector<unsigned char>& ham, const PngAyari& ayar,
                     unsigned char* hedef, std::size_t sinir) {
  if (ayar.sikistirici == PngAyari::Sikistirici::LIBDEFLATE) {
    libdeflate_compressor* c = libdeflate_sikistirici(ayar.duzey);
    return c == nullptr ? 0 : libdeflate_zlib_compress(c, ham.data(), ham.size(), hedef, sinir);
  }
  z_stream z{};
  if (deflateInit2(&z, ayar.duzey, Z_DEFLATED, 15, 8, ayar.zlib_stratejisi) != Z_OK) return 0;
  z.next_in = const_cast<unsigned char*>(ham.data());
  z.avail_in = static_cast<uInt>(ham.size());
  z.next_out = hedef;
  z.avail_out = static_cast<uInt>(sinir);
  const bool bitti = deflate(&z, Z_FINISH) == Z_STREAM_END;
  const std::size_t uzunluk = z.total_out;
  deflateEnd(&z);
  return bitti ? uzunluk : 0;
}

std::size_t sinir(const std::vector<unsigned char>& ham, const PngAyari& ayar) {
  if (ayar.sikistirici == PngAyari::Sikistirici::LIBDEFLATE) {
    return libdeflate_zlib_compress_bound(nullptr, ham.size());
  }
  return compressBound(static_cast<uLong>(ham.size()));
}

void buyuk_uc(unsigned char* o, std::uint32_t deger) {
  o[0] = static_cast<unsigned char>(deger >> 24);
  o[1] = static_cast<unsigned char>(deger >> 16);
  o[2] = static_cast<unsigned char>(deger >> 8);
  o[3] = static_cast<unsigned char>(deger);
}

// Length, type and CRC around `uzunluk` data bytes that follow the type at `o`.
void parca_tamamla(unsigned char* o, const char* tur, std::size_t uzunluk) {
  buyuk_uc(o, static_cast<std::uint32_t>(uzunluk));
  std::memcpy(o + 4, tur, 4);
  const uLong crc = crc32(crc32(0, nullptr, 0), o + 4, static_cast<uInt>(uzunluk + 4));
  buyuk_uc(o + 8 + uzunluk, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<unsigned char> png_kodla(const std::uint32_t* pikseller, int genislik, int yukseklik,
                                     int satir_adimi, const PngAyari& ayar) {
  const std::size_t satir = 1 + 3 * static_cast<std::size_t>(genislik);
  // Filtered rows of this thread, kept between captures like the compressor.
  thread_local std::vector<unsigned char> ham;
  ham.resize(satir * static_cast<std::size_t>(yukseklik));
  satirlari_filtrele(reinterpret_cast<const unsigned char*>(pikseller), genislik, yukseklik,
                     satir_adimi, ayar.filtre, ham.data());

  static constexpr unsigned char IMZA[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  constexpr std::size_t IHDR = 8, IDAT = IHDR + 12 + 13, VERI = IDAT + 8;
  // The compressor's room, as large as the worst case and most of it never
  // written: kept by the thread like the rows, so it is not cleared and faulted
  // in afresh for every capture (Windows maps a block this large anew each time).
  thread_local std::vector<unsigned char> png;
  png.resize(VERI + sinir(ham, ayar) + 4 + 12);
  std::memcpy(png.data(), IMZA, sizeof IMZA);
  unsigned char* baslik = &png[IHDR + 8];
  buyuk_uc(baslik, static_cast<std::uint32_t>(genislik));
  buyuk_uc(baslik + 4, static_cast<std::uint32_t>(yukseklik));
  // 8 bits per channel, truecolour, deflate, adaptive filtering, not interlaced.
  const unsigned char geri_kalan[] = {8, 2, 0, 0, 0};
  std::memcpy(baslik + 8, geri_kalan, sizeof geri_kalan);
  parca_tamamla(&png[IHDR], "IHDR", 13);
  const std::size_t akis = sikistir(ham, ayar, &png[VERI], png.size() - VERI - 4 - 12);
  if (akis == 0) return {};
  parca_tamamla(&png[IDAT], "IDAT", akis);
  const std::size_t son = VERI + akis + 4;
  parca_tamamla(&png[son], "IEND", 0);
  return std::vector<unsigned char>(png.begin(),
                                    png.begin() + static_cast<std::ptrdiff_t>(son + 12));
}

bool png_yaz(const std::uint32_t* pikseller, int genislik, int yukseklik, int satir_adimi,
             const std::filesystem::path& hedef, int* hata) {
  const std::vector<unsigned char> veri = png_kodla(pikseller, genislik, yukseklik, satir_adimi);
  if (veri.empty()) {
    *hata = 0;
    return false;
  }
  // Readers see the old file or the whole new one, never a part.
  return dosya_sistemi::tam_yaz(hedef, veri.data(), veri.size(), hata);
}

}  // namespace korvane::sistem::png_yazici
