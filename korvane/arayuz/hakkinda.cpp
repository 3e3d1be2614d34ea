#include "korvane/arayuz/hakkinda.h"

namespace korvane::arayuz {

HakkindaPenceresi::HakkindaPenceresi(QWidget* ust) : QDialog(ust) {}

}  // namespace korvane::arayuz
