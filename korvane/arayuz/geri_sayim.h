// The countdown before a recording: a dark disc in the middle of the primary
// screen showing 3, 2, 1, one a second; then it hides itself and emits tamamlandi.
#pragma once

#include <QWidget>

class QPaintEvent;
class QShowEvent;
class QTimer;

namespace korvane::arayuz {

class GeriSayim : public QWidget {
  Q_OBJECT
 public:
  // The disc's radius in pixels.
  static constexpr int YARICAP = 80;

  GeriSayim();

  // The number on show.
  int sayi() const { return sayi_; }
  QTimer* zamanlayici() const { return zamanlayici_; }

 Q_SIGNALS:
  // The count is over; emitted once, after the overlay has hidden itself.
  void tamamlandi();

 protected:
  void showEvent(QShowEvent* olay) override;
  void paintEvent(QPaintEvent* olay) override;

 private:
  void _tik();

  int sayi_ = 3;
  QTimer* zamanlayici_ = nullptr;
};

}  // namespace korvane::arayuz
