// Figures for the guide exporters. One measurement per process, so that the
// peak memory printed is that export's own.
//
//   bench_disaaktar uret <folder> <n>           n screenshots and adimlar.json
//   bench_disaaktar aktar <html|pdf|gif|docx> <folder> <target>
//   bench_disaaktar aktar pdf-sirali <folder> <target>   every picture decoded on one thread
//   bench_disaaktar kareler <folder> <out>      unquantised GIF frames as PNG
//   bench_disaaktar nicemleme <folder>          quantiser PSNR and marker red
//   bench_disaaktar png <folder>                step-image decoders side by side
//
// The screenshots are written as the recorder writes step images, so that the
// exporters decode what they decode in use.
#include <sys/resource.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/disaaktar_nicemleme.h"
#include "korvane/sistem/png_yazici.h"
#if VANTIK_BENCH_PNG
#include <png.h>
#include <spng.h>
#endif

using namespace korvane::cekirdek;
using namespace korvane::cekirdek::disaaktar;

namespace {

// The peak resident memory of this program. Not getrusage's ru_maxrss: Linux
// keeps that across exec, so a child of a large parent (the Python comparison
// script) would report the parent's peak.
double tepe_mib() {
  // Reads the VmHWM line of /proc/self/status, whose first field is in kB, and turns it into MiB:
  // "VmHWM:   204800 kB" gives 204800 / 1024 = 200. If the file cannot be opened or has no such
  // line, it falls back to getrusage.
  QFile durum(QStringLiteral("/proc/self/status"));
  if (durum.open(QIODevice::ReadOnly)) {
    for (const QByteArray& satir : durum.readAll().split('\n')) {
      if (satir.startsWith("VmHWM:"))
        return satir.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
  }
  // Linux reports ru_maxrss in kilobytes, so dividing by 1024 gives MiB here as well.
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_maxrss / 1024.0;
}

// CPU seconds of the whole process, every thread.
double cpu_sn() {
  // Adds user and system time, with the whole seconds and the microsecond parts summed separately.
  // main calls it before and after the export and prints the difference.
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

bool adim_resmi_yaz(const QImage& resim, const QString& yol) {
  // RGB32 stores one 32-bit word per pixel, which is what png_yaz reads through constBits, with
  // bytesPerLine as the row stride. The writer's error code is not used here.
  const QImage rgb = resim.convertToFormat(QImage::Format_RGB32);
  int hata = 0;
  return korvane::sistem::png_yazici::png_yaz(
      reinterpret_cast<const std::uint32_t*>(rgb.constBits()), rgb.width(), rgb.height(),
      static_cast<int>(rgb.bytesPerLine()), disaaktar_testi::yol(yol), &hata);
}

// The captions include quotes, an ampersand, angle brackets and non-ASCII letters, so the
// exporters get text that must be escaped.
const char* const METINLER[] = {"\"Kaydet\" düğmesine tıkla", "Ayarlar menüsünü aç",
                                "Şifre alanına gir",          "İleri'ye bas",
                                "Ağ bağlantısını seç",        "Çıkış & kapat <hemen>"};

// Writes n screenshots and adimlar.json, returning 1 if an image or the JSON cannot be written.
// Step i gets caption METINLER[i % 6] and a click at x = 60 + (i*397) % 1800, y = 80 + (i*211) %
// 950, always inside 1920x1080. For i = 5 that is (245, 185).
int uret(const QString& klasor, int n) {
  QDir().mkpath(klasor);
  QJsonArray liste;
  for (int i = 0; i < n; ++i) {
    // The number is zero-padded to three digits, so ekran_007.png; from 1000 on the names simply
    // grow a digit.
    const QString ad = QStringLiteral("ekran_%1.png").arg(i, 3, 10, QLatin1Char('0'));
    const QString yol = QDir(klasor).filePath(ad);
    // An existing file of that name is kept, so regenerating a folder rewrites only what is
    // missing.
    if (!QFileInfo::exists(yol) && !adim_resmi_yaz(disaaktar_testi::ekran_goruntusu_uret(i), yol)) {
      return 1;
    }
    auto a =
        disaaktar_testi::adim(i + 1, METINLER[i % std::size(METINLER)], disaaktar_testi::yol(yol),
                              1920, 1080, 60 + (i * 397) % 1800, 80 + (i * 211) % 950);
    // oku reads back numara, metin, resim, pencere and tiklama; baslik is written but never read
    // here.
    liste.append(QJsonObject{{"numara", a->numara},
                             {"metin", QString::fromStdString(a->metin)},
                             {"baslik", adim_basligi(*a)},
                             {"resim", yol},
                             {"pencere", QJsonArray{a->pencere_x, a->pencere_y, a->pencere_genislik,
                                                    a->pencere_yukseklik}},
                             {"tiklama", QJsonArray{a->tiklama_x, a->tiklama_y}}});
  }
  QFile f(QDir(klasor).filePath(QStringLiteral("adimlar.json")));
  if (!f.open(QIODevice::WriteOnly)) return 1;
  // Only the adimlar array is read back; baslik and altbilgi sit beside it in the top-level
  // object.
  f.write(
      QJsonDocument(
          QJsonObject{{"baslik", rehber_basligi({})}, {"altbilgi", altbilgi()}, {"adimlar", liste}})
          .toJson());
  return 0;
}

// If the file cannot be opened, readAll yields nothing and the result is an empty list.
Adimlar oku(const QString& klasor) {
  QFile f(QDir(klasor).filePath(QStringLiteral("adimlar.json")));
  f.open(QIODevice::ReadOnly);
  Adimlar adimlar;
  for (const auto& d : QJsonDocument::fromJson(f.readAll()).object().value("adimlar").toArray()) {
    const QJsonObject o = d.toObject();
    auto a = std::make_shared<Adim>();
    a->numara = o.value("numara").toInt();
    a->metin = o.value("metin").toString().toStdString();
    a->ekran_goruntusu = disaaktar_testi::yol(o.value("resim").toString());
    const QJsonArray p = o.value("pencere").toArray(), t = o.value("tiklama").toArray();
    // The pencere array holds x, y, width and height in that order, matching what uret wrote.
    a->pencere_x = p[0].toInt(), a->pencere_y = p[1].toInt();
    a->pencere_genislik = p[2].toInt(), a->pencere_yukseklik = p[3].toInt();
    a->tiklama_x = t[0].toInt(), a->tiklama_y = t[1].toInt();
    adimlar.push_back(a);
  }
  return adimlar;
}

// Sums the squared R, G and B differences over all pixels of a, and b must have at least a's size.
// mse is that sum divided by 3·w·h, and the result is 10·log10(255²/mse): mse 6.5 gives about 40
// dB. Identical images return 99 instead of infinity.
double psnr(const QImage& a, const QImage& b) {
  double hata = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* sa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* sb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const double dr = qRed(sa[x]) - qRed(sb[x]), dg = qGreen(sa[x]) - qGreen(sb[x]),
                   db = qBlue(sa[x]) - qBlue(sb[x]);
      hata += dr * dr + dg * dg + db * db;
    }
  }
  const double mse = hata / (3.0 * a.width() * a.height());
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Quantises each frame to 256 colours, keeping the marker colour, black, white and dark grey. It
// rebuilds the frame from the palette, then checks that every marker pixel kept exactly the marker
// colour. Only the nicemle call is timed.
int nicemleme(const Adimlar& adimlar) {
  const QRgb sabitler[] = {TIKLAMA_RENK, 0xff000000, 0xffffffff, 0xff282828};
  double en_az = 1e9, toplam = 0, sure = 0;
  int kirmizi_hatali = 0;
  for (const AdimPtr& a : adimlar) {
    const QImage kare = _kare_ve_durum(*a).first;
    QElapsedTimer saat;
    saat.start();
    const auto p = disaaktar_nicemleme::nicemle(kare, 256, sabitler);
    sure += saat.nsecsElapsed() / 1e9;
    QImage geri(kare.size(), QImage::Format_RGB32);
    int kirmizi = 0;
    for (int y = 0; y < kare.height(); ++y) {
      for (int x = 0; x < kare.width(); ++x) {
        // Indices are row-major with p.genislik per row, and each palette entry takes three bytes,
        // so entry i starts at 3*i.
        const int i = p.indeksler[static_cast<std::size_t>(y) * p.genislik + x];
        const QRgb c = qRgb(p.palet[3 * i], p.palet[3 * i + 1], p.palet[3 * i + 2]);
        geri.setPixel(x, y, c);
        // OR-ing in 0xff000000 makes the test ignore the source pixel's alpha byte.
        if ((kare.pixel(x, y) | 0xff000000) == TIKLAMA_RENK) {
          ++kirmizi;
          if (c != TIKLAMA_RENK) ++kirmizi_hatali;
        }
      }
    }
    // A frame with no marker pixel at all counts as a failure too.
    if (kirmizi == 0) ++kirmizi_hatali;  // every frame here has its marker
    const double d = psnr(kare, geri);
    en_az = std::min(en_az, d);
    toplam += d;
  }
  std::printf(
      "nicemleme kare=%zu psnr_en_az_db=%.2f psnr_ort_db=%.2f kare_basi_ms=%.1f "
      "kirmizi_tam=%s\n",
      adimlar.size(), en_az, toplam / adimlar.size(), 1000 * sure / adimlar.size(),
      kirmizi_hatali == 0 ? "evet" : "HAYIR");
  // The exit status is 1 when any marker pixel changed colour or any frame lacked its marker.
  return kirmizi_hatali == 0 ? 0 : 1;
}

#if VANTIK_BENCH_PNG
// libpng straight into 0xffRRGGBB words, as Qt's reader sets it up.
void libpng_oku(png_structp png, png_bytep veri, png_size_t n) {
  // Copies n bytes from the front, then turns kalan into a non-owning view of the rest, so each
  // read moves the window forward without copying.
  auto* kaynak = static_cast<QByteArray*>(png_get_io_ptr(png));
  std::memcpy(veri, kaynak->constData(), n);
  *kaynak =
      QByteArray::fromRawData(kaynak->constData() + n, kaynak->size() - static_cast<qsizetype>(n));
}
// libpng's error callback must not return, so this jumps back to the setjmp in libpng_coz.
void libpng_hata(png_structp png, png_const_charp) { png_longjmp(png, 1); }

QImage libpng_coz(const QByteArray& dosya) {
  QByteArray kalan = QByteArray::fromRawData(dosya.constData(), dosya.size());
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, libpng_hata, nullptr);
  png_infop bilgi = png_create_info_struct(png);
  QImage resim;
  // setjmp returns nonzero when libpng_hata jumps back; the structs are freed and a null image is
  // returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &bilgi, nullptr);
    return {};
  }
  png_set_read_fn(png, &kalan, libpng_oku);
  png_read_info(png, bilgi);
  // BGR order plus a trailing 0xff filler gives B, G, R, 0xff bytes. On little-endian machines
  // those are exactly RGB32's 0xffRRGGBB words, so rows go straight into the scanlines.
  png_set_bgr(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, bilgi);
  resim = QImage(static_cast<int>(png_get_image_width(png, bilgi)),
                 static_cast<int>(png_get_image_height(png, bilgi)), QImage::Format_RGB32);
  for (int y = 0; y < resim.height(); ++y) png_read_row(png, resim.scanLine(y), nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &bilgi, nullptr);
  return resim;
}

// libspng has no blue-first layout: RGBA bytes, which QImage holds as RGBX8888.
QImage spng_coz(const QByteArray& dosya) {
  // Decoding goes straight into the QImage's bits. This works only when sizeInBytes equals
  // libspng's RGBA size of 4·w·h, that is, with no row padding; otherwise the result is a null
  // image.
  spng_ctx* ctx = spng_ctx_new(0);
  QImage resim;
  spng_ihdr ihdr{};
  std::size_t boyut = 0;
  if (spng_set_png_buffer(ctx, dosya.constData(), static_cast<std::size_t>(dosya.size())) == 0 &&
      spng_get_ihdr(ctx, &ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &boyut) == 0) {
    resim = QImage(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height),
                   QImage::Format_RGBX8888);
    if (static_cast<std::size_t>(resim.sizeInBytes()) != boyut ||
        spng_decode_image(ctx, resim.bits(), boyut, SPNG_FMT_RGBA8, 0) != 0) {
      resim = {};
    }
  }
  spng_ctx_free(ctx);
  return resim;
}

QImage qt_coz(const QByteArray& dosya) {
  // fromRawData wraps the bytes without copying, and the reader is told the format is "png".
  QByteArray kopya = QByteArray::fromRawData(dosya.constData(), dosya.size());
  QBuffer tampon(&kopya);
  return QImageReader(&tampon, "png").read();
}

// The readers of a PNG decoder on our step images, each the best of three
// runs per image, and whether they decode the same pixels.
int png_cozuculer(const Adimlar& adimlar) {
  // Every file is read into memory first, so the timings cover decoding alone and not disk reads.
  std::vector<QByteArray> dosyalar;
  for (const AdimPtr& a : adimlar) {
    QFile f(QString::fromStdString(a->ekran_goruntusu->string()));
    if (!f.open(QIODevice::ReadOnly)) return 1;
    dosyalar.push_back(f.readAll());
  }
  // Each image's time is the best of three runs, and the result is the mean of those bests in ms.
  // Any null decode returns -1 at once.
  const auto olc = [&](auto coz) {
    double toplam = 0;
    for (const QByteArray& d : dosyalar) {
      double en_az = 1e9;
      for (int i = 0; i < 3; ++i) {
        QElapsedTimer saat;
        saat.start();
        const QImage r = coz(d);
        en_az = std::min(en_az, saat.nsecsElapsed() / 1e6);
        if (r.isNull()) return -1.0;
      }
      toplam += en_az;
    }
    return toplam / static_cast<double>(dosyalar.size());
  };
  const double qt = olc(qt_coz), libpng = olc(libpng_coz), spng = olc(spng_coz);
  const double spng_rgb32 =
      olc([](const QByteArray& d) { return spng_coz(d).convertToFormat(QImage::Format_RGB32); });
  // Ours, as every reader of step images calls it (into a fresh image each time).
  const auto bizim_coz = [](const QByteArray& d) {
    QImage r;
    korvane::cekirdek::disaaktar_cozucu::coz(d, &r);
    return r;
  };
  const double bizim = olc(bizim_coz);
  bool ayni = true, bizim_ayni = true;
  // The reference is Qt's output converted to RGB32; libspng's RGBX output is converted the same
  // way before comparing.
  for (const QByteArray& d : dosyalar) {
    const QImage q = qt_coz(d).convertToFormat(QImage::Format_RGB32);
    ayni = ayni && q == libpng_coz(d) && q == spng_coz(d).convertToFormat(QImage::Format_RGB32);
    bizim_ayni = bizim_ayni && q == bizim_coz(d);
  }
  const QImage ilk = qt_coz(dosyalar.front());
  // The ratios are libpng's time over libspng's, so above 1 means libspng is faster: 30 ms against
  // 18 ms gives 1.67, which meets the 1.5 goal.
  std::printf(
      "png decode (%zu step images, %dx%d, %.0f KiB on average), ms per image: Qt's reader %.1f, "
      "libpng %.1f, libspng %.1f (RGBA), libspng to RGB32 %.1f; libspng's speed-up over libpng "
      "%.2f (to RGB32 %.2f), goal to adopt >= 1.5; identical pixels: %s\n",
      dosyalar.size(), ilk.width(), ilk.height(),
      [&] {
        double t = 0;
        for (const QByteArray& d : dosyalar) t += d.size();
        return t / dosyalar.size() / 1024;
      }(),
      qt, libpng, spng, spng_rgb32, libpng / spng, libpng / spng_rgb32, ayni ? "yes" : "NO");
  std::printf(
      "png decode, our direct reader: %.1f ms per image, %.2fx Qt's reader's speed; the same "
      "pixels as Qt's: %s\n",
      bizim, qt / bizim, bizim_ayni ? "yes" : "NO");
  return ayni && bizim_ayni ? 0 : 1;
}
#else
// Built without the two libraries, the png command only reports the skip and succeeds.
int png_cozuculer(const Adimlar&) {
  std::printf("png decode: skipped (built without libpng and libspng)\n");
  return 0;
}
#endif

}  // namespace

// The argument list includes the program name, so "uret <folder> <n>" has four entries. The
// language is loaded before any command, since captions and titles are built from it.
int main(int argc, char** argv) {
  QApplication uygulama(argc, argv);
  korvane::ceviri::yukle(QStringLiteral("tr"));
  const QStringList a = uygulama.arguments();
  if (a.size() == 4 && a[1] == "uret") return uret(a[2], a[3].toInt());
  if (a.size() == 3 && a[1] == "nicemleme") return nicemleme(oku(a[2]));
  if (a.size() == 3 && a[1] == "png") return png_cozuculer(oku(a[2]));
  if (a.size() == 4 && a[1] == "kareler") {
    QDir().mkpath(a[3]);
    int i = 0;
    for (const AdimPtr& adim : oku(a[2])) {
      // Frames are taken before any quantising and saved as numbered PNGs, kare_000.png onwards.
      _kare_ve_durum(*adim)
          .first.convertToFormat(QImage::Format_RGB32)
          .save(
              QDir(a[3]).filePath(QStringLiteral("kare_%1.png").arg(i++, 3, 10, QLatin1Char('0'))));
    }
    return 0;
  }
  if (a.size() == 5 && a[1] == "aktar") {
    const Adimlar adimlar = oku(a[3]);
    // The header's single-thread PDF variant passes 1 as pdf_yaz's last argument.
    const auto pdf_sirali = [](const Adimlar& adimlar, const QString& hedef,
                               const QString& baslik) {
      return ic::pdf_yaz(adimlar, hedef, baslik, 1);
    };
    // Any format name that is not recognised falls through to the DOCX exporter.
    const std::function<QString(const Adimlar&, const QString&, const QString&)> aktar =
        a[2] == "html"         ? html_aktar
        : a[2] == "pdf"        ? pdf_aktar
        : a[2] == "pdf-sirali" ? pdf_sirali
        : a[2] == "gif"        ? gif_aktar
                               : docx_aktar;
    QElapsedTimer saat;
    // Wall time and CPU time bracket only the export. CPU time covers every thread, so 6 s of CPU
    // over 2 s of wall time means about three cores busy on average.
    const double cpu_bas = cpu_sn();
    saat.start();
    aktar(adimlar, a[4], {});
    const double sure = saat.nsecsElapsed() / 1e9;
    // The output file's size is shown in MiB, bytes divided by 1048576.
    std::printf("%s adim=%zu sure_sn=%.2f cpu_sn=%.2f tepe_bellek_mib=%.0f boyut_mib=%.2f\n",
                qPrintable(a[2]), adimlar.size(), sure, cpu_sn() - cpu_bas, tepe_mib(),
                QFileInfo(a[4]).size() / 1048576.0);
    return 0;
  }
  // An unknown command exits with 2, apart from the 1 that the commands return on failure.
  std::cerr << "usage: see the comment at the top of bench_disaaktar.cpp\n";
  return 2;
}
