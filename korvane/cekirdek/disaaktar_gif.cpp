// The animated GIF: one 1280 x 720 frame per step, rendered and reduced to a
// palette on a few worker threads and handed to the encoder in order, so that
// only a handful of frames are alive at any time.
#include <cgif.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/disaaktar_nicemleme.h"
#include "korvane/cekirdek/disaaktar_olcekleme.h"
#include "korvane/cekirdek/yol_metni.h"

namespace korvane::cekirdek::disaaktar {

using ic::gunlukcu;

namespace {

constexpr QRgb YER_TUTUCU_RENK = 0xff282828;  // (40, 40, 40)
constexpr int SERIT_YUKSEKLIK = 33;           // rows 0..32
constexpr int YAZI_X = 8;
constexpr int YAZI_Y = 6;

// Colours that must come out of the palette exactly as drawn.
constexpr QRgb SABIT_RENKLER[] = {TIKLAMA_RENK, 0xff000000, 0xffffffff, YER_TUTUCU_RENK};

// The application's font at the largest size whose line fits between the
// text's top and the strip's lower edge.
QFont baslik_yazitipi() {
  QFont yazitipi = QGuiApplication::font();
  for (int boyut = 18; boyut > 8; --boyut) {
    yazitipi.setPixelSize(boyut);
    if (QFontMetrics(yazitipi).height() <= SERIT_YUKSEKLIK - YAZI_Y) break;
  }
  return yazitipi;
}

// A worker's images and scaler, kept from frame to frame: fresh
// multi-megabyte buffers for every frame cost more in page faults than the
// drawing itself.
struct Tamponlar {
  QImage kaynak, kare;
  disaaktar_olcekleme::Olcekleyici olcekleyici;
};

// `resim` becomes an image of `boyut` and `bicim`, reusing its memory when it can.
void hazirla(QImage& resim, QSize boyut, QImage::Format bicim) {
  if (resim.size() != boyut || resim.format() != bicim || !resim.isDetached()) {
    resim = QImage(boyut, bicim);
    if (resim.isNull()) throw std::bad_alloc();
  }
}

// Black in `kare` around `ic`, which the picture then covers whole: the
// frame's memory is the last frame's, and filling it all would write most of
// it twice.
void siyah_cerceve(QImage& kare, const QRect& ic) {
  const int w = kare.width();
  uchar* bitler = kare.bits();
  const auto doldur = [&](int y, int x0, int x1) {
    auto* satir = reinterpret_cast<QRgb*>(bitler + static_cast<qsizetype>(y) * kare.bytesPerLine());
    std::fill(satir + x0, satir + x1, QRgb{0xff000000});
  };
  for (int y = 0; y < kare.height(); ++y) {
    if (y < ic.top() || y > ic.bottom()) {
      doldur(y, 0, w);
    } else {
      doldur(y, 0, ic.left());
      doldur(y, ic.right() + 1, w);
    }
  }
}

// Shrinks `resim` (RGB32) to `boyut` and writes it into `kare` at (x, y).
void kucultup_yapistir(const QImage& resim, QSize boyut, QImage& kare, Tamponlar& t, int x, int y) {
  uchar* hedef = kare.bits() + y * kare.bytesPerLine() + x * 4;
  if (boyut == resim.size()) {
    for (int satir = 0; satir < boyut.height(); ++satir) {
      std::memcpy(hedef + satir * kare.bytesPerLine(), resim.constScanLine(satir),
                  static_cast<std::size_t>(boyut.width()) * 4);
    }
    return;
  }
  t.olcekleyici.lanczos3(resim.constBits(), resim.width(), resim.height(), resim.bytesPerLine(),
                         hedef, boyut.width(), boyut.height(), kare.bytesPerLine());
}

// A frame worker's picture memory, kept for the next frame unless larger than
// this: workers idle with the memory of a huge picture each would hold it all
// outside the bound on decoded memory.
constexpr qsizetype TUTULAN_RESIM = qsizetype{64} << 20;

// Draws a step's frame into `t.kare` and tells whether its image could be read.
// Its picture's decoded memory is taken from `sinir`, when given, until the
// frame is drawn.
bool kare_ciz(const Adim& adim, const QFont& yazitipi, Tamponlar& t,
              disaaktar_cozucu::BellekSiniri* sinir = nullptr) {
  bool okundu = true;
  QImage& resim = t.kaynak;
  bool var = false;
  disaaktar_cozucu::BellekPayi pay;
  const auto ayir = [&](qsizetype bayt) {
    if (sinir != nullptr) pay.al(*sinir, bayt);
  };
  if (ic::resim_var(adim.ekran_goruntusu)) {
    // Reads into the previous frame's memory when size and format match.
    if (disaaktar_cozucu::oku(yol_metni::metin(*adim.ekran_goruntusu), &resim, ayir)) {
      var = true;
      if (resim.format() != QImage::Format_RGB32) {
        resim = std::move(resim).convertToFormat(QImage::Format_RGB32);
      }
    } else {
      okundu = false;
    }
  }
  if (!var) {
    hazirla(resim, QSize(KARE_GENISLIK, KARE_YUKSEKLIK), QImage::Format_RGB32);
    resim.fill(YER_TUTUCU_RENK);
  }
  const QSize orijinal = resim.size();
  const QSize kucuk = sigdirilmis_boyut(orijinal.width(), orijinal.height());
  QImage& kare = t.kare;
  hazirla(kare, QSize(KARE_GENISLIK, KARE_YUKSEKLIK), QImage::Format_ARGB32_Premultiplied);
  const int x_ofset = (KARE_GENISLIK - kucuk.width()) / 2;
  const int y_ofset = (KARE_YUKSEKLIK - kucuk.height()) / 2;
  siyah_cerceve(kare, QRect(QPoint(x_ofset, y_ofset), kucuk));
  kucultup_yapistir(resim, kucuk, kare, t, x_ofset, y_ofset);
  if (resim.sizeInBytes() > TUTULAN_RESIM) resim = QImage();
  pay.birak();

  QPainter boya(&kare);
  if (adim.pencere_genislik > 0 && adim.pencere_yukseklik > 0) {
    const double bx = adim.tiklama_x - adim.pencere_x;
    const double by = adim.tiklama_y - adim.pencere_y;
    const double olcek_x = static_cast<double>(kucuk.width()) / orijinal.width();
    const double olcek_y = static_cast<double>(kucuk.height()) / orijinal.height();
    const int px = static_cast<int>(std::trunc(bx * olcek_x)) + x_ofset;
    const int py = static_cast<int>(std::trunc(by * olcek_y)) + y_ofset;
    // Crisp, without antialiasing: the ring covers the box (px +- 12, py +- 12)
    // with a line 3 pixels wide, the dot the box (px +- 3, py +- 3).
    boya.setRenderHint(QPainter::Antialiasing, false);
    const qreal yari = TIKLAMA_KALINLIK / 2.0;
    boya.setPen(QPen(QColor::fromRgb(TIKLAMA_RENK), TIKLAMA_KALINLIK));
    boya.setBrush(Qt::NoBrush);
    boya.drawEllipse(QRectF(px - TIKLAMA_YARICAP + yari, py - TIKLAMA_YARICAP + yari,
                            2 * TIKLAMA_YARICAP + 1 - 2 * yari,
                            2 * TIKLAMA_YARICAP + 1 - 2 * yari));
    boya.setPen(Qt::NoPen);
    boya.setBrush(QColor::fromRgb(TIKLAMA_RENK));
    boya.drawEllipse(QRectF(px - 3, py - 3, 7, 7));
  }
  boya.fillRect(0, 0, KARE_GENISLIK, SERIT_YUKSEKLIK, QColor::fromRgb(0xff000000));
  boya.setClipRect(0, 0, KARE_GENISLIK, SERIT_YUKSEKLIK);
  boya.setPen(QColor::fromRgb(0xffffffff));
  boya.setFont(yazitipi);
  boya.drawText(QRect(YAZI_X, YAZI_Y, KARE_GENISLIK - YAZI_X, SERIT_YUKSEKLIK - YAZI_Y),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, adim_basligi(adim));
  boya.end();
  return okundu;
}

void gui_uygulamasi_gerekli() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    throw std::runtime_error("GIF aktarimi icin QGuiApplication gerekli");
  }
}

// cgif hands the encoded bytes here; nothing may be thrown back through C.
int gif_yaz(void* baglam, const uint8_t* veri, const size_t uzunluk) {
  auto* dosya = static_cast<QSaveFile*>(baglam);
  return dosya->write(reinterpret_cast<const char*>(veri), static_cast<qint64>(uzunluk)) ==
                 static_cast<qint64>(uzunluk)
             ? 0
             : -1;
}

struct HazirKare {
  disaaktar_nicemleme::PaletliResim resim;
  bool okundu = true;
};

// Frames rendered ahead of the encoder by a small pool; at most `pencere_`
// frames past the last one taken are ever alive.
class KareHatti {
 public:
  KareHatti(const Adimlar& adimlar, int is_sayisi)
      : adimlar_(adimlar), pencere_(static_cast<std::size_t>(2 * is_sayisi)) {
    try {
      for (int i = 0; i < is_sayisi; ++i) {
        // QFont is copied here, on the calling thread, one per worker.
        isciler_.emplace_back([this, yazitipi = baslik_yazitipi()] { calis(yazitipi); });
      }
    } catch (...) {
      durdur();
      throw;
    }
  }
  ~KareHatti() { durdur(); }
  KareHatti(const KareHatti&) = delete;
  KareHatti& operator=(const KareHatti&) = delete;

  // Waits for frame `i` (taken in order 0, 1, ...); rethrows a worker's error.
  HazirKare al(std::size_t i) {
    std::unique_lock kilit(kilit_);
    degisti_.wait(kilit, [&] { return hata_ || hazir_.count(i) > 0; });
    if (hata_) std::rethrow_exception(hata_);
    HazirKare kare = std::move(hazir_.at(i));
    hazir_.erase(i);
    alinan_ = i + 1;
    degisti_.notify_all();
    return kare;
  }

 private:
  void calis(const QFont& yazitipi) {
    Tamponlar tamponlar;
    for (;;) {
      std::size_t i;
      {
        std::unique_lock kilit(kilit_);
        degisti_.wait(kilit, [&] {
          return dur_ || sonraki_ >= adimlar_.size() || sonraki_ < alinan_ + pencere_;
        });
        if (dur_ || sonraki_ >= adimlar_.size()) return;
        i = sonraki_++;
      }
      try {
        const bool okundu = kare_ciz(*adimlar_[i], yazitipi, tamponlar, &sinir_);
        HazirKare hazir{disaaktar_nicemleme::nicemle(tamponlar.kare, 256, SABIT_RENKLER), okundu};
        std::lock_guard kilit(kilit_);
        hazir_.emplace(i, std::move(hazir));
      } catch (...) {
        std::lock_guard kilit(kilit_);
        if (!hata_) hata_ = std::current_exception();
        dur_ = true;
      }
      degisti_.notify_all();
    }
  }

  void durdur() {
    {
      std::lock_guard kilit(kilit_);
      dur_ = true;
    }
    degisti_.notify_all();
    for (std::thread& t : isciler_) {
      if (t.joinable()) t.join();
    }
  }

  const Adimlar& adimlar_;
  const std::size_t pencere_;
  disaaktar_cozucu::BellekSiniri sinir_{disaaktar_cozucu::COZULMUS_BELLEK_SINIRI};
  std::mutex kilit_;
  std::condition_variable degisti_;
  std::map<std::size_t, HazirKare> hazir_;
  std::size_t sonraki_ = 0;
  std::size_t alinan_ = 0;
  bool dur_ = false;
  std::exception_ptr hata_;
  std::vector<std::thread> isciler_;
};

struct CgifKapatici {
  CGIF* gif;
  ~CgifKapatici() {
    if (gif) cgif_close(gif);
  }
};

}  // namespace

QSize sigdirilmis_boyut(int w, int h) {
  if (w <= KARE_GENISLIK && h <= KARE_YUKSEKLIK) return {w, h};
  const double oran = static_cast<double>(w) / h;
  // The other side: floor or ceiling of its exact value, whichever keeps the
  // aspect ratio closer; never below 1.
  const auto yuvarla = [](double deger, auto sapma) {
    const double alt = std::floor(deger), ust = std::ceil(deger);
    return static_cast<int>(std::max(1.0, sapma(alt) <= sapma(ust) ? alt : ust));
  };
  if (static_cast<double>(KARE_GENISLIK) / KARE_YUKSEKLIK >= oran) {
    const int yeni_w = yuvarla(KARE_YUKSEKLIK * oran,
                               [&](double n) { return std::abs(oran - n / KARE_YUKSEKLIK); });
    return {yeni_w, KARE_YUKSEKLIK};
  }
  const int yeni_h = yuvarla(KARE_GENISLIK / oran, [&](double n) {
    return n == 0 ? 0.0 : std::abs(oran - KARE_GENISLIK / n);
  });
  return {KARE_GENISLIK, yeni_h};
}

std::pair<QImage, bool> _kare_ve_durum(const Adim& adim) {
  gui_uygulamasi_gerekli();
  Tamponlar t;
  const bool okundu = kare_ciz(adim, baslik_yazitipi(), t);
  return {std::move(t.kare), okundu};
}

QString gif_aktar(const Adimlar& adimlar, const QString& hedef, const QString&) {
  if (adimlar.empty()) {
    gunlukcu().warning("gif_aktar: bos adim listesi");
    return hedef;
  }
  gui_uygulamasi_gerekli();
  ic::AtomikDosya dosya(hedef);

  CGIF_Config ayar{};
  ayar.attrFlags = CGIF_ATTR_IS_ANIMATED | CGIF_ATTR_NO_GLOBAL_TABLE;
  ayar.width = KARE_GENISLIK;
  ayar.height = KARE_YUKSEKLIK;
  ayar.numLoops = CGIF_INFINITE_LOOP;
  ayar.pWriteFn = gif_yaz;
  ayar.pContext = &dosya.aygit();
  CgifKapatici gif{cgif_newgif(&ayar)};
  if (!gif.gif) throw std::runtime_error("GIF kodlayici baslatilamadi");

  const int is_sayisi = static_cast<int>(std::min<std::size_t>(
      static_cast<std::size_t>(disaaktar_cozucu::is_sayisi()), adimlar.size()));
  int okunamayan = 0;
  {
    KareHatti hat(adimlar, is_sayisi);
    for (std::size_t i = 0; i < adimlar.size(); ++i) {
      HazirKare kare = hat.al(i);
      if (!kare.okundu) ++okunamayan;
      CGIF_FrameConfig kare_ayari{};
      kare_ayari.pLocalPalette = kare.resim.palet.data();
      kare_ayari.numLocalPaletteEntries = static_cast<uint16_t>(kare.resim.renk_sayisi());
      kare_ayari.pImageData = kare.resim.indeksler.data();
      kare_ayari.attrFlags = CGIF_FRAME_ATTR_USE_LOCAL_TABLE;
      kare_ayari.genFlags = CGIF_FRAME_GEN_USE_DIFF_WINDOW;
      kare_ayari.delay = ADIM_SURE_SN * 100;
      if (cgif_addframe(gif.gif, &kare_ayari) != CGIF_OK) {
        throw std::runtime_error("GIF karesi yazilamadi");
      }
    }
  }
  if (okunamayan > 0) gunlukcu().warning("gif_aktar: okunamayan resim: %d", okunamayan);
  const int sonuc = cgif_close(gif.gif);
  gif.gif = nullptr;
  if (sonuc != CGIF_OK) {
    throw std::runtime_error("GIF tamamlanamadi");
  }
  dosya.bitir();
  gunlukcu().info("gif aktarildi (%d adim)", static_cast<int>(adimlar.size()));
  return hedef;
}

}  // namespace korvane::cekirdek::disaaktar
