// Style choice, palette and theme application: puts the design tokens into effect
// and follows the application's colour scheme as it changes. GUI thread only.
#pragma once

#include <QObject>
#include <QPalette>
#include <QProxyStyle>
#include <QString>
#include <QStringList>

#include "korvane/arayuz/renk_semasi.h"
#include "korvane/arayuz/zentrova_tema/belirtecler.h"

class QApplication;

namespace korvane::arayuz::zentrova_tema {

// The lowest Windows build that gets the "windows11" style.
inline constexpr int WINDOWS11_TABAN_DERLEME = 22000;

// Carrier of the theme-changed signal.
class TemaSinyalleri : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 Q_SIGNALS:
  // Fires after every application of the theme; etkin_belirtecler() already
  // returns the new set when it does.
  void degisti();
};

// The application-wide carrier; connect a handler without arguments to its
// `degisti`, with your widget as the receiver.
TemaSinyalleri* tema_degisti_sinyali();

// KOYU when the scheme applied last is dark, else ACIK (also before uygula).
const Belirtecler& etkin_belirtecler();

// The style for this machine: "windows11" or "Fusion".
QString secilecek_stil();

// Installs the style and the palette and follows the colour-scheme hint from then
// on. Call it once, after the application exists and before the first window; a
// later call changes nothing.
void uygula(QApplication& app);

// The style rule alone: "windows11" on Windows build 22000 or later when Qt offers
// that style, "Fusion" otherwise. Letter case counts in both texts.
QString _stil_adi(int derleme, const QString& sistem, const QStringList& mevcut_stiller);

// A new palette from the dark set for Koyu, else from the light set.
QPalette _palet_kur(renk_semasi::Sema sema);

// Reads the scheme in force, installs its palette and emits the theme-changed signal.
void _yeniden_uygula(QApplication& app);

// Fusion draws check box and radio button frames, and the outline of input
// fields, from a darkened background shade, which is invisible in the dark
// palette and faint in the light one. This style draws a one-pixel frame in the
// muted text colour over them (an input field with the focus: the accent).
class ZentrovaStili : public QProxyStyle {
  Q_OBJECT
 public:
  // Takes ownership of `taban`.
  explicit ZentrovaStili(QStyle* taban);

  void drawPrimitive(PrimitiveElement oge, const QStyleOption* secenek, QPainter* boyaci,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl oge, const QStyleOptionComplex* secenek, QPainter* boyaci,
                          const QWidget* widget = nullptr) const override;

 private:
  mutable int ic_ice_ = 0;       // indicator calls in progress (GUI thread only)
  mutable int kutu_icinde_ = 0;  // combo boxes being drawn (GUI thread only)
};

}  // namespace korvane::arayuz::zentrova_tema
