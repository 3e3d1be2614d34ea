// What the main window's tests share: their starting state, a fake hotkey platform
// that refuses a chord held already, and a recording set-up over the recorder's
// fake environment.
#pragma once

#include <QTest>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "gunluk_okuyucu.h"
#include "korvane/arayuz/kayit_yonetimi.h"
#include "korvane/ayarlar.h"
#include "korvane/ceviri.h"
#include "korvane/sistem/kisayol_platform.h"
#include "sahte_ortam.h"

namespace kaydedici_testi {

namespace ka = korvane::arayuz;
namespace kk = korvane::sistem::kisayol;

// Where a suite starts: this process's log in its temporary data folder, read
// back through the result, English, and the default settings.
inline std::unique_ptr<destek::GunlukOkuyucu> baslangic() {
  auto gunluk = std::make_unique<destek::GunlukOkuyucu>();
  korvane::ceviri::yukle(QStringLiteral("en"));
  korvane::ayarlar::yukle();
  return gunluk;
}

// Registered chords of every manager made, as a system would hold them.
struct KisayolSistemi {
  std::map<int, std::pair<int, int>> kayitli;  // id -> (mod, vk), of the live manager
  int kaydetme = 0;
  int filtre_kaldirma = 0;
  int yonetici_sayisi = 0;
};

class KisayolPlatformu : public kk::KisayolPlatformu {
 public:
  explicit KisayolPlatformu(KisayolSistemi* s) : s_(s) {}
  bool kaydet(int kimlik, int mod, int vk, int* hata) override {
    ++s_->kaydetme;
    for (const auto& [id, tus] : s_->kayitli) {
      if (tus == std::make_pair(mod, vk)) {
        *hata = 1409;
        return false;
      }
    }
    s_->kayitli[kimlik] = {mod, vk};
    return true;
  }
  void sil(int kimlik) override { s_->kayitli.erase(kimlik); }
  void filtreyi_kaldir() override { ++s_->filtre_kaldirma; }

 private:
  KisayolSistemi* s_;
};

using OrtamAyari = std::function<void(kd::KaydediciOrtami&)>;

// Points a policy at the fakes: recorder environment `ortam`, hotkeys `sistem`;
// `ayar`, when set by the time a recording starts, changes the environment.
inline void bagla(ka::KayitYonetimi& y, Ortam& ortam, KisayolSistemi& sistem,
                  const OrtamAyari* ayar = nullptr) {
  y.ortam_ata([&ortam, ayar] {
    auto o = ortam.ortam();
    o.isci_bekleme = std::chrono::milliseconds(300);
    if (ayar && *ayar) (*ayar)(o);
    return o;
  });
  y.kisayol_uretici_ata([&sistem](QObject* ebeveyn) {
    ++sistem.yonetici_sayisi;
    return std::make_unique<kk::GlobalKisayolYoneticisi>(
        std::make_unique<KisayolPlatformu>(&sistem), ebeveyn);
  });
}

// A policy over its own fakes; the policy goes first, the fakes it uses after it.
struct Duzenek {
  Ortam ortam;
  KisayolSistemi sistem;
  ka::KayitYonetimi y;
  Duzenek() { bagla(y, ortam, sistem); }
};

// One click through the last fake hook, the clock moved past the debounce.
inline void tikla(Ortam& ortam, int x, int y = 10) {
  ortam.saat_ns += 200'000'000;
  QVERIFY(ortam.kanca);
  ortam.kanca->tikla(x, y, 0);
}

// Presses a chord: the live manager hears it when it registered that chord.
inline bool kisayola_bas(ka::KayitYonetimi& y, const KisayolSistemi& sistem, const char* metin) {
  const auto tus = kk::ayristir(QString::fromLatin1(metin));
  auto* yon = y.kisayol_yoneticisi();
  if (!tus || !yon) return false;
  for (const auto& [id, kayitli] : sistem.kayitli) {
    if (kayitli == *tus) {
      yon->tetikle(id);
      return true;
    }
  }
  return false;
}

}  // namespace kaydedici_testi
