// The hotkey text parser and the platform-neutral part of the hotkey manager.
#include "korvane/sistem/kisayol.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/kisayol_platform.h"

namespace korvane::sistem::kisayol {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.kisayol");
  return *g;
}

// Named keys of the table, upper case; the letters and digits follow the rule
// below. "PRINT" and "SCROLLLOCK" are how Qt's key-sequence text writes the
// PrtSc and Scroll keys.
constexpr std::array<std::pair<std::string_view, int>, 23> ADLI_TUSLAR{{
    {"F1", 0x70},     {"F2", 0x71},    {"F3", 0x72},         {"F4", 0x73},     {"F5", 0x74},
    {"F6", 0x75},     {"F7", 0x76},    {"F8", 0x77},         {"F9", 0x78},     {"F10", 0x79},
    {"F11", 0x7A},    {"F12", 0x7B},   {"PAUSE", 0x13},      {"SCROLL", 0x91}, {"PRTSC", 0x2C},
    {"INS", 0x2D},    {"DEL", 0x2E},   {"HOME", 0x24},       {"END", 0x23},    {"PGUP", 0x21},
    {"PGDOWN", 0x22}, {"PRINT", 0x2C}, {"SCROLLLOCK", 0x91},
}};

// Upper case by ASCII alone, whatever the locale (a Turkish "i" must not turn
// "shift" into something else). Nothing for a part with other characters.
std::optional<std::string> ascii_buyuk(const QString& parca) {
  std::string sonuc;
  sonuc.reserve(static_cast<std::size_t>(parca.size()));
  for (const QChar c : parca) {
    const char16_t u = c.unicode();
    if (u > 0x7F) return std::nullopt;
    sonuc.push_back(static_cast<char>(u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u));
  }
  return sonuc;
}

// The virtual-key code of a key name in upper case, 0 when the table lacks it.
int tus_kodu(std::string_view ad) {
  if (ad.size() == 1 && ((ad[0] >= 'A' && ad[0] <= 'Z') || (ad[0] >= '0' && ad[0] <= '9'))) {
    return ad[0];
  }
  for (const auto& [tus, kod] : ADLI_TUSLAR) {
    if (tus == ad) return kod;
  }
  return 0;
}

}  // namespace

std::optional<std::pair<int, int>> ayristir(const QString& metin) {
  int maske = MOD_NOREPEAT;
  int tus = 0;
  for (const QString& ham : metin.split(QLatin1Char('+'))) {
    const QString parca = ham.trimmed();
    const std::optional<std::string> buyuk = ascii_buyuk(parca);
    const int kod = buyuk ? tus_kodu(*buyuk) : 0;
    if (buyuk && *buyuk == "CTRL") {
      maske |= MOD_CONTROL;
    } else if (buyuk && *buyuk == "SHIFT") {
      maske |= MOD_SHIFT;
    } else if (buyuk && *buyuk == "ALT") {
      maske |= MOD_ALT;
    } else if (kod != 0) {
      tus = kod;
    } else {
      gunlukcu().warning("bilinmeyen kisayol parcasi: %s", parca.toUtf8().constData());
      return std::nullopt;
    }
  }
  if (tus == 0) return std::nullopt;
  return std::make_pair(maske, tus);
}

bool yaziyi_engeller(int mod, int vk) {
  if (mod & (MOD_CONTROL | MOD_ALT)) return false;
  // Insert to Delete (0x2D, 0x2E), Page Up to Home (0x21-0x24) and F1 (0x70).
  constexpr std::array<int, 7> DUZENLEME{0x21, 0x22, 0x23, 0x24, 0x2D, 0x2E, 0x70};
  return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ||
         std::find(DUZENLEME.begin(), DUZENLEME.end(), vk) != DUZENLEME.end();
}

GlobalKisayolYoneticisi::GlobalKisayolYoneticisi(QObject* parent)
    : QObject(parent), platform_(platform_olustur(this)) {}

GlobalKisayolYoneticisi::GlobalKisayolYoneticisi(std::unique_ptr<KisayolPlatformu> platform,
                                                 QObject* parent)
    : QObject(parent), platform_(std::move(platform)) {}

GlobalKisayolYoneticisi::~GlobalKisayolYoneticisi() {
  // Hotkeys and the filter must not outlive the manager that reports them.
  for (const auto& kayit : std::as_const(kayitlar_)) platform_->sil(kayit.first);
  kayitlar_.clear();
  platform_->filtreyi_kaldir();
}

bool GlobalKisayolYoneticisi::kaydet(const QString& ad, int mod, int vk) {
  // A refused registration uses up its id too.
  const int kimlik = sonraki_id_++;
  int hata = 0;
  if (!platform_->kaydet(kimlik, mod, vk, &hata)) {
    gunlukcu().warning("RegisterHotKey basarisiz: ad=%s, hata=%d", ad.toUtf8().constData(), hata);
    return false;
  }
  kayitlar_.append({kimlik, ad});
  gunlukcu().info("kisayol kaydedildi: %s (id=%d)", ad.toUtf8().constData(), kimlik);
  return true;
}

void GlobalKisayolYoneticisi::temizle() {
  for (const auto& kayit : std::as_const(kayitlar_)) platform_->sil(kayit.first);
  kayitlar_.clear();
  gunlukcu().info("tum kisayollar kaldirildi");
}

void GlobalKisayolYoneticisi::kaldir() {
  temizle();
  platform_->filtreyi_kaldir();
}

void GlobalKisayolYoneticisi::tetikle(int kimlik) {
  for (const auto& kayit : std::as_const(kayitlar_)) {
    if (kayit.first == kimlik) {
      // A copy: a slot may empty the list (kaldir) while later slots still read the name.
      const QString ad = kayit.second;
      if (!ad.isEmpty()) Q_EMIT tetiklendi(ad);
      return;
    }
  }
}

}  // namespace korvane::sistem::kisayol
