// The export dialog: pick a format, pick a file, get the guide or one warning.
#pragma once

#include <vector>

#include "korvane/cekirdek/adim.h"

class QWidget;

namespace korvane::arayuz {

// Runs the export dialog over `ust` for the caller's own step list. Returns true
// exactly when a file was written; an empty list shows nothing and returns false.
bool disa_aktar_diyalogu(const std::vector<cekirdek::AdimPtr>& adimlar, QWidget* ust = nullptr);

}  // namespace korvane::arayuz
