// What the main window's tests and its recording policy's tests share: their
// starting state, a fake hotkey platform that refuses a chord held already, a
// recording set-up over the recorder's fake environment, access to the window's
// parts, and a window over those fakes with stand-ins that record what it opened.
#pragma once

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QtTest>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "gunluk_okuyucu.h"
#include "korvane/arayuz/adim_listesi.h"
#include "korvane/arayuz/ana_pencere.h"
#include "korvane/arayuz/geri_sayim.h"
#include "korvane/arayuz/kayit_arac_cubugu.h"
#include "korvane/arayuz/kayit_kontrol.h"
#include "korvane/arayuz/kayit_yonetimi.h"
#include "korvane/arayuz/onizleme.h"
#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/sistem/kisayol_platform.h"
#include "korvane/cekirdek/yollar.h"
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

namespace korvane::arayuz {
// The window's parts, for the tests only.
struct AnaPencereErisimi {
  AnaPencere& p;
  KayitKontrol* serit() const { return p.kayit_kontrol_; }
  AdimListesi* liste() const { return p.adim_listesi_; }
  OnizlemeWidget* onizleme() const { return p.onizleme_; }
  KayanKayitCubugu* cubuk() const { return p.cubuk_; }
  GeriSayim* geri_sayim() const { return p.geri_sayim_; }
  QAction* aktar() const { return p.aktar_eylem_; }
  const std::vector<QAction*>& duzenleme() const { return p.duzenleme_eylemleri_; }
  QAction* sil() const { return p.sil_eylem_; }
  QAction* yukari() const { return p.yukari_eylem_; }
  QAction* asagi() const { return p.asagi_eylem_; }
  bool disa_aktarildi() const { return p.disa_aktarildi_; }
  void kilavuz() { p._kilavuz_ac(); }
  void ayarlar() { p._ayarlari_ac(); }
  void hakkinda() { p._hakkinda_ac(); }
  void sss() { p._sss_ac(); }
  void destek() { p._destek_ac(); }
  void log_klasoru() { p._log_klasoru_ac(); }
  void baslat() { p._kaydi_baslat(); }
  void yeni() { p._yeni_kayit(); }
  void disa_aktar() { p._disa_aktar(); }
};
}  // namespace korvane::arayuz

namespace pencere_testi {

using namespace korvane;
using arayuz::AnaPencere;
using cekirdek::AdimPtr;
using Erisim = arayuz::AnaPencereErisimi;

// A window over the fakes, with stand-ins that record what it opened.
struct Duzen {
  kaydedici_testi::Ortam ortam;
  kaydedici_testi::KisayolSistemi sistem;
  std::deque<QMessageBox::StandardButton> cevaplar;  // answers to the questions, in order
  QStringList sorular, uyarilar, konular;
  std::vector<QUrl> adresler;
  int aktarma = 0;
  bool aktarma_sonucu = true;
  kaydedici_testi::OrtamAyari ortam_ayari;  // e.g. real images instead of the fakes' bytes
  std::unique_ptr<AnaPencere> p;

  Duzen() {
    ortam.klasor = yollar::oturum_dizini();
    p = std::make_unique<AnaPencere>();
    kaydedici_testi::bagla(p->kayit_yonetimi(), ortam, sistem, &ortam_ayari);
    auto& d = p->disari();
    d.soru = [this](QWidget*, const QString&, const QString& metin) {
      sorular << metin;
      if (cevaplar.empty()) return QMessageBox::No;
      const auto c = cevaplar.front();
      cevaplar.pop_front();
      return c;
    };
    d.uyari = [this](QWidget*, const QString&, const QString& metin) { uyarilar << metin; };
    d.disa_aktar = [this](const std::vector<AdimPtr>& adimlar, QWidget*) {
      ++aktarma;
      return aktarma_sonucu && !adimlar.empty();
    };
    d.yardim = [this](const QString& konu, QWidget*) { konular << konu; };
    d.ac = [this](const QUrl& adres) {
      adresler.push_back(adres);
      return true;
    };
    p->show();
  }
  ~Duzen() {
    p.reset();  // before the fakes it uses
  }
  Erisim e() { return Erisim{*p}; }
  arayuz::KayitYonetimi& y() { return p->kayit_yonetimi(); }

  // Start on the strip, then the end of the count.
  void kayda_basla() {
    e().serit()->baslat_btn()->click();
    QVERIFY(e().geri_sayim());
    Q_EMIT e().geri_sayim()->tamamlandi();
    QVERIFY(y().aktif_mi());
  }
  // One click at `x` on a window of another program. Offscreen window ids are
  // small numbers and may meet the fakes' default one.
  void tek_tikla(int x) {
    constexpr sistem::PencereKimligi DIS = 0x7ffff001;
    {
      std::lock_guard k(ortam.kilit);
      ortam.kok_x[x] = DIS;
    }
    ortam.on_plan_ekle(DIS);
    kaydedici_testi::tikla(ortam, x);
  }
  // `n` clicks whose steps reach the list.
  void tikla(int n) {
    const int once = e().liste()->count();
    for (int i = 0; i < n; ++i) tek_tikla(once + i + 1);
    QTRY_COMPARE(e().liste()->count(), once + n);
  }
  void kaydet_durdur(int n) {
    kayda_basla();
    tikla(n);
    e().serit()->durdur_btn()->click();
    QVERIFY(!y().aktif_mi());
  }
  QStringList basliklar() {
    QStringList s;
    for (int i = 0; i < e().liste()->count(); ++i) {
      auto* w = e().liste()->satir_cizimi(i);
      s << (w ? w->baslik()->text() : QString());
    }
    return s;
  }
  // The x of each listed step's click: which step is where.
  std::vector<int> sira() {
    std::vector<int> s;
    for (int i = 0; i < e().liste()->count(); ++i) {
      s.push_back(arayuz::AdimListesi::adim(e().liste()->item(i))->tiklama_x);
    }
    return s;
  }
};

}  // namespace pencere_testi
