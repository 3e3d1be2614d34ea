// What the display tests share: windows of other processes to click on, real
// input through XTest, and a few X queries made independently of the layer.
#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <memory>
#include <optional>

#include "korvane/sistem/pencere.h"

namespace yardimci_testi {

using korvane::sistem::Bolge;

// A window of another process: our Qt test window or a GTK window not ours.
struct DisPencere {
  std::unique_ptr<QProcess> surec;
  unsigned long kimlik = 0;
  Bolge dugme, metin, sifre;
  QString baslik;
  // Everything the window reported, by name: the rectangles of its widgets
  // ("onay", "secim", ...) and further windows ("baslikli").
  QMap<QString, QString> alanlar;

  Bolge oge(const QString& ad) const;
  // Waits for a later report line starting with `onek` (a popup that has been
  // placed) and adds its fields; false when none came in `ms`.
  bool bildirim_bekle(const QString& onek, int ms = 5000);

  ~DisPencere();
  static int merkez_x(const Bolge& b) { return b.x + b.genislik / 2; }
  static int merkez_y(const Bolge& b) { return b.y + b.yukseklik / 2; }
};

enum class Arac { QT, GTK };
// Starts the window at (x, y) and waits until it reports itself; nullptr on failure.
// `zengin`: with a menu bar and its dialog, a notebook page with a check box
// and a combo box, and a second window with a header bar.
std::unique_ptr<DisPencere> pencere_ac(Arac arac, const QString& baslik, int x, int y,
                                       int genislik = 420, int yukseklik = 260,
                                       bool zengin = false);
// The pair the clicking suites work on: our Qt window "Qt <ad>" at (60, 80) and a
// GTK window "GTK <ad>" at (700, 80). False, with a warning naming the one that
// did not come up, when either failed.
bool pencere_cifti_ac(const QString& ad, std::unique_ptr<DisPencere>& qt,
                      std::unique_ptr<DisPencere>& gtk);

// Real input through the XTest extension, on a connection of the test's own.
void fare_git(int x, int y);
void tikla(int x, int y, int dugme = 1);
// A left click as a person makes it: the button held down for `ms`.
void basili_tikla(int x, int y, int ms = 120);
// The left button pressed at (x, y), and released.
void bas(int x, int y);
void birak();
void tus(const char* xdotool_tuslari);  // through xdotool, e.g. "ctrl+shift+F5"

// Independent of the layer: the frame rectangle, the active window, moving.
std::optional<Bolge> cerceve(unsigned long pencere);
std::optional<Bolge> istemci(unsigned long pencere);  // the window itself, without a frame
unsigned long etkin();
void etkinlestir(unsigned long pencere);
void tasi(unsigned long pencere, int x, int y);
unsigned int ekran_pikseli(int x, int y);  // 0xRRGGBB

}  // namespace yardimci_testi
