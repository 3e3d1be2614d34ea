// The main window.
#pragma once

#include <QMainWindow>

#include "korvane/cekirdek/adim_qt.h"

namespace korvane::arayuz {

class AnaPencere : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window without showing it; the title is the text of "uygulama.ad".
  AnaPencere();

  // Shows the window in its normal state (also from minimised or maximised), raises
  // and activates it.
  void one_getir();

  // The recorder's step callback: emits adim_sinyali and returns at once. Called on
  // the recorder's worker thread, so the handler runs later on the GUI thread.
  void adim_geldi(cekirdek::AdimPtr adim);

 Q_SIGNALS:
  void adim_sinyali(korvane::cekirdek::AdimPtr adim);

 private:
  void adim_isle(const cekirdek::AdimPtr& adim);
};

}  // namespace korvane::arayuz
