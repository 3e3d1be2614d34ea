// The main window: the controls strip above the step list and the preview, the
// menus, and the recording flow (countdown, floating bar, recorder, hotkeys).
// The recording rules live in KayitYonetimi; the window builds and forwards.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvane/cekirdek/adim_qt.h"

class QAction;
class QUrl;

namespace korvane::arayuz {

class AdimListesi;
class GeriSayim;
class KayanKayitCubugu;
class KayitKontrol;
class KayitYonetimi;
class OnizlemeWidget;
namespace pencere_yeri {
class YerKoruyucu;
}

class AnaPencere : public QMainWindow {
  Q_OBJECT

 public:
  // What the window opens outside itself. The defaults are the real dialogs,
  // message boxes and the desktop's handlers; tests put in stand-ins.
  struct Disari {
    std::function<QMessageBox::StandardButton(QWidget* ust, const QString& baslik,
                                              const QString& metin)>
        soru;
    std::function<void(QWidget* ust, const QString& baslik, const QString& metin)> uyari;
    std::function<bool(const std::vector<cekirdek::AdimPtr>& adimlar, QWidget* ust)> disa_aktar;
    std::function<void(QWidget* ust)> ayarlar;
    std::function<void(QWidget* ust)> hakkinda;
    std::function<void(const QString& konu, QWidget* ust)> yardim;
    std::function<bool(const QUrl& adres)> ac;
  };

  // Builds the window without showing it; the title is the text of "uygulama.ad".
  AnaPencere();
  // Stops an active recording, revokes its step callback, closes the bar and the
  // countdown.
  ~AnaPencere() override;

  // Shows the window in its normal state (also from minimised or maximised), raises
  // and activates it.
  void one_getir();

  // The recorder's step callback: makes the step's thumbnail, emits adim_sinyali
  // and returns. Called on the recorder's worker thread, so the handler runs
  // later on the GUI thread.
  void adim_geldi(cekirdek::AdimPtr adim);

  // The desktop session ends (logout, shutdown): the questions of a close, when
  // `sorulabilir` (the system lets us ask). False cancels the end where the
  // system allows; otherwise the window then closes as after Yes.
  bool oturum_sonu(bool sorulabilir);
  // The system asks the program to end: it ends as a close answered Yes does,
  // asking nothing (the recording stopped, its folder removed).
  void sonlandir();

  Disari& disari() { return disari_; }
  KayitYonetimi& kayit_yonetimi() { return *yonetim_; }

 Q_SIGNALS:
  void adim_sinyali(korvane::cekirdek::AdimPtr adim);

 protected:
  void closeEvent(QCloseEvent* olay) override;
  void showEvent(QShowEvent* olay) override;

 private:
  friend struct AnaPencereErisimi;  // tests

  void _arayuz_kur();
  void _menuler_kur();
  // The first size: the default where it fits the screen's available area.
  void _ilk_boyutu_sigdir();
  // Hides the window for a recording, keeping its frame's place and size.
  void _gizle();
  // Shows the window, hidden for a recording, where it was: the window manager
  // would place it anew.
  void _goster();
  QAction* _eylem_ekle(QMenu* menu, const QString& metin, const QKeySequence& kisayol = {});

  // Recording flow.
  void _kaydi_baslat();
  void _geri_sayim_bitti();
  void _geri_sayimi_kaldir();
  bool _geri_sayimi_iptal();
  WId _cubuk_kur();
  void _cubuk_kapat();
  void _kaydi_bitir();
  void _kaydi_durdur();
  void _kaydi_sonlandir();
  // Makes the newest step current, scrolls it into view and shows it.
  void _son_adimi_goster();
  void _kaydi_durakla();
  void _kayda_devam();
  void _durakla_devam();
  void _durumu_goster();
  void _kisayol_tetiklendi(const QString& ad);
  void adim_isle(const cekirdek::AdimPtr& adim);
  std::vector<cekirdek::AdimPtr> _listedekiler() const;

  // Step operations, New, export, dialogs and links.
  void _adim_goster(const cekirdek::AdimPtr& adim);
  void _onizlemeyi_bosalt();
  void _metin_degisti();
  void _eylemleri_guncelle();
  bool _kayip_onaylandi();
  void _adim_sil();
  void _adim_tasi(int kaynak, int hedef);
  void _yeni_kayit();
  int _aktarilmamis_adim() const;
  void _disa_aktar();
  void _ayarlari_ac();
  void _kilavuz_ac();
  void _sss_ac();
  void _log_klasoru_ac();
  void _destek_ac();
  void _hakkinda_ac();
  bool _kayit_aktif_mi() const;
  bool _kapanabilir_mi();

  Disari disari_;
  pencere_yeri::YerKoruyucu* yer_ = nullptr;
  std::unique_ptr<KayitYonetimi> yonetim_;
  QPointer<KayanKayitCubugu> cubuk_;
  QPointer<GeriSayim> geri_sayim_;
  bool disa_aktarildi_ = false;
  // The close was agreed to (session end, the system's request): nothing is asked.
  bool kapanis_onaylandi_ = false;
  // The step the preview shows and the caption it was shown with.
  cekirdek::AdimPtr gosterilen_;
  std::string gosterilen_metin_;

  KayitKontrol* kayit_kontrol_ = nullptr;
  AdimListesi* adim_listesi_ = nullptr;
  OnizlemeWidget* onizleme_ = nullptr;

  QAction* aktar_eylem_ = nullptr;
  QAction* sil_eylem_ = nullptr;
  QAction* yukari_eylem_ = nullptr;
  QAction* asagi_eylem_ = nullptr;
  std::vector<QAction*> duzenleme_eylemleri_;
};

}  // namespace korvane::arayuz
