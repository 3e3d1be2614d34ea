#include "korvane/cekirdek/disaaktar_denetim.h"

#include <libdeflate.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <thread>

#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/dosya_okuma.h"

namespace korvane::cekirdek::disaaktar_denetim {

namespace {

struct DecompressorSilici {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// What a thread keeps between files: the inflater and the memory the rows are
// inflated into.
struct Tampon {
  std::unique_ptr<libdeflate_decompressor, DecompressorSilici> acici{
      libdeflate_alloc_decompressor()};
  std::unique_ptr<unsigned char[]> satirlar;
  std::size_t kapasite = 0;

  // Null when there is no memory for it.
  unsigned char* ayir(std::size_t n) {
    if (n > kapasite) {
      satirlar.reset(new (std::nothrow) unsigned char[n]);
      kapasite = satirlar ? n : 0;
    }
    return satirlar.get();
  }
};

std::uint32_t buyuk_uc(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The decoder's own limit on either side.
constexpr auto EN_BUYUK_KENAR = static_cast<std::uint32_t>(EN_BUYUK_RESIM_KENARI);

// The size of a plain PNG whose every part is sound, or nothing when the bytes are
// not such a PNG or any part is not: then only a full decode can tell.
std::optional<QSize> duz_png(const QByteArray& veri, Tampon& tampon) {
  static constexpr unsigned char IMZA[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* bas = reinterpret_cast<const unsigned char*>(veri.constData());
  const std::size_t n = static_cast<std::size_t>(veri.size());
  if (n < 8 + 25 || std::memcmp(bas, IMZA, 8) != 0 || tampon.acici == nullptr) return {};
  std::size_t i = 8;
  std::uint32_t w = 0, h = 0, bpp = 0;
  QByteArray birlesik;  // the image data, when it comes in several chunks
  const unsigned char* idat = nullptr;
  std::size_t idat_uzunluk = 0;
  bool idat_bitti = false, son = false;
  while (!son) {
    if (n - i < 12) return {};
    const std::uint32_t uzunluk = buyuk_uc(bas + i);
    if (uzunluk > n - i - 12) return {};
    const unsigned char* tur = bas + i + 4;
    const unsigned char* icerik = tur + 4;
    const bool ihdr = std::memcmp(tur, "IHDR", 4) == 0;
    const bool veri_parcasi = std::memcmp(tur, "IDAT", 4) == 0;
    son = std::memcmp(tur, "IEND", 4) == 0;
    if ((i == 8) != ihdr) return {};
    // Ancillary chunks a reader may skip; any other critical one is not plain.
    const bool yardimci = (tur[0] & 0x20) != 0;
    if (!ihdr && !veri_parcasi && !son && !yardimci) return {};
    if (!yardimci) {
      const std::uint32_t crc = libdeflate_crc32(0, tur, uzunluk + 4);
      if (crc != buyuk_uc(icerik + uzunluk)) return {};
    }
    if (ihdr) {
      if (uzunluk != 13) return {};
      w = buyuk_uc(icerik);
      h = buyuk_uc(icerik + 4);
      const unsigned char derinlik = icerik[8], renk = icerik[9];
      if (w == 0 || h == 0 || w > EN_BUYUK_KENAR || h > EN_BUYUK_KENAR || derinlik != 8 ||
          (renk != 2 && renk != 6) || icerik[10] != 0 || icerik[11] != 0 || icerik[12] != 0) {
        return {};
      }
      bpp = renk == 2 ? 3 : 4;
    } else if (veri_parcasi) {
      if (idat_bitti) return {};  // image data split by other chunks
      if (idat == nullptr) {
        idat = icerik;
        idat_uzunluk = uzunluk;
      } else {
        if (birlesik.isEmpty()) birlesik.append(reinterpret_cast<const char*>(idat), idat_uzunluk);
        birlesik.append(reinterpret_cast<const char*>(icerik), uzunluk);
      }
    } else if (idat != nullptr) {
      idat_bitti = true;
    }
    i += 12 + uzunluk;
  }
  if (idat == nullptr) return {};
  // Within the memory the decoder allows a picture.
  if (qint64{w} * 4 * h > disaaktar_cozucu::EN_BUYUK_RESIM_BELLEGI) return {};
  if (!birlesik.isEmpty()) {
    idat = reinterpret_cast<const unsigned char*>(birlesik.constData());
    idat_uzunluk = static_cast<std::size_t>(birlesik.size());
  }
  const std::size_t satir = 1 + std::size_t{w} * bpp;
  const std::size_t toplam = satir * h;
  unsigned char* cikti = tampon.ayir(toplam);
  if (cikti == nullptr) return {};
  std::size_t okunan = 0;
  // Exactly the rows, from exactly the data, each with a filter PNG defines.
  if (libdeflate_zlib_decompress_ex(tampon.acici.get(), idat, idat_uzunluk, cikti, toplam, &okunan,
                                    nullptr) != LIBDEFLATE_SUCCESS ||
      okunan != idat_uzunluk) {
    return {};
  }
  for (std::size_t y = 0; y < h; ++y) {
    if (cikti[y * satir] > 4) return {};
  }
  return QSize(static_cast<int>(w), static_cast<int>(h));
}

QSize boyut(const QString& dosya, Tampon& tampon) {
  try {
    // Read as the decoder reads: regular files only.
    const std::optional<QByteArray> veri = dosya_okuma::oku(dosya);
    if (!veri) return {};
    if (const std::optional<QSize> duz = duz_png(*veri, tampon)) return *duz;
  } catch (...) {
    // Out of memory for the file: the full decode below decides.
  }
  QImage resim;
  return disaaktar_cozucu::oku(dosya, &resim) ? resim.size() : QSize();
}

}  // namespace

QSize boyut(const QString& dosya) {
  Tampon tampon;
  return boyut(dosya, tampon);
}

std::vector<QSize> hepsinin_boyutu(const std::vector<QString>& dosyalar, int is_sayisi) {
  const std::size_t n = dosyalar.size();
  std::vector<QSize> boyutlar(n);
  const std::size_t ek =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(is_sayisi, 1) - 1), n);
  std::atomic<std::size_t> sonraki{0};
  const auto calis = [&] {
    Tampon tampon;
    for (std::size_t i = sonraki++; i < n; i = sonraki++) boyutlar[i] = boyut(dosyalar[i], tampon);
  };
  std::vector<std::thread> isciler;
  try {
    for (std::size_t i = 0; i < ek; ++i) isciler.emplace_back(calis);
  } catch (...) {
    // Fewer threads than asked for: the ones that started and this one finish the work.
  }
  calis();
  for (std::thread& t : isciler) t.join();
  return boyutlar;
}

}  // namespace korvane::cekirdek::disaaktar_denetim
