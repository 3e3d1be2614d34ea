// Click-to-step latency of a whole recording on a 1920x1080 window (element
// info, capture, PNG written), our window capture against scrot's, and the
// step images' compression candidates weighed on the same windows: a GTK
// window and realistic generated screenshots shown full size.
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/kaydedici/kaydedici.h"
#include "korvane/sistem/ekrangoruntusu.h"
#include "korvane/sistem/png_yazici.h"
#include "tests/x11/yardimci.h"

using namespace korvane;
using Saat = std::chrono::steady_clock;

namespace {

// Converts a steady_clock duration to fractional milliseconds, so 1500 microseconds gives 1.5.
double ms(Saat::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Summary of one set of timings, all in milliseconds: the median, the 95th percentile and the
// smallest sample.
struct Ozet {
  double medyan, p95, en_az;
};
// Takes the samples by value, so sorting leaves the caller's vector as it was; needs at least one
// sample. With 20 samples the median is index 10 and p95 is index 19; with 40, index 20 and index
// 38.
Ozet ozet(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // Index floor(oran * size), held to the last element: for 20 samples, 0.95 gives 19, and a ratio
  // of 1.0 would give 20, which becomes 19.
  const auto sira = [&](double oran) {
    return v[std::min(v.size() - 1,
                      static_cast<std::size_t>(oran * static_cast<double>(v.size())))];
  };
  return {sira(0.5), sira(0.95), v.front()};
}

// CPU time used by the calling thread, in milliseconds, so encoder and decoder timings leave out
// time the thread spends waiting or descheduled.
double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One window captured by us and by scrot over the same rectangle.
struct Olcum {
  // Wall-clock milliseconds from the start of each capture to its PNG on disk; scrot's time
  // includes starting its process.
  double bizim_ms, scrot_ms;
  // Sizes in bytes of the two PNG files as written.
  qint64 bizim_bayt, scrot_bayt;
  QImage pikseller;  // what was captured, for the candidates
};

// Captures window `pencere` with our own capture into bizim.png, then runs scrot over the
// rectangle that capture reported, so both files cover the same screen area.
std::optional<Olcum> karsilastir(unsigned long pencere, const QString& dizin) {
  const auto a = std::filesystem::path(dizin.toStdString()) / "bizim.png";
  auto bas = Saat::now();
  const auto sonuc = sistem::ekrangoruntusu::yakala(a, pencere);
  const double bizim = ms(Saat::now() - bas);
  // The rectangle for scrot comes from our result, so a failed capture of ours ends the comparison
  // before scrot runs.
  if (!sonuc) return std::nullopt;
  const QString b = dizin + QStringLiteral("/scrot.png");
  // scrot's -a argument is x,y,width,height, for example "40,40,1920,1080".
  const QString alan = QStringLiteral("%1,%2,%3,%4")
                           .arg(sonuc->sol)
                           .arg(sonuc->ust)
                           .arg(sonuc->genislik)
                           .arg(sonuc->yukseklik);
  // Removes the previous run's file, so the size read afterwards belongs to this run's output.
  QFile::remove(b);
  bas = Saat::now();
  // execute blocks until scrot exits, so its time covers process start-up, capture and writing.
  QProcess::execute(QStringLiteral("scrot"), {QStringLiteral("-a"), alan, b});
  const double scrot = ms(Saat::now() - bas);
  const QString a_yol = QString::fromStdString(a.string());
  // The pixels are read back from our own PNG and converted to RGB32, so every candidate encodes
  // the same 32-bit pixels and the decode check compares like with like.
  return Olcum{bizim, scrot, QFileInfo(a_yol).size(), QFileInfo(b).size(),
               QImage(a_yol).convertToFormat(QImage::Format_RGB32)};
}

// A labelled set of PNG encoder settings that is weighed against the others.
struct Aday {
  const char* ad;
  sistem::png_yazici::PngAyari ayar;
};

// Each candidate on every captured window: bytes against scrot's, and the
// encoder's CPU time (best of three runs per window, median over windows).
void adaylari_tart(const std::vector<Olcum>& gercekci, const Olcum& gtk,
                   const std::vector<Olcum>& programlar) {
  using PngAyari = sistem::png_yazici::PngAyari;
  using S = sistem::png_yazici::PngAyari::Sikistirici;
  using F = sistem::png_yazici::PngAyari::Filtre;
  // Each entry gives the compressor, the level, the row filter and a fourth setting, which only
  // the first entry sets to a value other than 0.
  Aday adaylar[] = {
      {"zlib 1, Sub, run-length (before)", {S::ZLIB, 1, F::SOL, 3}},
      {"zlib 1, Sub", {S::ZLIB, 1, F::SOL, 0}},
      {"zlib 3, Sub", {S::ZLIB, 3, F::SOL, 0}},
      {"zlib 6, Sub", {S::ZLIB, 6, F::SOL, 0}},
      {"zlib 3, Up", {S::ZLIB, 3, F::UST, 0}},
      {"libdeflate 1, Sub", {S::LIBDEFLATE, 1, F::SOL, 0}},
      {"libdeflate 2, Sub", {S::LIBDEFLATE, 2, F::SOL, 0}},
      {"libdeflate 1, Up", {S::LIBDEFLATE, 1, F::UST, 0}},
      {"libdeflate 2, Up (before)", {S::LIBDEFLATE, 2, F::UST, 0}},
      {"libdeflate 3, Up", {S::LIBDEFLATE, 3, F::UST, 0}},
      {"libdeflate 4, Up", {S::LIBDEFLATE, 4, F::UST, 0}},
      {"libdeflate 6, Up", {S::LIBDEFLATE, 6, F::UST, 0}},
      {"libdeflate 2, None", {S::LIBDEFLATE, 2, F::YOK, 0}},
      {"libdeflate 6, None", {S::LIBDEFLATE, 6, F::YOK, 0}},
      {"libdeflate 2, Paeth", {S::LIBDEFLATE, 2, F::PAETH, 0}},
      {"libdeflate 2, per row", {S::LIBDEFLATE, 2, F::SATIRA_GORE, 0}},
      {"libdeflate 4, per row", {S::LIBDEFLATE, 4, F::SATIRA_GORE, 0}},
      {"libdeflate 5, per row", {S::LIBDEFLATE, 5, F::SATIRA_GORE, 0}},
      {"libdeflate 6, per row", {S::LIBDEFLATE, 6, F::SATIRA_GORE, 0}},
  };
  // A default-built PngAyari holds what step images use now; the loop prints every candidate that
  // matches it in compressor, level and filter, leaving out the fourth setting.
  const PngAyari varsayilan;
  for (const Aday& aday : adaylar) {
    if (aday.ayar.sikistirici == varsayilan.sikistirici && aday.ayar.duzey == varsayilan.duzey &&
        aday.ayar.filtre == varsayilan.filtre) {
      std::printf("step images now use: %s\n", aday.ad);
    }
  }
  // Total of scrot's bytes over the generated screenshots: the denominator of every candidate's
  // "generated" ratio.
  qint64 scrot_gercekci = 0;
  for (const Olcum& o : gercekci) scrot_gercekci += o.scrot_bayt;
  std::printf(
      "step image candidates (size / scrot's; CPU medians of encoding and of Qt's decoding, best "
      "of 3; 'before' is libdeflate 2, Up):\n");
  // Totals of the "before" candidate. They stay zero until it has run, and the ratios print 0.0
  // while they are zero.
  qint64 program_toplami_once = 0;
  double gercekci_toplami_once = 0;
  // "before" first, so that the others compare with it.
  std::stable_partition(std::begin(adaylar), std::end(adaylar), [](const Aday& a) {
    return a.ayar.filtre == F::UST && a.ayar.duzey == 2 && a.ayar.sikistirici == S::LIBDEFLATE;
  });
  for (const Aday& aday : adaylar) {
    // Bytes, and the best of three CPU times of encoding and of decoding
    // with Qt's reader (which every export and the step list pay).
    const auto kodla = [&](const QImage& p, std::vector<double>* kodlama,
                           std::vector<double>* cozme) {
      // Starts at 1e9 ms so that the first of the three runs always replaces it.
      double en_az = 1e9, en_az_cozme = 1e9;
      std::vector<unsigned char> png;
      for (int i = 0; i < 3; ++i) {
        const double bas = cpu_ms();
        // Reading constBits as uint32 relies on the RGB32 conversion, at 4 bytes a pixel.
        // bytesPerLine is passed as the stride because rows may be padded.
        png = sistem::png_yazici::png_kodla(reinterpret_cast<const std::uint32_t*>(p.constBits()),
                                            p.width(), p.height(),
                                            static_cast<int>(p.bytesPerLine()), aday.ayar);
        en_az = std::min(en_az, cpu_ms() - bas);
      }
      // fromRawData does not copy: veri points into png, which lives until the lambda returns.
      const QByteArray veri = QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()),
                                                      static_cast<qsizetype>(png.size()));
      for (int i = 0; i < 3; ++i) {
        const double bas = cpu_ms();
        const QImage cozulen = QImage::fromData(veri, "PNG");
        en_az_cozme = std::min(en_az_cozme, cpu_ms() - bas);
        // Prints a note for every decode whose image is not equal to the captured one.
        if (cozulen != p) std::printf("  (%s: decoded pixels differ)\n", aday.ad);
      }
      kodlama->push_back(en_az);
      cozme->push_back(en_az_cozme);
      return static_cast<qint64>(png.size());
    };
    // bos collects the decode times of the real programs; they are never reported.
    std::vector<double> kodlama, cozme, program_kodlama, bos;
    qint64 toplam = 0, program_toplam = 0;
    // The generated screenshots and the GTK window share kodlama and cozme, so the reported
    // medians cover both.
    for (const Olcum& o : gercekci) toplam += kodla(o.pikseller, &kodlama, &cozme);
    const double gtk_orani = static_cast<double>(kodla(gtk.pikseller, &kodlama, &cozme)) /
                             static_cast<double>(gtk.scrot_bayt);
    // Encode times for the real programs stay separate and print 0.0 when no program came up.
    for (const Olcum& o : programlar) program_toplam += kodla(o.pikseller, &program_kodlama, &bos);
    // Only the first pass of the "before" candidate sets the base. After the partition, that pass
    // is the first row.
    if (program_toplami_once == 0 && aday.ayar.filtre == F::UST && aday.ayar.duzey == 2 &&
        aday.ayar.sikistirici == S::LIBDEFLATE) {
      program_toplami_once = program_toplam;
      gercekci_toplami_once = toplam;
    }
    // For example, a total of 900 KiB against scrot's 1000 KiB prints 0.900.
    std::printf(
        "  %-30s generated %.3f (%.3fx before)  gtk %.3f  real programs %lld KiB (%.3fx before)  "
        "encode %.1f ms (real %.1f)  Qt decode %.1f ms\n",
        aday.ad, static_cast<double>(toplam) / static_cast<double>(scrot_gercekci),
        gercekci_toplami_once ? static_cast<double>(toplam) / gercekci_toplami_once : 0.0,
        gtk_orani, static_cast<long long>(program_toplam / 1024),
        program_toplami_once ? static_cast<double>(program_toplam) / program_toplami_once : 0.0,
        ozet(kodlama).medyan, program_kodlama.empty() ? 0.0 : ozet(program_kodlama).medyan,
        ozet(cozme).medyan);
  }
}

// Click to step on `pencere`: from the XTest press to the step callback.
bool tiklama_olc(const yardimci_testi::DisPencere& pencere, const char* ad, int adet) {
  {
    // Declared before the recorder, so the recorder is destroyed first: on both returns, k goes
    // before the directory, the mutex and the times vector that its callback uses.
    QTemporaryDir dizin;
    std::mutex kilit;
    std::vector<Saat::time_point> adim_zamanlari;
    auto ortam = kaydedici::varsayilan_ortam();
    const auto yol = std::filesystem::path(dizin.path().toStdString());
    // Steps are written into the temporary directory, which is removed when it goes out of scope.
    ortam.oturum_dizini = [yol] { return yol; };
    kaydedici::Kaydedici k(
        [&](const cekirdek::AdimPtr&) {
          // The lock is needed because the waits below read adim_zamanlari from this thread.
          std::lock_guard<std::mutex> g(kilit);
          adim_zamanlari.push_back(Saat::now());
        },
        nullptr, {}, std::move(ortam));
    k.baslat();
    std::vector<double> gecikmeler;
    for (int i = 0; i < adet; ++i) {
      // Even clicks hit the button and odd clicks hit the password field, so consecutive steps
      // alternate between two elements.
      const bool dugme = i % 2 == 0;
      const auto& hedef = dugme ? pencere.dugme : pencere.sifre;
      const auto once = Saat::now();
      yardimci_testi::tikla(yardimci_testi::DisPencere::merkez_x(hedef),
                            yardimci_testi::DisPencere::merkez_y(hedef));
      // Processes events while it waits up to 5000 ms for step i + 1 to be recorded. If no step
      // arrives in that time, the click counts as lost.
      if (!QTest::qWaitFor(
              [&] {
                std::lock_guard<std::mutex> g(kilit);
                return adim_zamanlari.size() > static_cast<std::size_t>(i);
              },
              5000)) {
        std::fprintf(stderr, "bench_x11: click %d gave no step\n", i);
        return false;
      }
      {
        std::lock_guard<std::mutex> g(kilit);
        // The newest step's time minus the time before the click call, so the latency includes
        // sending the XTest press.
        gecikmeler.push_back(ms(adim_zamanlari.back() - once));
      }
      // A 200 ms pause after each click before the next one.
      QTest::qWait(200);
    }
    k.durdur();
    // With 40 clicks, p95 is the 39th smallest latency (index 38).
    const auto o = ozet(gecikmeler);
    std::printf(
        "click to step, %s (%d clicks, button and password field): median %.1f ms, "
        "p95 %.1f ms, min %.1f ms; goal at 1920x1080: median < 60 ms\n",
        ad, adet, o.medyan, o.p95, o.en_az);
  }
  return true;
}

// Real GTK programs of the system, each in a window of 1600x1000: what users
// record. Programs that are not installed or do not come up are skipped.
std::vector<Olcum> programlar_olc(const QString& dizin) {
  // A long text file for the editors to open.
  const QString metin = QStringLiteral("/usr/share/common-licenses/GPL-3");
  QStringList liste = {"--list", "--column=Name", "--column=Size", "--column=Type"};
  // Sixty rows of name, size and type. The size is i*37 % 997; for example, i = 30 gives 113. The
  // type is "Document" when i is a multiple of 3.
  for (int i = 0; i < 60; ++i) {
    liste << QStringLiteral("report-%1.ods").arg(i) << QString::number(i * 37 % 997)
          << (i % 3 ? QStringLiteral("Spreadsheet") : QStringLiteral("Document"));
  }
  const QStringList programlar[] = {
      {"gedit", "--new-window", metin},
      {"gnome-calculator"},
      {"mousepad", metin},
      {"gnome-text-editor", metin},
      {"zenity", "--file-selection", "--filename=/usr/share/doc/"},
      QStringList{"zenity"} + liste,
  };

  std::vector<Olcum> sonuc;
  for (const QStringList& komut : programlar) {
    QProcess surec;
    surec.start(komut.front(), komut.mid(1));
    // A program that does not start within 3 s is skipped; nothing was started to clean up.
    if (!surec.waitForStarted(3000)) continue;
    QProcess arama;
    // --sync waits until a visible window of that process appears. timeout caps this at 8 s, and
    // waitForFinished allows 10 s, which is more than that.
    arama.start(QStringLiteral("timeout"),
                {QStringLiteral("8"), QStringLiteral("xdotool"), QStringLiteral("search"),
                 QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(surec.processId())});
    arama.waitForFinished(10000);
    const QStringList kimlikler =
        QString::fromUtf8(arama.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (!kimlikler.isEmpty()) {
      // When the process has several windows, the last id printed is the one taken.
      const QString kimlik = kimlikler.last();
      QProcess::execute(
          QStringLiteral("xdotool"),
          {QStringLiteral("windowsize"), kimlik, QStringLiteral("1600"), QStringLiteral("1000"),
           QStringLiteral("windowmove"), kimlik, QStringLiteral("40"), QStringLiteral("40"),
           QStringLiteral("windowactivate"), kimlik});
      // 1.5 s for the resize, move and activation to take effect and the window to redraw.
      QTest::qWait(1500);
      // The id printed by xdotool is parsed as the X window id that the capture takes.
      if (auto o = karsilastir(kimlik.toULong(), dizin)) {
        // To look at, and to weigh candidates on outside this run.
        if (const QString kayit = qEnvironmentVariable("VANTIK_BENCH_KAYIT"); !kayit.isEmpty()) {
          o->pikseller.save(
              QStringLiteral("%1/%2-%3.png").arg(kayit, komut.front()).arg(sonuc.size()));
        }
        std::printf("real program %s: %dx%d, %lld KiB\n", qPrintable(komut.front()),
                    o->pikseller.width(), o->pikseller.height(),
                    static_cast<long long>(o->bizim_bayt / 1024));
        sonuc.push_back(std::move(*o));
      }
    }
    // The program is asked to close first and is killed if it is still running after 3 s.
    surec.terminate();
    if (!surec.waitForFinished(3000)) surec.kill();
    surec.waitForFinished(1000);
  }
  return sonuc;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication uygulama(argc, argv);
  // Set to the executable's directory before the recorder or the translations are loaded.
  qputenv("VANTIK_KURULUM_DIZINI", QCoreApplication::applicationDirPath().toUtf8());
  ceviri::yukle(QStringLiteral("en"));
  // 40 clicks at each size, 20 capture runs, and 8 generated screenshots.
  constexpr int TIKLAMA = 40, YAKALAMA = 20, GERCEKCI = 8;

  auto pencere = yardimci_testi::pencere_ac(yardimci_testi::Arac::GTK, QStringLiteral("Olcum"), 40,
                                            40, 1920, 1080);
  // Without the GTK test window, nothing can be measured, and the exit code is 1.
  if (!pencere) {
    std::fprintf(stderr, "bench_x11: no test window (run inside tests/oturum.sh)\n");
    return 1;
  }
  yardimci_testi::etkinlestir(pencere->kimlik);
  const auto cerceve = yardimci_testi::cerceve(pencere->kimlik);
  std::printf("window frame: %dx%d at (%d,%d)\n", cerceve->genislik, cerceve->yukseklik, cerceve->x,
              cerceve->y);

  if (!tiklama_olc(*pencere, "1920x1080", TIKLAMA)) return 1;
  // At 3840x2160 too, when the screen has room for it.
  if (QGuiApplication::primaryScreen()->size().width() >= 3900) {
    auto buyuk = yardimci_testi::pencere_ac(yardimci_testi::Arac::GTK, QStringLiteral("Olcum 4K"),
                                            0, 0, 3840, 2160);
    if (buyuk) {
      yardimci_testi::etkinlestir(buyuk->kimlik);
      if (!tiklama_olc(*buyuk, "3840x2160", TIKLAMA)) return 1;
    }
    // The large window may have taken the focus; the 1920x1080 window is activated again for the
    // capture measurements.
    yardimci_testi::etkinlestir(pencere->kimlik);
  } else {
    std::printf("click to step at 3840x2160: skipped (screen too small; --boyut 4096x2400x24)\n");
  }

  // The capture alone: the window's pixels taken, as the recorder does at each
  // click before it reads the element (nothing pixelated or written).
  {
    std::vector<double> sureler;
    for (int i = 0; i < YAKALAMA; ++i) {
      const auto once = Saat::now();
      // Only takes the pixels: no pixelation and no PNG, so this isolates the cost of the capture.
      const auto g = sistem::ekrangoruntusu::pikselleri_al(pencere->kimlik);
      sureler.push_back(ms(Saat::now() - once));
      if (!g) {
        std::fprintf(stderr, "bench_x11: the GTK window's pixels were not taken\n");
        return 1;
      }
    }
    const auto o = ozet(sureler);
    std::printf("capture alone (pixels of the window, %d runs): median %.1f ms, p95 %.1f ms\n",
                YAKALAMA, o.medyan, o.p95);
  }

  // The same window to PNG: ours in-process, scrot as a program over the same rectangle.
  std::optional<Olcum> gtk_olcumu;
  {
    QTemporaryDir dizin;
    std::vector<double> bizim, scrot;
    for (int i = 0; i < YAKALAMA; ++i) {
      // Only the last of the 20 results is kept as gtk_olcumu, for the size comparison and the
      // candidates.
      auto o = karsilastir(pencere->kimlik, dizin.path());
      if (!o) {
        std::fprintf(stderr, "bench_x11: the GTK window was not captured\n");
        return 1;
      }
      bizim.push_back(o->bizim_ms);
      scrot.push_back(o->scrot_ms);
      gtk_olcumu = std::move(o);
    }
    // The ratio of the medians: for example, 30 ms for ours and 60 ms for scrot prints 0.50.
    const auto o = ozet(bizim), s = ozet(scrot);
    std::printf(
        "capture to PNG, GTK window (%d runs): ours median %.1f ms (p95 %.1f), "
        "scrot median %.1f ms (p95 %.1f), time ratio %.2f\n",
        YAKALAMA, o.medyan, o.p95, s.medyan, s.p95, o.medyan / s.medyan);
  }
  // Closes the GTK window, so it cannot overlap the screenshot window shown next.
  pencere.reset();

  // Realistic screenshots, each shown full size in a frameless window of ours.
  std::vector<Olcum> gercekci;
  {
    QTemporaryDir dizin;
    QLabel gosterici;
    // Frameless at (0,0) and 1920x1080, so the captured window is the shown image alone.
    gosterici.setWindowFlags(Qt::FramelessWindowHint);
    gosterici.setGeometry(0, 0, 1920, 1080);
    gosterici.show();
    if (!QTest::qWaitForWindowExposed(&gosterici)) {
      std::fprintf(stderr, "bench_x11: the screenshot window was not shown\n");
      return 1;
    }
    for (int tohum = 0; tohum < GERCEKCI; ++tohum) {
      gosterici.setPixmap(QPixmap::fromImage(disaaktar_testi::ekran_goruntusu_uret(tohum)));
      // 300 ms for the new pixmap to be painted before the capture.
      QTest::qWait(300);
      auto o = karsilastir(gosterici.winId(), dizin.path());
      if (!o) {
        std::fprintf(stderr, "bench_x11: the screenshot window was not captured\n");
        return 1;
      }
      if (const QString kayit = qEnvironmentVariable("VANTIK_BENCH_KAYIT"); !kayit.isEmpty()) {
        o->pikseller.save(QStringLiteral("%1/uretilen-%2.png").arg(kayit).arg(tohum));
      }
      gercekci.push_back(std::move(*o));
    }
  }
  qint64 bizim_toplam = 0, scrot_toplam = 0;
  // The comma operator adds to both totals in one statement.
  for (const Olcum& o : gercekci) bizim_toplam += o.bizim_bayt, scrot_toplam += o.scrot_bayt;
  // The per-screenshot averages divide the totals by GERCEKCI, for example 8000 KiB / 8 = 1000
  // KiB.
  std::printf(
      "step image size / scrot's: realistic screenshots %.3f (%d of %dx%d, ours %lld KiB, "
      "scrot %lld KiB on average), GTK window %.3f (ours %lld KiB, scrot %lld KiB); goal <= 1.0\n",
      static_cast<double>(bizim_toplam) / static_cast<double>(scrot_toplam), GERCEKCI,
      gercekci.front().pikseller.width(), gercekci.front().pikseller.height(),
      static_cast<long long>(bizim_toplam / GERCEKCI / 1024),
      static_cast<long long>(scrot_toplam / GERCEKCI / 1024),
      static_cast<double>(gtk_olcumu->bizim_bayt) / static_cast<double>(gtk_olcumu->scrot_bayt),
      static_cast<long long>(gtk_olcumu->bizim_bayt / 1024),
      static_cast<long long>(gtk_olcumu->scrot_bayt / 1024));
  QTemporaryDir program_dizini;
  // The directory lives to the end of main, beyond the captures written into it.
  const std::vector<Olcum> programlar = programlar_olc(program_dizini.path());
  adaylari_tart(gercekci, *gtk_olcumu, programlar);
  return 0;
}
