#include "korvane/kaydedici/kaydedici.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <unordered_set>

#include "korvane/cekirdek/metin.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/is_parcacigi.h"
#include "korvane/sistem/otomasyon.h"
#include "korvane/cekirdek/yollar.h"

namespace korvane::kaydedici {

namespace fs = std::filesystem;
using cekirdek::KayitDurumu;

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.kaydedici");
  return *g;
}

// One queue entry: a click, or the stop marker.
struct Girdi {
  bool dur = false;
  int x = 0;
  int y = 0;
  std::uint32_t zaman = 0;
  std::optional<sistem::PencereKimligi> pencere;  // as the hook took it at the press
};
const Girdi DUR_ISARETI{true, 0, 0, 0, std::nullopt};

// A click whose window has been captured, on its way to the worker; or the
// stop marker.
struct Yakalanan {
  Girdi tiklama;
  sistem::PencereKimligi on_plan = 0;
  std::optional<sistem::ekrangoruntusu::AnlikGoruntu> goruntu;
};

// Unbounded first-in first-out queue; a put never waits for a taker. A click's
// put wakes nobody: waking a sleeping thread would cost the hook a system call
// on every click. The taker looks every few milliseconds instead, and the stop
// marker wakes it at once.
template <typename T>
class Kuyruk {
 public:
  static constexpr std::chrono::milliseconds BAKMA_ARALIGI{5};

  void koy(T girdi) {
    std::lock_guard kilit(kilit_);
    girdiler_.push_back(std::move(girdi));
  }
  void uyandirarak_koy(T girdi) {
    koy(std::move(girdi));
    kosul_.notify_all();
  }
  // Waits while `sinir` entries wait already; then puts and wakes the taker.
  void yer_acilinca_koy(T girdi, std::size_t sinir) {
    {
      std::unique_lock kilit(kilit_);
      kosul_.wait(kilit, [&] { return girdiler_.size() < sinir; });
      girdiler_.push_back(std::move(girdi));
    }
    kosul_.notify_all();
  }
  std::size_t boyut() {
    std::lock_guard kilit(kilit_);
    return girdiler_.size();
  }
  T al() {
    std::unique_lock kilit(kilit_);
    while (girdiler_.empty()) kosul_.wait_for(kilit, BAKMA_ARALIGI);
    T girdi = std::move(girdiler_.front());
    girdiler_.pop_front();
    kilit.unlock();
    kosul_.notify_all();  // a putter waiting for room
    return girdi;
  }

 private:
  std::mutex kilit_;
  std::condition_variable kosul_;
  std::deque<T> girdiler_;
};

// Captured clicks that wait for the worker, at most: each holds a window's
// pixels (8 MB at 1920x1080). Past it the capture waits for the worker.
constexpr std::size_t EN_COK_BEKLEYEN_GORUNTU = 8;

std::string dosya_adi(int sayi) {
  char ad[32];
  std::snprintf(ad, sizeof ad, "adim_%04d.png", sayi);
  return ad;
}

class PlatformKancasi : public Kanca {
 public:
  explicit PlatformKancasi(sistem::tiklama::TiklamaGeriCagir geri_cagir)
      : kanca_(std::move(geri_cagir)) {}
  void baslat() override { kanca_.baslat(); }
  void durdur() override { kanca_.durdur(); }

 private:
  sistem::tiklama::FareKancasi kanca_;
};

}  // namespace

struct Kaydedici::Paylasilan {
  KaydediciOrtami ortam;
  std::unordered_set<sistem::PencereKimligi> haric;  // fixed at construction
  cekirdek::KayitOturumu oturum;
  Kuyruk<Girdi> kuyruk;            // hook -> capture thread
  Kuyruk<Yakalanan> yakalananlar;  // capture thread -> worker
  std::int64_t son_tiklama = 0;    // hook thread only
  fs::path ekran_dizini;           // written before the worker starts
  int son_dosya_sayisi = 0;        // worker only: the last image number reserved

  std::atomic<int> yazilamayan{0};  // steps whose screenshot was not written
  std::atomic<int> bulanik{0};      // steps whose picture is pixelated whole, unread
  std::atomic<int> gizlenmeyen{0};  // steps whose picture may show a password field

  // The callbacks; a call holds the lock for its whole run, so that once they
  // are revoked under it no call is running or will start.
  std::recursive_mutex geri_kilit;
  AdimGeriCagir adim_eklendi;
  DurumGeriCagir durum_degisti;

  std::mutex bitis_kilit;
  std::condition_variable bitis_kosulu;
  bool bitti = false;

  void tiklama_geldi(const sistem::tiklama::Basim& basim);
  void isci_dongusu();
  void yakalama_dongusu();
  std::optional<Yakalanan> yakala(const Girdi& tiklama);
  void olay_isle(Yakalanan yakalanan);
  sistem::otomasyon::OgeOkumasi oge_oku(const Girdi& tiklama);
  fs::path dosya_ayir(bool* ayrildi);
  void durum_bildir();
  // The given windows and every window of this process: the main window brought
  // up during a recording, its menus and question boxes.
  bool haric_mi(sistem::PencereKimligi pencere) const {
    return pencere != 0 && (haric.count(pencere) != 0 || ortam.kendi_penceremiz_mi(pencere));
  }
};

// On the hook thread, for every left-button press: only the state test, one
// clock read, the spacing test and a queue put.
void Kaydedici::Paylasilan::tiklama_geldi(const sistem::tiklama::Basim& basim) {
  if (oturum.durum() != KayitDurumu::KAYDEDIYOR) return;
  const std::int64_t simdi = ortam.monotonik_ns() / 1'000'000;
  if (simdi - son_tiklama < MIN_TIKLAMA_ARASI_MS) return;
  son_tiklama = simdi;
  kuyruk.koy({false, basim.x, basim.y, basim.zaman, basim.pencere});
}

void Kaydedici::Paylasilan::isci_dongusu() {
  sistem::is_parcacigina_ad_ver("kaydedici-isci");
  gunlukcu().korumali("isci hazirlik hatasi", [this] {
    if (ortam.is_parcacigi_baslat) ortam.is_parcacigi_baslat();
  });
  // The window is captured on a thread of its own as soon as a click comes, so
  // that an element read that takes long never delays the next click's image.
  std::thread yakalayici;
  gunlukcu().korumali("isci hazirlik hatasi",
                      [&] { yakalayici = std::thread([this] { yakalama_dongusu(); }); });
  // A failure drops one click; the worker goes on with the next.
  for (;;) {
    if (!yakalayici.joinable()) {  // no thread for it: capture here, one click at a time
      const Girdi girdi = kuyruk.al();
      if (girdi.dur) break;
      gunlukcu().korumali("adim isleme hatasi", [&] {
        if (auto yakalanan = yakala(girdi)) olay_isle(std::move(*yakalanan));
      });
      continue;
    }
    Yakalanan yakalanan = yakalananlar.al();
    if (yakalanan.tiklama.dur) break;
    gunlukcu().korumali("adim isleme hatasi", [&] { olay_isle(std::move(yakalanan)); });
  }
  if (yakalayici.joinable()) yakalayici.join();  // it has passed the stop marker on
  gunlukcu().korumali("isci kapanis hatasi", [this] {
    if (ortam.is_parcacigi_bitir) ortam.is_parcacigi_bitir();
  });
  {
    std::lock_guard kilit(bitis_kilit);
    bitti = true;
  }
  bitis_kosulu.notify_all();
}

void Kaydedici::Paylasilan::yakalama_dongusu() {
  sistem::is_parcacigina_ad_ver("kaydedici-yakala");
  gunlukcu().korumali("isci hazirlik hatasi", [this] {
    if (ortam.yakalayici_baslat) ortam.yakalayici_baslat();
  });
  for (;;) {
    const Girdi girdi = kuyruk.al();
    if (girdi.dur) break;
    gunlukcu().korumali("adim isleme hatasi", [&] {
      if (auto yakalanan = yakala(girdi)) {
        yakalananlar.yer_acilinca_koy(std::move(*yakalanan), EN_COK_BEKLEYEN_GORUNTU);
      }
    });
  }
  gunlukcu().korumali("isci kapanis hatasi", [this] {
    if (ortam.yakalayici_bitir) ortam.yakalayici_bitir();
  });
  yakalananlar.uyandirarak_koy(Yakalanan{DUR_ISARETI, 0, std::nullopt});
}

// The own-window test and the window's pixels, right when the click is taken:
// the picture shows the window as the click found it, before what the click
// does (a menu that closes, a dialog that opens, a window that goes). Nothing
// for a click on one of our own windows.
std::optional<Yakalanan> Kaydedici::Paylasilan::yakala(const Girdi& tiklama) {
  sistem::PencereKimligi on_plan = 0;
  if (tiklama.pencere) {
    // Taken at the press: what is in front now may still be the window the
    // user came from (one of ours, too), or already one the click opened.
    on_plan = *tiklama.pencere;
    if (haric_mi(on_plan)) return std::nullopt;
  } else {
    on_plan = ortam.on_plandaki_pencere();
    if (haric_mi(on_plan)) return std::nullopt;
    if (haric_mi(ortam.tiklanan_kok_pencere(tiklama.x, tiklama.y))) return std::nullopt;
  }
  // Asked last: by now our own application has seen its press, even when the
  // window it pressed on is already gone.
  if (ortam.kendi_basimimiz_mi && ortam.kendi_basimimiz_mi(tiklama.x, tiklama.y, tiklama.zaman)) {
    return std::nullopt;
  }
  return Yakalanan{tiklama, on_plan, ortam.pikselleri_al(on_plan)};
}

// The image's name: "adim_" and the number of steps plus one; when that file
// exists (a step was deleted meanwhile, another worker wrote into the folder),
// a free number past the last one reserved. The file is created empty here,
// exclusively, so that no image ever replaces another. Left unreserved only when
// the folder cannot be written, for the capture to fail on.
fs::path Kaydedici::Paylasilan::dosya_ayir(bool* ayrildi) {
  const int ilk = oturum.adim_sayisi() + 1;
  for (int sayi = ilk;; sayi = sayi == ilk ? std::max(ilk, son_dosya_sayisi) + 1 : sayi + 1) {
    fs::path yol = ekran_dizini / dosya_adi(sayi);
    if (yollar::yeni_dosya_olustur(yol)) {
      *ayrildi = true;
      son_dosya_sayisi = std::max(son_dosya_sayisi, sayi);
      return yol;
    }
    // Anything of that name, a link that leads nowhere included, holds it: an
    // image written through a link would land outside the folder.
    std::error_code hata;
    if (!fs::exists(fs::symlink_status(yol, hata))) {
      *ayrildi = false;
      return yol;
    }
  }
}

// The picture is already taken, so a program that did not answer in a short
// read can be given a longer one; the captures of the clicks after it go on
// meanwhile, unless that would fill their queue.
sistem::otomasyon::OgeOkumasi Kaydedici::Paylasilan::oge_oku(const Girdi& tiklama) {
  using sistem::otomasyon::Okuma;
  auto okuma = ortam.oge_oku(tiklama.x, tiklama.y, sistem::otomasyon::KISA_OKUMA);
  if (okuma.okuma != Okuma::ZAMAN_ASTI) return okuma;
  if (yakalananlar.boyut() <= EN_COK_BEKLEYEN_GORUNTU / 2) {
    okuma = ortam.oge_oku(tiklama.x, tiklama.y, sistem::otomasyon::UZUN_OKUMA);
  } else {
    gunlukcu().warning("oge_bilgisi=okunamadi sebep=yanit_yok");
  }
  // Still no answer: it fails closed, with the region the read gave for that.
  if (okuma.okuma == Okuma::ZAMAN_ASTI) okuma.okuma = Okuma::KAPALI;
  return okuma;
}

void Kaydedici::Paylasilan::olay_isle(Yakalanan yakalanan) {
  using sistem::otomasyon::Okuma;
  const Girdi& tiklama = yakalanan.tiklama;
  auto [oge, sifre_bolgesi, okuma] = oge_oku(tiklama);
  std::optional<std::vector<sistem::Bolge>> bolgeler;
  if (sifre_bolgesi) {
    bolgeler.emplace(1, *sifre_bolgesi);
  } else if (oge.sifre_alani && yakalanan.goruntu) {
    // A password field whose rectangle is unknown: the whole picture is
    // pixelated rather than one password shown.
    const auto& g = *yakalanan.goruntu;
    bolgeler.emplace(1, sistem::Bolge{g.sol, g.ust, g.genislik, g.yukseklik});
  }

  std::optional<sistem::ekrangoruntusu::YakalamaSonucu> sonuc;
  bool ayrildi = false;
  fs::path yol;
  if (yakalanan.goruntu) yol = dosya_ayir(&ayrildi);
  // The name reserved for a picture that was not written goes again.
  const auto ayrilani_birak = [&] {
    std::error_code hata;
    if (ayrildi && fs::file_size(yol, hata) == 0 && !hata) fs::remove(yol, hata);
  };
  try {
    if (yakalanan.goruntu) sonuc = ortam.yaz(*yakalanan.goruntu, yol, bolgeler);
  } catch (...) {
    ayrilani_birak();
    throw;
  }
  if (!sonuc) {
    ++yazilamayan;
    ayrilani_birak();
  } else if (okuma == Okuma::KAPALI) {
    ++bulanik;
  } else if (okuma == Okuma::GORUNMEZ) {
    ++gizlenmeyen;
  }

  auto adim = std::make_shared<cekirdek::Adim>();  // numara 0 until the session numbers it
  adim->oge = oge;
  adim->tiklama_x = tiklama.x;
  adim->tiklama_y = tiklama.y;
  adim->zaman_damgasi = tiklama.zaman != 0 ? tiklama.zaman / 1000.0 : ortam.duvar_saati();
  if (sonuc) {
    adim->ekran_goruntusu = sonuc->yol;
    adim->pencere_x = sonuc->sol;
    adim->pencere_y = sonuc->ust;
    adim->pencere_genislik = sonuc->genislik;
    adim->pencere_yukseklik = sonuc->yukseklik;
  }
  adim->metin = ortam.adim_metni(oge);
  oturum.adim_ekle(adim);

  std::lock_guard kilit(geri_kilit);
  if (!adim_eklendi) return;
  try {
    adim_eklendi(adim);
  } catch (const std::exception& hata) {
    gunlukcu().hata_ayrintili(hata, "adim_eklendi geri cagri hatasi");
  } catch (...) {
    gunlukcu().error("adim_eklendi geri cagri hatasi");
  }
}

void Kaydedici::Paylasilan::durum_bildir() {
  std::lock_guard kilit(geri_kilit);
  if (!durum_degisti) return;
  try {
    durum_degisti(oturum.durum());
  } catch (const std::exception& hata) {
    gunlukcu().hata_ayrintili(hata, "durum_degisti geri cagri hatasi");
  } catch (...) {
    gunlukcu().error("durum_degisti geri cagri hatasi");
  }
}

namespace {

// The last presses this application received, newest last.
struct KendiBasimlarimiz {
  static constexpr std::size_t KAPASITE = 32;
  std::mutex kilit;
  struct Basim {
    int x, y;
    std::uint32_t zaman;
    std::chrono::steady_clock::time_point geldi;
  };
  std::deque<Basim> basimlar;
};
KendiBasimlarimiz& kendi_basimlarimiz() {
  static auto* k = new KendiBasimlarimiz;
  return *k;
}

}  // namespace

void kendi_basimimiz(int x, int y, std::uint32_t zaman) {
  auto& k = kendi_basimlarimiz();
  std::lock_guard kilit(k.kilit);
  k.basimlar.push_back({x, y, zaman, std::chrono::steady_clock::now()});
  if (k.basimlar.size() > KendiBasimlarimiz::KAPASITE) k.basimlar.pop_front();
}

bool kendi_basimimiz_mi(int x, int y, std::uint32_t zaman) {
  auto& k = kendi_basimlarimiz();
  std::lock_guard kilit(k.kilit);
  const auto simdi = std::chrono::steady_clock::now();
  return std::any_of(k.basimlar.begin(), k.basimlar.end(), [&](const auto& b) {
    // The same event seen by the hook and by our windows carries one time stamp.
    if (zaman != 0 && b.zaman != 0) return b.zaman == zaman;
    return std::abs(b.x - x) <= 1 && std::abs(b.y - y) <= 1 &&
           simdi - b.geldi < std::chrono::seconds(1);
  });
}

void tek_adimda_yakala(KaydediciOrtami& ortam, TekAdimdaYakala yakala) {
  ortam.pikselleri_al = [](sistem::PencereKimligi hwnd) {
    sistem::ekrangoruntusu::AnlikGoruntu g;
    g.pencere = hwnd;
    return std::optional(g);
  };
  ortam.yaz = [yakala = std::move(yakala)](const sistem::ekrangoruntusu::AnlikGoruntu& g,
                                           const fs::path& hedef,
                                           const std::optional<std::vector<sistem::Bolge>>& b) {
    return yakala(hedef, g.pencere, b);
  };
}

KaydediciOrtami varsayilan_ortam() {
  KaydediciOrtami o;
  o.monotonik_ns = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  o.duvar_saati = [] {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  o.kanca_olustur = [](sistem::tiklama::TiklamaGeriCagir geri_cagir) -> std::unique_ptr<Kanca> {
    return std::make_unique<PlatformKancasi>(std::move(geri_cagir));
  };
  o.on_plandaki_pencere = &sistem::tiklama::on_plandaki_pencere;
  o.tiklanan_kok_pencere = &sistem::tiklama::tiklanan_kok_pencere;
  o.kendi_penceremiz_mi = &sistem::tiklama::kendi_penceremiz_mi;
  o.oge_oku = &sistem::otomasyon::oge_oku;
  o.kendi_basimimiz_mi = &kendi_basimimiz_mi;
  o.pikselleri_al = [](sistem::PencereKimligi hwnd) {
    return sistem::ekrangoruntusu::pikselleri_al(hwnd);
  };
  o.yaz = &sistem::ekrangoruntusu::yaz;
  o.adim_metni = &cekirdek::adim_metni;
  o.oturum_dizini = &yollar::oturum_dizini;
  o.is_parcacigi_baslat = &sistem::otomasyon::is_parcacigi_baslat;
  o.is_parcacigi_bitir = &sistem::otomasyon::is_parcacigi_bitir;
  o.yakalayici_baslat = &sistem::otomasyon::is_parcacigi_baslat;
  o.yakalayici_bitir = &sistem::otomasyon::is_parcacigi_bitir;
  return o;
}

Kaydedici::Kaydedici(AdimGeriCagir adim_eklendi, DurumGeriCagir durum_degisti,
                     const std::vector<sistem::PencereKimligi>& haric_hwndler,
                     KaydediciOrtami ortam)
    : paylasilan_(std::make_shared<Paylasilan>()) {
  paylasilan_->ortam = std::move(ortam);
  for (const sistem::PencereKimligi pencere : haric_hwndler) {
    if (pencere != 0) paylasilan_->haric.insert(pencere);
  }
  paylasilan_->adim_eklendi = std::move(adim_eklendi);
  paylasilan_->durum_degisti = std::move(durum_degisti);
}

Kaydedici::~Kaydedici() {
  geri_cagrilari_iptal_et();
  if (kanca_) {
    paylasilan_->oturum.durum_ata(KayitDurumu::DURDURULDU);
    kanca_->durdur();
    kanca_.reset();
  }
  // The worker co-owns what it touches: it finishes the queue on its own.
  paylasilan_->kuyruk.uyandirarak_koy(DUR_ISARETI);
  if (isci_.joinable()) isci_.detach();
}

void Kaydedici::baslat() {
  // A recorder records once: a second worker would share the queue with the first.
  if (basladi_) return;
  const auto saniye = static_cast<std::int64_t>(std::floor(paylasilan_->ortam.duvar_saati()));
  ekran_dizini_ = paylasilan_->ortam.oturum_dizini() / ("oturum_" + std::to_string(saniye));
  // Private to the user, like every new folder above it: it holds screenshots.
  yollar::ozel_dizin_olustur(*ekran_dizini_);
  paylasilan_->ekran_dizini = *ekran_dizini_;
  basladi_ = true;

  durum_ata(KayitDurumu::KAYDEDIYOR);
  isci_ = std::thread([p = paylasilan_] { p->isci_dongusu(); });
  kanca_ = paylasilan_->ortam.kanca_olustur(
      [p = paylasilan_](const sistem::tiklama::Basim& basim) { p->tiklama_geldi(basim); });
  kanca_->baslat();
  gunlukcu().info("kayit basladi");
}

void Kaydedici::durakla() { durum_ata(KayitDurumu::DURAKLATILDI); }

void Kaydedici::devam_et() { durum_ata(KayitDurumu::KAYDEDIYOR); }

void Kaydedici::durdur() {
  if (kanca_) {
    kanca_->durdur();
    kanca_.reset();
  }
  paylasilan_->kuyruk.uyandirarak_koy(DUR_ISARETI);
  if (isci_.joinable()) {
    bool bitti = false;
    {
      std::unique_lock kilit(paylasilan_->bitis_kilit);
      bitti = paylasilan_->bitis_kosulu.wait_for(kilit, paylasilan_->ortam.isci_bekleme,
                                                 [this] { return paylasilan_->bitti; });
    }
    // A worker that did not finish in time goes on alone; it owns what it needs.
    if (bitti) {
      isci_.join();
    } else {
      isci_.detach();
    }
  }
  durum_ata(KayitDurumu::DURDURULDU);
  gunlukcu().info("kayit durduruldu (%d adim)", paylasilan_->oturum.adim_sayisi());
}

void Kaydedici::geri_cagrilari_iptal_et() {
  std::lock_guard kilit(paylasilan_->geri_kilit);
  paylasilan_->adim_eklendi = nullptr;
  paylasilan_->durum_degisti = nullptr;
}

cekirdek::KayitOturumu& Kaydedici::oturum() { return paylasilan_->oturum; }
const cekirdek::KayitOturumu& Kaydedici::oturum() const { return paylasilan_->oturum; }
int Kaydedici::yazilamayan_goruntu() const { return paylasilan_->yazilamayan.load(); }
OkunamayanOgeler Kaydedici::okunamayan_ogeler() const {
  return {paylasilan_->bulanik.load(), paylasilan_->gizlenmeyen.load()};
}

void Kaydedici::durum_ata(KayitDurumu durum) {
  paylasilan_->oturum.durum_ata(durum);
  paylasilan_->durum_bildir();
}

}  // namespace korvane::kaydedici
