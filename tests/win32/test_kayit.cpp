// A whole recording through the real Windows layer: the recorder's hook, window
// queries, element info, capture and pixelation, driven by SendInput clicks on
// another program's window, with a pause, clicks on windows of the recorder's
// own process, a window that closes right after its click and a stop while that
// click is still being handled.
#include "gunluk_yakala.h"
#include "kose_doldur_kaydi.h"
#include "sinama.h"
#include "win32_arac.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <sstream>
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

// The names of the recorder's worker and hook threads, taken on those threads,
// and how many presses the hook handed the recorder.
struct IsParcacigiAdlari {
  std::mutex kilit;
  std::wstring isci, kanca;
  std::atomic<int> basim{0};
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
      return gercek([this, geri_cagir](const tk::Basim& basim) {
        {
          std::lock_guard<std::mutex> k(kilit);
          kanca = is_parcacigi_adi();
        }
        geri_cagir(basim);
        ++this->basim;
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

// A recorder over `ortam` writing into a fresh folder named `ad`, its steps
// handed to `kayitlar`; started, its hook installed.
std::unique_ptr<kd::Kaydedici> kaydedici_baslat(Kayitlar& kayitlar, kd::KaydediciOrtami ortam,
                                                const std::string& ad) {
  ortam.oturum_dizini = [dizin = sinama::gecici_dizin(ad)] { return dizin; };
  auto kaydedici = std::make_unique<kd::Kaydedici>(
      [&kayitlar](const ck::AdimPtr& adim) {
        std::lock_guard<std::mutex> k(kayitlar.kilit);
        kayitlar.adimlar.push_back(adim);
      },
      nullptr, std::vector<PencereKimligi>{}, std::move(ortam));
  const unsigned kurulan = tk::kanca_kurulum_sayisi();
  kaydedici->baslat();
  KONTROL(sinama::bekle([&] { return tk::kanca_kurulum_sayisi() > kurulan; }, 10s));
  return kaydedici;
}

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
  // A window to close between a click and its capture.
  std::atomic<HWND> kapanacak{nullptr};
  IsParcacigiAdlari adlar;
  kd::KaydediciOrtami ortam = kd::varsayilan_ortam();
  adlar.izle(&ortam);
  ortam.oturum_dizini = [dizin] { return dizin; };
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
  KONTROL(sinama::bekle([&] { return adlar.basim == 5; }, 10s));
  tikla(orta(menu));
  KONTROL(sinama::bekle([&] { return adlar.basim == 6; }, 10s));
  KONTROL(sinama::bekle([&] { return GetForegroundWindow() == pencere; }, 10s));
  tikla(noktalar[3]);
  KONTROL(adim_bekle(4));
  // The window goes before its capture; the stop comes while that click is handled.
  kapanacak = pencere;
  tikla(noktalar[4]);
  KONTROL(sinama::bekle([&] { return adlar.basim == 8; }, 10s));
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
  ESIT(sinama::gunluk_say(sinama::UYARI, "oge_bilgisi=okunamadi sebep=pencere_kapandi"), 1);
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
      // the capture: nothing is left to name but the title the press saw.
      "Click the bilinmeyen in " + baslik};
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
  const auto kaydedici_sahibi = kaydedici_baslat(kayitlar, std::move(ortam), "yazim_hatasi");
  kd::Kaydedici& kaydedici = *kaydedici_sahibi;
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

// A window of this process that takes the focus, as the main window does.
HWND ana_pencere(int x, int y) {
  WNDCLASSW sinif{};
  sinif.lpfnWndProc = DefWindowProcW;
  sinif.hInstance = GetModuleHandleW(nullptr);
  sinif.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  sinif.lpszClassName = L"VantikAnaPencere";
  RegisterClassW(&sinif);
  HWND pencere = CreateWindowExW(0, L"VantikAnaPencere", L"Ana Pencere", WS_OVERLAPPEDWINDOW, x, y,
                                 300, 160, nullptr, nullptr, sinif.hInstance, nullptr);
  ShowWindow(pencere, SW_SHOWNORMAL);
  return pencere;
}

// Clicks into a window of another program while a third one is in front: each
// step is the clicked window's (title, rectangle, picture), also while that
// program is too busy to take the click for a while (the system activates the
// window only once its thread takes the click; the hook runs before). Then a
// click on our own window in front, and one into the other program: the
// second is a step of its own.
void basilan_pencere_durumu() {
  sinama::Yardimci b(L"desen 60 120 240 160");
  sinama::Yardimci a(L"kontroller 420 150 400 300");
  KONTROL(a.hazir() && b.hazir());
  if (!a.hazir() || !b.hazir()) return;
  const HWND pa = a.pencereler[0], pb = b.pencereler[0];
  KONTROL(sinama::bekle([&] { return GetForegroundWindow() == pa; }, 10s));
  const HWND bizim = ana_pencere(300, 520);
  sinama::mesajlari_isle(300ms);

  struct Hedef {
    HWND pencere;
    std::string baslik;
    RECT cerceve;
    POINT nokta;
    RECT ornek;  // a part of the picture no click or activation changes
    sinama::Goruntu referans;
  };
  const auto hedef = [](HWND p, std::string baslik, POINT nokta, RECT ornek) {
    const RECT r = dikdortgen(p);
    return Hedef{p, std::move(baslik), r, nokta, ornek, sinama::ekrandan_oku(r)};
  };
  const RECT ra = dikdortgen(pa);
  Hedef hedefler[] = {
      hedef(pb, "Desen", orta(pb), dikdortgen(pb)),
      hedef(pa, "Sinama Penceresi", POINT{ra.right - 60, ra.bottom - 40},
            RECT{ra.left + 200, ra.top + 150, ra.right - 10, ra.bottom - 10}),
  };

  Kayitlar kayitlar;
  kd::KaydediciOrtami ortam = kd::varsayilan_ortam();
  const auto kaydedici_sahibi = kaydedici_baslat(kayitlar, std::move(ortam), "basilan_pencere");
  kd::Kaydedici& kaydedici = *kaydedici_sahibi;

  // The step a click at `h` made, or nothing when it made none.
  const auto tikla = [&](const Hedef& h) -> ck::AdimPtr {
    const std::size_t once = kayitlar.sayi();
    sinama::mesajlari_isle(200ms);
    sinama::tiklat(h.nokta.x, h.nokta.y);
    if (!sinama::bekle([&] { return kayitlar.sayi() > once; }, 3s)) return nullptr;
    std::lock_guard<std::mutex> k(kayitlar.kilit);
    return kayitlar.adimlar.back();
  };
  const auto dogru_mu = [](const ck::AdimPtr& adim, const Hedef& h) {
    if (!adim || adim->metin.find("\"" + h.baslik + "\".") == std::string::npos) return false;
    if (adim->pencere_x != h.cerceve.left || adim->pencere_y != h.cerceve.top ||
        adim->pencere_genislik != h.cerceve.right - h.cerceve.left ||
        adim->pencere_yukseklik != h.cerceve.bottom - h.cerceve.top || !adim->ekran_goruntusu) {
      return false;
    }
    const auto goruntu = sinama::goruntu_oku(*adim->ekran_goruntusu);
    return goruntu && goruntu->genislik == h.referans.genislik &&
           goruntu->yukseklik == h.referans.yukseklik &&
           farkli_piksel(*goruntu, h.referans, h.cerceve.left, h.cerceve.top, h.ornek, {}) == 0;
  };

  // Every click goes to the window that is not in front: B, A, B, ...
  constexpr int TUR = 8;
  int yanlis[2] = {0, 0};  // without and with a busy program
  for (int mesgul = 0; mesgul < 2; ++mesgul) {
    for (int i = 0; i < TUR; ++i) {
      const Hedef& h = hedefler[i % 2];
      if (mesgul) PostMessageW(h.pencere, WM_APP, 300, 0);
      if (!dogru_mu(tikla(h), h)) ++yanlis[mesgul];
      sinama::bekle([&] { return GetForegroundWindow() == h.pencere; }, 2s);
    }
  }
  // Our own window in front, clicked (no step), then a click into B while B is busy.
  int kayip = 0;
  for (int i = 0; i < 3; ++i) {
    SetForegroundWindow(bizim);
    KONTROL(sinama::bekle([&] { return GetForegroundWindow() == bizim; }, 5s));
    const std::size_t once = kayitlar.sayi();
    sinama::mesajlari_isle(200ms);
    const POINT b_ici = orta(bizim);
    sinama::tiklat(b_ici.x, b_ici.y);
    sinama::mesajlari_isle(100ms);
    ESIT(kayitlar.sayi(), once);
    PostMessageW(pb, WM_APP, 300, 0);
    if (!dogru_mu(tikla(hedefler[0]), hedefler[0])) ++kayip;
  }
  kaydedici.durdur();
  DestroyWindow(bizim);
  std::fprintf(stderr, "yanlis adim: %d/%d, mesgulken %d/%d; kendi penceremizden sonra %d/3\n",
               yanlis[0], TUR, yanlis[1], TUR, kayip);
  ESIT(yanlis[0], 0);
  ESIT(yanlis[1], 0);
  ESIT(kayip, 0);
}

// A click on a password field of a window that closes before the element is
// read (the worker reads late: pictures queue, a slow program holds it): the
// step keeps the clicked window's title, names no element of what lies beneath
// now, and its whole picture is pixelated.
void kapanan_pencere_okumasi_durumu() {
  sinama::Yardimci alt(L"desen 100 100 700 500");
  sinama::Yardimci ust(L"kontroller 200 150 400 300");
  KONTROL(alt.hazir() && ust.hazir());
  if (!alt.hazir() || !ust.hazir()) return;
  const HWND pencere = ust.pencereler[0], parola = ust.pencereler[2];
  KONTROL(sinama::bekle([&] { return GetForegroundWindow() == pencere; }, 10s));
  sinama::mesajlari_isle(200ms);
  const RECT cerceve = dikdortgen(pencere);
  const sinama::Goruntu referans = sinama::ekrandan_oku(cerceve);

  Kayitlar kayitlar;
  kd::KaydediciOrtami ortam = kd::varsayilan_ortam();
  // The window closes after its picture was taken and before its element is read.
  ortam.oge_oku = [gercek = ortam.oge_oku, pencere](int x, int y, std::chrono::milliseconds sure) {
    PostMessageW(pencere, WM_CLOSE, 0, 0);
    const auto son = std::chrono::steady_clock::now() + 5s;
    while (IsWindow(pencere) && std::chrono::steady_clock::now() < son) Sleep(10);
    return gercek(x, y, sure);
  };
  const auto kaydedici_sahibi = kaydedici_baslat(kayitlar, std::move(ortam), "kapanan_pencere");
  kd::Kaydedici& kaydedici = *kaydedici_sahibi;
  sinama::mesajlari_isle(200ms);
  const POINT nokta = orta(parola);
  sinama::tiklat(nokta.x, nokta.y);
  KONTROL(sinama::bekle([&] { return kayitlar.sayi() >= 1; }, 10s));
  kaydedici.durdur();
  KONTROL(!IsWindow(pencere));

  ESIT(sinama::gunluk_say(sinama::UYARI, "oge_bilgisi=okunamadi"), 1);
  ESIT(sinama::gunluk_say(sinama::UYARI, "oge_bilgisi=okunamadi sebep=pencere_kapandi"), 1);
  const auto adimlar = kaydedici.oturum().adimlar();
  ESIT(adimlar.size(), 1u);
  if (adimlar.size() != 1) return;
  const ck::Adim& adim = *adimlar[0];
  ESIT(adim.metin, std::string("Click the bilinmeyen in \"Sinama Penceresi\"."));
  ESIT(adim.oge.ad, std::string());
  ESIT(adim.pencere_x, static_cast<int>(cerceve.left));
  KONTROL(adim.ekran_goruntusu.has_value());
  if (!adim.ekran_goruntusu) return;
  const auto goruntu = sinama::goruntu_oku(*adim.ekran_goruntusu);
  KONTROL(goruntu.has_value());
  if (!goruntu || goruntu->genislik != referans.genislik) return;
  // Pixelated whole: not the window as it was, and pixelating it again (blocks
  // on the desktop's grid) changes nothing, the title bar's text and the
  // controls' edges included.
  KONTROL(farkli_piksel(*goruntu, referans, cerceve.left, cerceve.top, cerceve, {}) > 0);
  sinama::Goruntu tekrar = *goruntu;
  eg::bolgeleri_pikselle(
      tekrar.pikseller.data(), tekrar.genislik, tekrar.yukseklik, tekrar.genislik, cerceve.left,
      cerceve.top,
      {Bolge{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
             GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)}});
  ESIT(farkli_piksel(tekrar, *goruntu, cerceve.left, cerceve.top, cerceve, {}), 0);
}

// Child process, on a system that rounds corners: a click on a framed window of
// another program whose corner fill fails. Prints the step it got.
void kose_hatasi_cocuk_durumu() {
  sinama::Yardimci yardimci(L"kontroller 200 150 400 300");
  if (!yardimci.hazir()) return;
  const HWND pencere = yardimci.pencereler[0];
  sinama::bekle([&] { return GetForegroundWindow() == pencere; }, 10s);
  sinama::kose_doldurma_basarisiz_olsun();
  Kayitlar kayitlar;
  const auto kaydedici_sahibi = kaydedici_baslat(kayitlar, kd::varsayilan_ortam(), "kose_hatasi");
  sinama::mesajlari_isle(200ms);
  RECT r = dikdortgen(pencere);
  sinama::tiklat(r.right - 60, r.bottom - 40);
  sinama::bekle([&] { return kayitlar.sayi() >= 1; }, 10s);
  kaydedici_sahibi->durdur();
  const auto adimlar = kaydedici_sahibi->oturum().adimlar();
  const bool goruntulu = adimlar.size() == 1 && adimlar[0]->ekran_goruntusu &&
                         sinama::goruntu_oku(*adimlar[0]->ekran_goruntusu).has_value();
  std::printf("sonuc %zu %d %zu %d %d\n", adimlar.size(), goruntulu ? 1 : 0,
              sinama::kose_doldurmalari().size(),
              sinama::gunluk_say(sinama::UYARI, "kose_doldur basarisiz: kose dolgusu"),
              kaydedici_sahibi->yazilamayan_goruntu());
  std::fflush(stdout);
}

// The corner fill fails (the new image held by a scanner, undecodable): the step
// keeps its image with square corners, and the failure is said once.
void kose_hatasi_durumu() {
  sinama::KayitDefteriDegeri surum_adi(HKEY_CURRENT_USER, L"Software\\Wine", L"Version",
                                       std::nullopt);
  sinama::KayitDefteriDegeri yapi(HKEY_LOCAL_MACHINE,
                                  L"Software\\Microsoft\\Windows NT\\CurrentVersion",
                                  L"CurrentBuildNumber", std::wstring(L"22631"));
  const std::string cikti = sinama::calistir(sinama::bu_program() + L" kose_hatasi_cocuk");
  std::fprintf(stderr, "%s", cikti.c_str());
  const auto satir = cikti.find("sonuc ");
  KONTROL(satir != std::string::npos);
  if (satir == std::string::npos) return;
  std::istringstream akis(cikti.substr(satir + 6));
  int adim = -1, goruntulu = -1, doldurma = -1, uyari = -1, yazilamayan = -1;
  akis >> adim >> goruntulu >> doldurma >> uyari >> yazilamayan;
  ESIT(adim, 1);
  ESIT(goruntulu, 1);
  ESIT(doldurma, 1);  // the fill was asked for, and failed
  ESIT(uyari, 1);
  ESIT(yazilamayan, 0);
}

}  // namespace

int main(int argc, char** argv) {
  return sinama::calistir(argc, argv,
                          {{"kayit", kayit_durumu},
                           {"yazim_hatasi", yazim_hatasi_durumu},
                           {"basilan_pencere", basilan_pencere_durumu},
                           {"kapanan_pencere", kapanan_pencere_okumasi_durumu},
                           {"kose_hatasi", kose_hatasi_durumu},
                           {"kose_hatasi_cocuk", kose_hatasi_cocuk_durumu}});
}
