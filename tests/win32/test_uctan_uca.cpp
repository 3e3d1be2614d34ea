// One click as the recorder handles it, through the whole Windows layer: the hook
// reports the click on another program's control, the window queries name its
// window, the element info reads the control and the capture writes the window.
#include "gunluk_yakala.h"
#include "sinama.h"
#include "win32_arac.h"

#include <mutex>
#include <thread>

#include "korvane/sistem/ekrangoruntusu.h"
#include "korvane/sistem/otomasyon.h"
#include "korvane/sistem/tiklama.h"
#include "korvane/sistem/win32/tiklama_kanca.h"

using namespace std::chrono_literals;
using korvane::sistem::PencereKimligi;
namespace tk = korvane::sistem::tiklama;
namespace ot = korvane::sistem::otomasyon;
namespace eg = korvane::sistem::ekrangoruntusu;

namespace {

void tiklama_durumu() {
  sinama::Yardimci yardimci(L"kontroller 200 150 400 300");
  KONTROL(yardimci.hazir());
  if (!yardimci.hazir()) return;
  const auto pencere = reinterpret_cast<PencereKimligi>(yardimci.pencereler[0]);
  RECT parola;
  GetWindowRect(yardimci.pencereler[2], &parola);
  const POINT nokta{parola.left + 10, parola.top + 5};

  std::mutex kilit;
  std::vector<POINT> tiklamalar;
  tk::FareKancasi kanca([&](const tk::Basim& b) {
    std::lock_guard<std::mutex> k(kilit);
    tiklamalar.push_back(POINT{b.x, b.y});
  });
  const unsigned kurulan = tk::kanca_kurulum_sayisi();
  kanca.baslat();
  KONTROL(sinama::bekle([&] { return tk::kanca_kurulum_sayisi() > kurulan; }));
  sinama::tiklat(nokta.x, nokta.y);
  KONTROL(sinama::bekle([&] {
    std::lock_guard<std::mutex> k(kilit);
    return !tiklamalar.empty();
  }));
  kanca.durdur();
  POINT gelen{};
  {
    std::lock_guard<std::mutex> k(kilit);
    ESIT(tiklamalar.size(), 1u);
    if (tiklamalar.empty()) return;
    gelen = tiklamalar[0];
  }
  ESIT(gelen.x, nokta.x);
  ESIT(gelen.y, nokta.y);

  // What the recorder's worker does for that click, on a thread of its own.
  std::thread isci([&] {
    ot::is_parcacigi_baslat();
    KONTROL(sinama::bekle([&] { return tk::on_plandaki_pencere() == pencere; }));
    ESIT(tk::tiklanan_kok_pencere(gelen.x, gelen.y), pencere);
    const auto [oge, bolge] = ot::oge_bilgisi(gelen.x, gelen.y);
    ESIT(oge.kontrol_turu, std::string("metin_alani"));
    ESIT(oge.pencere_basligi, std::string("Sinama Penceresi"));
    KONTROL(oge.sifre_alani);
    const auto yol = sinama::gecici_dizin("uctan_uca") / "adim_0001.png";
    const auto sonuc = eg::yakala(yol, tk::on_plandaki_pencere(), std::nullopt);
    KONTROL(sonuc.has_value());
    RECT r;
    GetWindowRect(yardimci.pencereler[0], &r);
    if (sonuc) {
      ESIT(sonuc->sol, static_cast<int>(r.left));
      ESIT(sonuc->genislik, static_cast<int>(r.right - r.left));
      const auto goruntu = sinama::goruntu_oku(yol);
      KONTROL(goruntu.has_value());
      if (goruntu) ESIT(goruntu->yukseklik, static_cast<int>(r.bottom - r.top));
    }
    ot::is_parcacigi_bitir();
  });
  isci.join();
}

}  // namespace

int main(int argc, char** argv) {
  return sinama::calistir(argc, argv, {{"tiklama", tiklama_durumu}});
}
