// The recording controls strip at the top of the main window: Start, Pause/Resume,
// Stop, the status text and the step counter. It keeps a state of its own, reports
// clicks and shows what the window tells it (a stop, a pause made on the floating
// bar); it never touches the recorder.
#pragma once

#include <QWidget>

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
  // Takes back the last Start click (refused, or its count cancelled): the state
  // before it comes back; emits nothing.
  void baslatmayi_geri_al();
  // The recording look a Start click gives, again after it was taken back; emits
  // nothing.
  void baslat_gorunumu();
  // While a recording is active, the paused (true) or the recording (false) look,
  // whichever control paused or resumed; emits nothing.
  void duraklatma_goster(bool duraklatildi);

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
  cekirdek::KayitDurumu baslat_oncesi_ = cekirdek::KayitDurumu::BEKLIYOR;
  zentrova_tema::BirincilDugme* baslat_btn_ = nullptr;
  QPushButton* durakla_btn_ = nullptr;
  QPushButton* durdur_btn_ = nullptr;
  QLabel* durum_etiket_ = nullptr;
  QLabel* sayac_etiket_ = nullptr;
};

}  // namespace korvane::arayuz
