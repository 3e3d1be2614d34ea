// Test stand-in for the shared corner rule until a Qt-free source of it exists.
#include "korvane/sistem/ekrangoruntusu.h"

namespace korvane::sistem::ekrangoruntusu {

int kose_yaricapi_kurali(const KoseSorgulari& sorgular) {
  if (sorgular.windows_surumu() < 22000) return 0;
  if (sorgular.buyutulmus()) return 0;
  if (!sorgular.cerceveli()) return 0;
  const int tercih = sorgular.kose_tercihi();
  if (tercih == 1) return 0;
  const long long taban = tercih == 3 ? 4 : 8;
  unsigned dpi = sorgular.dpi();
  if (dpi == 0) dpi = 96;
  const long long pay = taban * dpi;
  long long bolum = pay / 96;
  const long long kalan = pay % 96;
  if (kalan * 2 > 96 || (kalan * 2 == 96 && bolum % 2 == 1)) ++bolum;
  return static_cast<int>(bolum);
}

}  // namespace korvane::sistem::ekrangoruntusu
