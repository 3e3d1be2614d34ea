#include "korvane/cekirdek/disaaktar_denetim.h"

#include <libdeflate.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>

#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/adim_resmi.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"

namespace korvane::cekirdek::disaaktar_denetim {

namespace {

std::uint32_t buyuk_uc(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The decoder's own limit on either side.
constexpr auto EN_BUYUK_KENAR = static_cast<std::uint32_t>(EN_BUYUK_RESIM_KENARI);

}  // namespace

std::optional<QSize> duz_png(const QByteArray& veri) {
  static constexpr unsigned char IMZA[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* bas = reinterpret_cast<const unsigned char*>(veri.constData());
  const std::size_t n = static_cast<std::size_t>(veri.size());
  if (n < 8 + 25 || std::memcmp(bas, IMZA, 8) != 0) return {};
  std::size_t i = 8;
  std::uint32_t w = 0, h = 0;
  bool idat_var = false, idat_bitti = false, son = false;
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
    // A chunk type is four ASCII letters; the decoder stops at any other.
    for (int k = 0; k < 4; ++k) {
      const unsigned char harf = tur[k] & ~0x20;
      if (harf < 'A' || harf > 'Z') return {};
    }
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
    } else if (veri_parcasi) {
      if (idat_bitti) return {};  // image data split by other chunks
      idat_var = true;
    } else if (idat_var) {
      idat_bitti = true;
    }
    i += 12 + uzunluk;
  }
  if (!idat_var) return {};
  // Within the memory the decoder allows a picture.
  if (qint64{w} * 4 * h > disaaktar_cozucu::EN_BUYUK_RESIM_BELLEGI) return {};
  return QSize(static_cast<int>(w), static_cast<int>(h));
}

namespace {

// A full decode takes the picture's memory from `sinir`, when given, while it lasts.
QSize boyut(const QString& dosya, QByteArray& veri, disaaktar_cozucu::BellekSiniri* sinir) {
  disaaktar_cozucu::BellekPayi pay;
  const auto ayir = [&](qsizetype bayt) {
    if (sinir != nullptr) pay.al(*sinir, bayt);
  };
  std::optional<QSize> sonuc;
  try {
    // Read as the decoder reads: step pictures only.
    if (!adim_resmi::oku(dosya, &veri)) return {};
    sonuc = duz_png(veri);
    if (!sonuc) {
      // Only a full decode can tell; the bytes are already here.
      ayir(disaaktar_cozucu::cozulmus_bellek(veri));
      QImage resim;
      sonuc = disaaktar_cozucu::coz(veri, &resim) ? resim.size() : QSize();
    }
  } catch (...) {
    // Out of memory on the way: the decoder's own reading below decides.
  }
  pay.birak();
  if (veri.capacity() > disaaktar_cozucu::TUTULAN_DOSYA) veri = QByteArray();
  if (sonuc) return *sonuc;
  QImage resim;
  return disaaktar_cozucu::oku(dosya, &resim, ayir) ? resim.size() : QSize();
}

}  // namespace

QSize boyut(const QString& dosya) {
  QByteArray veri;
  return boyut(dosya, veri, nullptr);
}

std::vector<QSize> hepsinin_boyutu(const std::vector<QString>& dosyalar, int is_sayisi) {
  disaaktar_cozucu::BellekSiniri sinir(disaaktar_cozucu::COZULMUS_BELLEK_SINIRI);
  return hepsinin_boyutu(dosyalar, is_sayisi, sinir);
}

std::vector<QSize> hepsinin_boyutu(const std::vector<QString>& dosyalar, int is_sayisi,
                                   disaaktar_cozucu::BellekSiniri& sinir) {
  const std::size_t n = dosyalar.size();
  std::vector<QSize> boyutlar(n);
  const std::size_t ek =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(is_sayisi, 1) - 1), n);
  std::atomic<std::size_t> sonraki{0};
  const auto calis = [&] {
    QByteArray veri;
    for (std::size_t i = sonraki++; i < n; i = sonraki++) {
      boyutlar[i] = boyut(dosyalar[i], veri, &sinir);
    }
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
