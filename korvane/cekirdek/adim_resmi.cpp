/*
 * Reads and vets PNG step pictures. png_basligi checks the signature and the IHDR chunk by hand,
 * then turns the picture's size into an upper bound on the file's bytes. oku passes that check to
 * dosya_okuma::oku as its header test, so a file can be refused before its body is read.
 */
#include "korvane/cekirdek/adim_resmi.h"

#include <libdeflate.h>

#include <cstring>

#include "korvane/cekirdek/dosya_okuma.h"

namespace korvane::cekirdek::adim_resmi {

namespace {

// PNG stores its integers most significant byte first; p must have four readable bytes.
std::uint32_t buyuk_uc(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Bits a pixel for a bit depth and colour type PNG allows, else 0.
int piksel_biti(unsigned derinlik, unsigned renk) {
  const bool alti_bit = derinlik == 8 || derinlik == 16;
  const bool kucuk = derinlik == 1 || derinlik == 2 || derinlik == 4;
  // Depths 8 and 16 suit every colour type except palette, which takes 1, 2, 4 or 8. Grey and
  // palette also take sub-byte depths. Example: RGB at depth 16 gives 48 bits.
  switch (renk) {
    case 0:  // grey
      return alti_bit || kucuk ? static_cast<int>(derinlik) : 0;
    case 2:  // RGB
      return alti_bit ? static_cast<int>(3 * derinlik) : 0;
    case 3:  // palette
      return kucuk || derinlik == 8 ? static_cast<int>(derinlik) : 0;
    case 4:  // grey and alpha
      return alti_bit ? static_cast<int>(2 * derinlik) : 0;
    case 6:  // RGBA
      return alti_bit ? static_cast<int>(4 * derinlik) : 0;
    default:
      return 0;
  }
}

}  // namespace

std::optional<PngBasligi> png_basligi(const QByteArray& veri) {
  static constexpr unsigned char IMZA[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* p = reinterpret_cast<const unsigned char*>(veri.constData());
  // The length test comes first so that the signature compare and every IHDR read stay inside
  // veri.
  if (veri.size() < BASLIK_UZUNLUGU || std::memcmp(p, IMZA, 8) != 0) return {};
  const unsigned char* ihdr = p + 8;
  // The CRC covers the chunk type and its 13 data bytes (17 bytes) and sits right after them, at
  // offset 21.
  if (buyuk_uc(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0 ||
      libdeflate_crc32(0, ihdr + 4, 17) != buyuk_uc(ihdr + 21)) {
    return {};
  }
  const std::uint32_t w = buyuk_uc(ihdr + 8), h = buyuk_uc(ihdr + 12);
  const int bit = piksel_biti(ihdr[16], ihdr[17]);
  const unsigned sikistirma = ihdr[18], suzgec = ihdr[19], serpistirme = ihdr[20];
  constexpr auto KENAR = static_cast<std::uint32_t>(EN_BUYUK_RESIM_KENARI);
  if (w == 0 || h == 0 || w > KENAR || h > KENAR || bit == 0 || sikistirma != 0 || suzgec != 0 ||
      serpistirme > 1) {
    return {};
  }
  // Interlaced rows come in seven passes, each row with a filter byte and
  // rounded up to whole bytes: at most 8 more bytes a row than otherwise.
  const qint64 satir = 1 + (qint64{w} * bit + 7) / 8 + (serpistirme ? 8 : 0);
  // Example: 100 x 50 RGBA at 8 bits gives rows of 1 + 400 = 401 bytes, 20050 in all. That yields
  // a stream bound of 20068 in 5 chunks and a cap of 33 + 20068 + 60 + 12 + 65536 = 85709 bytes.
  const qint64 azami = std::min(EN_BUYUK_PNG, en_buyuk_png(satir * h));
  return PngBasligi{QSize(static_cast<int>(w), static_cast<int>(h)), azami};
}

bool oku(const QString& dosya, QByteArray* veri) {
  return dosya_okuma::oku(dosya, veri,
                          {.azami_bayt = EN_BUYUK_PNG,
                           .baglanti = dosya_okuma::Baglanti::izlenmez,
                           .bas_uzunlugu = BASLIK_UZUNLUGU,
                           .bas_denetimi = [](const QByteArray& bas, QString* neden) -> qint64 {
                             // Returns the cap for this header, which bounds the whole file; -1
                             // with a reason refuses the file.
                             const std::optional<PngBasligi> baslik = png_basligi(bas);
                             if (baslik) return baslik->azami_bayt;
                             *neden = QStringLiteral("not a PNG step picture");
                             return -1;
                           }});
}

}  // namespace korvane::cekirdek::adim_resmi
