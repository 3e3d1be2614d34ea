// Window capture, pixelation and the corner queries, under Wine.
#include "desen.h"
#include "gunluk_yakala.h"
#include "kose_doldur_kaydi.h"
#include "sinama.h"
#include "win32_arac.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include "korvane/sistem/ekrangoruntusu.h"
#include "korvane/sistem/png_yazici.h"
#include "korvane/sistem/win32/ekrangoruntusu_sorgu.h"

namespace eg = korvane::sistem::ekrangoruntusu;
using korvane::sistem::Bolge;
using korvane::sistem::PencereKimligi;
using namespace std::chrono_literals;

namespace {

constexpr int SOL = 100, UST = 120, GENISLIK = 200, YUKSEKLIK = 150;

PencereKimligi kimlik(HWND h) { return reinterpret_cast<PencereKimligi>(h); }

// Pixels of the capture that differ from the pattern, outside `haric`.
int desen_farki(const sinama::Goruntu& g, const std::vector<Bolge>& haric = {}) {
  int fark = 0;
  for (int y = 0; y < g.yukseklik; ++y) {
    for (int x = 0; x < g.genislik; ++x) {
      bool atla = false;
      for (const Bolge& b : haric) {
        const int bx = b.x - SOL, by = b.y - UST;
        if (x >= bx && x < bx + b.genislik && y >= by && y < by + b.yukseklik) atla = true;
      }
      if (!atla && g.renk(x, y) != sinama::desen(x, y)) ++fark;
    }
  }
  return fark;
}

// Captures until the window's pixels have reached the screen (Wine draws late).
std::optional<sinama::Goruntu> desen_yakala(HWND pencere, const std::filesystem::path& yol,
                                            const std::optional<std::vector<Bolge>>& bolgeler,
                                            std::optional<eg::YakalamaSonucu>* sonuc) {
  std::optional<sinama::Goruntu> goruntu;
  for (int deneme = 0; deneme < 30; ++deneme) {
    *sonuc = eg::yakala(yol, kimlik(pencere), bolgeler);
    if (!*sonuc) return std::nullopt;
    goruntu = sinama::goruntu_oku(yol);
    if (goruntu && desen_farki(*goruntu, bolgeler.value_or(std::vector<Bolge>{})) == 0) break;
    sinama::mesajlari_isle(100ms);
  }
  return goruntu;
}

// Watches the GDI calls that this program (the library linked into it included)
// makes through its import table, and holds DeleteObject to the rule of Windows:
// an object still selected into a device context is not deleted, and the call
// returns 0. Wine deletes such an object later instead and returns nonzero.
class GdiIzleyici {
 public:
  struct Sayilar {
    int bitmap = 0;        // bitmaps made
    int silinen = 0;       // bitmaps deleted
    int secili_silme = 0;  // DeleteObject refused: still selected
    int dc = 0;            // memory DCs made
    int silinen_dc = 0;    // memory DCs deleted
  };

  GdiIzleyici() {
    std::lock_guard<std::mutex> kilitle(kilit());
    durum() = {};
    kuruldu_ = degistir("SelectObject", &sec, &gercek_sec) &&
               degistir("DeleteObject", &sil, &gercek_sil) &&
               degistir("DeleteDC", &dc_sil, &gercek_dc_sil) &&
               degistir("CreateCompatibleDC", &dc_yap, &gercek_dc_yap) &&
               degistir("CreateCompatibleBitmap", &bitmap_yap, &gercek_bitmap_yap) &&
               degistir("CreateDIBSection", &dib_yap, &gercek_dib_yap);
  }
  GdiIzleyici(const GdiIzleyici&) = delete;
  GdiIzleyici& operator=(const GdiIzleyici&) = delete;

  bool kuruldu() const { return kuruldu_; }
  Sayilar sayilar() const {
    std::lock_guard<std::mutex> kilitle(kilit());
    return durum().sayilar;
  }

 private:
  struct Durum {
    Sayilar sayilar;
    std::map<HDC, HGDIOBJ> secili;  // the bitmap each memory DC holds
    std::set<HGDIOBJ> bitmapler;    // bitmaps made and not yet deleted
  };
  static std::mutex& kilit() {
    static std::mutex k;
    return k;
  }
  static Durum& durum() {
    static Durum d;
    return d;
  }

  inline static decltype(&SelectObject) gercek_sec = nullptr;
  inline static decltype(&DeleteObject) gercek_sil = nullptr;
  inline static decltype(&DeleteDC) gercek_dc_sil = nullptr;
  inline static decltype(&CreateCompatibleDC) gercek_dc_yap = nullptr;
  inline static decltype(&CreateCompatibleBitmap) gercek_bitmap_yap = nullptr;
  inline static decltype(&CreateDIBSection) gercek_dib_yap = nullptr;

  static HGDIOBJ WINAPI sec(HDC dc, HGDIOBJ nesne) {
    const HGDIOBJ eski = gercek_sec(dc, nesne);
    std::lock_guard<std::mutex> kilitle(kilit());
    if (eski && GetObjectType(nesne) == OBJ_BITMAP) durum().secili[dc] = nesne;
    return eski;
  }
  static BOOL WINAPI sil(HGDIOBJ nesne) {
    {
      std::lock_guard<std::mutex> kilitle(kilit());
      for (const auto& [dc, secili] : durum().secili) {
        if (secili == nesne) {
          ++durum().sayilar.secili_silme;
          return FALSE;
        }
      }
    }
    const BOOL sonuc = gercek_sil(nesne);
    std::lock_guard<std::mutex> kilitle(kilit());
    if (sonuc && durum().bitmapler.erase(nesne)) ++durum().sayilar.silinen;
    return sonuc;
  }
  static BOOL WINAPI dc_sil(HDC dc) {
    const BOOL sonuc = gercek_dc_sil(dc);
    std::lock_guard<std::mutex> kilitle(kilit());
    if (sonuc && durum().secili.erase(dc)) ++durum().sayilar.silinen_dc;
    return sonuc;
  }
  static HDC WINAPI dc_yap(HDC uyumlu) {
    const HDC dc = gercek_dc_yap(uyumlu);
    std::lock_guard<std::mutex> kilitle(kilit());
    if (dc) {
      ++durum().sayilar.dc;
      durum().secili[dc] = GetCurrentObject(dc, OBJ_BITMAP);
    }
    return dc;
  }
  static HBITMAP yapildi(HBITMAP bitmap) {
    std::lock_guard<std::mutex> kilitle(kilit());
    if (bitmap) {
      ++durum().sayilar.bitmap;
      durum().bitmapler.insert(bitmap);
    }
    return bitmap;
  }
  static HBITMAP WINAPI bitmap_yap(HDC dc, int genislik, int yukseklik) {
    return yapildi(gercek_bitmap_yap(dc, genislik, yukseklik));
  }
  static HBITMAP WINAPI dib_yap(HDC dc, const BITMAPINFO* bilgi, UINT kullanim, void** bitler,
                                HANDLE bolum, DWORD konum) {
    return yapildi(gercek_dib_yap(dc, bilgi, kullanim, bitler, bolum, konum));
  }

  // Points this program's import of gdi32!`ad` at `yerine`, keeping the real one.
  template <typename Islev>
  bool degistir(const char* ad, Islev yerine, Islev* gercek) {
    const auto& degisim = degisimler_.emplace_back(std::make_unique<sinama::IceAktarimDegisimi>(
        "gdi32.dll", ad, reinterpret_cast<void*>(yerine)));
    *gercek = degisim->gercek<Islev>();
    return degisim->kuruldu();
  }

  bool kuruldu_ = false;
  std::vector<std::unique_ptr<sinama::IceAktarimDegisimi>> degisimler_;
};

void desen_durumu() {
  sinama::Yardimci yardimci(L"desen 100 120 200 150");
  KONTROL(yardimci.hazir());
  if (!yardimci.hazir()) return;
  const auto yol = sinama::gecici_dizin("desen") / "adim_0001.png";
  std::optional<eg::YakalamaSonucu> sonuc;
  const auto goruntu = desen_yakala(yardimci.pencereler[0], yol, std::nullopt, &sonuc);
  KONTROL(sonuc.has_value());
  KONTROL(goruntu.has_value());
  if (!sonuc || !goruntu) return;
  ESIT(sonuc->yol, yol);
  ESIT(sonuc->sol, SOL);
  ESIT(sonuc->ust, UST);
  ESIT(sonuc->genislik, GENISLIK);
  ESIT(sonuc->yukseklik, YUKSEKLIK);
  // Exactly the window's frame, pixel for pixel.
  ESIT(goruntu->genislik, GENISLIK);
  ESIT(goruntu->yukseklik, YUKSEKLIK);
  ESIT(desen_farki(*goruntu), 0);
  // Square corners on this system: the file stays as it was written.
  ESIT(sinama::kose_doldurmalari().size(), 0u);
  // Written by the step images' own PNG writer (8-bit RGB, its filters and
  // compressor), byte for byte what it gives for these pixels on any platform.
  std::vector<std::uint32_t> okunan(goruntu->pikseller.size());
  std::transform(goruntu->pikseller.begin(), goruntu->pikseller.end(), okunan.begin(),
                 [](std::uint32_t p) { return p | 0xFF000000u; });
  const std::vector<unsigned char> beklenen =
      korvane::sistem::png_yazici::png_kodla(okunan.data(), GENISLIK, YUKSEKLIK, GENISLIK * 4);
  std::ifstream dosya(yol, std::ios::binary);
  const std::vector<unsigned char> yazilan{std::istreambuf_iterator<char>(dosya), {}};
  KONTROL(!beklenen.empty());
  KONTROL(yazilan == beklenen);

  // Without a handle: the foreground window.
  KONTROL(sinama::bekle([&] { return GetForegroundWindow() == yardimci.pencereler[0]; }));
  const auto on_plan = eg::yakala(yol.parent_path() / "on_plan.png");
  KONTROL(on_plan.has_value());
  if (on_plan) {
    ESIT(on_plan->sol, SOL);
    ESIT(on_plan->genislik, GENISLIK);
  }
  ESIT(sinama::gunluk_kayitlari().size(), 0u);  // a good capture logs nothing
}

void sifre_durumu() {
  const GdiIzleyici gdi;
  KONTROL(gdi.kuruldu());
  sinama::Yardimci yardimci(L"desen 100 120 200 150");
  KONTROL(yardimci.hazir());
  if (!yardimci.hazir()) return;
  const Bolge sifre{SOL + 20, UST + 30, 100, 20};
  const Bolge tasan{SOL + 185, UST + 140, 40, 40};  // partly outside the window
  const std::vector<Bolge> bolgeler = {sifre,
                                       tasan,
                                       {SOL + 5, UST + 100, 0, 30},      // no width: skipped
                                       {SOL + 5, UST + 100, 30, -5},     // negative height: skipped
                                       {SOL - 500, UST - 500, 50, 50}};  // wholly outside
  const auto yol = sinama::gecici_dizin("sifre") / "adim_0001.png";
  std::optional<eg::YakalamaSonucu> sonuc;
  const auto goruntu = desen_yakala(yardimci.pencereler[0], yol, bolgeler, &sonuc);
  KONTROL(sonuc.has_value());
  KONTROL(goruntu.has_value());
  if (!sonuc || !goruntu) return;
  ESIT(goruntu->genislik, GENISLIK);
  // Outside the two real regions every pixel is as painted.
  ESIT(desen_farki(*goruntu, {sifre, tasan}), 0);

  // Inside: a mosaic of the region's own colours, no mixed ones, about 8 x 8 blocks
  // (100 x 20 shrinks to 12 x 2).
  std::set<std::uint32_t> ozgun, gorulen;
  int degisen = 0;
  for (int y = 30; y < 50; ++y) {
    for (int x = 20; x < 120; ++x) {
      ozgun.insert(sinama::desen(x, y));
      gorulen.insert(goruntu->renk(x, y));
      if (goruntu->renk(x, y) != sinama::desen(x, y)) ++degisen;
    }
  }
  for (std::uint32_t renk : gorulen) KONTROL(ozgun.count(renk) == 1);
  KONTROL(gorulen.size() <= 24u);
  KONTROL(gorulen.size() >= 12u);
  KONTROL(degisen > 1500);
  // Each block row repeats one pixel: neighbours inside a block agree.
  int ayni_komsu = 0;
  for (int y = 30; y < 50; ++y)
    for (int x = 20; x < 119; ++x) ayni_komsu += goruntu->renk(x, y) == goruntu->renk(x + 1, y);
  KONTROL(ayni_komsu >= 20 * (99 - 12));

  // The shared pixelation, run on the pattern, gives what GDI gave.
  std::vector<std::uint32_t> beklenen(static_cast<std::size_t>(GENISLIK) * YUKSEKLIK);
  for (int y = 0; y < YUKSEKLIK; ++y)
    for (int x = 0; x < GENISLIK; ++x) beklenen[y * GENISLIK + x] = sinama::desen(x, y);
  eg::bolgeleri_pikselle(beklenen.data(), GENISLIK, YUKSEKLIK, GENISLIK, SOL, UST, bolgeler);
  int ortak_fark = 0;
  for (int y = 0; y < YUKSEKLIK; ++y)
    for (int x = 0; x < GENISLIK; ++x)
      ortak_fark += goruntu->renk(x, y) != beklenen[y * GENISLIK + x];
  ESIT(ortak_fark, 0);

  // Every bitmap left its DC before it was deleted, and every handle went: the
  // capture's bitmap and one per region that is not empty, at each capture.
  const GdiIzleyici::Sayilar sayilar = gdi.sayilar();
  ESIT(sayilar.secili_silme, 0);
  KONTROL(sayilar.bitmap >= 4);
  ESIT(sayilar.silinen, sayilar.bitmap);
  ESIT(sayilar.silinen_dc, sayilar.dc);
}

void bos_durumu() {
  const auto dizin = sinama::gecici_dizin("bos");
  // Handle 0: nothing, no file.
  KONTROL(!eg::yakala(dizin / "sifir.png", PencereKimligi{0}));
  KONTROL(!std::filesystem::exists(dizin / "sifir.png"));

  // A window that has gone: nothing, no file.
  HWND gecici = CreateWindowExW(0, L"STATIC", L"gecici", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                                200, 100, nullptr, nullptr, nullptr, nullptr);
  KONTROL(gecici != nullptr);
  DestroyWindow(gecici);
  KONTROL(!eg::yakala(dizin / "gitti.png", kimlik(gecici)));
  KONTROL(!std::filesystem::exists(dizin / "gitti.png"));
  const RECT bos = eg::pencere_dikdortgeni(gecici);
  KONTROL(bos.left == 0 && bos.top == 0 && bos.right == 0 && bos.bottom == 0);
  ESIT(sinama::gunluk_kayitlari().size(), 0u);

  sinama::Yardimci yardimci(L"desen 100 120 200 150");
  KONTROL(yardimci.hazir());
  if (!yardimci.hazir()) return;
  const HWND pencere = yardimci.pencereler[0];

  // A minimised or hidden window shows nothing of itself: no picture (never a
  // blank caption-sized one) and no file; shown again, it is captured.
  const struct {
    int komut;
    const wchar_t* ad;
  } gizliler[] = {{SW_MINIMIZE, L"simge.png"}, {SW_HIDE, L"gizli.png"}};
  for (const auto& g : gizliler) {
    ShowWindowAsync(pencere, g.komut);
    KONTROL(sinama::bekle(
        [&] { return g.komut == SW_HIDE ? !IsWindowVisible(pencere) : IsIconic(pencere) != 0; }));
    KONTROL(!eg::yakala(dizin / g.ad, kimlik(pencere)));
    KONTROL(!std::filesystem::exists(dizin / g.ad));
    ShowWindowAsync(pencere, SW_RESTORE);
    KONTROL(sinama::bekle([&] { return IsWindowVisible(pencere) && !IsIconic(pencere); }));
  }
  sinama::mesajlari_isle(std::chrono::milliseconds(300));
  const auto geri = eg::yakala(dizin / "geri.png", kimlik(pencere));
  KONTROL(geri.has_value() && geri->genislik > 160 && geri->yukseklik > 100);
  ESIT(sinama::gunluk_say(sinama::HATA, ""), 0);

  // A folder that does not exist: the write fails, logged with the system's code.
  KONTROL(!eg::yakala(dizin / "olmayan" / "adim_0001.png", kimlik(pencere)));
  ESIT(sinama::gunluk_say(sinama::HATA, "png_yaz basarisiz: "), 1);
  ESIT(sinama::gunluk_say(sinama::HATA, "png_yaz basarisiz: 3"), 1);  // ERROR_PATH_NOT_FOUND

  // Names outside ASCII reach the file system whole.
  const auto turkce = dizin / L"Çalışma ğüşİ" / L"adım_0001.png";
  std::filesystem::create_directories(turkce.parent_path());
  const auto sonuc = eg::yakala(turkce, kimlik(pencere));
  KONTROL(sonuc.has_value());
  KONTROL(std::filesystem::exists(turkce));
  KONTROL(std::filesystem::file_size(turkce) > 100);
}

// The names in `dizin`, in order.
std::vector<std::wstring> dizindekiler(const std::filesystem::path& dizin) {
  std::vector<std::wstring> adlar;
  for (const auto& girdi : std::filesystem::directory_iterator(dizin)) {
    adlar.push_back(girdi.path().filename().wstring());
  }
  std::sort(adlar.begin(), adlar.end());
  return adlar;
}

// Stand-ins of the file calls, failing as a broken disk or another program would.
BOOL WINAPI basarisiz_bosaltma(HANDLE) {
  SetLastError(ERROR_IO_DEVICE);
  return FALSE;
}
BOOL WINAPI basarisiz_tasima(LPCWSTR, LPCWSTR, DWORD) {
  SetLastError(ERROR_SHARING_VIOLATION);
  return FALSE;
}

// A capture written into a name reserved as the recorder reserves it (an empty
// file): whole or not at all. A failure at any point of the write is reported
// and leaves the reserved file empty and nothing else in the folder.
void yazim_durumu() {
  sinama::Yardimci yardimci(L"desen 100 120 200 150");
  KONTROL(yardimci.hazir());
  if (!yardimci.hazir()) return;
  const HWND pencere = yardimci.pencereler[0];
  const auto ayir = [](const std::filesystem::path& yol) {
    const HANDLE h = CreateFileW(yol.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    KONTROL(h != INVALID_HANDLE_VALUE);
    CloseHandle(h);
  };

  struct Durum {
    const char* islev;
    void* yerine;
    DWORD hata;
  };
  const Durum durumlar[] = {
      {"WriteFile", reinterpret_cast<void*>(&sinama::dolan_disk_yazmasi), ERROR_DISK_FULL},
      {"FlushFileBuffers", reinterpret_cast<void*>(&basarisiz_bosaltma), ERROR_IO_DEVICE},
      {"MoveFileExW", reinterpret_cast<void*>(&basarisiz_tasima), ERROR_SHARING_VIOLATION},
  };
  for (const Durum& d : durumlar) {
    std::fprintf(stderr, "%s\n", d.islev);
    sinama::gunluk_temizle();
    const auto dizin = sinama::gecici_dizin("yazim");
    const auto yol = dizin / "adim_0001.png";
    ayir(yol);
    {
      const sinama::IceAktarimDegisimi degisim("kernel32.dll", d.islev, d.yerine);
      KONTROL(degisim.kuruldu());
      KONTROL(!eg::yakala(yol, kimlik(pencere)));
    }
    ESIT(sinama::gunluk_say(sinama::HATA, "png_yaz basarisiz: " + std::to_string(d.hata)), 1);
    ESIT(sinama::gunluk_kayitlari().size(), 1u);
    KONTROL(dizindekiler(dizin) == std::vector<std::wstring>{L"adim_0001.png"});
    ESIT(std::filesystem::file_size(yol), 0u);
  }

  // A folder in place of the file: nothing replaces it, nothing is left beside it.
  sinama::gunluk_temizle();
  const auto dizin = sinama::gecici_dizin("yazim");
  std::filesystem::create_directory(dizin / "adim_0001.png");
  KONTROL(!eg::yakala(dizin / "adim_0001.png", kimlik(pencere)));
  ESIT(sinama::gunluk_say(sinama::HATA, "png_yaz basarisiz: "), 1);
  KONTROL(std::filesystem::is_directory(dizin / "adim_0001.png"));
  KONTROL(dizindekiler(dizin) == std::vector<std::wstring>{L"adim_0001.png"});

  // With nothing in the way the reserved file gets the whole image, and only it.
  sinama::gunluk_temizle();
  const auto yol = dizin / "adim_0002.png";
  ayir(yol);
  std::optional<eg::YakalamaSonucu> sonuc;
  const auto goruntu = desen_yakala(pencere, yol, std::nullopt, &sonuc);
  KONTROL(sonuc.has_value());
  KONTROL(goruntu.has_value());
  if (goruntu) ESIT(desen_farki(*goruntu), 0);
  KONTROL((dizindekiler(dizin) == std::vector<std::wstring>{L"adim_0001.png", L"adim_0002.png"}));
  ESIT(sinama::gunluk_kayitlari().size(), 0u);
}

// The corner queries on this system (Windows 10): no rounding anywhere.
void kose_durumu() {
  ESIT(eg::windows_surumu(), 18362);
  HWND cerceveli = CreateWindowExW(0, L"STATIC", L"k", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30,
                                   300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND acilir = CreateWindowExW(0, L"STATIC", L"a", WS_POPUP | WS_VISIBLE, 40, 40, 100, 100,
                                nullptr, nullptr, nullptr, nullptr);
  const auto s = eg::kose_sorgulari(cerceveli);
  KONTROL(s.cerceveli());
  KONTROL(!s.buyutulmus());
  ESIT(s.kose_tercihi(), 0);  // no DWM attribute under Wine: preference 0
  ESIT(s.dpi(), 96u);
  KONTROL(!eg::kose_sorgulari(acilir).cerceveli());
  ESIT(eg::kose_yaricapi(kimlik(cerceveli)), 0);
  // A vanished window is neither maximised nor framed.
  DestroyWindow(cerceveli);
  DestroyWindow(acilir);
  KONTROL(!eg::kose_sorgulari(cerceveli).cerceveli());
  KONTROL(!eg::kose_sorgulari(cerceveli).buyutulmus());
}

// Child process: a new process reads the Windows version and DPI from the
// registry, which the parent has set. Prints one line of radii.
void kose_cocuk_durumu() {
  auto pencere = [](DWORD stil) {
    return CreateWindowExW(0, L"STATIC", L"k", stil, 30, 30, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
  };
  const HWND cerceveli = pencere(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const HWND kalin = pencere(WS_POPUP | WS_THICKFRAME | WS_VISIBLE);
  const HWND ince = pencere(WS_POPUP | WS_BORDER | WS_VISIBLE);
  const HWND acilir = pencere(WS_POPUP | WS_VISIBLE);
  const HWND buyuk = pencere(WS_OVERLAPPEDWINDOW);
  ShowWindow(buyuk, SW_MAXIMIZE);
  sinama::mesajlari_isle(200ms);
  const auto yol = sinama::gecici_dizin("kose_cocuk") / "adim_0001.png";
  const auto sonuc = eg::yakala(yol, kimlik(cerceveli));
  const auto doldurmalar = sinama::kose_doldurmalari();
  std::printf("sonuc %d %u %d %d %d %d %d %d\n", eg::windows_surumu(),
              eg::kose_sorgulari(cerceveli).dpi(), eg::kose_yaricapi(kimlik(cerceveli)),
              eg::kose_yaricapi(kimlik(kalin)), eg::kose_yaricapi(kimlik(ince)),
              eg::kose_yaricapi(kimlik(acilir)), eg::kose_yaricapi(kimlik(buyuk)),
              sonuc && doldurmalar.size() == 1 && doldurmalar[0].first == yol
                  ? doldurmalar[0].second
                  : (sonuc && doldurmalar.empty() ? 0 : -1));
  std::fflush(stdout);
}

// The corner rule across Windows builds and DPI values, each in a new process.
void kose_surumleri_durumu() {
  struct Durum {
    int surum;
    DWORD dpi;
    int yaricap;  // framed, thick frame only and thin border alike
  };
  const Durum durumlar[] = {
      {22000, 96, 8},  {22000, 120, 10}, {22000, 144, 12}, {22621, 192, 16},
      {22000, 102, 8}, {22000, 108, 9},  {22000, 114, 10}, {21999, 144, 0},
  };
  const std::wstring surum_anahtari = L"Software\\Microsoft\\Windows NT\\CurrentVersion";
  // The Windows 10 setting of this prefix would override the build number.
  sinama::KayitDefteriDegeri surum_adi(HKEY_CURRENT_USER, L"Software\\Wine", L"Version",
                                       std::nullopt);
  for (const Durum& d : durumlar) {
    sinama::KayitDefteriDegeri yapi(HKEY_LOCAL_MACHINE, surum_anahtari, L"CurrentBuildNumber",
                                    std::to_wstring(d.surum));
    sinama::KayitDefteriDegeri dpi(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels",
                                   d.dpi);
    const std::string cikti = sinama::calistir(sinama::bu_program() + L" kose_cocuk");
    const auto satir = cikti.find("sonuc ");
    KONTROL(satir != std::string::npos);
    if (satir == std::string::npos) continue;
    std::istringstream akis(cikti.substr(satir + 6));
    int surum = 0, cerceveli = -1, kalin = -1, ince = -1, acilir = -1, buyuk = -1, dolgu = -1;
    unsigned dpi_degeri = 0;
    akis >> surum >> dpi_degeri >> cerceveli >> kalin >> ince >> acilir >> buyuk >> dolgu;
    std::fprintf(stderr, "surum=%d dpi=%lu: %s", d.surum, d.dpi, cikti.substr(satir).c_str());
    ESIT(surum, d.surum);
    ESIT(dpi_degeri, static_cast<unsigned>(d.dpi));
    ESIT(cerceveli, d.yaricap);
    ESIT(kalin, d.yaricap);
    ESIT(ince, d.yaricap);
    ESIT(acilir, 0);         // no caption, no frame
    ESIT(buyuk, 0);          // maximised
    ESIT(dolgu, d.yaricap);  // the capture asked for the corner fill with that radius
  }
}

}  // namespace

int main(int argc, char** argv) {
  return sinama::calistir(argc, argv,
                          {{"desen", desen_durumu},
                           {"sifre", sifre_durumu},
                           {"bos", bos_durumu},
                           {"yazim", yazim_durumu},
                           {"kose", kose_durumu},
                           {"kose_surumleri", kose_surumleri_durumu},
                           {"kose_cocuk", kose_cocuk_durumu}});
}
