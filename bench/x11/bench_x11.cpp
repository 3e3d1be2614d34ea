// Click-to-step latency of a whole recording on a 1920x1080 window (element
// info, capture, PNG written), and our window capture against scrot's.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include "korvane/ceviri.h"
#include "korvane/kaydedici.h"
#include "korvane/sistem/ekrangoruntusu.h"
#include "tests/x11/yardimci.h"

using namespace korvane;
using Saat = std::chrono::steady_clock;

namespace {

double ms(Saat::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Ozet {
  double medyan, p95, en_az;
};
Ozet ozet(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const auto sira = [&](double oran) {
    return v[std::min(v.size() - 1,
                      static_cast<std::size_t>(oran * static_cast<double>(v.size())))];
  };
  return {sira(0.5), sira(0.95), v.front()};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication uygulama(argc, argv);
  qputenv("VANTIK_KURULUM_DIZINI", QCoreApplication::applicationDirPath().toUtf8());
  ceviri::yukle(QStringLiteral("en"));
  constexpr int TIKLAMA = 40, YAKALAMA = 20;

  auto pencere = deneme::pencere_ac(deneme::Arac::GTK, QStringLiteral("Olcum"), 40, 40, 1920, 1080);
  if (!pencere) {
    std::fprintf(stderr, "bench_x11: no test window (run inside tests/oturum.sh)\n");
    return 1;
  }
  deneme::etkinlestir(pencere->kimlik);
  const auto cerceve = deneme::cerceve(pencere->kimlik);
  std::printf("window frame: %dx%d at (%d,%d)\n", cerceve->genislik, cerceve->yukseklik, cerceve->x,
              cerceve->y);

  // Click to step: from the XTest press to the step callback.
  {
    QTemporaryDir dizin;
    std::mutex kilit;
    std::vector<Saat::time_point> adim_zamanlari;
    auto ortam = kaydedici::varsayilan_ortam();
    const auto yol = std::filesystem::path(dizin.path().toStdString());
    ortam.oturum_dizini = [yol] { return yol; };
    kaydedici::Kaydedici k(
        [&](const cekirdek::AdimPtr&) {
          std::lock_guard<std::mutex> g(kilit);
          adim_zamanlari.push_back(Saat::now());
        },
        nullptr, {}, std::move(ortam));
    k.baslat();
    std::vector<double> gecikmeler;
    for (int i = 0; i < TIKLAMA; ++i) {
      const bool dugme = i % 2 == 0;
      const auto& hedef = dugme ? pencere->dugme : pencere->sifre;
      const auto once = Saat::now();
      deneme::tikla(deneme::DisPencere::merkez_x(hedef), deneme::DisPencere::merkez_y(hedef));
      if (!QTest::qWaitFor(
              [&] {
                std::lock_guard<std::mutex> g(kilit);
                return adim_zamanlari.size() > static_cast<std::size_t>(i);
              },
              5000)) {
        std::fprintf(stderr, "bench_x11: click %d gave no step\n", i);
        return 1;
      }
      {
        std::lock_guard<std::mutex> g(kilit);
        gecikmeler.push_back(ms(adim_zamanlari.back() - once));
      }
      QTest::qWait(200);
    }
    k.durdur();
    const auto o = ozet(gecikmeler);
    std::printf(
        "click to step (%d clicks, button and password field): median %.1f ms, "
        "p95 %.1f ms, min %.1f ms\n",
        TIKLAMA, o.medyan, o.p95, o.en_az);
  }

  // The same window to PNG: ours in-process, scrot as a program over the same rectangle.
  {
    QTemporaryDir dizin;
    std::vector<double> bizim, scrot;
    qint64 bizim_boyut = 0, scrot_boyut = 0;
    for (int i = 0; i < YAKALAMA; ++i) {
      const auto a = std::filesystem::path(dizin.path().toStdString()) / "bizim.png";
      auto bas = Saat::now();
      const auto sonuc = sistem::ekrangoruntusu::yakala(a, pencere->kimlik);
      bizim.push_back(ms(Saat::now() - bas));
      if (!sonuc) return 1;
      bizim_boyut = QFileInfo(QString::fromStdString(a.string())).size();

      const QString b = dizin.filePath(QStringLiteral("scrot_%1.png").arg(i));
      const QString alan = QStringLiteral("%1,%2,%3,%4")
                               .arg(sonuc->sol)
                               .arg(sonuc->ust)
                               .arg(sonuc->genislik)
                               .arg(sonuc->yukseklik);
      bas = Saat::now();
      QProcess::execute(QStringLiteral("scrot"), {QStringLiteral("-a"), alan, b});
      scrot.push_back(ms(Saat::now() - bas));
      scrot_boyut = QFileInfo(b).size();
    }
    const auto o = ozet(bizim), s = ozet(scrot);
    std::printf(
        "capture to PNG (%d runs): ours median %.1f ms (p95 %.1f, %lld KiB), "
        "scrot median %.1f ms (p95 %.1f, %lld KiB), ratio %.2f\n",
        YAKALAMA, o.medyan, o.p95, static_cast<long long>(bizim_boyut / 1024), s.medyan, s.p95,
        static_cast<long long>(scrot_boyut / 1024), o.medyan / s.medyan);
  }
  return 0;
}
