// GUI-thread time of the main window's step work over a long recording, through
// the window's own paths and over the recorder's fakes (the images are real step
// images written by the recorder's PNG writer):
// - a step arriving while recording, per screen size, each step's image new to
//   the thumbnail cache; beside it what decoding and shrinking that image on the
//   GUI thread costs (how steps arrived before their thumbnails were made on the
//   recorder's worker);
// - moving a step (the list's request: session move, list, preview) and deleting
//   one (the Delete action), after a stop, at each recording length; a delete
//   right after choosing the row, and one with a moment in between, as a user
//   chooses and then deletes.
// Each figure includes the event processing that follows.
//   build/bench_arayuz [steps ...]   default 200 1000 2000, and 100 steps at 3840x2160
// The images are generated once into a folder of the system's temporary folder
// and reused by later runs; each step's image is a hard link to one of them.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "korvane/sistem/png_yazici.h"
#include "pencere_duzeni.h"

using pencere_testi::Duzen;

namespace {

// A screen-like picture: a desktop gradient, a window with a title bar, text
// and buttons, different for each step.
QImage ekran_resmi(int n, QSize boyut) {
  QImage r(boyut, QImage::Format_RGB32);
  QPainter p(&r);
  QLinearGradient zemin(0, 0, boyut.width(), boyut.height());
  zemin.setColorAt(0, QColor(20 + n % 40, 60, 110));
  zemin.setColorAt(1, QColor(90, 30 + n % 50, 140));
  p.fillRect(r.rect(), zemin);
  const QRect pencere(160 + n % 200, 90 + n % 120, boyut.width() * 3 / 4, boyut.height() * 3 / 4);
  p.fillRect(pencere, QColor(243, 243, 243));
  p.fillRect(pencere.x(), pencere.y(), pencere.width(), 36, QColor(32, 32, 32));
  p.setPen(Qt::white);
  p.drawText(pencere.adjusted(12, 0, 0, 0).topLeft() + QPoint(0, 24),
             QString("Document %1 - Editor").arg(n));
  p.setPen(QColor(40, 40, 40));
  for (int satir = 0; satir < pencere.height() / 22 - 4; ++satir)
    p.drawText(pencere.x() + 40, pencere.y() + 80 + satir * 22,
               QString("Line %1 of the report, with figures %2 and %3 written out in full")
                   .arg(satir + 1)
                   .arg(n * 31 + satir)
                   .arg((n * 17 + satir * 7) % 1000));
  for (int i = 0; i < 4; ++i)
    p.fillRect(pencere.right() - 480 + i * 118, pencere.bottom() - 60, 100, 34,
               i == n % 4 ? QColor(0, 95, 184) : QColor(253, 253, 253));
  return r;
}

constexpr int FARKLI_RESIM = 24;

// FARKLI_RESIM step images of `boyut`, written as the recorder writes them.
std::vector<std::filesystem::path> resimler(QSize boyut) {
  const QString klasor = QDir::temp().filePath(
      QString("vantik_bench_arayuz_v2_%1x%2").arg(boyut.width()).arg(boyut.height()));
  QDir().mkpath(klasor);
  std::vector<std::filesystem::path> yollar;
  for (int i = 1; i <= FARKLI_RESIM; ++i) {
    const QString yol = QDir(klasor).filePath(QString("adim_%1.png").arg(i, 4, 10, QChar('0')));
    yollar.emplace_back(yol.toStdString());
    if (QFileInfo(yol).size() > 0) continue;
    const QImage r = ekran_resmi(i, boyut);
    int hata = 0;
    if (!korvane::sistem::png_yazici::png_yaz(
            reinterpret_cast<const std::uint32_t*>(r.constBits()), r.width(), r.height(),
            static_cast<int>(r.bytesPerLine()), yollar.back(), &hata)) {
      std::fprintf(stderr, "bench_arayuz: cannot write the images (%d)\n", hata);
      std::exit(1);
    }
  }
  return yollar;
}

double ms_olarak(QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Runs `is` and the event processing after it; milliseconds.
template <typename F>
double sure(F&& is) {
  QElapsedTimer t;
  t.start();
  is();
  QApplication::processEvents();
  return ms_olarak(t);
}

void yaz(const char* ad, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  std::printf("  %-52s n=%-4zu median %8.2f ms   p95 %8.2f ms   max %8.2f ms\n", ad, ms.size(),
              ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
  std::fflush(stdout);
}

// A recording of `adet` steps of `boyut` through the window; prints the GUI
// thread's time per arriving step, then (when `duzenle`) moves and deletes.
void olc(int adet, QSize boyut, bool duzenle) {
  const std::vector<std::filesystem::path> kaynaklar = resimler(boyut);
  Duzen d;
  d.ortam_ayari = [&kaynaklar](korvane::kaydedici::KaydediciOrtami& o) {
    o.yaz = [eski = o.yaz, &kaynaklar](
                const korvane::sistem::ekrangoruntusu::AnlikGoruntu& goruntu,
                const std::filesystem::path& yol,
                const std::optional<std::vector<korvane::sistem::Bolge>>& bolgeler) {
      static std::atomic<int> sayi{0};
      auto sonuc = eski(goruntu, yol, bolgeler);
      if (!sonuc) return sonuc;
      const auto& kaynak = kaynaklar[static_cast<std::size_t>(sayi++) % kaynaklar.size()];
      std::error_code hata;
      std::filesystem::remove(yol, hata);
      if (::link(kaynak.c_str(), yol.c_str()) != 0) std::filesystem::copy_file(kaynak, yol, hata);
      return sonuc;
    };
  };
  std::atomic<int> verilen{0};
  QObject::connect(
      d.p.get(), &korvane::arayuz::AnaPencere::adim_sinyali, d.p.get(),
      [&verilen](const korvane::cekirdek::AdimPtr&) { ++verilen; }, Qt::DirectConnection);
  d.kayda_basla();
  QApplication::processEvents();

  std::vector<double> gelis, eski_yol;
  for (int i = 0; i < adet; ++i) {
    d.tek_tikla(i + 1);
    // The worker's part, with no event processed meanwhile.
    for (int bekle = 0; verilen.load() <= i && bekle < 10000; ++bekle) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    QElapsedTimer t;
    t.start();
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    gelis.push_back(ms_olarak(t));
    if (d.e().liste()->count() != i + 1) {
      std::fprintf(stderr, "bench_arayuz: step %d did not reach the list\n", i + 1);
      std::exit(1);
    }
    if (i < 40) {
      // What the GUI thread did before for each step: Qt's reader, then the thumbnail.
      const auto& yol = *d.y().adimlar().back()->ekran_goruntusu;
      QElapsedTimer e;
      e.start();
      const QImage tam = QImageReader(QString::fromStdString(yol.string())).read();
      const QImage kucuk = tam.scaled(korvane::arayuz::KUCUK_RESIM_BOYUT, Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation);
      eski_yol.push_back(ms_olarak(e));
      if (kucuk.isNull()) std::exit(1);
    }
  }
  std::printf("%d steps of %dx%d step images\n", adet, boyut.width(), boyut.height());
  yaz("step arriving while recording (GUI thread)", gelis);
  yaz("  for comparison: Qt decode + thumbnail on the GUI", eski_yol);
  if (!duzenle) return;

  d.e().serit()->durdur_btn()->click();
  QApplication::processEvents();
  auto* liste = d.e().liste();
  std::vector<double> tasima;
  for (int i = 0; i < 20; ++i) {
    const int n = liste->count();
    const int kaynak = (i * 37) % n;
    const int hedef = (i * 53 + 11) % n;
    if (kaynak == hedef) continue;
    liste->setCurrentRow(kaynak);
    QApplication::processEvents();
    tasima.push_back(sure([&] { Q_EMIT liste->tasima_istendi(kaynak, hedef); }));
  }
  yaz("move (the window's: session, list, preview)", tasima);

  std::vector<double> silme;
  for (int i = 0; i < 20; ++i) {
    liste->setCurrentRow((i * 41) % liste->count());
    QApplication::processEvents();
    silme.push_back(sure([&] { d.e().sil()->trigger(); }));
  }
  yaz("delete (the window's Delete action)", silme);

  // As a user deletes: the row chosen a moment before the Delete.
  std::vector<double> ara_silme;
  for (int i = 0; i < 10 && liste->count() > 1; ++i) {
    liste->setCurrentRow((i * 43) % liste->count());
    QElapsedTimer bekle;
    bekle.start();
    while (bekle.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
    ara_silme.push_back(sure([&] { d.e().sil()->trigger(); }));
  }
  yaz("delete, the row chosen 300 ms before", ara_silme);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qputenv("VANTIK_KURULUM_DIZINI", QCoreApplication::applicationDirPath().toLocal8Bit());
  const auto gunluk = kaydedici_testi::baslangic();
  std::vector<int> adetler;
  for (int i = 1; i < argc; ++i) adetler.push_back(std::max(2, std::atoi(argv[i])));
  // Without arguments, the 3840x2160 steps too.
  const bool hepsi = adetler.empty();
  if (hepsi) adetler = {200, 1000, 2000};
  std::printf("machine: %u threads, load %s", std::thread::hardware_concurrency(), [] {
    static char yuk[128] = "?\n";
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
      if (!std::fgets(yuk, sizeof yuk, f)) yuk[0] = 0;
      std::fclose(f);
    }
    return yuk;
  }());
  if (hepsi) olc(100, QSize(3840, 2160), false);
  for (const int adet : adetler) olc(adet, QSize(1920, 1080), true);
  return 0;
}
