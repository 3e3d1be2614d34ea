// The recorder: turns the left clicks that the mouse hook reports into numbered
// steps with an image and a caption, on a worker thread of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/kayit.h"
#include "korvane/sistem/ekrangoruntusu.h"
#include "korvane/sistem/otomasyon.h"
#include "korvane/sistem/pencere.h"
#include "korvane/sistem/tiklama.h"

namespace korvane::kaydedici {

// Least time in milliseconds between two accepted clicks.
inline constexpr std::int64_t MIN_TIKLAMA_ARASI_MS = 150;

// What the recorder needs of a mouse hook (tiklama::FareKancasi, or a fake).
class Kanca {
 public:
  virtual ~Kanca() = default;
  virtual void baslat() = 0;  // starts delivering clicks on the hook's own thread
  virtual void durdur() = 0;  // ends that thread, waiting a bounded time
};

// Everything the recorder asks of the world. The defaults (varsayilan_ortam) are
// the platform layer's functions and the real clocks; tests put in fakes.
struct KaydediciOrtami {
  // Monotonic clock in nanoseconds, read on the hook thread for every click.
  std::function<std::int64_t()> monotonik_ns;
  // Wall-clock time in seconds since the Unix epoch, with its fraction.
  std::function<double()> duvar_saati;
  std::function<std::unique_ptr<Kanca>(sistem::tiklama::TiklamaGeriCagir)> kanca_olustur;
  std::function<sistem::PencereKimligi()> on_plandaki_pencere;
  std::function<sistem::PencereKimligi(int x, int y)> tiklanan_kok_pencere;
  std::function<bool(sistem::PencereKimligi)> kendi_penceremiz_mi;
  // The element at the point, read within `sure` (sistem::otomasyon::oge_oku).
  std::function<sistem::otomasyon::OgeOkumasi(int x, int y, std::chrono::milliseconds sure)>
      oge_oku;
  // True for a press that this application itself received (kendi_basimimiz):
  // a click that closes one of our windows is ours although the window is gone.
  std::function<bool(int x, int y, std::uint32_t zaman)> kendi_basimimiz_mi;
  // The capture in two halves: the window's pixels, taken as soon as the click
  // is handled, and their PNG, written once the element (and so what to
  // pixelate) is known.
  std::function<std::optional<sistem::ekrangoruntusu::AnlikGoruntu>(sistem::PencereKimligi hwnd)>
      pikselleri_al;
  std::function<std::optional<sistem::ekrangoruntusu::YakalamaSonucu>(
      const sistem::ekrangoruntusu::AnlikGoruntu& goruntu, const std::filesystem::path& hedef_dosya,
      const std::optional<std::vector<sistem::Bolge>>& bulanik_bolgeler)>
      yaz;
  std::function<std::string(const cekirdek::OgeBilgisi&)> adim_metni;
  std::function<std::filesystem::path()> oturum_dizini;
  // Set-up and tear-down of the worker thread (COM apartment, automation object).
  std::function<void()> is_parcacigi_baslat;
  std::function<void()> is_parcacigi_bitir;
  // The same for the capture thread, so that a recording's first click is not
  // captured late (the display connection, the capture memory).
  std::function<void()> yakalayici_baslat;
  std::function<void()> yakalayici_bitir;
  // How long durdur waits for the worker to finish the clicks queued before it.
  std::chrono::milliseconds isci_bekleme = std::chrono::seconds(5);
};

KaydediciOrtami varsayilan_ortam();

// A capture made in one go (a fake's, a benchmark's) as the two halves: the
// "pixels" are only the window handle, and `yakala` runs at the write.
using TekAdimdaYakala = std::function<std::optional<sistem::ekrangoruntusu::YakalamaSonucu>(
    const std::filesystem::path& hedef_dosya, std::optional<sistem::PencereKimligi> hwnd,
    const std::optional<std::vector<sistem::Bolge>>& bulanik_bolgeler)>;
void tek_adimda_yakala(KaydediciOrtami& ortam, TekAdimdaYakala yakala);

// Tells the recorder of a left-button press that this application received,
// with the event's own time stamp and screen position (the interface calls it
// for every press its windows get). Any thread.
void kendi_basimimiz(int x, int y, std::uint32_t zaman);
// True when such a press with this time stamp (or, without one, at this point
// within the last second) was told.
bool kendi_basimimiz_mi(int x, int y, std::uint32_t zaman);

// Steps with a picture whose element could not be read, by what it meant for
// the picture.
struct OkunamayanOgeler {
  int bulanik = 0;      // the program did not answer: the picture is pixelated whole
  int gizlenmeyen = 0;  // the program shows no elements: a password field there is not hidden
  bool operator==(const OkunamayanOgeler&) const = default;
};

// One recording. Created, started (baslat), paused and resumed, stopped (durdur)
// on the GUI thread; a new recorder for every recording.
//
// Threads and lifetimes: the hook thread and the worker thread co-own the state
// they touch (the session included), so a recorder may be destroyed while its
// worker still runs: the destructor revokes the callbacks, stops taking clicks
// and leaves the worker to end on its own; it waits for nothing.
class Kaydedici {
 public:
  using AdimGeriCagir = std::function<void(const cekirdek::AdimPtr&)>;
  using DurumGeriCagir = std::function<void(cekirdek::KayitDurumu)>;

  // `adim_eklendi` runs on the worker thread after each new step and must return
  // at once; `durum_degisti` runs on the caller's thread after each state change.
  // Clicks on one of `haric_hwndler` or on any window of this process (menus,
  // message boxes) never become steps (0 stands for no window and is ignored).
  // Which window a click was on is the hook's answer taken at the press, and
  // its picture that window's; where the hook does not tell, the foreground
  // window and the top-level window under the point when the click is handled.
  explicit Kaydedici(AdimGeriCagir adim_eklendi = {}, DurumGeriCagir durum_degisti = {},
                     const std::vector<sistem::PencereKimligi>& haric_hwndler = {},
                     KaydediciOrtami ortam = varsayilan_ortam());
  ~Kaydedici();
  Kaydedici(const Kaydedici&) = delete;
  Kaydedici& operator=(const Kaydedici&) = delete;

  // Creates this recording's folder, sets KAYDEDIYOR, starts the worker and the
  // hook. Throws std::filesystem::filesystem_error when the folder cannot be made
  // (state still BEKLIYOR, nothing started); its text names the folder: never log it.
  // Once it got past the folder, a later call does nothing: a recorder records once.
  void baslat();
  void durakla();   // DURAKLATILDI, whatever the state was
  void devam_et();  // KAYDEDIYOR, whatever the state was
  // Stops the hook, queues the stop marker (clicks queued before it still become
  // steps), waits for the worker at most `isci_bekleme`, sets DURDURULDU. Safe
  // on a recorder that never started, and more than once.
  void durdur();

  // After this returns, neither callback is ever called again, not even by a
  // worker that outlived durdur. Safe from inside a callback.
  void geri_cagrilari_iptal_et();

  // The session; it lives as long as the recorder or any of its threads.
  cekirdek::KayitOturumu& oturum();
  const cekirdek::KayitOturumu& oturum() const;
  // Steps made without a screenshot because none could be written.
  int yazilamayan_goruntu() const;
  OkunamayanOgeler okunamayan_ogeler() const;
  // This recording's image folder, set by baslat.
  const std::optional<std::filesystem::path>& ekran_dizini() const { return ekran_dizini_; }

  struct Paylasilan;  // the state shared with the hook and worker threads

 private:
  void durum_ata(cekirdek::KayitDurumu durum);

  std::shared_ptr<Paylasilan> paylasilan_;
  std::unique_ptr<Kanca> kanca_;
  std::thread isci_;
  std::optional<std::filesystem::path> ekran_dizini_;
  bool basladi_ = false;
};

}  // namespace korvane::kaydedici
