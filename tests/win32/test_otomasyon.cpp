// Element info: the Win32 fall-back against real controls of another process
// (Wine has no UI Automation), and the UI Automation path over an automation
// object of the test's own.
#include "gunluk_yakala.h"
#include "sinama.h"
#include "win32_arac.h"

#include <thread>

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
  ot::is_parcacigi_baslat();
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

  // Each query tried to make the automation object again and said so.
  ESIT(sinama::gunluk_say(sinama::AYIKLA, "UIA baslatilamadi"), 10);
  ESIT(sinama::gunluk_say(sinama::AYIKLA, "UIA sorgusu basarisiz"), 0);
  ot::is_parcacigi_bitir();
}

#define YER_TUTUCU(ad) \
  HRESULT STDMETHODCALLTYPE ad() override { return E_NOTIMPL; }

// COM reference counting shared by the fakes.
template <typename Arayuz>
struct SahteCom : Arayuz {
  LONG sayac = 1;
  IID iid;
  explicit SahteCom(const IID& kimlik) : iid(kimlik) {}
  virtual ~SahteCom() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID istenen, void** nesne) override {
    if (IsEqualIID(istenen, IID_IUnknown) || IsEqualIID(istenen, iid)) {
      *nesne = this;
      this->AddRef();
      return S_OK;
    }
    *nesne = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++sayac); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG kalan = --sayac;
    if (kalan == 0) delete this;
    return static_cast<ULONG>(kalan);
  }
};

struct SahteOge : SahteCom<uia::IUIAutomationElement> {
  SahteOge() : SahteCom(uia::IID_IUIAutomationElement_) {}
  const wchar_t* ad = L"";  // null: no name at all
  int tur = 50000;
  HRESULT ad_sonucu = S_OK, tur_sonucu = S_OK, sifre_sonucu = S_OK, dikdortgen_sonucu = S_OK;
  VARTYPE sifre_turu = VT_BOOL;
  bool sifre = false;
  RECT dikdortgen{};

  HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int kimlik, VARIANT* deger) override {
    if (kimlik != uia::UIA_IsPasswordPropertyId_) return E_INVALIDARG;
    if (FAILED(sifre_sonucu)) return sifre_sonucu;
    deger->vt = sifre_turu;
    if (sifre_turu == VT_BOOL) deger->boolVal = sifre ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CurrentControlType(int* deger) override {
    *deger = tur;
    return tur_sonucu;
  }
  HRESULT STDMETHODCALLTYPE get_CurrentName(BSTR* deger) override {
    if (FAILED(ad_sonucu)) return ad_sonucu;
    *deger = ad ? SysAllocString(ad) : nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CurrentBoundingRectangle(RECT* deger) override {
    *deger = dikdortgen;
    return dikdortgen_sonucu;
  }
  YER_TUTUCU(SetFocus)
  YER_TUTUCU(GetRuntimeId)
  YER_TUTUCU(FindFirst)
  YER_TUTUCU(FindAll)
  YER_TUTUCU(FindFirstBuildCache)
  YER_TUTUCU(FindAllBuildCache)
  YER_TUTUCU(BuildUpdatedCache)
  YER_TUTUCU(GetCurrentPropertyValueEx)
  YER_TUTUCU(GetCachedPropertyValue)
  YER_TUTUCU(GetCachedPropertyValueEx)
  YER_TUTUCU(GetCurrentPatternAs)
  YER_TUTUCU(GetCachedPatternAs)
  YER_TUTUCU(GetCurrentPattern)
  YER_TUTUCU(GetCachedPattern)
  YER_TUTUCU(GetCachedParent)
  YER_TUTUCU(GetCachedChildren)
  YER_TUTUCU(get_CurrentProcessId)
  YER_TUTUCU(get_CurrentLocalizedControlType)
  YER_TUTUCU(get_CurrentAcceleratorKey)
  YER_TUTUCU(get_CurrentAccessKey)
  YER_TUTUCU(get_CurrentHasKeyboardFocus)
  YER_TUTUCU(get_CurrentIsKeyboardFocusable)
  YER_TUTUCU(get_CurrentIsEnabled)
  YER_TUTUCU(get_CurrentAutomationId)
  YER_TUTUCU(get_CurrentClassName)
  YER_TUTUCU(get_CurrentHelpText)
  YER_TUTUCU(get_CurrentCulture)
  YER_TUTUCU(get_CurrentIsControlElement)
  YER_TUTUCU(get_CurrentIsContentElement)
  YER_TUTUCU(get_CurrentIsPassword)
  YER_TUTUCU(get_CurrentNativeWindowHandle)
  YER_TUTUCU(get_CurrentItemType)
  YER_TUTUCU(get_CurrentIsOffscreen)
  YER_TUTUCU(get_CurrentOrientation)
  YER_TUTUCU(get_CurrentFrameworkId)
  YER_TUTUCU(get_CurrentIsRequiredForForm)
  YER_TUTUCU(get_CurrentItemStatus)
};

struct SahteUia : SahteCom<uia::IUIAutomation> {
  SahteUia() : SahteCom(uia::IID_IUIAutomation_) {}
  SahteOge* oge = nullptr;  // handed out (with a new reference) by ElementFromPoint
  HRESULT nokta_sonucu = S_OK;
  POINT son_nokta{};
  int cagri = 0;

  HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT nokta,
                                             uia::IUIAutomationElement** sonuc) override {
    ++cagri;
    son_nokta = nokta;
    *sonuc = nullptr;
    if (FAILED(nokta_sonucu)) return nokta_sonucu;
    if (oge) {
      oge->AddRef();
      *sonuc = oge;
    }
    return S_OK;
  }
  YER_TUTUCU(CompareElements)
  YER_TUTUCU(CompareRuntimeIds)
  YER_TUTUCU(GetRootElement)
  YER_TUTUCU(ElementFromHandle)
};

void uia_durumu() {
  ot::is_parcacigi_baslat();
  sinama::Yardimci yardimci(L"kontroller 200 150 400 300");
  KONTROL(yardimci.hazir());
  if (!yardimci.hazir()) return;
  const POINT dugme = orta(yardimci.pencereler[1]);
  const char* baslik = "Sinama Penceresi";

  auto* nesne = new SahteUia;
  auto* oge = new SahteOge;
  nesne->oge = oge;
  ot::uia_nesnesi_ata(nesne);
  ESIT(nesne->sayac, 2L);

  // A password field as UI Automation reports it: name, word, the title of the
  // window under the point, and the field's rectangle as left, top, width, height.
  oge->ad = L"Parola ğüş";
  oge->tur = 50004;
  oge->sifre = true;
  oge->dikdortgen = RECT{-1900, 20, -1790, 42};
  {
    const auto [b, bolge] = ot::oge_bilgisi(dugme.x, dugme.y);
    oge_esit(b, bilgi("Parola \xC4\x9F\xC3\xBC\xC5\x9F", "metin_alani", baslik, true));
    KONTROL((bolge == Bolge{-1900, 20, 110, 22}));
    ESIT(nesne->son_nokta.x, dugme.x);
    ESIT(nesne->son_nokta.y, dugme.y);
  }
  // The rectangle cannot be read: still a password field, nothing to pixelate.
  oge->dikdortgen_sonucu = E_FAIL;
  KONTROL(ot::oge_bilgisi(dugme.x, dugme.y).first.sifre_alani);
  KONTROL(!ot::oge_bilgisi(dugme.x, dugme.y).second);
  // The password property fails or is empty: not a password field.
  oge->sifre_sonucu = E_FAIL;
  KONTROL(!ot::oge_bilgisi(dugme.x, dugme.y).first.sifre_alani);
  oge->sifre_sonucu = S_OK;
  oge->sifre_turu = VT_EMPTY;
  KONTROL(!ot::oge_bilgisi(dugme.x, dugme.y).first.sifre_alani);
  oge->sifre_turu = VT_BOOL;
  oge->sifre = false;

  // A name equal to the title stays on this path; a missing name is empty.
  oge->ad = L"Sinama Penceresi";
  ESIT(ot::oge_bilgisi(dugme.x, dugme.y).first.ad, std::string(baslik));
  oge->ad = nullptr;
  ESIT(ot::oge_bilgisi(dugme.x, dugme.y).first.ad, std::string());

  // Control types through the table; unknown ones give "bilinmeyen".
  const std::pair<int, const char*> turler[] = {
      {50000, "dugme"},      {50033, "panel"},      {50032, "pencere"}, {50023, "bilinmeyen"},
      {50015, "bilinmeyen"}, {50001, "bilinmeyen"}, {0, "bilinmeyen"},  {50034, "bilinmeyen"}};
  for (const auto& [tur, kelime] : turler) {
    oge->tur = tur;
    ESIT(ot::oge_bilgisi(dugme.x, dugme.y).first.kontrol_turu, std::string(kelime));
  }
  ESIT(sinama::gunluk_kayitlari().size(), 0u);

  // A failing query falls back to Win32, with one DEBUG line each; no element
  // falls back silently.
  const OgeBilgisi win32 = bilgi("Tamam", "dugme", baslik, false);
  oge->tur_sonucu = E_FAIL;
  oge_esit(ot::oge_bilgisi(dugme.x, dugme.y).first, win32);
  oge->tur_sonucu = S_OK;
  oge->ad_sonucu = E_OUTOFMEMORY;
  oge_esit(ot::oge_bilgisi(dugme.x, dugme.y).first, win32);
  oge->ad_sonucu = S_OK;
  nesne->nokta_sonucu = E_FAIL;
  oge_esit(ot::oge_bilgisi(dugme.x, dugme.y).first, win32);
  ESIT(sinama::gunluk_say(sinama::AYIKLA, "UIA sorgusu basarisiz"), 3);
  nesne->nokta_sonucu = S_OK;
  nesne->oge = nullptr;
  oge_esit(ot::oge_bilgisi(dugme.x, dugme.y).first, win32);
  ESIT(sinama::gunluk_say(sinama::AYIKLA, "UIA sorgusu basarisiz"), 3);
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

  // Every element was released; leaving the thread releases the automation object.
  ESIT(oge->sayac, 1L);
  ot::is_parcacigi_bitir();
  ESIT(nesne->sayac, 1L);
  oge->Release();
  nesne->Release();
}

}  // namespace

int main(int argc, char** argv) {
  return sinama::calistir(argc, argv, {{"yedek", yedek_durumu}, {"uia", uia_durumu}});
}
