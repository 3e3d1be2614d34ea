// The recording controls strip at the top of the main window: Start, Pause/Resume,
// Stop, the status text and the step counter. A click switches its own state and
// is reported; what the window shows next (goster) replaces it. It never touches
// the recorder.
#pragma once

#include <QWidget>
#include <optional>

#include "korvane/cekirdek/kayit.h"

class QLabel;
class QPushButton;

namespace korvane::arayuz {

namespace zentrova_tema {
class BirincilDugme;
}

class KayitKontrol : public QWidget {
  Q_OBJECT
 public:
  explicit KayitKontrol(QWidget* parent = nullptr);

  // Back to the waiting state with an empty counter; emits nothing.
  void sifirla();
  // Shows the stopped state; the counter keeps its text; emits nothing.
  void durduruldu_ayarla();
  // The counter shows the text of "kayit.adim_sayisi" with `sayi`.
  void adim_sayisi_guncelle(int sayi);
  // Shows the recording state `durum` and the counter (empty for none). During
  // the count (`geri_sayim`) it is the recording look with Pause disabled: only
  // Stop, which cancels the count, means anything then. Emits nothing.
  void goster(cekirdek::KayitDurumu durum, bool geri_sayim, std::optional<int> adim_sayisi);

  cekirdek::KayitDurumu durum() const { return durum_; }
  QPushButton* baslat_btn() const;
  QPushButton* durakla_btn() const { return durakla_btn_; }
  QPushButton* durdur_btn() const { return durdur_btn_; }
  QLabel* durum_etiket() const { return durum_etiket_; }
  QLabel* sayac_etiket() const { return sayac_etiket_; }

 Q_SIGNALS:
  void kayit_basladi();
  void kayit_durdu();
  void kayit_durakladi();
  void kayit_devam_etti();

 private Q_SLOTS:
  void _baslat();
  void _durakla();
  void _durdur();

 private:
  void _guncelle();

  cekirdek::KayitDurumu durum_ = cekirdek::KayitDurumu::BEKLIYOR;
  bool geri_sayim_ = false;  // the count's look: Pause disabled
  zentrova_tema::BirincilDugme* baslat_btn_ = nullptr;
  QPushButton* durakla_btn_ = nullptr;
  QPushButton* durdur_btn_ = nullptr;
  QLabel* durum_etiket_ = nullptr;
  QLabel* sayac_etiket_ = nullptr;
};

}  // namespace korvane::arayuz
