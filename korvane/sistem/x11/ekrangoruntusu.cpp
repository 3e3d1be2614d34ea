// Window capture on X11: the window's visible frame, copied from the screen.
#include "korvane/sistem/ekrangoruntusu.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <bit>
#include <memory>

#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/png_yazici.h"
#include "korvane/sistem/x11/x11_baglanti.h"

namespace korvane::sistem::ekrangoruntusu {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.ekrangoruntusu");
  return *g;
}

// The pixels of a screen rectangle. Through MIT-SHM the server writes them into
// the thread's shared segment instead of sending megabytes over the socket;
// XGetImage is the fall-back (a remote display, no extension).
class EkranGoruntusu {
 public:
  EkranGoruntusu(const EkranGoruntusu&) = delete;
  EkranGoruntusu& operator=(const EkranGoruntusu&) = delete;
  ~EkranGoruntusu() {
    if (paylasimli_) goruntu_->data = nullptr;  // the thread's segment, not Xlib's to free
    XDestroyImage(goruntu_);
  }

  // Nothing when the rectangle cannot be read; *hata then holds the X error.
  static std::unique_ptr<EkranGoruntusu> al(Display* ekran, int x, int y, int g, int y2,
                                            int* hata) {
    const auto gereken = static_cast<std::size_t>(g) * static_cast<std::size_t>(y2) * 4;
    if (XShmSegmentInfo* bellek = x11::ekran_bellegi(gereken)) {
      const int no = DefaultScreen(ekran);
      XImage* goruntu = XShmCreateImage(
          ekran, DefaultVisual(ekran, no), static_cast<unsigned>(DefaultDepth(ekran, no)), ZPixmap,
          bellek->shmaddr, bellek, static_cast<unsigned>(g), static_cast<unsigned>(y2));
      if (goruntu != nullptr) {
        std::unique_ptr<EkranGoruntusu> sonuc(new EkranGoruntusu(goruntu, true));
        x11::HataTuzagi tuzak(ekran);
        if (XShmGetImage(ekran, DefaultRootWindow(ekran), goruntu, x, y, AllPlanes) &&
            tuzak.hata() == 0) {
          return sonuc;
        }
      }
    }
    x11::HataTuzagi tuzak(ekran);
    XImage* goruntu = XGetImage(ekran, DefaultRootWindow(ekran), x, y, static_cast<unsigned>(g),
                                static_cast<unsigned>(y2), AllPlanes, ZPixmap);
    if (goruntu == nullptr) {
      *hata = tuzak.hata();
      return nullptr;
    }
    return std::unique_ptr<EkranGoruntusu>(new EkranGoruntusu(goruntu, false));
  }

  XImage* goruntu() const { return goruntu_; }

 private:
  EkranGoruntusu(XImage* goruntu, bool paylasimli) : goruntu_(goruntu), paylasimli_(paylasimli) {}

  XImage* goruntu_;
  bool paylasimli_;
};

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
// pixel, 8-bit channels, host byte order) is the XImage's own, used in place;
// any other is converted into `donusum`.
struct Pikseller {
  std::uint32_t* veri;
  int satir_adimi;  // in pixels
};
Pikseller pikseller(XImage* g, std::vector<std::uint32_t>* donusum) {
  const bool yerel_sira =
      (g->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
  if (g->bits_per_pixel == 32 && yerel_sira && g->red_mask == 0xff0000 && g->green_mask == 0xff00 &&
      g->blue_mask == 0xff) {
    return {reinterpret_cast<std::uint32_t*>(g->data), g->bytes_per_line / 4};
  }
  donusum->resize(static_cast<std::size_t>(g->width) * static_cast<std::size_t>(g->height));
  for (int y = 0; y < g->height; ++y) {
    for (int x = 0; x < g->width; ++x) {
      const unsigned long p = XGetPixel(g, x, y);
      (*donusum)[static_cast<std::size_t>(y) * static_cast<std::size_t>(g->width) +
                 static_cast<std::size_t>(x)] = 0xff000000u | kanal(p, g->red_mask) << 16 |
                                                kanal(p, g->green_mask) << 8 |
                                                kanal(p, g->blue_mask);
    }
  }
  return {donusum->data(), g->width};
}

}  // namespace

// The taken pixels as 0xffRRGGBB rows of `genislik` pixels, out of the thread's
// shared segment, which the next capture reuses.
struct AnlikGoruntu::Veri {
  std::vector<std::uint32_t> pikseller;
};

std::optional<AnlikGoruntu> pikselleri_al(std::optional<PencereKimligi> hwnd) {
  Display* ekran = x11::baglanti();
  if (ekran == nullptr) return std::nullopt;
  const Window pencere = hwnd ? static_cast<Window>(*hwnd) : x11::etkin_pencere(ekran);
  if (pencere == 0) return std::nullopt;

  // The frame, clipped to the screen: XGetImage fails on a rectangle that
  // leaves it. A window that is gone, unmapped (minimised) or of no size gives
  // nothing: an image of it would show whatever lies there instead.
  const auto cerceve = x11::cerceve_bolgesi(ekran, pencere);
  if (!cerceve || cerceve->genislik <= 0 || cerceve->yukseklik <= 0) return std::nullopt;
  const Bolge ekran_alani = x11::ekran_boyutu(ekran);
  const int ekran_g = ekran_alani.genislik, ekran_y = ekran_alani.yukseklik;
  const int sol = std::max(cerceve->x, 0);
  const int ust = std::max(cerceve->y, 0);
  // Past the largest step image, no reader would take the picture back.
  const int sag =
      std::min({cerceve->x + cerceve->genislik, ekran_g, sol + cekirdek::EN_BUYUK_RESIM_KENARI});
  const int alt =
      std::min({cerceve->y + cerceve->yukseklik, ekran_y, ust + cekirdek::EN_BUYUK_RESIM_KENARI});
  if (sag <= sol || alt <= ust) return std::nullopt;
  const int genislik = sag - sol, yukseklik = alt - ust;

  int hata = 0;
  const auto ekran_goruntusu = EkranGoruntusu::al(ekran, sol, ust, genislik, yukseklik, &hata);
  if (!ekran_goruntusu) {
    gunlukcu().error("XGetImage basarisiz: %d", hata);
    return std::nullopt;
  }
  auto veri = std::make_shared<AnlikGoruntu::Veri>();
  const Pikseller p = pikseller(ekran_goruntusu->goruntu(), &veri->pikseller);
  if (p.veri != veri->pikseller.data()) {
    veri->pikseller.resize(static_cast<std::size_t>(genislik) *
                           static_cast<std::size_t>(yukseklik));
    for (int y = 0; y < yukseklik; ++y) {
      std::copy_n(p.veri + static_cast<std::ptrdiff_t>(y) * p.satir_adimi, genislik,
                  veri->pikseller.data() + static_cast<std::ptrdiff_t>(y) * genislik);
    }
  }
  return AnlikGoruntu{std::move(veri), static_cast<PencereKimligi>(pencere), sol, ust, genislik,
                      yukseklik};
}

std::optional<YakalamaSonucu> yaz(const AnlikGoruntu& goruntu,
                                  const std::filesystem::path& hedef_dosya,
                                  const std::optional<std::vector<Bolge>>& bulanik_bolgeler) {
  if (!goruntu.veri) return std::nullopt;
  std::uint32_t* p = goruntu.veri->pikseller.data();
  const int genislik = goruntu.genislik, yukseklik = goruntu.yukseklik;
  if (bulanik_bolgeler && !bulanik_bolgeler->empty()) {
    bolgeleri_pikselle(p, genislik, yukseklik, genislik, goruntu.sol, goruntu.ust,
                       *bulanik_bolgeler);
  }
  int hata = 0;
  if (!png_yazici::png_yaz(p, genislik, yukseklik, genislik * 4, hedef_dosya, &hata)) {
    gunlukcu().error("png_yaz basarisiz: %d", hata);
    return std::nullopt;
  }
  if (const int yaricap = kose_yaricapi(goruntu.pencere); yaricap != 0) {
    koseleri_doldur(hedef_dosya, yaricap);
  }
  return YakalamaSonucu{hedef_dosya, goruntu.sol, goruntu.ust, genislik, yukseklik};
}

// X11 draws no rounded corners of its own.
int kose_yaricapi(PencereKimligi) { return 0; }

}  // namespace korvane::sistem::ekrangoruntusu
