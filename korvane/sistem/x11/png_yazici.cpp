#include "korvane/sistem/x11/png_yazici.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace korvane::sistem::x11 {

namespace {

// Screen captures are mostly flat colours and text: the Sub filter with zlib's
// run-length strategy at level 1 writes them several times faster than the
// default settings, and smaller than adaptive filtering at the same level.
constexpr int ZLIB_SEVIYESI = 1;

void bellege_yaz(png_structp png, png_bytep veri, png_size_t n) {
  auto* tampon = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  tampon->insert(tampon->end(), veri, veri + n);
}
void bosalt(png_structp) {}
void hata_isle(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void uyari_isle(png_structp, png_const_charp) {}

// Encodes into `cikti`; libpng reports errors by longjmp, so nothing with a
// destructor lives in this frame.
bool kodla(const std::uint32_t* pikseller, int genislik, int yukseklik, int satir_adimi,
           std::vector<unsigned char>* cikti) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, hata_isle, uyari_isle);
  if (png == nullptr) return false;
  png_infop bilgi = png_create_info_struct(png);
  if (bilgi == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &bilgi);
    return false;
  }
  png_set_write_fn(png, cikti, bellege_yaz, bosalt);
  png_set_IHDR(png, bilgi, static_cast<png_uint_32>(genislik), static_cast<png_uint_32>(yukseklik),
               8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_compression_level(png, ZLIB_SEVIYESI);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, bilgi);
  // 0xffRRGGBB words: B, G, R, X bytes on little-endian hosts, X, R, G, B on big.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  const auto* satir = reinterpret_cast<const unsigned char*>(pikseller);
  for (int y = 0; y < yukseklik; ++y) {
    png_write_row(png, satir + static_cast<std::ptrdiff_t>(y) * satir_adimi);
  }
  png_write_end(png, bilgi);
  png_destroy_write_struct(&png, &bilgi);
  return true;
}

bool hepsini_yaz(int fd, const unsigned char* veri, std::size_t n) {
  while (n > 0) {
    const ssize_t yazilan = write(fd, veri, n);
    if (yazilan < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    veri += yazilan;
    n -= static_cast<std::size_t>(yazilan);
  }
  return true;
}

}  // namespace

bool png_yaz(const std::uint32_t* pikseller, int genislik, int yukseklik, int satir_adimi,
             const std::filesystem::path& hedef, int* hata) {
  std::vector<unsigned char> veri;
  veri.reserve(static_cast<std::size_t>(genislik) * static_cast<std::size_t>(yukseklik) / 4);
  if (!kodla(pikseller, genislik, yukseklik, satir_adimi, &veri)) {
    *hata = 0;
    return false;
  }
  // Readers see the old file or the whole new one, never a part.
  std::string gecici =
      (hedef.parent_path() / ("." + hedef.filename().string() + ".XXXXXX")).string();
  const int fd = mkostemp(gecici.data(), O_CLOEXEC);
  if (fd < 0) {
    *hata = errno;
    return false;
  }
  const bool yazildi = hepsini_yaz(fd, veri.data(), veri.size());
  const int yazma_hatasi = errno;
  if (close(fd) != 0 || !yazildi || std::rename(gecici.c_str(), hedef.c_str()) != 0) {
    *hata = yazildi ? errno : yazma_hatasi;
    unlink(gecici.c_str());
    return false;
  }
  return true;
}

}  // namespace korvane::sistem::x11
