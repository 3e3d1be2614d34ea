// Element info at a screen point: UI Automation first, the window under the
// point as read by Win32 when that gives nothing.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "korvane/gunluk.h"
#include "korvane/sistem/win32/otomasyon_uia.h"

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
thread_local bool com_baslatildi = false;

// A failed UI Automation call, with the method and its HRESULT.
class UiaHatasi : public std::runtime_error {
 public:
  UiaHatasi(const char* islem, HRESULT sonuc)
      : std::runtime_error(std::string(islem) + " hr=" + onaltilik(sonuc)) {}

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

// The thread's automation object, made on first use; null when it cannot be.
// CUIAutomation is an in-process server (UIAutomationCore.dll); asking for local
// or remote servers as well only adds a lookup through the COM service that,
// where the class is missing, can block the worker (seen under Wine).
uia::IUIAutomation* uia_al() {
  if (uia_nesnesi) return uia_nesnesi;
  void* nesne = nullptr;
  const HRESULT sonuc = CoCreateInstance(uia::CLSID_CUIAutomation_, nullptr, CLSCTX_INPROC_SERVER,
                                         uia::IID_IUIAutomation_, &nesne);
  if (FAILED(sonuc) || !nesne) {
    gunlukcu().debug("UIA baslatilamadi: %s", UiaHatasi("CoCreateInstance", sonuc).what());
    return nullptr;
  }
  uia_nesnesi = static_cast<uia::IUIAutomation*>(nesne);
  return uia_nesnesi;
}

std::optional<std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>>> uia_ile(int x, int y) {
  uia::IUIAutomation* nesne = uia_al();
  if (!nesne) return std::nullopt;
  Birak<uia::IUIAutomationElement> oge;
  denetle(nesne->ElementFromPoint(POINT{x, y}, &oge.p), "ElementFromPoint");
  if (!oge.p) return std::nullopt;

  cekirdek::OgeBilgisi bilgi;
  BSTR ad = nullptr;
  denetle(oge.p->get_CurrentName(&ad), "CurrentName");
  bilgi.ad = utf8(ad, ad ? static_cast<int>(SysStringLen(ad)) : 0);
  SysFreeString(ad);
  int tur = 0;
  denetle(oge.p->get_CurrentControlType(&tur), "CurrentControlType");
  bilgi.kontrol_turu = kontrol_kelimesi(tur);

  // The password property and the field's rectangle: a failure here only
  // leaves them unknown.
  std::optional<Bolge> sifre_bolgesi;
  VARIANT deger;
  VariantInit(&deger);
  if (SUCCEEDED(oge.p->GetCurrentPropertyValue(uia::UIA_IsPasswordPropertyId_, &deger)) &&
      deger.vt == VT_BOOL) {
    bilgi.sifre_alani = deger.boolVal != VARIANT_FALSE;
  }
  VariantClear(&deger);
  if (bilgi.sifre_alani) {
    RECT dikdortgen{};
    if (SUCCEEDED(oge.p->get_CurrentBoundingRectangle(&dikdortgen))) {
      sifre_bolgesi = Bolge{dikdortgen.left, dikdortgen.top, dikdortgen.right - dikdortgen.left,
                            dikdortgen.bottom - dikdortgen.top};
    }
  }
  bilgi.pencere_basligi = pencere_basligi(x, y);
  return std::make_pair(std::move(bilgi), sifre_bolgesi);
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

std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> oge_bilgisi(int x, int y) {
  try {
    if (auto sonuc = uia_ile(x, y)) return std::move(*sonuc);
  } catch (const std::exception& hata) {
    gunlukcu().debug("UIA sorgusu basarisiz: %s", hata.what());
  } catch (...) {
    gunlukcu().debug("UIA sorgusu basarisiz");
  }
  return temel_bilgi(x, y);
}

void uia_nesnesi_ata(uia::IUIAutomation* nesne) {
  if (nesne) nesne->AddRef();
  if (uia_nesnesi) uia_nesnesi->Release();
  uia_nesnesi = nesne;
}

void is_parcacigi_baslat() {
  if (com_baslatildi) return;
  // S_FALSE (already in a single-threaded apartment) must be balanced too;
  // a thread in another apartment is left as it is.
  com_baslatildi = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void is_parcacigi_bitir() {
  uia_nesnesi_ata(nullptr);
  if (com_baslatildi) {
    CoUninitialize();
    com_baslatildi = false;
  }
}

}  // namespace korvane::sistem::otomasyon
