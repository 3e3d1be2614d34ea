// What the Windows registrations saw, for the filter test on this machine.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace kisayol_testi {

struct WindowsMesaji {  // the fields of MSG that the filter needs
  unsigned message;
  int wParam;
};

struct Durum {
  std::set<int> kayitli;
  std::set<int> reddedilecek;  // ids Windows refuses (already registered)
  std::vector<int> silinen;
};
Durum& durum();

}  // namespace kisayol_testi
