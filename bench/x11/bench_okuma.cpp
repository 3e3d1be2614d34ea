// How many steps fail closed (their picture pixelated whole because the element
// read got no answer) on a busy machine: a few hundred real clicks on a real
// GTK program (a zenity form) recorded by the whole recorder while CPU hogs
// keep every core busy. Two recordings: with the first read only, and with a
// read that timed out asked once more within the longer budget. Run inside a
// display session:
//   tests/oturum.sh build/bench_okuma [--tiklama 300] [--aralik 400] [--yuk N]
#include <sched.h>

#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/kaydedici/kaydedici.h"
#include "korvane/sistem/otomasyon.h"
#include "tests/x11/yardimci.h"

using namespace korvane;
namespace ot = korvane::sistem::otomasyon;
using Saat = std::chrono::steady_clock;

namespace {

struct Ayarlar {
  int tiklama = 300;
  int aralik_ms = 400;
  int yuk = 0;  // CPU hogs; 0: twice the cores this process may use
};

struct Sonuc {
  int tiklama = 0, adim = 0, zaman_asimi = 0, uzunda_yanit = 0;
  kaydedici::OkunamayanOgeler okunamayan;
  double en_uzun_ms = 0;  // the longest longer read
};

unsigned long pencere_ara(qint64 pid, const QString& ad) {
  QProcess arama;
  arama.start(QStringLiteral("xdotool"),
              {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
               QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), ad});
  if (!arama.waitForFinished(10000)) return 0;
  return arama.readAll().trimmed().split('\n').value(0).toULong();
}

// One recording of `ayar.tiklama` clicks over `noktalar`, one every `aralik_ms`.
Sonuc kaydet(const Ayarlar& ayar, const std::vector<std::pair<int, int>>& noktalar,
             bool uzun_okuma) {
  QTemporaryDir dizin;
  auto sayac = std::make_shared<Sonuc>();
  std::atomic<double> en_uzun{0};
  auto ortam = kaydedici::varsayilan_ortam();
  ortam.oturum_dizini = [yol = dizin.path().toStdString()] { return std::filesystem::path(yol); };
  ortam.adim_metni = [](const cekirdek::OgeBilgisi& oge) { return oge.ad; };
  ortam.isci_bekleme = std::chrono::minutes(5);
  // On the worker thread only: plain counters do.
  ortam.oge_oku = [sayac, uzun_okuma, &en_uzun, son = std::make_shared<ot::OgeOkumasi>()](
                      int x, int y, std::chrono::milliseconds sure) {
    if (sure > ot::KISA_OKUMA) {
      // Without the longer read: the short read's answer stands.
      if (!uzun_okuma) return *son;
      const auto bas = Saat::now();
      auto okuma = ot::oge_oku(x, y, sure);
      const double ms = std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
      en_uzun = std::max(en_uzun.load(), ms);
      if (okuma.okuma == ot::Okuma::OKUNDU) ++sayac->uzunda_yanit;
      return okuma;
    }
    *son = ot::oge_oku(x, y, sure);
    if (son->okuma == ot::Okuma::ZAMAN_ASTI) ++sayac->zaman_asimi;
    return *son;
  };
  kaydedici::Kaydedici k({}, {}, {}, std::move(ortam));
  k.baslat();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto sonraki = Saat::now();
  for (int i = 0; i < ayar.tiklama; ++i) {
    const auto& [x, y] = noktalar[static_cast<std::size_t>(i) % noktalar.size()];
    yardimci_testi::tikla(x, y);
    sonraki += std::chrono::milliseconds(ayar.aralik_ms);
    std::this_thread::sleep_until(sonraki);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  k.durdur();
  Sonuc sonuc = *sayac;
  sonuc.tiklama = ayar.tiklama;
  sonuc.adim = k.oturum().adim_sayisi();
  sonuc.okunamayan = k.okunamayan_ogeler();
  sonuc.en_uzun_ms = en_uzun.load();
  return sonuc;
}

// Why the clicks of the last recording were not read, as the log says.
void sebepler(destek::GunlukOkuyucu& gunluk) {
  QMap<QString, int> sayi;
  for (const QString& satir : gunluk.yeni()) {
    const auto i = satir.indexOf(QStringLiteral("oge_bilgisi=okunamadi sebep="));
    if (i >= 0) ++sayi[satir.mid(i + 28)];
  }
  std::printf("%-28s", "  unread, by reason:");
  for (auto i = sayi.cbegin(); i != sayi.cend(); ++i) {
    std::printf(" %s %d", qPrintable(i.key()), i.value());
  }
  std::printf("\n");
}

void yazdir(const char* ad, const Sonuc& s) {
  const double pay = s.adim > 0 ? 100.0 * s.okunamayan.bulanik / s.adim : 0.0;
  std::printf(
      "%-28s clicks %d, steps %d, first read timed out %d, answered on the longer read %d"
      " (longest %.0f ms), failed closed %d (%.1f %%), program showed no elements %d\n",
      ad, s.tiklama, s.adim, s.zaman_asimi, s.uzunda_yanit, s.en_uzun_ms, s.okunamayan.bulanik, pay,
      s.okunamayan.gizlenmeyen);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication uygulama(argc, argv);
  qputenv("VANTIK_KURULUM_DIZINI", QCoreApplication::applicationDirPath().toUtf8());
  ceviri::yukle(QStringLiteral("en"));
  Ayarlar ayar;
  for (int i = 1; i + 1 < argc; i += 2) {
    const int deger = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--tiklama") == 0) ayar.tiklama = std::max(1, deger);
    if (std::strcmp(argv[i], "--aralik") == 0) ayar.aralik_ms = std::max(150, deger);
    if (std::strcmp(argv[i], "--yuk") == 0) ayar.yuk = std::max(0, deger);
  }
  cpu_set_t kume;
  CPU_ZERO(&kume);
  const int cekirdek = sched_getaffinity(0, sizeof kume, &kume) == 0 ? CPU_COUNT(&kume) : 1;
  if (ayar.yuk == 0) ayar.yuk = 2 * cekirdek;

  if (QStandardPaths::findExecutable(QStringLiteral("zenity")).isEmpty()) {
    std::fprintf(stderr, "bench_okuma: zenity is not installed\n");
    return 1;
  }
  QProcess program;
  auto ortam = QProcessEnvironment::systemEnvironment();
  ortam.insert(QStringLiteral("GTK_THEME"), QStringLiteral("Adwaita"));
  ortam.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
  program.setProcessEnvironment(ortam);
  program.start(QStringLiteral("zenity"),
                {QStringLiteral("--forms"), QStringLiteral("--title=Kayit Formu"),
                 QStringLiteral("--add-entry=Ad"), QStringLiteral("--add-entry=Soyad"),
                 QStringLiteral("--add-password=Parola"), QStringLiteral("--add-entry=E-posta"),
                 QStringLiteral("--add-entry=Telefon"), QStringLiteral("--width=600")});
  const unsigned long pencere =
      program.waitForStarted(5000) ? pencere_ara(program.processId(), "^Kayit Formu$") : 0;
  const auto cerceve = pencere != 0 ? yardimci_testi::cerceve(pencere) : std::nullopt;
  if (!cerceve) {
    std::fprintf(stderr, "bench_okuma: no zenity window (run inside tests/oturum.sh)\n");
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));  // its accessibility comes up
  // Points over the form's labels and fields; its buttons at the bottom stay unclicked.
  std::vector<std::pair<int, int>> noktalar;
  for (int satir = 0; satir < 5; ++satir) {
    for (int sutun = 0; sutun < 4; ++sutun) {
      noktalar.emplace_back(cerceve->x + cerceve->genislik * (15 + 23 * sutun) / 100,
                            cerceve->y + cerceve->yukseklik * (18 + 11 * satir) / 100);
    }
  }

  std::vector<std::unique_ptr<QProcess>> yukler;
  for (int i = 0; i < ayar.yuk; ++i) {
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
    if (p->waitForStarted(3000)) yukler.push_back(std::move(p));
  }
  std::printf("zenity form %dx%d, %zu CPU hogs on %d cores, a click every %d ms\n",
              cerceve->genislik, cerceve->yukseklik, yukler.size(), cekirdek, ayar.aralik_ms);
  std::fflush(stdout);
  destek::GunlukOkuyucu gunluk;
  gunluk.yeni();
  yazdir("first read only:", kaydet(ayar, noktalar, false));
  sebepler(gunluk);
  std::fflush(stdout);
  yazdir("with the longer read:", kaydet(ayar, noktalar, true));
  sebepler(gunluk);

  for (auto& p : yukler) {
    p->kill();
    p->waitForFinished(3000);
  }
  program.kill();
  program.waitForFinished(3000);
  return 0;
}
