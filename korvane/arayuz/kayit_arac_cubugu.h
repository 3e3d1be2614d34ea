// The floating recording bar: a small frameless window that stays on top while a
// recording runs and the main window is hidden. It shows the state and the step
// count and reports clicks on its Pause/Resume and Stop buttons; it changes its
// look only through durum_goster.
#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>

class QLabel;
class QMouseEvent;
class QPushButton;
class QResizeEvent;
class QShowEvent;

namespace korvane::arayuz {

class KayanKayitCubugu : public QWidget {
  Q_OBJECT
 public:
  // A top-level tool window that destroys itself on close; not shown yet.
  KayanKayitCubugu();

  // Shows the paused (true) or the recording (false) look; emits nothing.
  void durum_goster(bool duraklatildi);
  // The counter shows the text of "kayit.adim_sayisi" with `sayi`.
  void adim_sayisi_guncelle(int sayi);
  // Moves the bar near the top right corner of the primary screen's work area.
  void konumla();

  bool duraklatildi_mi() const { return duraklatildi_; }
  QLabel* gosterge() const { return gosterge_; }
  QLabel* durum_etiket() const { return durum_etiket_; }
  QLabel* sayac() const { return sayac_; }
  QPushButton* durakla_btn() const { return durakla_btn_; }
  QPushButton* durdur_btn() const { return durdur_btn_; }

 Q_SIGNALS:
  void durduruldu();
  void duraklatildi();
  void devam_edildi();

 protected:
  void showEvent(QShowEvent* olay) override;
  void resizeEvent(QResizeEvent* olay) override;
  void mousePressEvent(QMouseEvent* olay) override;
  void mouseMoveEvent(QMouseEvent* olay) override;
  void mouseReleaseEvent(QMouseEvent* olay) override;

 private:
  void _boya();
  void _durakla_tiklandi();
  void _durdur_tiklandi();
  void _boyut_uydur();

  bool duraklatildi_ = false;
  std::optional<QPoint> surukleme_baslangic_;
  // The right edge (x + width) the bar keeps when its texts change its width, so
  // that its buttons never move under the pointer; set by placing and dragging.
  std::optional<int> sag_kenar_;
  bool suruklendi_ = false;
  QLabel* gosterge_ = nullptr;
  QLabel* durum_etiket_ = nullptr;
  QLabel* sayac_ = nullptr;
  QPushButton* durakla_btn_ = nullptr;
  QPushButton* durdur_btn_ = nullptr;
};

}  // namespace korvane::arayuz
