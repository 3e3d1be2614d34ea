// Global hotkeys: registration by id and WM_HOTKEY read from the thread's queue,
// with the chord typed through SendInput, under Wine.
#include "gunluk_yakala.h"
#include "sinama.h"
#include "win32_arac.h"

#include "korvane/sistem/win32/kisayol.h"

using korvane::sistem::kisayol::win32::kisayol_kimligi;
using korvane::sistem::kisayol::win32::KisayolKayitlari;
using namespace std::chrono_literals;

namespace {

constexpr int CTRL_SHIFT = MOD_CONTROL | MOD_SHIFT | MOD_NOREPEAT;

// The ids of the hotkeys that fire within `sure`, read as Qt's filter reads them.
std::vector<int> basilanlar(std::chrono::milliseconds sure = 500ms) {
  std::vector<int> kimlikler;
  const auto son = std::chrono::steady_clock::now() + sure;
  while (std::chrono::steady_clock::now() < son) {
    MSG mesaj;
    while (PeekMessageW(&mesaj, nullptr, 0, 0, PM_REMOVE)) {
      if (const auto kimlik = kisayol_kimligi("windows_generic_MSG", &mesaj)) {
        kimlikler.push_back(*kimlik);
      }
      DispatchMessageW(&mesaj);
    }
    Sleep(5);
  }
  return kimlikler;
}

void ctrl_shift_f5() { sinama::tuslara_bas({VK_CONTROL, VK_SHIFT, VK_F5}); }

void kayit_durumu() {
  {
    KisayolKayitlari kayitlar;
    int hata = -1;
    KONTROL(kayitlar.kaydet(1, CTRL_SHIFT, VK_F5, &hata));
    ESIT(hata, 0);
    KONTROL(kayitlar.kaydet(2, CTRL_SHIFT, VK_F6, &hata));
    ctrl_shift_f5();
    ESIT(basilanlar(), std::vector<int>{1});
    sinama::tuslara_bas({VK_CONTROL, VK_SHIFT, VK_F6});
    ESIT(basilanlar(), std::vector<int>{2});
    // Another chord, or the key without its modifiers, fires nothing.
    sinama::tuslara_bas({VK_CONTROL, VK_F5});
    sinama::tuslara_bas({VK_F5});
    ESIT(basilanlar(300ms).size(), 0u);

    // The same chord a second time is refused with the system's reason.
    KONTROL(!kayitlar.kaydet(3, CTRL_SHIFT, VK_F5, &hata));
    ESIT(hata, static_cast<int>(ERROR_HOTKEY_ALREADY_REGISTERED));
    ESIT(kayitlar.kimlikler(), (std::vector<int>{1, 2}));

    // Removed: nothing fires any more.
    kayitlar.sil(1);
    ctrl_shift_f5();
    ESIT(basilanlar(300ms).size(), 0u);
    ESIT(kayitlar.kimlikler(), std::vector<int>{2});
    kayitlar.sil(1);  // again: ignored
  }
  // What was left registered went with the object: the chord is free again.
  KisayolKayitlari yeni;
  int hata = -1;
  KONTROL(yeni.kaydet(7, CTRL_SHIFT, VK_F6, &hata));
  yeni.hepsini_sil();
  ESIT(yeni.kimlikler().size(), 0u);
}

// A chord another program holds cannot be taken.
void baska_program_durumu() {
  sinama::Yardimci yardimci(L"kisayol 600 400 200 100");
  KONTROL(yardimci.hazir());
  KisayolKayitlari kayitlar;
  int hata = 0;
  KONTROL(!kayitlar.kaydet(1, CTRL_SHIFT, VK_F5, &hata));
  ESIT(hata, static_cast<int>(ERROR_HOTKEY_ALREADY_REGISTERED));
}

void cozme_durumu() {
  MSG mesaj{};
  mesaj.message = WM_HOTKEY;
  mesaj.wParam = 42;
  ESIT(kisayol_kimligi("windows_generic_MSG", &mesaj), std::optional<int>(42));
  ESIT(kisayol_kimligi("windows_dispatcher_MSG", &mesaj), std::optional<int>(42));
  // Other event types (Qt's names on other systems) and other messages pass.
  for (const char* tur : {"xcb_generic_event_t", "windows_generic_msg", "", "windows_MSG"}) {
    KONTROL(!kisayol_kimligi(tur, &mesaj));
  }
  mesaj.message = WM_KEYDOWN;
  KONTROL(!kisayol_kimligi("windows_generic_MSG", &mesaj));
  KONTROL(!kisayol_kimligi("windows_generic_MSG", nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  return sinama::calistir(
      argc, argv,
      {{"kayit", kayit_durumu}, {"baska_program", baska_program_durumu}, {"cozme", cozme_durumu}});
}
