#include "korvane/arayuz/ana_pencere.h"

#include "korvane/ceviri.h"

namespace korvane::arayuz {

AnaPencere::AnaPencere() {
  qRegisterMetaType<cekirdek::AdimPtr>("korvane::cekirdek::AdimPtr");
  setWindowTitle(D(QStringLiteral("uygulama.ad")));
  setMinimumSize(640, 480);
  resize(1000, 650);
  connect(this, &AnaPencere::adim_sinyali, this, &AnaPencere::adim_isle);
}

void AnaPencere::one_getir() {
  showNormal();
  raise();
  activateWindow();
}

void AnaPencere::adim_geldi(cekirdek::AdimPtr adim) { Q_EMIT adim_sinyali(std::move(adim)); }

void AnaPencere::adim_isle(const cekirdek::AdimPtr&) {}

}  // namespace korvane::arayuz
