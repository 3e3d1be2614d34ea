// A whole recording through the real Windows layer: the recorder's hook, window
// queries, element info, capture and pixelation, driven by SendInput clicks on
// another program's window, with a pause, clicks on windows of the recorder's
// own process, a window that closes right after its click and a stop while that
// click is still being handled.
#include "gunluk_yakala.h"
#include "sinama.h"
#include "win32_arac.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "korvane/kaydedici/kaydedici.h"
#include "korvane/sistem/ekrangoruntusu.h"
#include "korvane/sistem/win32/tiklama_kanca.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace ck = korvane::cekirdek;
namespace kd = korvane::kaydedici;
namespace eg = korvane::sistem::ekrangoruntusu;
using korvane::sistem::Bolge;
using korvane::sistem::PencereKimligi;

namespace tk = korvane::sistem::tiklama;

namespace {

using sinama::orta;

RECT dikdortgen(HWND pencere) {
  RECT r{};
  GetWindowRect(pencere, &r);
  return r;
}

// A window of the recorder's own, like the floating bar: clicks on it never
// take the focus from the program being recorded.
LRESULT CALLBACK kendi_islevi(HWND pencere, UINT mesaj, WPARAM w, LPARAM l) {
  if (mesaj == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProcW(pencere, mesaj, w, l);
}

HWND kendi_penceresi(int x = 700, int y = 100) {
  WNDCLASSW sinif{};
  sinif.lpfnWndProc = kendi_islevi;
  sinif.hInstance = GetModuleHandleW(nullptr);
  sinif.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  sinif.lpszClassName = L"VantikKendiPenceresi";
  RegisterClassW(&sinif);
  HWND pencere = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW,
                                 L"VantikKendiPenceresi", L"Kayit Cubugu", WS_POPUP | WS_BORDER, x,
                                 y, 240, 60, nullptr, nullptr, sinif.hInstance, nullptr);
  ShowWindow(pencere, SW_SHOWNOACTIVATE);
  return pencere;
}

// Pixels of `goruntu` (whose top-left is the screen point `sol`, `ust`) that
// differ from `referans` inside `icinde` and outside every rectangle of `disinda`.
int farkli_piksel(const sinama::Goruntu& goruntu, const sinama::Goruntu& referans, LONG sol,
                  LONG ust, const RECT& icinde, const std::vector<RECT>& disinda) {
  int sayi = 0;
  for (LONG y = std::max(icinde.top, ust); y < std::min(icinde.bottom, ust + goruntu.yukseklik);
       ++y) {
    for (LONG x = std::max(icinde.left, sol); x < std::min(icinde.right, sol + goruntu.genislik);
         ++x) {
      const POINT nokta{x, y};
      if (std::any_of(disinda.begin(), disinda.end(),
                      [&](const RECT& r) { return PtInRect(&r, nokta) != 0; })) {
        continue;
      }
      if (goruntu.renk(x - sol, y - ust) != referans.renk(x - sol, y - ust)) ++sayi;
    }
  }
  return sayi;
}

// The calling thread's name as the system keeps it; empty when it has none or
// the system cannot tell.
std::wstring is_parcacigi_adi() {
  using Islev = HRESULT(WINAPI*)(HANDLE, PWSTR*);
  const auto islev = reinterpret_cast<Islev>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
  PWSTR ad = nullptr;
  if (!islev || FAILED(islev(GetCurrentThread(), &ad)) || !ad) return {};
  std::wstring sonuc(ad);
  LocalFree(ad);
  return sonuc;
}

// The names of the recorder's worker and hook threads, taken on those threads.
struct IsParcacigiAdlari {
  std::mutex kilit;
  std::wstring isci, kanca;
  void izle(kd::KaydediciOrtami* ortam) {
    ortam->is_parcacigi_baslat = [this, gercek = ortam->is_parcacigi_baslat] {
      {
        std::lock_guard<std::mutex> k(kilit);
        isci = is_parcacigi_adi();
      }
      if (gercek) gercek();
    };
    ortam->kanca_olustur = [this, gercek = ortam->kanca_olustur](
                               korvane::sistem::tiklama::TiklamaGeriCagir geri_cagir) {
      return gercek([this, geri_cagir](int x, int y, std::uint32_t zaman) {
        {
          std::lock_guard<std::mutex> k(kilit);
          kanca = is_parcacigi_adi();
        }
        geri_cagir(x, y, zaman);
      });
    };
  }
};

struct Kayitlar {
  std::mutex kilit;
  std::vector<ck::AdimPtr> adimlar;
  std::size_t sayi() {
    std::lock_guard<std::mutex> k(kilit);
    return adimlar.size();
  }
};

void kayit_durumu() {
  sinama::Yardimci yardimci(L"kontroller 200 150 400 300");
  KONTROL(yardimci.hazir());
  if (!yardimci.hazir()) return;
  const HWND pencere = yardimci.pencereler[0];
  const HWND dugme = yardimci.pencereler[1], parola = yardimci.pencereler[2];
  const HWND metin_alani = yardimci.pencereler[3], etiket = yardimci.pencereler[4];
  const HWND kendi = kendi_penceresi();
  // Another window of this process the recorder is not told of, like a menu.
  const HWND menu = kendi_penceresi(700, 250);
  KONTROL(sinama::bekle([&] { return GetForegroundWindow() == pencere; }, 10s));
  sinama::mesajlari_isle(200ms);
  const RECT cerceve = dikdortgen(pencere);
  // What the clicks may change: the clicked controls, with their focus marks.
  std::vector<RECT> kontroller;
  for (HWND kontrol : {metin_alani, dugme, parola}) {
    RECT r = dikdortgen(kontrol);
    InflateRect(&r, 3, 3);
    kontroller.push_back(r);
  }
  const RECT sifre = dikdortgen(parola);
  const Bolge sifre_bolgesi{sifre.left, sifre.top, sifre.right - sifre.left,
                            sifre.bottom - sifre.top};
  // The window as it looks before any click: what every image must show
  // outside the controls the clicks change.
  const sinama::Goruntu referans = sinama::ekrandan_oku(cerceve);

  const fs::path dizin = sinama::gecici_dizin("kayit");
  Kayitlar kayitlar;
  std::vector<ck::KayitDurumu> durumlar;
  // Observers around the real services: how many clicks the worker has begun to
  // handle, and a window to close between a click and its capture.
  std::atomic<int> islenen{0};
  std::atomic<HWND> kapanacak{nullptr};
  IsParcacigiAdlari adlar;
  kd::KaydediciOrtami ortam = kd::varsayilan_ortam();
  adlar.izle(&ortam);
  ortam.oturum_dizini = [dizin] { return dizin; };
  ortam.on_plandaki_pencere = [gercek = ortam.on_plandaki_pencere, &islenen] {
    ++islenen;
    return gercek();
  };
  ortam.pikselleri_al = [gercek = ortam.pikselleri_al, &kapanacak](PencereKimligi hwnd) {
    if (const HWND kapat = kapanacak.exchange(nullptr)) {
      PostMessageW(kapat, WM_CLOSE, 0, 0);
      const auto son = std::chrono::steady_clock::now() + 5s;
      while (IsWindow(kapat) && std::chrono::steady_clock::now() < son) Sleep(10);
    }
    return gercek(hwnd);
  };
  kd::Kaydedici kaydedici(
      [&](const ck::AdimPtr& adim) {
        std::lock_guard<std::mutex> k(kayitlar.kilit);
        kayitlar.adimlar.push_back(adim);
      },
      [&](ck::KayitDurumu durum) { durumlar.push_back(durum); },
      {reinterpret_cast<PencereKimligi>(kendi)}, std::move(ortam));
  const unsigned kurulan = tk::kanca_kurulum_sayisi();
  kaydedici.baslat();
  KONTROL(sinama::bekle([&] { return tk::kanca_kurulum_sayisi() > kurulan; }, 10s));

  // Clicks closer than 150 ms are one click to the recorder: each waits that long.
  const auto tikla = [](POINT nokta) {
    sinama::mesajlari_isle(200ms);
    sinama::tiklat(nokta.x, nokta.y);
  };
  const auto adim_bekle = [&](std::size_t n) {
    return sinama::bekle([&] { return kayitlar.sayi() >= n; }, 10s);
  };
  const POINT noktalar[] = {orta(metin_alani), orta(dugme), orta(parola), orta(etiket),
                            orta(dugme)};
  for (int i = 0; i < 3; ++i) {
    tikla(noktalar[i]);
    KONTROL(adim_bekle(i + 1));
  }
  // Paused, a click is dropped; after it, clicks on the recorder's own window
  // and on another window of this process make no step: the next step is the label's.
  kaydedici.durakla();
  tikla(orta(dugme));
  kaydedici.devam_et();
  tikla(orta(kendi));
  KONTROL(sinama::bekle([&] { return islenen == 4; }, 10s));
  tikla(orta(menu));
  KONTROL(sinama::bekle([&] { return islenen == 5; }, 10s));
  KONTROL(sinama::bekle([&] { return GetForegroundWindow() == pencere; }, 10s));
  tikla(noktalar[3]);
  KONTROL(adim_bekle(4));
  // The window goes before its capture; the stop comes while that click is handled.
  kapanacak = pencere;
  tikla(noktalar[4]);
  KONTROL(sinama::bekle([&] { return islenen == 7; }, 10s));
  kaydedici.durdur();
  DestroyWindow(kendi);
  DestroyWindow(menu);

  ESIT(kayitlar.sayi(), 5u);
  ESIT(kaydedici.oturum().adim_sayisi(), 5);
  KONTROL(kaydedici.oturum().durum() == ck::KayitDurumu::DURDURULDU);
  KONTROL((durumlar ==
           std::vector<ck::KayitDurumu>{ck::KayitDurumu::KAYDEDIYOR, ck::KayitDurumu::DURAKLATILDI,
                                        ck::KayitDurumu::KAYDEDIYOR, ck::KayitDurumu::DURDURULDU}));
  ESIT(sinama::gunluk_say(sinama::BILGI, "kayit basladi"), 1);
  ESIT(sinama::gunluk_say(sinama::BILGI, "kayit durduruldu (5 adim)"), 1);
  ESIT(sinama::gunluk_say(sinama::HATA, ""), 0);
  {
    // Named as on Linux: Wine's kernel32 keeps thread names as Windows 10 does.
    std::lock_guard<std::mutex> k(adlar.kilit);
    KONTROL(adlar.isci == L"kaydedici-isci");
    KONTROL(adlar.kanca == L"fare-kancasi");
  }
  const auto adimlar = kaydedici.oturum().adimlar();
  KONTROL(kaydedici.ekran_dizini().has_value());
  if (adimlar.size() != 5 || !kaydedici.ekran_dizini()) return;
  const fs::path klasor = *kaydedici.ekran_dizini();

  const std::string baslik = "\"Sinama Penceresi\".";
  const std::string metinler[] = {
      "Click the metin_alani in " + baslik, "Click the \"Tamam\" dugme in " + baslik,
      "Click the metin_alani in " + baslik,
      // The label's text is the window's title: no name of its own.
      "Click the metin in " + baslik,
      // The window went before the capture, and the element is read after
      // the capture: nothing is left to name.
      "Click the bilinmeyen in \"?\"."};
  for (int i = 0; i < 5; ++i) {
    const ck::Adim& adim = *adimlar[i];
    std::fprintf(stderr, "adim %d: %s\n", adim.numara, adim.metin.c_str());
    ESIT(adim.numara, i + 1);
    KONTROL(adimlar[i] == kayitlar.adimlar[i]);
    ESIT(adim.metin, metinler[i]);
    ESIT(adim.oge.sifre_alani, i == 2);
    ESIT(adim.tiklama_x, static_cast<int>(noktalar[i].x));
    ESIT(adim.tiklama_y, static_cast<int>(noktalar[i].y));
    KONTROL(adim.zaman_damgasi > 0);
    if (i == 4) {
      // Its window was gone at capture: a step without an image.
      KONTROL(!adim.ekran_goruntusu.has_value());
      ESIT(adim.pencere_genislik, 0);
      continue;
    }
    char ad[32];
    std::snprintf(ad, sizeof ad, "adim_%04d.png", i + 1);
    KONTROL(adim.ekran_goruntusu == klasor / ad);
    ESIT(adim.pencere_x, static_cast<int>(cerceve.left));
    ESIT(adim.pencere_y, static_cast<int>(cerceve.top));
    ESIT(adim.pencere_genislik, static_cast<int>(cerceve.right - cerceve.left));
    ESIT(adim.pencere_yukseklik, static_cast<int>(cerceve.bottom - cerceve.top));
    const auto goruntu = sinama::goruntu_oku(klasor / ad);
    KONTROL(goruntu.has_value());
    if (!goruntu) continue;
    ESIT(goruntu->genislik, referans.genislik);
    ESIT(goruntu->yukseklik, referans.yukseklik);
    if (goruntu->genislik != referans.genislik || goruntu->yukseklik != referans.yukseklik) {
      continue;
    }
    // Exactly the window's frame: frame, title and the untouched parts match.
    ESIT(farkli_piksel(*goruntu, referans, cerceve.left, cerceve.top, cerceve, kontroller), 0);
    if (i < 2) {
      // The password field, not yet touched and not clicked: as it was.
      ESIT(farkli_piksel(*goruntu, referans, cerceve.left, cerceve.top, sifre, {}), 0);
    } else if (i == 2) {
      // Clicked: pixelated. Pixelating it again changes nothing, and it no longer
      // shows what the field showed.
      sinama::Goruntu tekrar = *goruntu;
      eg::bolgeleri_pikselle(tekrar.pikseller.data(), tekrar.genislik, tekrar.yukseklik,
                             tekrar.genislik, cerceve.left, cerceve.top, {sifre_bolgesi});
      ESIT(farkli_piksel(tekrar, *goruntu, cerceve.left, cerceve.top, sifre, {}), 0);
      KONTROL(farkli_piksel(*goruntu, referans, cerceve.left, cerceve.top, sifre, {}) > 0);
    }
  }
  // One file per captured step; the closed window's reserved name was given back.
  std::vector<std::string> dosyalar;
  for (const auto& girdi : fs::directory_iterator(klasor)) {
    dosyalar.push_back(girdi.path().filename().string());
  }
  std::sort(dosyalar.begin(), dosyalar.end());
  KONTROL((dosyalar == std::vector<std::string>{"adim_0001.png", "adim_0002.png", "adim_0003.png",
                                                "adim_0004.png"}));
}

// The disk fills while a step's image is written: the step is kept without an
// image, the failure is logged, and neither the reserved name nor a part of the
// image stays behind. The next click's image is written whole.
void yazim_hatasi_durumu() {
  sinama::Yardimci yardimci(L"desen 100 120 200 150");
  KONTROL(yardimci.hazir());
  if (!yardimci.hazir()) return;
  const HWND pencere = yardimci.pencereler[0];
  KONTROL(sinama::bekle([&] { return GetForegroundWindow() == pencere; }, 10s));

  Kayitlar kayitlar;
  kd::KaydediciOrtami ortam = kd::varsayilan_ortam();
  ortam.oturum_dizini = [dizin = sinama::gecici_dizin("yazim_hatasi")] { return dizin; };
  kd::Kaydedici kaydedici(
      [&](const ck::AdimPtr& adim) {
        std::lock_guard<std::mutex> k(kayitlar.kilit);
        kayitlar.adimlar.push_back(adim);
      },
      nullptr, {}, std::move(ortam));
  const unsigned kurulan = tk::kanca_kurulum_sayisi();
  kaydedici.baslat();
  KONTROL(sinama::bekle([&] { return tk::kanca_kurulum_sayisi() > kurulan; }, 10s));
  const auto tikla_ve_bekle = [&](std::size_t n) {
    sinama::mesajlari_isle(200ms);
    const POINT nokta = orta(pencere);
    sinama::tiklat(nokta.x, nokta.y);
    return sinama::bekle([&] { return kayitlar.sayi() >= n; }, 10s);
  };
  {
    const sinama::IceAktarimDegisimi dolu_disk(
        "kernel32.dll", "WriteFile", reinterpret_cast<void*>(&sinama::dolan_disk_yazmasi));
    KONTROL(dolu_disk.kuruldu());
    KONTROL(tikla_ve_bekle(1));
  }
  KONTROL(tikla_ve_bekle(2));
  kaydedici.durdur();

  ESIT(sinama::gunluk_say(sinama::HATA, "png_yaz basarisiz: 112"), 1);  // ERROR_DISK_FULL
  ESIT(sinama::gunluk_say(sinama::HATA, ""), 1);
  const auto adimlar = kaydedici.oturum().adimlar();
  ESIT(adimlar.size(), 2u);
  KONTROL(kaydedici.ekran_dizini().has_value());
  if (adimlar.size() != 2 || !kaydedici.ekran_dizini()) return;
  const fs::path klasor = *kaydedici.ekran_dizini();
  KONTROL(!adimlar[0]->ekran_goruntusu.has_value());
  ESIT(adimlar[0]->pencere_genislik, 0);
  KONTROL(adimlar[1]->ekran_goruntusu == klasor / "adim_0002.png");
  const auto goruntu = sinama::goruntu_oku(klasor / "adim_0002.png");
  KONTROL(goruntu.has_value());
  if (goruntu) ESIT(goruntu->genislik, 200);
  std::vector<std::string> dosyalar;
  for (const auto& girdi : fs::directory_iterator(klasor)) {
    dosyalar.push_back(girdi.path().filename().string());
  }
  KONTROL(dosyalar == std::vector<std::string>{"adim_0002.png"});
}

}  // namespace

int main(int argc, char** argv) {
  return sinama::calistir(argc, argv,
                          {{"kayit", kayit_durumu}, {"yazim_hatasi", yazim_hatasi_durumu}});
}
