// Element info: the Win32 fall-back against real controls of another process
// (Wine has no UI Automation), and the UI Automation path over an automation
// object of the test's own.
#include "gunluk_yakala.h"
#include "sinama.h"
#include "win32_arac.h"

#include <algorithm>
#include <array>
#include <map>
#include <thread>
#include <vector>

#include "korvane/sistem/otomasyon.h"
#include "korvane/sistem/win32/otomasyon_uia.h"

namespace ot = korvane::sistem::otomasyon;
namespace uia = korvane::sistem::otomasyon::uia;
using korvane::cekirdek::OgeBilgisi;
using korvane::sistem::Bolge;

namespace {

using sinama::orta;

OgeBilgisi bilgi(const char* ad, const char* tur, const char* baslik, bool sifre) {
  OgeBilgisi b;
  b.ad = ad;
  b.kontrol_turu = tur;
  b.pencere_basligi = baslik;
  b.sifre_alani = sifre;
  return b;
}

// A password field's rectangle, the region the fall-back gives for it.
std::optional<Bolge> bolgesi(HWND pencere) {
  RECT r;
  GetWindowRect(pencere, &r);
  return Bolge{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void oge_esit(const OgeBilgisi& g, const OgeBilgisi& b) {
  ESIT(g.ad, b.ad);
  ESIT(g.kontrol_turu, b.kontrol_turu);
  ESIT(g.pencere_basligi, b.pencere_basligi);
  ESIT(g.sifre_alani, b.sifre_alani);
}

// The Win32 fall-back: Wine 8 has no UI Automation registered.
void yedek_durumu() {
  // The worker reads rectangles and captures in physical pixels, whatever
  // awareness it started with (here none: Wine makes every process per-monitor
  // aware and refuses to change that, so the thread is set back first).
  SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_UNAWARE);
  ESIT(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()), DPI_AWARENESS_UNAWARE);
  ot::is_parcacigi_baslat();
  ESIT(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
       DPI_AWARENESS_PER_MONITOR_AWARE);
  sinama::Yardimci yardimci(L"kontroller 200 150 400 300");
  KONTROL(yardimci.hazir());
  if (!yardimci.hazir()) return;
  const auto& p = yardimci.pencereler;
  const char* baslik = "Sinama Penceresi";
  struct Durum {
    POINT nokta;
    OgeBilgisi beklenen;
    std::optional<Bolge> bolge = std::nullopt;
  };
  RECT pencere;
  GetWindowRect(p[0], &pencere);
  const POINT kose{pencere.right - 30, pencere.bottom - 30};
  KONTROL(sinama::bekle([&] { return WindowFromPoint(kose) == p[0]; }));
  const Durum durumlar[] = {
      {orta(p[1]), bilgi("Tamam", "dugme", baslik, false)},
      // A password field: its style tells, its text never becomes a name.
      {orta(p[2]), bilgi("", "metin_alani", baslik, true), bolgesi(p[2])},
      // Another program's edit text is not readable with GetWindowText.
      {orta(p[3]), bilgi("", "metin_alani", baslik, false)},
      // A control whose text is the window's title gives no name.
      {orta(p[4]), bilgi("", "metin", baslik, false)},
      {orta(p[5]), bilgi("", "bilinmeyen", baslik, false)},
      // The window's own area.
      {kose, bilgi("", "bilinmeyen", baslik, false)},
      // Nothing there.
      {POINT{-30000, -30000}, bilgi("", "bilinmeyen", "", false)},
  };
  for (const Durum& d : durumlar) {
    const auto [oge, bolge] = ot::oge_bilgisi(d.nokta.x, d.nokta.y);
    oge_esit(oge, d.beklenen);
    // Only a password field has a rectangle: the one to pixelate.
    ESIT(bolge, d.bolge);
  }
  // Controls of this program, whose texts GetWindowText reads.
  HWND kendi = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"Kendi Penceresi",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 100, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  auto cocuk = [&](const wchar_t* sinif, const wchar_t* metin, DWORD stil, int y) {
    return CreateWindowExW(0, sinif, metin, WS_CHILD | WS_VISIBLE | stil, 10, y, 150, 22, kendi,
                           nullptr, nullptr, nullptr);
  };
  const HWND parola = cocuk(L"Edit", L"parola123", ES_PASSWORD, 10);
  const HWND metin = cocuk(L"Edit", L"acik metin", 0, 40);
  const HWND buyuk_harf = cocuk(L"EDIT", L"gizli degil", ES_PASSWORD, 70);
  sinama::mesajlari_isle(std::chrono::milliseconds(200));
  const char* kendi_baslik = "Kendi Penceresi";
  const Durum kendi_durumlar[] = {
      // The typed password never reaches the caption.
      {orta(parola), bilgi("", "metin_alani", kendi_baslik, true), bolgesi(parola)},
      {orta(metin), bilgi("acik metin", "metin_alani", kendi_baslik, false)},
  };
  for (const Durum& d : kendi_durumlar) {
    const auto [oge, bolge] = ot::oge_bilgisi(d.nokta.x, d.nokta.y);
    oge_esit(oge, d.beklenen);
    ESIT(bolge, d.bolge);
  }
  // The class is what the system registered ("Edit"), whatever case it was asked with.
  ESIT(ot::oge_bilgisi(orta(buyuk_harf).x, orta(buyuk_harf).y).first.sifre_alani, true);
  DestroyWindow(kendi);

  // Each query tried to make the automation object again and said so; the
  // thread warned once that its clicks get only the Win32 reading.
  ESIT(sinama::gunluk_say(sinama::AYIKLA, "UIA baslatilamadi"), 10);
  ESIT(sinama::gunluk_say(sinama::UYARI, ""), 1);
  ESIT(sinama::gunluk_say(sinama::UYARI, "oge_bilgisi=okunamadi sebep=uia_yok"), 1);
  ESIT(sinama::gunluk_say(sinama::AYIKLA, "UIA sorgusu basarisiz"), 0);
  ot::is_parcacigi_bitir();
}

// COM reference counting shared by the fakes.
template <typename Arayuz>
struct SahteCom : Arayuz {
  LONG sayac = 1;
  std::vector<IID> kimlikler;
  explicit SahteCom(std::initializer_list<IID> k) : kimlikler(k) {}
  virtual ~SahteCom() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID istenen, void** nesne) override {
    bool var = IsEqualIID(istenen, IID_IUnknown);
    for (const IID& k : kimlikler) var = var || IsEqualIID(istenen, k);
    *nesne = var ? this : nullptr;
    if (!var) return E_NOINTERFACE;
    this->AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++sayac); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG kalan = --sayac;
    if (kalan == 0) delete this;
    return static_cast<ULONG>(kalan);
  }
};

struct SahteIstek : SahteCom<uia::IUIAutomationCacheRequest> {
  SahteIstek() : SahteCom({uia::IID_IUIAutomationCacheRequest_}) {}
  std::vector<int> ozellikler;
  HRESULT STDMETHODCALLTYPE AddProperty(int kimlik) override {
    ozellikler.push_back(kimlik);
    return S_OK;
  }
};

// An element as a cached request returns it: only cached values, each readable
// unless its id is in `basarisiz`.
struct SahteOge : SahteCom<uia::IUIAutomationElement> {
  SahteOge() : SahteCom({uia::IID_IUIAutomationElement_}) {}
  const wchar_t* ad = L"";  // null: no name at all
  VARIANT tur = tamsayi(50000);
  VARTYPE sifre_turu = VT_BOOL;
  bool sifre = false;
  std::optional<std::array<double, 4>> dikdortgen;  // left, top, width, height
  LONG pencere = 0;
  std::map<int, HRESULT> basarisiz;

  static VARIANT tamsayi(LONG deger) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = deger;
    return v;
  }
  HRESULT STDMETHODCALLTYPE GetCachedPropertyValue(int kimlik, VARIANT* deger) override {
    VariantInit(deger);
    if (auto b = basarisiz.find(kimlik); b != basarisiz.end()) return b->second;
    switch (kimlik) {
      case uia::UIA_NamePropertyId_:
        if (ad) {
          deger->vt = VT_BSTR;
          deger->bstrVal = SysAllocString(ad);
        }
        return S_OK;
      case uia::UIA_ControlTypePropertyId_:
        *deger = tur;
        return S_OK;
      case uia::UIA_IsPasswordPropertyId_:
        deger->vt = sifre_turu;
        if (sifre_turu == VT_BOOL) deger->boolVal = sifre ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
      case uia::UIA_BoundingRectanglePropertyId_:
        if (dikdortgen) {
          SAFEARRAY* dizi = SafeArrayCreateVector(VT_R8, 0, 4);
          for (LONG i = 0; i < 4; ++i) SafeArrayPutElement(dizi, &i, &(*dikdortgen)[i]);
          deger->vt = VT_ARRAY | VT_R8;
          deger->parray = dizi;
        }
        return S_OK;
      case uia::UIA_NativeWindowHandlePropertyId_:
        *deger = tamsayi(pencere);
        return S_OK;
      default:
        return E_INVALIDARG;  // never asked to be cached
    }
  }
};

struct SahteUia : SahteCom<uia::IUIAutomation2> {
  // Windows 7's object has no IUIAutomation2: no time limits.
  explicit SahteUia(bool surum2 = true)
      : SahteCom(surum2
                     ? std::initializer_list<IID>{uia::IID_IUIAutomation_, uia::IID_IUIAutomation2_}
                     : std::initializer_list<IID>{uia::IID_IUIAutomation_}) {}
  SahteOge* oge = nullptr;  // handed out (with a new reference) by the query
  HRESULT nokta_sonucu = S_OK;
  POINT son_nokta{};
  int cagri = 0;
  std::vector<SahteIstek*> istekler;  // every cache request made, kept alive here
  uia::IUIAutomationCacheRequest* son_istek = nullptr;
  DWORD baglanti_suresi = 0, islem_suresi = 0;

  ~SahteUia() override {
    for (SahteIstek* i : istekler) i->Release();
  }
  HRESULT STDMETHODCALLTYPE CreateCacheRequest(uia::IUIAutomationCacheRequest** sonuc) override {
    auto* istek = new SahteIstek;
    istekler.push_back(istek);
    istek->AddRef();
    *sonuc = istek;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(POINT nokta,
                                                       uia::IUIAutomationCacheRequest* istek,
                                                       uia::IUIAutomationElement** sonuc) override {
    ++cagri;
    son_nokta = nokta;
    son_istek = istek;
    *sonuc = nullptr;
    if (FAILED(nokta_sonucu)) return nokta_sonucu;
    if (oge) {
      oge->AddRef();
      *sonuc = oge;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ConnectionTimeout(DWORD ms) override {
    baglanti_suresi = ms;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_TransactionTimeout(DWORD ms) override {
    islem_suresi = ms;
    return S_OK;
  }
};

void uia_durumu() {
  ot::is_parcacigi_baslat();
  sinama::Yardimci yardimci(L"kontroller 200 150 400 300");
  KONTROL(yardimci.hazir());
  if (!yardimci.hazir()) return;
  const auto& p = yardimci.pencereler;
  const POINT dugme = orta(p[1]);
  const char* baslik = "Sinama Penceresi";
  RECT pencere;
  GetWindowRect(p[0], &pencere);
  const POINT kose{pencere.right - 30, pencere.bottom - 30};
  KONTROL(sinama::bekle([&] { return WindowFromPoint(kose) == p[0]; }));

  auto* nesne = new SahteUia;
  auto* oge = new SahteOge;
  nesne->oge = oge;
  ot::uia_nesnesi_ata(nesne);
  ESIT(nesne->sayac, 2L);
  // A hung program holds a click for a bounded time, not Microsoft's 2 s + 20 s.
  KONTROL(nesne->baglanti_suresi > 0 && nesne->baglanti_suresi <= 1000);
  KONTROL(nesne->islem_suresi > 0 && nesne->islem_suresi <= 2000);

  // A password field as UI Automation reports it: name, word, the title of the
  // window under the point, and the field's rectangle as left, top, width, height.
  oge->ad = L"Parola ğüş";
  oge->tur = SahteOge::tamsayi(50004);
  oge->sifre = true;
  oge->dikdortgen = std::array<double, 4>{-1900, 20, 110, 22};
  {
    const auto [b, bolge] = ot::oge_bilgisi(dugme.x, dugme.y);
    oge_esit(b, bilgi("Parola \xC4\x9F\xC3\xBC\xC5\x9F", "metin_alani", baslik, true));
    KONTROL((bolge == Bolge{-1900, 20, 110, 22}));
    ESIT(nesne->son_nokta.x, dugme.x);
    ESIT(nesne->son_nokta.y, dugme.y);
  }
  // One cached request per click, made once per thread, asking for all the
  // caption and the password rule need.
  ESIT(nesne->cagri, 1);
  ESIT(nesne->istekler.size(), 1u);
  KONTROL(nesne->son_istek == nesne->istekler[0]);
  std::vector<int> istenen = nesne->istekler[0]->ozellikler;
  std::sort(istenen.begin(), istenen.end());
  KONTROL((istenen == std::vector<int>{30001, 30003, 30005, 30019, 30020}));

  // A password field whose rectangle is missing or empty is never left in the
  // clear: its own window, else the window under the point, is pixelated.
  const struct {
    std::optional<std::array<double, 4>> dikdortgen;
    HRESULT okuma;
    LONG pencere;
    std::optional<Bolge> bolge;
  } sifreler[] = {
      {std::nullopt, S_OK, 0, bolgesi(p[1])},
      {std::array<double, 4>{0, 0, 0, 0}, S_OK, 0, bolgesi(p[1])},
      {std::nullopt, E_FAIL, 0, bolgesi(p[1])},
      {std::nullopt, S_OK, static_cast<LONG>(reinterpret_cast<INT_PTR>(p[2])), bolgesi(p[2])},
      {std::array<double, 4>{5, 6, 7, 8}, S_OK, static_cast<LONG>(reinterpret_cast<INT_PTR>(p[2])),
       Bolge{5, 6, 7, 8}},
  };
  for (const auto& d : sifreler) {
    oge->dikdortgen = d.dikdortgen;
    oge->pencere = d.pencere;
    oge->basarisiz.clear();
    if (FAILED(d.okuma)) oge->basarisiz[uia::UIA_BoundingRectanglePropertyId_] = d.okuma;
    const auto [b, bolge] = ot::oge_bilgisi(dugme.x, dugme.y);
    KONTROL(b.sifre_alani);
    ESIT(bolge, d.bolge);
  }
  oge->basarisiz.clear();
  oge->pencere = 0;
  // A password property the element lacks (empty, or the "not supported" object):
  // not a password field, nothing pixelated.
  for (const VARTYPE tur : {VT_EMPTY, VT_UNKNOWN}) {
    oge->sifre_turu = tur;
    const auto [b, bolge] = ot::oge_bilgisi(dugme.x, dugme.y);
    KONTROL(!b.sifre_alani);
    KONTROL(!bolge);
  }
  oge->sifre_turu = VT_BOOL;
  oge->sifre = false;

  // A name equal to the title stays on this path; a missing name is empty.
  oge->ad = L"Sinama Penceresi";
  ESIT(ot::oge_bilgisi(dugme.x, dugme.y).first.ad, std::string(baslik));
  oge->ad = nullptr;
  ESIT(ot::oge_bilgisi(dugme.x, dugme.y).first.ad, std::string());

  // Control types through the table; unknown or missing ones give "bilinmeyen".
  const std::pair<VARIANT, const char*> turler[] = {{SahteOge::tamsayi(50000), "dugme"},
                                                    {SahteOge::tamsayi(50033), "panel"},
                                                    {SahteOge::tamsayi(50032), "pencere"},
                                                    {SahteOge::tamsayi(50023), "bilinmeyen"},
                                                    {SahteOge::tamsayi(50015), "bilinmeyen"},
                                                    {SahteOge::tamsayi(0), "bilinmeyen"},
                                                    {VARIANT{}, "bilinmeyen"}};
  for (const auto& [tur, kelime] : turler) {
    oge->tur = tur;
    ESIT(ot::oge_bilgisi(dugme.x, dugme.y).first.kontrol_turu, std::string(kelime));
  }
  oge->tur = SahteOge::tamsayi(50000);
  ESIT(sinama::gunluk_kayitlari().size(), 0u);

  // A query that timed out or failed is no answer: the Win32 reading with one
  // WARNING each (no names), and the DEBUG line with the call. Win32 can tell a
  // system control is no password field; under anything else the window under
  // the point is pixelated, as it might be a field only UI Automation could see.
  const OgeBilgisi win32 = bilgi("Tamam", "dugme", baslik, false);
  const struct {
    HRESULT nokta;
    int basarisiz_ozellik;
    POINT yer;
    OgeBilgisi beklenen;
    std::optional<Bolge> bolge;
    const char* uyari;
  } hatalar[] = {
      {uia::UIA_E_TIMEOUT_, 0, dugme, win32, std::nullopt, "sebep=yanit_yok"},
      {HRESULT_FROM_WIN32(ERROR_TIMEOUT), 0, dugme, win32, std::nullopt, "sebep=yanit_yok"},
      {uia::UIA_E_TIMEOUT_, 0, kose, bilgi("", "bilinmeyen", baslik, false), bolgesi(p[0]),
       "sebep=yanit_yok"},
      {uia::UIA_E_TIMEOUT_, 0, orta(p[5]), bilgi("", "bilinmeyen", baslik, false), bolgesi(p[5]),
       "sebep=yanit_yok"},
      {E_FAIL, 0, orta(p[5]), bilgi("", "bilinmeyen", baslik, false), bolgesi(p[5]), "sebep=hata"},
      {S_OK, uia::UIA_ControlTypePropertyId_, dugme, win32, std::nullopt, "sebep=hata"},
      {S_OK, uia::UIA_NamePropertyId_, dugme, win32, std::nullopt, "sebep=hata"},
      {S_OK, uia::UIA_IsPasswordPropertyId_, kose, bilgi("", "bilinmeyen", baslik, false),
       bolgesi(p[0]), "sebep=hata"},
  };
  int hata_sayisi = 0;
  for (const auto& d : hatalar) {
    nesne->nokta_sonucu = d.nokta;
    oge->basarisiz.clear();
    if (d.basarisiz_ozellik) oge->basarisiz[d.basarisiz_ozellik] = E_FAIL;
    const int onceki = sinama::gunluk_say(sinama::UYARI, "");
    const auto [b, bolge] = ot::oge_bilgisi(d.yer.x, d.yer.y);
    oge_esit(b, d.beklenen);
    ESIT(bolge, d.bolge);
    ESIT(sinama::gunluk_say(sinama::UYARI, ""), onceki + 1);
    ESIT(sinama::gunluk_say(sinama::UYARI, std::string("oge_bilgisi=okunamadi ") + d.uyari),
         static_cast<int>(std::count_if(std::begin(hatalar), &d + 1, [&](const auto& h) {
           return std::string(h.uyari) == d.uyari;
         })));
    ++hata_sayisi;
  }
  ESIT(sinama::gunluk_say(sinama::AYIKLA, "UIA sorgusu basarisiz"), hata_sayisi);
  nesne->nokta_sonucu = S_OK;
  oge->basarisiz.clear();
  // No element at the point: the Win32 reading, silently.
  nesne->oge = nullptr;
  oge_esit(ot::oge_bilgisi(dugme.x, dugme.y).first, win32);
  ESIT(sinama::gunluk_say(sinama::AYIKLA, "UIA sorgusu basarisiz"), hata_sayisi);
  ESIT(sinama::gunluk_say(sinama::UYARI, ""), hata_sayisi);
  ESIT(sinama::gunluk_say(sinama::AYIKLA, "UIA baslatilamadi"), 0);

  // Another thread never uses this thread's object: it tries to make its own.
  const int onceki = nesne->cagri;
  std::thread([&] {
    ot::is_parcacigi_baslat();
    oge_esit(ot::oge_bilgisi(dugme.x, dugme.y).first, win32);
    ot::is_parcacigi_bitir();
  }).join();
  ESIT(nesne->cagri, onceki);
  ESIT(sinama::gunluk_say(sinama::AYIKLA, "UIA baslatilamadi"), 1);
  ESIT(sinama::gunluk_say(sinama::UYARI, "oge_bilgisi=okunamadi sebep=uia_yok"), 1);

  // An object without time limits (Windows 7) still answers.
  auto* eski = new SahteUia(false);
  eski->oge = oge;
  ot::uia_nesnesi_ata(eski);
  ESIT(eski->baglanti_suresi, 0ul);
  ESIT(ot::oge_bilgisi(dugme.x, dugme.y).first.kontrol_turu, std::string("dugme"));
  ESIT(eski->cagri, 1);

  // Every element was released; leaving the thread releases the automation
  // objects and their cache requests.
  ESIT(oge->sayac, 1L);
  ESIT(nesne->sayac, 1L);
  ESIT(nesne->istekler[0]->sayac, 1L);
  ot::is_parcacigi_bitir();
  ESIT(eski->sayac, 1L);
  ESIT(eski->istekler[0]->sayac, 1L);
  oge->Release();
  nesne->Release();
  eski->Release();
}

}  // namespace

int main(int argc, char** argv) {
  return sinama::calistir(argc, argv, {{"yedek", yedek_durumu}, {"uia", uia_durumu}});
}
