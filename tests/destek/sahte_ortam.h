// A recorder environment of fakes: a settable monotonic clock, a hook the test
// clicks through, and window queries, element info, capture and captions that
// record what they were asked.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "korvane/kaydedici/kaydedici.h"

namespace kaydedici_testi {

namespace kd = korvane::kaydedici;
namespace ck = korvane::cekirdek;
namespace ks = korvane::sistem;

struct Yakalama {
  std::filesystem::path yol;
  std::optional<ks::PencereKimligi> hwnd;
  std::optional<std::vector<ks::Bolge>> bolgeler;
};

class Ortam;

class Kanca : public kd::Kanca {
 public:
  Kanca(Ortam* o, ks::tiklama::TiklamaGeriCagir g) : o_(o), geri_(std::move(g)) {}
  void baslat() override;
  void durdur() override;
  // `pencere`: the window the hook took at the press; nothing where it tells none.
  void tikla(int x, int y, std::uint32_t zaman,
             std::optional<ks::PencereKimligi> pencere = std::nullopt) {
    geri_(ks::tiklama::Basim{x, y, zaman, pencere});
  }

 private:
  Ortam* o_;
  ks::tiklama::TiklamaGeriCagir geri_;
};

class Ortam {
 public:
  static constexpr ks::PencereKimligi VARSAYILAN_PENCERE = 100;

  Ortam() { klasor = std::filesystem::path(dizin.path().toStdString()) / "oturumlar"; }

  // Clock in nanoseconds, far from 0 unless a test sets it.
  std::atomic<std::int64_t> saat_ns{1'000'000'000'000};
  double duvar = 1700000000.25;
  std::filesystem::path klasor;
  QTemporaryDir dizin;

  // Called on the hook thread by kanca_baslat, e.g. to fire clicks from a thread.
  std::function<void(Kanca*)> kanca_basladi;
  std::function<void()> kanca_durduruluyor;

  // Worker-side behaviour, keyed by the click's x.
  std::function<void(int x)> oge_oncesi;
  std::function<void(int x)> yakala_oncesi;
  std::function<void(int x)> metin_oncesi;
  std::set<int> sifreli_x;
  std::map<int, ks::PencereKimligi> kok_x;        // default VARSAYILAN_PENCERE
  std::set<ks::PencereKimligi> kendi_pencereler;  // windows reported as this process's

  // Planned foreground answers, one per handled click; VARSAYILAN_PENCERE after them.
  void on_plan_ekle(ks::PencereKimligi p) {
    std::lock_guard k(kilit);
    on_planlar.push_back(p);
  }

  mutable std::mutex kilit;
  std::deque<ks::PencereKimligi> on_planlar;
  std::vector<Yakalama> yakalamalar;
  std::atomic<int> kanca_olusturma{0}, kanca_baslatma{0}, kanca_durdurma{0};
  std::atomic<int> hazirlik{0}, kapanis{0};
  std::set<std::thread::id> isci_idleri;  // threads that ran the worker-side calls
  Kanca* kanca = nullptr;                 // the last hook made

  std::vector<Yakalama> yakalamalar_kopyasi() const {
    std::lock_guard k(kilit);
    return yakalamalar;
  }

  kd::KaydediciOrtami ortam() {
    kd::KaydediciOrtami o;
    o.monotonik_ns = [this] { return saat_ns.load(); };
    o.duvar_saati = [this] { return duvar; };
    o.kanca_olustur = [this](ks::tiklama::TiklamaGeriCagir g) -> std::unique_ptr<kd::Kanca> {
      ++kanca_olusturma;
      auto k = std::make_unique<Kanca>(this, std::move(g));
      kanca = k.get();
      return k;
    };
    o.on_plandaki_pencere = [this] {
      std::lock_guard k(kilit);
      isci_idleri.insert(std::this_thread::get_id());
      if (on_planlar.empty()) return VARSAYILAN_PENCERE;
      const ks::PencereKimligi p = on_planlar.front();
      on_planlar.pop_front();
      return p;
    };
    o.tiklanan_kok_pencere = [this](int x, int) {
      std::lock_guard k(kilit);
      const auto bul = kok_x.find(x);
      return bul == kok_x.end() ? VARSAYILAN_PENCERE : bul->second;
    };
    o.kendi_penceremiz_mi = [this](ks::PencereKimligi p) {
      std::lock_guard k(kilit);
      return kendi_pencereler.count(p) != 0;
    };
    o.oge_oku = [this](int x, int y, std::chrono::milliseconds) {
      if (oge_oncesi) oge_oncesi(x);
      ck::OgeBilgisi oge{"oge" + std::to_string(x), "dugme", "Baslik", false};
      std::optional<ks::Bolge> bolge;
      if (sifreli_x.count(x)) {
        oge.sifre_alani = true;
        bolge = ks::Bolge{x, y, 40, 20};
      }
      return ks::otomasyon::OgeOkumasi{oge, bolge};
    };
    // The pixels are taken first, on the capture thread, before the element is read.
    kd::tek_adimda_yakala(
        o,
        [this](const std::filesystem::path& yol, std::optional<ks::PencereKimligi> hwnd,
               const std::optional<std::vector<ks::Bolge>>& bolgeler)
            -> std::optional<ks::ekrangoruntusu::YakalamaSonucu> {
          {
            std::lock_guard k(kilit);
            yakalamalar.push_back({yol, hwnd, bolgeler});
          }
          if (yakala_oncesi) yakala_oncesi(static_cast<int>(yakalamalar_kopyasi().size()));
          if (!hwnd || *hwnd == 0) return std::nullopt;
          QFile f(QString::fromStdString(yol.string()));
          if (!f.open(QIODevice::WriteOnly)) return std::nullopt;
          f.write("png");
          return ks::ekrangoruntusu::YakalamaSonucu{yol, -10, 20, 300, 200};
        });
    o.adim_metni = [this](const ck::OgeBilgisi& oge) {
      if (metin_oncesi) metin_oncesi(std::stoi(oge.ad.substr(3)));
      return "metin:" + oge.ad;
    };
    o.oturum_dizini = [this] { return klasor; };
    o.is_parcacigi_baslat = [this] {
      ++hazirlik;
      std::lock_guard k(kilit);
      isci_idleri.insert(std::this_thread::get_id());
    };
    o.is_parcacigi_bitir = [this] { ++kapanis; };
    return o;
  }
};

inline void Kanca::baslat() {
  ++o_->kanca_baslatma;
  if (o_->kanca_basladi) o_->kanca_basladi(this);
}
inline void Kanca::durdur() {
  ++o_->kanca_durdurma;
  if (o_->kanca_durduruluyor) o_->kanca_durduruluyor();
}

// A gate that worker-side fakes wait on until the test opens it.
class Kapi {
 public:
  void bekle() {
    std::unique_lock k(kilit_);
    bekleyen_ = true;
    kosul_.notify_all();
    kosul_.wait(k, [this] { return acik_; });
  }
  void ac() {
    std::lock_guard k(kilit_);
    acik_ = true;
    kosul_.notify_all();
  }
  void bekleyen_var() {
    std::unique_lock k(kilit_);
    kosul_.wait(k, [this] { return bekleyen_; });
  }

 private:
  std::mutex kilit_;
  std::condition_variable kosul_;
  bool acik_ = false;
  bool bekleyen_ = false;
};

}  // namespace kaydedici_testi
