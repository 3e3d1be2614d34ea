// Where a top-level window goes on its screen, judged by its frame as the
// screen shows it: a window manager places a window anew each time it is shown,
// and Qt learns of that place only later.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <optional>

class QScreen;
class QWidget;

namespace korvane::arayuz::pencere_yeri {

// The frame `cerceve` on `alan`: no larger than the area, then moved in no
// further than it must.
QRect alana_sigdir(const QRect& cerceve, const QRect& alan);

// The size of a window whose wish is `istenen` and whose frame adds `kenar`, so
// that the frame fits `alan`: the wish where it fits, else as much as fits.
QSize sigan_boyut(QSize istenen, const QMargins& kenar, const QRect& alan);

// Keeps a top-level window's frame where it belongs: on the screen it is on, and,
// when it was hidden and is shown again, where it was. Works in the window
// system's pixels; does nothing where the platform cannot tell the frame.
class YerKoruyucu : public QObject {
 public:
  explicit YerKoruyucu(QWidget* pencere);

  // The window is about to be hidden: its frame's place and size are kept.
  void gizlenecek();
  // The window is about to be shown again: the kept place, fitted to its screen,
  // is asked for.
  void gosterilecek();
  // The window was shown: once the window manager has placed the frame, it is
  // checked and moved where it belongs.
  void gosterildi();

 private:
  void denetle();
  // The screen's available area in the window system's pixels.
  QRect alan(const QScreen* ekran) const;
  const QScreen* ekran_at(const QRect& cerceve) const;
  // Asks for the frame's top left at `yer`, in the window system's pixels. Where
  // Qt's coordinates are coarser, a place between two is taken towards the
  // centre of `alan`, so that a frame at its edge stays on it.
  void konum_iste(QPoint yer, QSize boyut, const QRect& alan);

  QWidget* pencere_;
  std::optional<QRect> kayitli_;        // the frame when the window was hidden
  std::optional<QRect> hedef_;          // where the frame is to be after this show
  std::optional<QRect> son_;            // the frame at the last look
  std::optional<QPoint> onceki_kayma_;  // how far the last correction found the frame off
  QTimer zamanlayici_;
  int bakis_ = 0;
  int duzeltme_ = 0;
};

}  // namespace korvane::arayuz::pencere_yeri
