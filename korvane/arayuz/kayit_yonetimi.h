// The recording rules of the main window, without widgets: one countdown, one
// recorder and one hotkey manager at a time, pause and resume, stop, and what an
// arriving step does to the step list. The window builds and forwards; tests
// drive this class through the recorder's injectable environment.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "korvane/cekirdek/adim.h"
#include "korvane/kaydedici/kaydedici.h"
#include "korvane/sistem/kisayol.h"
#include "korvane/sistem/pencere.h"

namespace korvane::arayuz {

// What the step list does with a step that arrived from the worker.
enum class AdimKarari {
  DUSUR,           // not the current session's (a replaced recorder, New, deleted) or shown already
  EKLE,            // the session's next step after the rows shown: append one row
  YENIDEN_DOLDUR,  // the list and the session went apart: refill from the session
};

// Tells the recorder of every left-button press this application's windows
// receive (kaydedici::kendi_basimimiz): a click that closes one of our windows
// is known as ours after the window is gone. Installed on the application.
class KendiBasimIzleyici : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  bool eventFilter(QObject* nesne, QEvent* olay) override;
};

// Where the recording flow is.
enum class KayitAsamasi { BEKLIYOR, GERI_SAYIYOR, KAYDEDIYOR, DURAKLATILDI, DURDURULDU };

// The recording flow's one state, which the strip and the bar show.
struct KayitHali {
  KayitAsamasi asama = KayitAsamasi::BEKLIYOR;
  // What a cancelled count goes back to: BEKLIYOR or DURDURULDU.
  KayitAsamasi baslat_oncesi = KayitAsamasi::BEKLIYOR;
  // The current recording's steps; none while there is no recording to show.
  std::optional<int> adim_sayisi;
  bool operator==(const KayitHali&) const = default;
};

class KayitYonetimi : public QObject {
  Q_OBJECT

 public:
  using OrtamUretici = std::function<kaydedici::KaydediciOrtami()>;
  using KisayolUretici =
      std::function<std::unique_ptr<sistem::kisayol::GlobalKisayolYoneticisi>(QObject* ebeveyn)>;

  explicit KayitYonetimi(QObject* parent = nullptr);
  // Revokes the recorder's callbacks, stops it when active, removes the hotkeys.
  ~KayitYonetimi() override;

  // Replace the platform's recorder environment and hotkey manager (tests).
  void ortam_ata(OrtamUretici uretici) { ortam_uretici_ = std::move(uretici); }
  void kisayol_uretici_ata(KisayolUretici uretici) { kisayol_uretici_ = std::move(uretici); }

  const KayitHali& hal() const { return hal_; }

  // Countdown. A Start is taken only when no count runs and no recording is active.
  bool geri_sayim_baslat();
  // Stop during the count: true when a count was cancelled; the state before the
  // Start comes back.
  bool geri_sayim_iptal();
  bool geri_sayiyor() const { return hal_.asama == KayitAsamasi::GERI_SAYIYOR; }

  // The count is over: a new recorder with the step callback and the windows
  // whose clicks are never steps, started. The previous (stopped) recorder is
  // dropped with its callbacks revoked, and its folder deleted: its screenshots
  // belong to a recording the user has replaced. When the new one cannot start
  // (its folder cannot be made) it is dropped too, the failure is logged without
  // its text and false comes back.
  bool kaydi_baslat(kaydedici::Kaydedici::AdimGeriCagir adim_eklendi,
                    const std::vector<sistem::PencereKimligi>& haric_hwndler);
  // Registers the two hotkeys from the settings; a value that is not text or a
  // chord that cannot be registered is skipped with a warning. Returns how many.
  // The pause hotkey toggles here; every hotkey is also reported by its name.
  int kisayollari_kaydet();
  void kisayollari_kaldir();
  // The live hotkey manager, from a countdown end to the next stop.
  sistem::kisayol::GlobalKisayolYoneticisi* kisayol_yoneticisi() const { return kisayol_yon_; }

  // Pause and resume reach the recorder; only while a recording is active.
  void durakla();
  void devam_et();
  // The toggle, by the paused state; returns whether it is paused now.
  bool durakla_devam();
  bool duraklatildi() const { return hal_.asama == KayitAsamasi::DURAKLATILDI; }

  // Stops an active recorder (blocking within its time limits) and removes the
  // hotkeys. The recorder, its session and its folder stay current.
  void durdur();
  // Screenshots of the current recording that could not be written.
  int yazilamayan_goruntu() const;
  // The current recording's steps whose element could not be read.
  kaydedici::OkunamayanOgeler okunamayan_ogeler() const;
  // The step count follows the session; called when the list has taken a step.
  void sayaci_yenile() { yayinla(); }

  // A recording runs or is paused.
  bool aktif_mi() const {
    return hal_.asama == KayitAsamasi::KAYDEDIYOR || hal_.asama == KayitAsamasi::DURAKLATILDI;
  }
  // Export and step edits: a recording is there and neither runs nor is about to.
  bool duzenlenebilir() const {
    return kaydedici_ &&
           (hal_.asama == KayitAsamasi::BEKLIYOR || hal_.asama == KayitAsamasi::DURDURULDU);
  }
  // Changes whenever the current recording is replaced or dropped.
  unsigned kayit_kimligi() const { return kimlik_; }
  kaydedici::Kaydedici* kaydedici() const { return kaydedici_.get(); }
  int adim_sayisi() const;
  std::vector<cekirdek::AdimPtr> adimlar() const;

  // What to do with `adim`, given the steps the list shows in its rows.
  AdimKarari adim_karari(const cekirdek::AdimPtr& adim,
                         const std::vector<cekirdek::AdimPtr>& listede) const;

  // Step edits, refused unless duzenlenebilir().
  bool adim_sil(int indeks);
  bool adim_tasi(int kaynak, int hedef);

  // New: cancels a count, stops an active recording, empties the session, drops
  // the recorder and deletes its folder.
  void yeni();
  // Deletes the current recording's folder (the window is closing).
  void oturumu_birak();

 Q_SIGNALS:
  // A registered hotkey was pressed, by its name ("durdur", "durakla_devam").
  void kisayol_tetiklendi(const QString& ad);
  // hal() changed.
  void hal_degisti();

 private:
  // Revokes the recorder's callbacks, drops it, then deletes its folder.
  void kaydediciyi_birak();
  void kisayol_geldi(const QString& ad);
  // Moves to `asama`, the step count read from the session, and tells of a change.
  void asamaya_gec(KayitAsamasi asama);
  void yayinla();

  OrtamUretici ortam_uretici_;
  KisayolUretici kisayol_uretici_;
  std::unique_ptr<kaydedici::Kaydedici> kaydedici_;
  QPointer<sistem::kisayol::GlobalKisayolYoneticisi> kisayol_yon_;
  KayitHali hal_;
  unsigned kimlik_ = 0;
};

}  // namespace korvane::arayuz
