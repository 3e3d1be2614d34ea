// Figures of the recorder: the cost of the hook-side path per click (state test,
// clock read, spacing test, queue put) while the worker drains the queue, and the
// clicks per second the worker turns into steps with a fake capture.
//   bench/bench_kaydedici [clicks for the worker, default 20000]
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "korvane/cekirdek/metin.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/kaydedici/kaydedici.h"

namespace kd = korvane::kaydedici;
namespace ks = korvane::sistem;
using Saat = std::chrono::steady_clock;

namespace {

// A hook that hands its callback to the benchmark, which plays the hook thread.
struct Kanca : kd::Kanca {
  explicit Kanca(ks::tiklama::TiklamaGeriCagir g) : geri(std::move(g)) {}
  void baslat() override {}
  void durdur() override {}
  ks::tiklama::TiklamaGeriCagir geri;
};

std::int64_t simdi_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Saat::now().time_since_epoch())
      .count();
}

kd::KaydediciOrtami ortam(const QTemporaryDir& dizin, Kanca** kanca) {
  kd::KaydediciOrtami o;
  // The real clock, moved on by the least spacing at every read so that every
  // click passes the spacing test and takes the whole path, queue put included.
  o.monotonik_ns = [] {
    static thread_local std::int64_t kayma = 0;
    kayma += kd::MIN_TIKLAMA_ARASI_MS * 1'000'000;
    return simdi_ns() + kayma;
  };
  o.duvar_saati = [] { return 1700000000.0; };
  o.kanca_olustur = [kanca](ks::tiklama::TiklamaGeriCagir g) -> std::unique_ptr<kd::Kanca> {
    auto k = std::make_unique<Kanca>(std::move(g));
    *kanca = k.get();
    return k;
  };
  o.on_plandaki_pencere = [] { return ks::PencereKimligi{100}; };
  o.tiklanan_kok_pencere = [](int, int) { return ks::PencereKimligi{100}; };
  o.oge_oku = [](int x, int, std::chrono::milliseconds) {
    return ks::otomasyon::OgeOkumasi{
        korvane::cekirdek::OgeBilgisi{"Kaydet", "dugme", "Belge " + std::to_string(x)}};
  };
  kd::tek_adimda_yakala(o, [](const std::filesystem::path& yol, std::optional<ks::PencereKimligi>,
                              const std::optional<std::vector<ks::Bolge>>&) {
    return std::optional(ks::ekrangoruntusu::YakalamaSonucu{yol, 0, 0, 800, 600});
  });
  o.adim_metni = &korvane::cekirdek::adim_metni;
  o.oturum_dizini = [&dizin] { return std::filesystem::path(dizin.path().toStdString()); };
  o.isci_bekleme = std::chrono::minutes(10);
  return o;
}

double yuzdelik(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * (v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication uygulama(argc, argv);
  const int isci_tiklamasi = argc > 1 ? std::atoi(argv[1]) : 20000;
  try {
    korvane::ceviri::yukle(QStringLiteral("en"));
  } catch (const std::exception&) {
    std::printf("note: language files not found, captions are keys\n");
  }

  // 1. The hook-side path, in batches, while the worker drains the queue.
  {
    QTemporaryDir dizin;
    Kanca* kanca = nullptr;
    kd::Kaydedici k({}, {}, {}, ortam(dizin, &kanca));
    k.baslat();
    constexpr int PARTI = 100, PARTI_SAYISI = 500;
    std::vector<double> ns;
    for (int p = 0; p < PARTI_SAYISI; ++p) {
      const auto t0 = Saat::now();
      for (int i = 0; i < PARTI; ++i) kanca->geri({i, i, 1, std::nullopt});
      ns.push_back(std::chrono::duration<double, std::nano>(Saat::now() - t0).count() / PARTI);
    }
    // A paused recorder: the state test alone.
    k.durakla();
    std::vector<double> duraklatilmis;
    for (int p = 0; p < PARTI_SAYISI; ++p) {
      const auto t0 = Saat::now();
      for (int i = 0; i < PARTI; ++i) kanca->geri({i, i, 1, std::nullopt});
      duraklatilmis.push_back(std::chrono::duration<double, std::nano>(Saat::now() - t0).count() /
                              PARTI);
    }
    k.durdur();
    std::printf("hook path, accepted click: median %.0f ns, p90 %.0f ns, p99 %.0f ns (%d clicks)\n",
                yuzdelik(ns, 0.5), yuzdelik(ns, 0.9), yuzdelik(ns, 0.99), PARTI * PARTI_SAYISI);
    std::printf("hook path, paused: median %.1f ns\n", yuzdelik(duraklatilmis, 0.5));
  }

  // 2. One click at a time, the worker idle when it comes (as with real clicks,
  // at least 150 ms apart), after a pause that leaves the caches cold; beside it
  // the same for a paused recorder (state test only), which shows that cost.
  {
    QTemporaryDir dizin;
    Kanca* kanca = nullptr;
    kd::Kaydedici k({}, {}, {}, ortam(dizin, &kanca));
    k.baslat();
    constexpr int SAYI = 2000;
    std::vector<double> kabul, durakli;
    for (int i = 0; i < SAYI; ++i) {
      k.devam_et();
      auto t0 = Saat::now();
      kanca->geri({i, i, 1, std::nullopt});
      kabul.push_back(std::chrono::duration<double, std::nano>(Saat::now() - t0).count());
      while (k.oturum().adim_sayisi() <= i) std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      k.durakla();
      t0 = Saat::now();
      kanca->geri({i, i, 1, std::nullopt});
      durakli.push_back(std::chrono::duration<double, std::nano>(Saat::now() - t0).count());
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    k.durdur();
    std::printf("hook path, one click, worker idle: median %.0f ns, p90 %.0f ns (%d clicks)\n",
                yuzdelik(kabul, 0.5), yuzdelik(kabul, 0.9), SAYI);
    std::printf("  the same, paused (cold call only): median %.0f ns, p90 %.0f ns\n",
                yuzdelik(durakli, 0.5), yuzdelik(durakli, 0.9));
  }

  // 3. Clicks per second through the worker: element info, file reservation,
  // fake capture, caption, session append.
  {
    QTemporaryDir dizin;
    Kanca* kanca = nullptr;
    kd::Kaydedici k({}, {}, {}, ortam(dizin, &kanca));
    k.baslat();
    const auto t0 = Saat::now();
    for (int i = 0; i < isci_tiklamasi; ++i) kanca->geri({i, i, 1, std::nullopt});
    k.durdur();  // returns once the worker has handled every queued click
    const double s = std::chrono::duration<double>(Saat::now() - t0).count();
    std::printf("worker: %d steps in %.3f s = %.0f clicks/s (fake capture)\n",
                k.oturum().adim_sayisi(), s, k.oturum().adim_sayisi() / s);
  }
  return 0;
}
