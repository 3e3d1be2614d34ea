#include "korvane/arayuz/disaaktar_penceresi.h"

namespace korvane::arayuz {

bool disa_aktar_diyalogu(const std::vector<cekirdek::AdimPtr>& adimlar, QWidget* /*ust*/) {
  return !adimlar.empty() && false;
}

}  // namespace korvane::arayuz
