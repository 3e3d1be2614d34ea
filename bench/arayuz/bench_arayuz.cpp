// GUI-thread time of the step list's work as the main window does it, over a
// recording of many full-HD screenshots: filling the list after a stop, moving a
// step (session move + refill), deleting one (session delete + row removal) and
// appending a step while recording. Each figure includes the event processing that
// follows (layout and painting of the shown list).
//   bench/bench_arayuz [steps, default 200]
// The screenshots are generated once into a folder of the system's temporary
// folder and reused by later runs.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "korvane/arayuz/adim_listesi.h"
#include "korvane/cekirdek/kayit.h"
#include "korvane/ceviri.h"

using korvane::arayuz::AdimListesi;
using korvane::cekirdek::Adim;
using korvane::cekirdek::AdimPtr;
using korvane::cekirdek::KayitOturumu;

namespace {

// A screen-like picture: a desktop gradient, a window with a title bar, fields,
// text and buttons, different for each step.
QImage ekran_resmi(int n) {
  QImage r(1920, 1080, QImage::Format_RGB32);
  QPainter p(&r);
  QLinearGradient zemin(0, 0, 1920, 1080);
  zemin.setColorAt(0, QColor(20 + n % 40, 60, 110));
  zemin.setColorAt(1, QColor(90, 30 + n % 50, 140));
  p.fillRect(r.rect(), zemin);
  const QRect pencere(160 + n % 200, 90 + n % 120, 1400, 840);
  p.fillRect(pencere, QColor(243, 243, 243));
  p.fillRect(pencere.x(), pencere.y(), pencere.width(), 36, QColor(32, 32, 32));
  p.setPen(Qt::white);
  p.drawText(pencere.adjusted(12, 0, 0, 0).topLeft() + QPoint(0, 24),
             QString("Document %1 - Editor").arg(n));
  p.setPen(QColor(40, 40, 40));
  for (int satir = 0; satir < 34; ++satir)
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

QString resim_klasoru(int adet) {
  const QString klasor = QDir::temp().filePath("vantik_bench_arayuz_1920x1080");
  QDir().mkpath(klasor);
  for (int i = 1; i <= adet; ++i) {
    const QString yol = QDir(klasor).filePath(QString("adim_%1.png").arg(i, 4, 10, QChar('0')));
    if (QFileInfo(yol).size() > 0) continue;
    if (i == 1) std::printf("generating %d screenshots (once)...\n", adet);
    ekran_resmi(i).save(yol, "PNG");
  }
  return klasor;
}

// Runs `is` and the event processing after it; milliseconds.
template <typename F>
double sure(F&& is) {
  QElapsedTimer t;
  t.start();
  is();
  QApplication::processEvents();
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void yaz(const char* ad, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s n=%-3zu median %8.2f ms   max %8.2f ms\n", ad, ms.size(), ms[ms.size() / 2],
              ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (qEnvironmentVariableIsEmpty("VANTIK_KURULUM_DIZINI"))
    qputenv("VANTIK_KURULUM_DIZINI",
            QFileInfo(app.applicationDirPath() + "/..").absoluteFilePath().toLocal8Bit());
  korvane::ceviri::yukle("en");
  const int adet = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
  const QString klasor = resim_klasoru(adet);

  KayitOturumu oturum;
  for (int i = 1; i <= adet; ++i) {
    auto a = std::make_shared<Adim>(Adim{0});
    a->ekran_goruntusu =
        QDir(klasor).filePath(QString("adim_%1.png").arg(i, 4, 10, QChar('0'))).toStdString();
    a->pencere_genislik = 1920;
    a->pencere_yukseklik = 1080;
    a->metin = "Click the “Save” button in “Document " + std::to_string(i) + " - Editor”";
    oturum.adim_ekle(a);
  }

  AdimListesi liste;
  liste.resize(380, 800);
  liste.show();
  QApplication::processEvents();

  std::printf("%d steps of 1920x1080 screenshots\n", adet);
  yaz("fill after a stop, cold", {sure([&] { liste.yeniden_doldur(oturum.adimlar(), 0); })});
  yaz("fill again, thumbnails cached", {sure([&] { liste.yeniden_doldur(oturum.adimlar(), 0); })});

  std::vector<double> tasima;
  for (int i = 0; i < 20; ++i) {
    const int kaynak = (i * 37) % adet;
    const int hedef = (i * 53 + 11) % adet;
    tasima.push_back(sure([&] {
      oturum.adim_tasi(kaynak, hedef);
      liste.yeniden_doldur(oturum.adimlar(), hedef);
    }));
  }
  yaz("move (session move + refill)", tasima);

  std::vector<double> silme;
  for (int i = 0; i < 20; ++i) {
    const int indeks = (i * 41) % liste.count();
    liste.setCurrentRow(indeks);
    silme.push_back(sure([&] {
      oturum.adim_sil(indeks);
      liste.adim_sil(indeks);
    }));
  }
  yaz("delete (session delete + row)", silme);

  liste.temizle_liste();
  QApplication::processEvents();
  std::vector<double> ekleme;
  for (const AdimPtr& a : oturum.adimlar()) ekleme.push_back(sure([&] { liste.adim_ekle(a); }));
  yaz("append while recording, cached", ekleme);
  return 0;
}
