// The large view of one step: its title over its screenshot, the click marked.
// A snapshot: it keeps no reference to the step it shows.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>
#include <vector>

#include "korvane/cekirdek/adim_qt.h"

class QLabel;
class QScrollArea;
class QShowEvent;

namespace korvane::arayuz {

class OnizlemeWidget : public QWidget {
  Q_OBJECT
 public:
  explicit OnizlemeWidget(QWidget* parent = nullptr);
  ~OnizlemeWidget() override;

  // Shows `adim` (never null): title, then the screenshot unscaled with the click
  // marked, or "—" when there is no loadable image.
  void adim_goster(const cekirdek::AdimPtr& adim);
  // Decodes the images of `adimlar` ahead, off the GUI thread, in place of the
  // ones asked for before: the step shown next is often one of them (a delete
  // shows a neighbour of the deleted step).
  void on_hazirla(const std::vector<cekirdek::AdimPtr>& adimlar);
  // The empty state: no title, the text of "adim.bos".
  void _bos_goster();

  // A copy of `pm` with the click marker centred on (x, y) in image pixels.
  static QPixmap _tiklama_ciz(const QPixmap& pm, int x, int y);

  QLabel* baslik() const { return baslik_; }
  QScrollArea* kaydirma() const { return kaydirma_; }
  QLabel* resim() const { return resim_; }

 protected:
  void showEvent(QShowEvent* olay) override;

 private:
  QLabel* baslik_ = nullptr;
  QScrollArea* kaydirma_ = nullptr;
  QLabel* resim_ = nullptr;
  // The last image decoded, without the click mark, and its file's key.
  QString son_anahtar_;
  QPixmap son_resim_;
  // That image with its click marked, and where and in which colour.
  QPixmap son_isaretli_;
  QPoint son_isaret_;
  QString son_isaret_rengi_;
  struct OnCozucu;
  std::shared_ptr<OnCozucu> on_cozucu_;
};

}  // namespace korvane::arayuz
