// Element info at a screen point: UI Automation first, the window under the
// point as read by Win32 when that gives nothing.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/win32/dpi.h"
#include "korvane/sistem/win32/gorunurluk.h"
#include "korvane/sistem/win32/otomasyon_uia.h"
#include "korvane/sistem/win32/tiklama_kanca.h"

namespace korvane::sistem::otomasyon {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.otomasyon");
  return *g;
}

constexpr LONG ES_PASSWORD_BITI = 0x20;
constexpr int SINIF_ADI_UZUNLUGU = 256;

// The calling thread's automation object and whether the thread is in an
// apartment of ours. Raw: they must go before the apartment does, not at thread exit.
thread_local uia::IUIAutomation* uia_nesnesi = nullptr;
thread_local uia::IUIAutomationCacheRequest* onbellek = nullptr;  // made with uia_nesnesi
thread_local bool com_baslatildi = false;
thread_local bool uia_yok_bildirildi = false;  // the thread's one WARNING when there is no UIA

// What one click asks the element for, all in one request.
constexpr int ONBELLEK_OZELLIKLERI[] = {
    uia::UIA_NamePropertyId_, uia::UIA_ControlTypePropertyId_, uia::UIA_IsPasswordPropertyId_,
    uia::UIA_BoundingRectanglePropertyId_, uia::UIA_NativeWindowHandlePropertyId_};

// A failed UI Automation call, with the method and its HRESULT.
class UiaHatasi : public std::runtime_error {
 public:
  UiaHatasi(const char* islem, HRESULT sonuc)
      : std::runtime_error(std::string(islem) + " hr=" + onaltilik(sonuc)), sonuc(sonuc) {}
  HRESULT sonuc;

 private:
  static std::string onaltilik(HRESULT sonuc) {
    char metin[16];
    std::snprintf(metin, sizeof metin, "0x%08lX", static_cast<unsigned long>(sonuc));
    return metin;
  }
};

void denetle(HRESULT sonuc, const char* islem) {
  if (FAILED(sonuc)) throw UiaHatasi(islem, sonuc);
}

// Releases a COM interface at the end of its scope.
template <typename T>
struct Birak {
  T* p = nullptr;
  ~Birak() {
    if (p) p->Release();
  }
};

std::string utf8(const wchar_t* metin, int uzunluk) {
  if (!metin || uzunluk <= 0) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, metin, uzunluk, nullptr, 0, nullptr, nullptr);
  std::string sonuc(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, metin, uzunluk, sonuc.data(), n, nullptr, nullptr);
  return sonuc;
}

// A window's text up to its first NUL; empty when it has none.
std::string pencere_metni(HWND pencere) {
  const int n = GetWindowTextLengthW(pencere);
  if (n <= 0) return {};
  std::wstring tampon(static_cast<std::size_t>(n) + 1, L'\0');
  const int okunan = GetWindowTextW(pencere, tampon.data(), n + 1);
  tampon.resize(static_cast<std::size_t>(okunan > 0 ? okunan : 0));
  const auto nul = tampon.find(L'\0');
  if (nul != std::wstring::npos) tampon.resize(nul);
  return utf8(tampon.data(), static_cast<int>(tampon.size()));
}

// The title of the top-level window under the point.
std::string pencere_basligi(int x, int y) {
  const HWND pencere = WindowFromPoint(POINT{x, y});
  if (!pencere) return {};
  HWND kok = GetAncestor(pencere, GA_ROOT);
  if (!kok) kok = pencere;
  return pencere_metni(kok);
}

// How long a click waits for another program's UI Automation provider: to hand
// over the element, then for the one cached request. Microsoft's defaults (2 s
// and 20 s) let a hung program hold the worker, and the steps after it, for tens
// of seconds.
constexpr DWORD BAGLANTI_ZAMAN_ASIMI_MS = 500;
constexpr DWORD ISLEM_ZAMAN_ASIMI_MS = 1000;

// The query's time limits, where the object has them (IUIAutomation2, Windows 8
// on); Windows 7's object keeps its defaults.
void sureleri_ayarla(uia::IUIAutomation* nesne) {
  void* arayuz = nullptr;
  if (FAILED(nesne->QueryInterface(uia::IID_IUIAutomation2_, &arayuz)) || !arayuz) return;
  auto* nesne2 = static_cast<uia::IUIAutomation2*>(arayuz);
  const HRESULT baglanti = nesne2->put_ConnectionTimeout(BAGLANTI_ZAMAN_ASIMI_MS);
  const HRESULT islem = nesne2->put_TransactionTimeout(ISLEM_ZAMAN_ASIMI_MS);
  if (FAILED(baglanti) || FAILED(islem)) gunlukcu().debug("UIA zaman asimlari ayarlanamadi");
  nesne2->Release();
}

// The thread's automation object, made on first use; null when it cannot be.
// CUIAutomation8 first (it has the time limits), CUIAutomation where it is
// missing. Both are in-process servers (UIAutomationCore.dll); asking for local
// or remote servers as well only adds a lookup through the COM service that,
// where the class is missing, can block the worker (seen under Wine).
uia::IUIAutomation* uia_al() {
  if (uia_nesnesi) return uia_nesnesi;
  void* nesne = nullptr;
  HRESULT sonuc = CoCreateInstance(uia::CLSID_CUIAutomation8_, nullptr, CLSCTX_INPROC_SERVER,
                                   uia::IID_IUIAutomation_, &nesne);
  if (FAILED(sonuc) || !nesne) {
    nesne = nullptr;
    sonuc = CoCreateInstance(uia::CLSID_CUIAutomation_, nullptr, CLSCTX_INPROC_SERVER,
                             uia::IID_IUIAutomation_, &nesne);
  }
  if (FAILED(sonuc) || !nesne) {
    gunlukcu().debug("UIA baslatilamadi: %s", UiaHatasi("CoCreateInstance", sonuc).what());
    // Every click then gets only the Win32 reading: said once per worker thread.
    if (!uia_yok_bildirildi) gunlukcu().warning("oge_bilgisi=okunamadi sebep=uia_yok");
    uia_yok_bildirildi = true;
    return nullptr;
  }
  uia_nesnesi_ata(static_cast<uia::IUIAutomation*>(nesne));
  static_cast<uia::IUIAutomation*>(nesne)->Release();
  return uia_nesnesi;
}

// The thread's cache request: everything the caption and the password rule need,
// fetched from the other program in one round trip.
uia::IUIAutomationCacheRequest* onbellek_istegi(uia::IUIAutomation* nesne) {
  if (onbellek) return onbellek;
  Birak<uia::IUIAutomationCacheRequest> istek;
  denetle(nesne->CreateCacheRequest(&istek.p), "CreateCacheRequest");
  if (!istek.p) throw UiaHatasi("CreateCacheRequest", E_POINTER);
  for (const int ozellik : ONBELLEK_OZELLIKLERI) {
    denetle(istek.p->AddProperty(ozellik), "AddProperty");
  }
  onbellek = istek.p;
  istek.p = nullptr;
  return onbellek;
}

// One cached property; an empty VARIANT when the element has none.
struct Deger {
  VARIANT v;
  Deger() { VariantInit(&v); }
  ~Deger() { VariantClear(&v); }
  Deger(const Deger&) = delete;
  Deger& operator=(const Deger&) = delete;
};

void onbellekten(uia::IUIAutomationElement* oge, int ozellik, Deger* deger, const char* islem) {
  denetle(oge->GetCachedPropertyValue(ozellik, &deger->v), islem);
}

// A bounding rectangle as UI Automation gives it: four doubles, left, top,
// width, height. None when it is missing, malformed or empty (an element off
// the screen has an empty one).
std::optional<Bolge> dikdortgen_oku(const VARIANT& deger) {
  if (deger.vt != (VT_ARRAY | VT_R8) || !deger.parray) return std::nullopt;
  SAFEARRAY* dizi = deger.parray;
  LONG alt = 0, ust = -1;
  if (SafeArrayGetDim(dizi) != 1 || FAILED(SafeArrayGetLBound(dizi, 1, &alt)) ||
      FAILED(SafeArrayGetUBound(dizi, 1, &ust)) || ust - alt + 1 < 4) {
    return std::nullopt;
  }
  void* veri = nullptr;
  if (FAILED(SafeArrayAccessData(dizi, &veri)) || !veri) return std::nullopt;
  const auto* d = static_cast<const double*>(veri);
  const Bolge bolge{static_cast<int>(d[0]), static_cast<int>(d[1]), static_cast<int>(d[2]),
                    static_cast<int>(d[3])};
  SafeArrayUnaccessData(dizi);
  if (bolge.genislik <= 0 || bolge.yukseklik <= 0) return std::nullopt;
  return bolge;
}

// The whole desktop: covers any window captured.
Bolge masaustu() {
  return Bolge{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
               GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::optional<Bolge> pencere_bolgesi(HWND pencere) {
  RECT r{};
  if (!pencere || !GetWindowRect(pencere, &r) || r.right <= r.left || r.bottom <= r.top) {
    return std::nullopt;
  }
  return Bolge{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

Bolge icine_alan_bolge(std::uintptr_t oge_penceresi, int x, int y) {
  if (auto bolge = pencere_bolgesi(reinterpret_cast<HWND>(oge_penceresi))) return *bolge;
  // The smallest window under the point holds the element; its top-level window
  // is "the whole window" the capture shows.
  const HWND altindaki = WindowFromPoint(POINT{x, y});
  if (auto bolge = pencere_bolgesi(altindaki)) return *bolge;
  if (auto bolge = pencere_bolgesi(altindaki ? GetAncestor(altindaki, GA_ROOT) : nullptr)) {
    return *bolge;
  }
  return masaustu();  // nothing known at all
}

namespace {

std::optional<std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>>> uia_ile(int x, int y) {
  uia::IUIAutomation* nesne = uia_al();
  if (!nesne) return std::nullopt;
  uia::IUIAutomationCacheRequest* istek = onbellek_istegi(nesne);
  Birak<uia::IUIAutomationElement> oge;
  denetle(nesne->ElementFromPointBuildCache(POINT{x, y}, istek, &oge.p),
          "ElementFromPointBuildCache");
  if (!oge.p) return std::nullopt;

  // Everything below is read from the cache: no further call reaches the program.
  cekirdek::OgeBilgisi bilgi;
  {
    Deger ad;
    onbellekten(oge.p, uia::UIA_NamePropertyId_, &ad, "CachedName");
    if (ad.v.vt == VT_BSTR && ad.v.bstrVal) {
      bilgi.ad = utf8(ad.v.bstrVal, static_cast<int>(SysStringLen(ad.v.bstrVal)));
    }
  }
  {
    Deger tur;
    onbellekten(oge.p, uia::UIA_ControlTypePropertyId_, &tur, "CachedControlType");
    bilgi.kontrol_turu = kontrol_kelimesi(tur.v.vt == VT_I4 ? tur.v.lVal : 0);
  }
  {
    // A property the element does not support comes back as another type (the
    // "not supported" object): not a password field. A failed read is no answer.
    Deger sifre;
    onbellekten(oge.p, uia::UIA_IsPasswordPropertyId_, &sifre, "CachedIsPassword");
    bilgi.sifre_alani = sifre.v.vt == VT_BOOL && sifre.v.boolVal != VARIANT_FALSE;
  }
  std::optional<Bolge> sifre_bolgesi;
  if (bilgi.sifre_alani) {
    // A password field is always covered: its own rectangle, else the best one
    // known to hold it.
    Deger dikdortgen;
    if (SUCCEEDED(
            oge.p->GetCachedPropertyValue(uia::UIA_BoundingRectanglePropertyId_, &dikdortgen.v))) {
      sifre_bolgesi = dikdortgen_oku(dikdortgen.v);
    }
    if (!sifre_bolgesi) {
      Deger pencere;
      std::uintptr_t tutamac = 0;
      if (SUCCEEDED(
              oge.p->GetCachedPropertyValue(uia::UIA_NativeWindowHandlePropertyId_, &pencere.v)) &&
          pencere.v.vt == VT_I4) {
        tutamac = static_cast<std::uintptr_t>(static_cast<ULONG>(pencere.v.lVal));
      }
      sifre_bolgesi = icine_alan_bolge(tutamac, x, y);
    }
  }
  bilgi.pencere_basligi = pencere_basligi(x, y);
  return std::make_pair(std::move(bilgi), sifre_bolgesi);
}

bool zaman_asimi_mi(HRESULT sonuc) {
  return sonuc == uia::UIA_E_TIMEOUT_ || sonuc == HRESULT_FROM_WIN32(ERROR_TIMEOUT);
}

}  // namespace

std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> temel_bilgi(int x, int y) {
  cekirdek::OgeBilgisi bilgi;
  bilgi.pencere_basligi = pencere_basligi(x, y);
  const HWND pencere = WindowFromPoint(POINT{x, y});
  std::string sinif;
  if (pencere) {
    bilgi.ad = pencere_metni(pencere);
    wchar_t tampon[SINIF_ADI_UZUNLUGU] = {};
    const int n = GetClassNameW(pencere, tampon, SINIF_ADI_UZUNLUGU);
    sinif = utf8(tampon, n);
  }
  bilgi.kontrol_turu = sinif_kelimesi(sinif);
  if (pencere && sinif == "Edit") {
    bilgi.sifre_alani = (GetWindowLongW(pencere, GWL_STYLE) & ES_PASSWORD_BITI) != 0;
  }
  // A top-level window's own area carries its title as text: no name of its own.
  if (bilgi.ad == bilgi.pencere_basligi) bilgi.ad.clear();
  // A password field's text may be the password itself: it never becomes a caption.
  if (bilgi.sifre_alani) bilgi.ad.clear();
  // Nor may it reach an image: the field's own rectangle is pixelated, as UI
  // Automation's would be (where it is missing, this path is all there is).
  std::optional<Bolge> sifre_bolgesi;
  if (RECT r{}; bilgi.sifre_alani && GetWindowRect(pencere, &r)) {
    sifre_bolgesi = Bolge{r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  return {std::move(bilgi), sifre_bolgesi};
}

namespace {

// Whether the window a press was about still lies under its point. The element
// is read well after the press (pictures wait for the worker, a slow program
// holds it): a dialog the click closed, or a window that went, leaves what was
// beneath it at the point.
bool hala_orada(HWND pencere, int x, int y) {
  if (!IsWindow(pencere) || !win32::ekranda_mi(pencere)) return false;
  const HWND altindaki = WindowFromPoint(POINT{x, y});
  return altindaki && tiklama::ayni_pencere(GetAncestor(altindaki, GA_ROOT), pencere);
}

OgeOkumasi noktadaki_oge(int x, int y) {
  bool zaman_asti = false;
  try {
    if (auto sonuc = uia_ile(x, y)) return OgeOkumasi(std::move(sonuc->first), sonuc->second);
    // Without UI Automation's element only the system's own controls tell
    // what they are (and whether they hold a password).
    auto [bilgi, bolge] = temel_bilgi(x, y);
    const Okuma okuma = bilgi.kontrol_turu == "bilinmeyen" ? Okuma::GORUNMEZ : Okuma::OKUNDU;
    return OgeOkumasi(std::move(bilgi), bolge, okuma);
  } catch (const UiaHatasi& hata) {
    gunlukcu().debug("UIA sorgusu basarisiz: %s", hata.what());
    zaman_asti = zaman_asimi_mi(hata.sonuc);
  } catch (const std::exception& hata) {
    gunlukcu().debug("UIA sorgusu basarisiz: %s", hata.what());
  } catch (...) {
    gunlukcu().debug("UIA sorgusu basarisiz");
  }
  gunlukcu().warning(zaman_asti ? "oge_bilgisi=okunamadi sebep=yanit_yok"
                                : "oge_bilgisi=okunamadi sebep=hata");
  // UI Automation did not answer: the element may be a password field that only
  // it can tell (a browser's, a Qt program's). Win32 can tell only for the
  // system's own controls; under anything else the window under the point is
  // pixelated.
  auto [bilgi, bolge] = temel_bilgi(x, y);
  if (bolge || bilgi.kontrol_turu != "bilinmeyen") return OgeOkumasi(std::move(bilgi), bolge);
  return OgeOkumasi(std::move(bilgi), icine_alan_bolge(0, x, y), Okuma::KAPALI);
}

}  // namespace

// UI Automation's own time limits (above) bound the read: a time-out is final
// here, whatever the budget.
OgeOkumasi oge_oku(int x, int y, std::chrono::milliseconds) {
  const auto basim = tiklama::basim_kaydi(x, y);
  if (!basim || !basim->pencere) return noktadaki_oge(x, y);
  const std::string baslik = utf8(basim->baslik.data(), static_cast<int>(basim->baslik.size()));
  if (!hala_orada(basim->pencere, x, y)) {
    // Whatever lies there now was not clicked, and the click may have been on
    // a password field: the window's title, no element, the picture covered.
    gunlukcu().warning("oge_bilgisi=okunamadi sebep=pencere_kapandi");
    cekirdek::OgeBilgisi bilgi;
    bilgi.pencere_basligi = baslik;
    return OgeOkumasi(std::move(bilgi), masaustu(), Okuma::KAPALI);
  }
  auto sonuc = noktadaki_oge(x, y);
  // The title as the user saw it when clicking; the click may have changed it.
  sonuc.oge.pencere_basligi = baslik;
  return sonuc;
}

void uia_nesnesi_ata(uia::IUIAutomation* nesne) {
  if (nesne) {
    nesne->AddRef();
    sureleri_ayarla(nesne);
  }
  if (onbellek) onbellek->Release();
  onbellek = nullptr;
  if (uia_nesnesi) uia_nesnesi->Release();
  uia_nesnesi = nesne;
}

void is_parcacigi_baslat() {
  // The capture and the window rectangles are read on this thread too.
  win32::dpi_farkindaligi_ayarla();
  if (com_baslatildi) return;
  // S_FALSE (already in a single-threaded apartment) must be balanced too;
  // a thread in another apartment is left as it is.
  com_baslatildi = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void is_parcacigi_bitir() {
  uia_nesnesi_ata(nullptr);
  uia_yok_bildirildi = false;
  if (com_baslatildi) {
    CoUninitialize();
    com_baslatildi = false;
  }
}

}  // namespace korvane::sistem::otomasyon
