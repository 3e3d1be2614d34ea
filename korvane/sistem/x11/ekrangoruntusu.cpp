// Window capture on X11: the window's visible frame, copied from the screen.
#include "korvane/sistem/ekrangoruntusu.h"

// Qt's headers come before Xlib's, whose macros (Status, Bool, None) they clash with.
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <bit>
#include <memory>

#include "korvane/gunluk.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "korvane/sistem/x11/x11_baglanti.h"

namespace korvane::sistem::ekrangoruntusu {

namespace {

const gunluk::Gunlukcu& log() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.ekrangoruntusu");
  return *g;
}

// zlib level 2 keeps a full-screen PNG write near 20 ms; stronger levels cost
// several times that for a few per cent of size.
constexpr int PNG_SIKISTIRMA = 2;

struct XImageSil {
  void operator()(XImage* g) const { XDestroyImage(g); }
};
using GoruntuPtr = std::unique_ptr<XImage, XImageSil>;

int kaydirma(unsigned long maske) { return maske == 0 ? 0 : std::countr_zero(maske); }
int bit_sayisi(unsigned long maske) { return std::popcount(maske); }

// An 8-bit channel from a pixel value and its mask.
unsigned kanal(unsigned long piksel, unsigned long maske) {
  const int bitler = bit_sayisi(maske);
  if (bitler == 0) return 0;
  const unsigned long deger = (piksel & maske) >> kaydirma(maske);
  return static_cast<unsigned>(bitler >= 8 ? deger >> (bitler - 8)
                                           : deger * 255 / ((1UL << bitler) - 1));
}

// The screen image as 32-bit 0xffRRGGBB pixels. The common layout (32 bits per
// pixel, 8-bit channels, host byte order) is shared with the XImage, uncopied.
QImage qimage(XImage* g) {
  const bool yerel_sira =
      (g->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
  if (g->bits_per_pixel == 32 && yerel_sira && g->red_mask == 0xff0000 && g->green_mask == 0xff00 &&
      g->blue_mask == 0xff) {
    return QImage(reinterpret_cast<uchar*>(g->data), g->width, g->height, g->bytes_per_line,
                  QImage::Format_RGB32);
  }
  QImage sonuc(g->width, g->height, QImage::Format_RGB32);
  for (int y = 0; y < g->height; ++y) {
    auto* satir = reinterpret_cast<QRgb*>(sonuc.scanLine(y));
    for (int x = 0; x < g->width; ++x) {
      const unsigned long p = XGetPixel(g, x, y);
      satir[x] =
          qRgb(static_cast<int>(kanal(p, g->red_mask)), static_cast<int>(kanal(p, g->green_mask)),
               static_cast<int>(kanal(p, g->blue_mask)));
    }
  }
  return sonuc;
}

// Written whole or not at all: a temporary file renamed over the target.
bool png_yaz(const QImage& goruntu, const std::filesystem::path& hedef) {
  QSaveFile dosya(QString::fromStdString(hedef.string()));
  if (!dosya.open(QIODevice::WriteOnly)) {
    log().error("QSaveFile::open basarisiz: %d", static_cast<int>(dosya.error()));
    return false;
  }
  QImageWriter yazici(&dosya, "png");
  yazici.setCompression(PNG_SIKISTIRMA);
  if (!yazici.write(goruntu)) {
    log().error("QImageWriter::write basarisiz: %d", static_cast<int>(yazici.error()));
    dosya.cancelWriting();
    return false;
  }
  if (!dosya.commit()) {
    log().error("QSaveFile::commit basarisiz: %d", static_cast<int>(dosya.error()));
    return false;
  }
  return true;
}

}  // namespace

std::optional<YakalamaSonucu> yakala(const std::filesystem::path& hedef_dosya,
                                     std::optional<PencereKimligi> hwnd,
                                     const std::optional<std::vector<Bolge>>& bulanik_bolgeler) {
  Display* ekran = x11::baglanti();
  if (ekran == nullptr) return std::nullopt;
  const Window pencere = hwnd ? static_cast<Window>(*hwnd) : x11::etkin_pencere(ekran);
  if (pencere == 0) return std::nullopt;

  // The frame, clipped to the screen: XGetImage fails on a rectangle that
  // leaves it. A window that is gone or unmapped gives nothing.
  const auto cerceve = x11::cerceve_bolgesi(ekran, pencere);
  if (!cerceve) return std::nullopt;
  const int ekran_g = DisplayWidth(ekran, DefaultScreen(ekran));
  const int ekran_y = DisplayHeight(ekran, DefaultScreen(ekran));
  const int sol = std::max(cerceve->x, 0);
  const int ust = std::max(cerceve->y, 0);
  const int sag = std::min(cerceve->x + cerceve->genislik, ekran_g);
  const int alt = std::min(cerceve->y + cerceve->yukseklik, ekran_y);
  if (sag <= sol || alt <= ust) return std::nullopt;
  const int genislik = sag - sol, yukseklik = alt - ust;

  GoruntuPtr goruntu;
  {
    x11::HataTuzagi tuzak(ekran);
    goruntu.reset(XGetImage(ekran, DefaultRootWindow(ekran), sol, ust,
                            static_cast<unsigned>(genislik), static_cast<unsigned>(yukseklik),
                            AllPlanes, ZPixmap));
    if (!goruntu) {
      log().error("XGetImage basarisiz: %d", tuzak.hata());
      return std::nullopt;
    }
  }

  QImage resim = qimage(goruntu.get());
  if (bulanik_bolgeler && !bulanik_bolgeler->empty()) {
    bolgeleri_pikselle(reinterpret_cast<std::uint32_t*>(resim.bits()), resim.width(),
                       resim.height(), static_cast<int>(resim.bytesPerLine() / 4), sol, ust,
                       *bulanik_bolgeler);
  }
  if (!png_yaz(resim, hedef_dosya)) return std::nullopt;

  if (const int yaricap = kose_yaricapi(static_cast<PencereKimligi>(pencere)); yaricap != 0) {
    kose_doldur(hedef_dosya, yaricap);
  }
  return YakalamaSonucu{hedef_dosya, sol, ust, genislik, yukseklik};
}

// X11 draws no rounded corners of its own.
int kose_yaricapi(PencereKimligi) { return 0; }

}  // namespace korvane::sistem::ekrangoruntusu
