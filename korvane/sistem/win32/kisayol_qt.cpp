// The Qt part of the Windows hotkeys: the native event filter that turns
// WM_HOTKEY into the manager's tetikle(id). Everything else is in kisayol.cpp.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <exception>

#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/kisayol_platform.h"
#include "korvane/sistem/win32/kisayol.h"

namespace korvane::sistem::kisayol {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.sistem.kisayol");
  return *g;
}

class Filtre : public QAbstractNativeEventFilter {
 public:
  explicit Filtre(GlobalKisayolYoneticisi* yonetici) : yonetici_(yonetici) {}

  // A slot of the signal may remove this filter; the manager outlives the call.
  bool nativeEventFilter(const QByteArray& olay_turu, void* mesaj, qintptr* sonuc) override {
    try {
      const auto kimlik = win32::kisayol_kimligi(
          std::string_view(olay_turu.constData(), static_cast<std::size_t>(olay_turu.size())),
          mesaj);
      if (!kimlik) return false;
      if (sonuc) *sonuc = 0;
      yonetici_->tetikle(*kimlik);
      return true;  // consumed, known id or not
    } catch (const std::exception& hata) {
      gunlukcu().hata_ayrintili(hata, "kisayol filtre hatasi");
    } catch (...) {
      gunlukcu().error("kisayol filtre hatasi");
    }
    return false;
  }

 private:
  GlobalKisayolYoneticisi* yonetici_;
};

}  // namespace

class GlobalKisayolYoneticisi::Platform : public KisayolPlatformu {
 public:
  explicit Platform(GlobalKisayolYoneticisi* yonetici) : filtre_(yonetici) {
    if (auto* uygulama = QCoreApplication::instance()) {
      uygulama->installNativeEventFilter(&filtre_);
      kurulu_ = true;
    }
  }
  // The filter never outlives its manager; hotkeys left registered go with it.
  ~Platform() override { filtreyi_kaldir(); }

  bool kaydet(int kimlik, int mod, int vk, int* hata) override {
    return kayitlar_.kaydet(kimlik, mod, vk, hata);
  }
  void sil(int kimlik) override { kayitlar_.sil(kimlik); }
  void filtreyi_kaldir() override {
    if (!kurulu_) return;
    if (auto* uygulama = QCoreApplication::instance()) uygulama->removeNativeEventFilter(&filtre_);
    kurulu_ = false;
  }

 private:
  Filtre filtre_;
  win32::KisayolKayitlari kayitlar_;
  bool kurulu_ = false;
};

std::unique_ptr<KisayolPlatformu> platform_olustur(GlobalKisayolYoneticisi* yonetici) {
  return std::make_unique<GlobalKisayolYoneticisi::Platform>(yonetici);
}

}  // namespace korvane::sistem::kisayol
