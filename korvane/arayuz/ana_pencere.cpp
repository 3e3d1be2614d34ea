#include "korvane/arayuz/ana_pencere.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenuBar>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "korvane/arayuz/adim_listesi.h"
#include "korvane/arayuz/ayarlar_penceresi.h"
#include "korvane/arayuz/disaaktar_penceresi.h"
#include "korvane/arayuz/geri_sayim.h"
#include "korvane/arayuz/gorunum_ortak.h"
#include "korvane/arayuz/hakkinda.h"
#include "korvane/arayuz/kayit_arac_cubugu.h"
#include "korvane/arayuz/kayit_kontrol.h"
#include "korvane/arayuz/kayit_yonetimi.h"
#include "korvane/arayuz/mesaj.h"
#include "korvane/arayuz/onizleme.h"
#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/baglantilar.h"
#include "korvane/ceviri.h"
#include "korvane/gunluk.h"
#include "korvane/yol_metni.h"
#include "korvane/yollar.h"

namespace korvane::arayuz {

using cekirdek::AdimPtr;

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const gunluk::Gunlukcu g("korvane.arayuz.ana_pencere");
  return g;
}

// Exceptions never cross the event loop: a slot's failure is logged by kind.
template <typename F>
void korumali(const char* ne, F&& f) {
  try {
    f();
  } catch (const std::exception& hata) {
    gunlukcu().error("%s hatasi: %s", ne, gunluk::tur_adi(hata).c_str());
  } catch (...) {
    gunlukcu().error("%s hatasi: %s", ne, "bilinmeyen");
  }
}

AnaPencere::Disari varsayilan_disari() {
  AnaPencere::Disari d;
  d.soru = [](QWidget* ust, const QString& baslik, const QString& metin) {
    return QMessageBox::question(ust, baslik, metin, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No);
  };
  d.uyari = [](QWidget* ust, const QString& baslik, const QString& metin) {
    mesaj::goster(ust, QMessageBox::Warning, baslik, metin);
  };
  d.disa_aktar = [](const std::vector<AdimPtr>& adimlar, QWidget* ust) {
    return disa_aktar_diyalogu(adimlar, ust);
  };
  d.ayarlar = [](QWidget* ust) {
    AyarlarPenceresi p(ust);
    p.exec();
  };
  d.hakkinda = [](QWidget* ust) {
    HakkindaPenceresi p(ust);
    p.exec();
  };
  d.yardim = [](const QString& konu, QWidget* ust) { yardim_ac(konu, ust); };
  d.ac = [](const QUrl& adres) { return QDesktopServices::openUrl(adres); };
  return d;
}

}  // namespace

AnaPencere::AnaPencere()
    : disari_(varsayilan_disari()), yonetim_(std::make_unique<KayitYonetimi>()) {
  qRegisterMetaType<cekirdek::AdimPtr>("korvane::cekirdek::AdimPtr");
  setWindowTitle(D(QStringLiteral("uygulama.ad")));
  setMinimumSize(640, 480);
  resize(1000, 650);
  connect(this, &AnaPencere::adim_sinyali, this, &AnaPencere::adim_isle);
  _arayuz_kur();
  _menuler_kur();
  connect(yonetim_.get(), &KayitYonetimi::kisayol_tetiklendi, this,
          &AnaPencere::_kisayol_tetiklendi);
  connect(yonetim_.get(), &KayitYonetimi::hal_degisti, this, &AnaPencere::_durumu_goster);
}

AnaPencere::~AnaPencere() {
  // First the recorder: its worker must not reach this window any more.
  yonetim_.reset();
  _cubuk_kapat();
  _geri_sayimi_kaldir();
}

void AnaPencere::_arayuz_kur() {
  auto* merkez = new QWidget;
  auto* dikey = new QVBoxLayout(merkez);
  dikey->setContentsMargins(0, 0, 0, 0);
  dikey->setSpacing(0);

  _kayit_kontrol = new KayitKontrol;
  connect(_kayit_kontrol, &KayitKontrol::kayit_basladi, this, &AnaPencere::_kaydi_baslat);
  connect(_kayit_kontrol, &KayitKontrol::kayit_durdu, this, &AnaPencere::_kaydi_bitir);
  connect(_kayit_kontrol, &KayitKontrol::kayit_durakladi, this, &AnaPencere::_kaydi_durakla);
  connect(_kayit_kontrol, &KayitKontrol::kayit_devam_etti, this, &AnaPencere::_kayda_devam);
  dikey->addWidget(_kayit_kontrol);

  auto* bolucu = new QSplitter(Qt::Horizontal);
  _adim_listesi = new AdimListesi;
  connect(_adim_listesi, &AdimListesi::adim_secildi, this, &AnaPencere::_adim_goster);
  connect(_adim_listesi, &AdimListesi::tasima_istendi, this, &AnaPencere::_adim_tasi);
  connect(_adim_listesi, &AdimListesi::metin_degisti, this, &AnaPencere::_metin_degisti);
  bolucu->addWidget(_adim_listesi);
  _onizleme = new OnizlemeWidget;
  bolucu->addWidget(_onizleme);
  bolucu->setStretchFactor(0, 1);
  bolucu->setStretchFactor(1, 2);
  // A 1:2 split of the width. Sizes below the list's narrowest would be raised to
  // it and tilt the split; at this scale the splitter only keeps the proportion.
  bolucu->setSizes({100000, 200000});
  dikey->addWidget(bolucu, 1);

  setCentralWidget(merkez);
}

QAction* AnaPencere::_eylem_ekle(QMenu* menu, const QString& metin, const QKeySequence& kisayol) {
  auto* eylem = new QAction(metin, this);
  if (!kisayol.isEmpty()) eylem->setShortcut(kisayol);
  menu->addAction(eylem);
  return eylem;
}

void AnaPencere::_menuler_kur() {
  const auto M = [](const char* anahtar) { return D(QString::fromLatin1(anahtar)); };

  QMenu* dosya = menuBar()->addMenu(M("menu.dosya"));
  connect(_eylem_ekle(dosya, M("menu.dosya.yeni"), QKeySequence(QKeySequence::New)),
          &QAction::triggered, this, &AnaPencere::_yeni_kayit);
  dosya->addSeparator();
  _aktar_eylem = _eylem_ekle(dosya, M("menu.dosya.disa_aktar"));
  connect(_aktar_eylem, &QAction::triggered, this, &AnaPencere::_disa_aktar);
  _aktar_eylem->setEnabled(false);
  dosya->addSeparator();
  connect(_eylem_ekle(dosya, M("menu.dosya.cikis"), QKeySequence(QKeySequence::Quit)),
          &QAction::triggered, this, &QWidget::close);

  QMenu* duzenle = menuBar()->addMenu(M("menu.duzenle"));
  _sil_eylem = _eylem_ekle(duzenle, M("menu.duzenle.sil"), QKeySequence(QKeySequence::Delete));
  connect(_sil_eylem, &QAction::triggered, this, &AnaPencere::_adim_sil);
  _yukari_eylem =
      _eylem_ekle(duzenle, M("menu.duzenle.yukari_tasi"), QKeySequence(QStringLiteral("Alt+Up")));
  connect(_yukari_eylem, &QAction::triggered, _adim_listesi, &AdimListesi::yukari_tasi);
  _asagi_eylem =
      _eylem_ekle(duzenle, M("menu.duzenle.asagi_tasi"), QKeySequence(QStringLiteral("Alt+Down")));
  connect(_asagi_eylem, &QAction::triggered, _adim_listesi, &AdimListesi::asagi_tasi);
  _duzenleme_eylemleri = {_sil_eylem, _yukari_eylem, _asagi_eylem};
  for (QAction* eylem : _duzenleme_eylemleri) eylem->setEnabled(false);

  _adim_listesi->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (QAction* eylem : _duzenleme_eylemleri) _adim_listesi->addAction(eylem);

  QMenu* araclar = menuBar()->addMenu(M("menu.araclar"));
  connect(_eylem_ekle(araclar, M("menu.araclar.ayarlar")), &QAction::triggered, this,
          &AnaPencere::_ayarlari_ac);

  QMenu* yardim = menuBar()->addMenu(M("menu.yardim"));
  connect(_eylem_ekle(yardim, M("menu.yardim.kilavuz"), QKeySequence(QKeySequence::HelpContents)),
          &QAction::triggered, this, &AnaPencere::_kilavuz_ac);
  connect(_eylem_ekle(yardim, M("menu.yardim.sss")), &QAction::triggered, this,
          &AnaPencere::_sss_ac);
  yardim->addSeparator();
  connect(_eylem_ekle(yardim, M("menu.yardim.log_klasoru")), &QAction::triggered, this,
          &AnaPencere::_log_klasoru_ac);
  connect(_eylem_ekle(yardim, M("menu.yardim.destek")), &QAction::triggered, this,
          &AnaPencere::_destek_ac);
  yardim->addSeparator();
  connect(_eylem_ekle(yardim, M("menu.yardim.hakkinda")), &QAction::triggered, this,
          &AnaPencere::_hakkinda_ac);
}

void AnaPencere::one_getir() {
  showNormal();
  raise();
  activateWindow();
}

void AnaPencere::adim_geldi(cekirdek::AdimPtr adim) { Q_EMIT adim_sinyali(std::move(adim)); }

// ---- Recording flow ----

void AnaPencere::_kaydi_baslat() {
  // The strip switched on its click; until the Start is taken it shows again what
  // is true, also while the question below is open.
  _durumu_goster();
  if (yonetim_->geri_sayiyor() || yonetim_->aktif_mi()) return;
  // The new recording replaces the steps shown: not without asking when they
  // were never exported.
  if (!_kayip_onaylandi() || !yonetim_->geri_sayim_baslat()) return;
  _geri_sayim = new GeriSayim;
  connect(_geri_sayim, &GeriSayim::tamamlandi, this, &AnaPencere::_geri_sayim_bitti);
  _geri_sayim->show();
}

void AnaPencere::_geri_sayimi_kaldir() {
  if (!_geri_sayim) return;
  disconnect(_geri_sayim, nullptr, this, nullptr);
  _geri_sayim->hide();
  // Possibly inside its own tick: never deleted at once.
  _geri_sayim->deleteLater();
  _geri_sayim.clear();
}

bool AnaPencere::_geri_sayimi_iptal() {
  if (!yonetim_->geri_sayim_iptal()) return false;
  _geri_sayimi_kaldir();
  return true;
}

void AnaPencere::_geri_sayim_bitti() {
  korumali("geri sayim sonu", [&] {
    _geri_sayimi_kaldir();
    if (!yonetim_->geri_sayiyor()) return;
    // A modal dialog of ours is open (the handlers that open one cancel the
    // count, this catches any other): the recording would start behind it, with
    // the bar's buttons blocked. The count is cancelled instead.
    if (QApplication::activeModalWidget()) {
      yonetim_->geri_sayim_iptal();
      return;
    }
    _disa_aktarildi = false;
    _adim_listesi->temizle_liste();
    _onizlemeyi_bosalt();
    // Taken while the window is still visible.
    const auto pencere = static_cast<sistem::PencereKimligi>(winId());
    const auto cubuk = static_cast<sistem::PencereKimligi>(_cubuk_kur());
    if (!yonetim_->kaydi_baslat([this](const AdimPtr& adim) { adim_geldi(adim); },
                                {pencere, cubuk})) {
      _cubuk_kapat();
      disari_.uyari(this, D(QStringLiteral("uygulama.ad")),
                    D(QStringLiteral("kayit.baslatilamadi")));
      return;
    }
    yonetim_->kisayollari_kaydet();
    hide();
  });
}

WId AnaPencere::_cubuk_kur() {
  _cubuk = new KayanKayitCubugu;
  connect(_cubuk, &KayanKayitCubugu::durduruldu, this, &AnaPencere::_kaydi_bitir);
  connect(_cubuk, &KayanKayitCubugu::duraklatildi, this, &AnaPencere::_durakla_devam);
  connect(_cubuk, &KayanKayitCubugu::devam_edildi, this, &AnaPencere::_durakla_devam);
  // Closed by other means (Alt+F4, the window manager): a Stop, once the bar is gone.
  connect(_cubuk, &QObject::destroyed, this, [this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (yonetim_ && yonetim_->aktif_mi()) _kaydi_bitir();
        },
        Qt::QueuedConnection);
  });
  _cubuk->show();
  return _cubuk->winId();
}

void AnaPencere::_cubuk_kapat() {
  if (!_cubuk) return;
  disconnect(_cubuk, nullptr, this, nullptr);
  _cubuk->close();
  _cubuk.clear();
}

void AnaPencere::_kaydi_bitir() {
  korumali("durdurma", [&] {
    // Stop during the count cancels it: no recording starts.
    if (_geri_sayimi_iptal()) {
      _durumu_goster();
      return;
    }
    const bool aktifti = yonetim_->aktif_mi();
    _kaydi_durdur();
    _kaydi_sonlandir();
    // Steps without their screenshot: told once, when their recording stops.
    if (const int sayi = yonetim_->yazilamayan_goruntu(); aktifti && sayi > 0) {
      disari_.uyari(this, D(QStringLiteral("uygulama.ad")),
                    D(QStringLiteral("kayit.goruntu_yazilamadi"),
                      {{QStringLiteral("sayi"), QString::number(sayi)}}));
    }
  });
}

void AnaPencere::_kaydi_durdur() {
  {
    const BeklemeImleci imlec;
    yonetim_->durdur();
  }
  _cubuk_kapat();
  _durumu_goster();
}

void AnaPencere::_kaydi_sonlandir() {
  // After every Stop the last step is current, in view and in the preview. The
  // list may have made its first row current meanwhile (the window brought up
  // during the recording gave it the focus).
  if (const int n = _adim_listesi->count(); n > 0) {
    _adim_listesi->setCurrentRow(n - 1);
    _adim_listesi->scrollToItem(_adim_listesi->currentItem());
    const AdimPtr son = AdimListesi::adim(_adim_listesi->currentItem());
    if (son && son != _gosterilen) _adim_goster(son);
  }
  show();
  activateWindow();
}

void AnaPencere::_kaydi_durakla() {
  yonetim_->durakla();
  _durumu_goster();
}

void AnaPencere::_kayda_devam() {
  yonetim_->devam_et();
  _durumu_goster();
}

void AnaPencere::_durakla_devam() {
  yonetim_->durakla_devam();
  _durumu_goster();
}

// The one place the recording state is shown: the strip (overwriting its own
// switch on a click), the bar, and the actions that act on a recording at rest.
void AnaPencere::_durumu_goster() {
  const KayitHali& hal = yonetim_->hal();
  cekirdek::KayitDurumu durum = cekirdek::KayitDurumu::KAYDEDIYOR;
  switch (hal.asama) {
    case KayitAsamasi::BEKLIYOR:
      durum = cekirdek::KayitDurumu::BEKLIYOR;
      break;
    case KayitAsamasi::GERI_SAYIYOR:
    case KayitAsamasi::KAYDEDIYOR:
      break;
    case KayitAsamasi::DURAKLATILDI:
      durum = cekirdek::KayitDurumu::DURAKLATILDI;
      break;
    case KayitAsamasi::DURDURULDU:
      durum = cekirdek::KayitDurumu::DURDURULDU;
      break;
  }
  _kayit_kontrol->goster(durum, hal.asama == KayitAsamasi::GERI_SAYIYOR, hal.adim_sayisi);
  if (_cubuk) {
    const bool duraklatildi = hal.asama == KayitAsamasi::DURAKLATILDI;
    if (_cubuk->duraklatildi_mi() != duraklatildi) _cubuk->durum_goster(duraklatildi);
    // Empty until the recording's first step.
    if (hal.adim_sayisi.value_or(0) > 0) _cubuk->adim_sayisi_guncelle(*hal.adim_sayisi);
  }
  _eylemleri_guncelle();
}

void AnaPencere::_kisayol_tetiklendi(const QString& ad) {
  // The pause hotkey is the policy's own; only a stop needs the window.
  if (ad == QLatin1String("durdur")) _kaydi_bitir();
}

std::vector<AdimPtr> AnaPencere::_listedekiler() const {
  std::vector<AdimPtr> adimlar;
  adimlar.reserve(static_cast<std::size_t>(_adim_listesi->count()));
  for (int i = 0; i < _adim_listesi->count(); ++i) {
    adimlar.push_back(AdimListesi::adim(_adim_listesi->item(i)));
  }
  return adimlar;
}

void AnaPencere::adim_isle(const AdimPtr& adim) {
  korumali("adim isleme", [&] {
    switch (yonetim_->adim_karari(adim, _listedekiler())) {
      case AdimKarari::DUSUR:
        return;
      case AdimKarari::EKLE:
        _adim_listesi->adim_ekle(adim);
        break;
      case AdimKarari::YENIDEN_DOLDUR: {
        // The list went apart from the session (a step edited meanwhile): show the
        // session again, the same step current when it is still there.
        const AdimPtr secili = AdimListesi::adim(_adim_listesi->currentItem());
        const auto adimlar = yonetim_->adimlar();
        const auto bul = std::find(adimlar.begin(), adimlar.end(), secili);
        _adim_listesi->yeniden_doldur(
            adimlar, secili && bul != adimlar.end() ? static_cast<int>(bul - adimlar.begin()) : -1);
        break;
      }
    }
    yonetim_->sayaci_yenile();
    // A late step after a stop that emptied the list makes the actions usable again.
    _eylemleri_guncelle();
  });
}

// ---- Step operations ----

void AnaPencere::_adim_goster(const AdimPtr& adim) {
  if (!adim) return;
  _onizleme->adim_goster(adim);
  _gosterilen = adim;
  _gosterilen_metin = adim->metin;
}

void AnaPencere::_onizlemeyi_bosalt() {
  _onizleme->_bos_goster();
  _gosterilen.reset();
  _gosterilen_metin.clear();
}

void AnaPencere::_metin_degisti() {
  // A caption edited after an export is a change the export does not hold.
  _disa_aktarildi = false;
  // The preview is a snapshot: the shown step's new caption needs it again.
  if (_gosterilen && _gosterilen->metin != _gosterilen_metin) _adim_goster(_gosterilen);
}

// Export and the step-editing actions act on the steps of a recording at rest:
// not from a Start until its count ends, nor while it runs. With no step left
// they would do nothing.
void AnaPencere::_eylemleri_guncelle() {
  const bool adim_var = yonetim_->duzenlenebilir() && yonetim_->adim_sayisi() > 0;
  _aktar_eylem->setEnabled(adim_var);
  for (QAction* eylem : _duzenleme_eylemleri) eylem->setEnabled(adim_var);
}

// New and a new recording discard the steps shown: asked first when some were
// never exported. True when nothing is lost or the user agreed.
bool AnaPencere::_kayip_onaylandi() {
  const int sayi = _aktarilmamis_adim();
  if (sayi <= 0) return true;
  const QString metin = D(QStringLiteral("pencere.yeni_kayit_onay"),
                          {{QStringLiteral("sayi"), QString::number(sayi)}});
  return disari_.soru(this, D(QStringLiteral("uygulama.ad")), metin) == QMessageBox::Yes;
}

void AnaPencere::_adim_sil() {
  const int satir = _adim_listesi->currentRow();
  if (satir < 0 || !yonetim_->adim_sil(satir)) return;
  _disa_aktarildi = false;
  _adim_listesi->adim_sil(satir);
  // The other rows' titles carry the new numbers: refill, the same row current.
  _adim_listesi->yeniden_doldur(yonetim_->adimlar(), _adim_listesi->currentRow());
  if (_adim_listesi->count() == 0) _onizlemeyi_bosalt();
  _eylemleri_guncelle();
}

void AnaPencere::_adim_tasi(int kaynak, int hedef) {
  if (!yonetim_->adim_tasi(kaynak, hedef)) return;
  _disa_aktarildi = false;
  _adim_listesi->yeniden_doldur(yonetim_->adimlar(), hedef);
}

void AnaPencere::_yeni_kayit() {
  // A count would end behind the question and replace the steps it asks about.
  _geri_sayimi_iptal();
  if (!_kayip_onaylandi()) return;
  // New stops an active recording as Stop would, then starts anew.
  if (yonetim_->aktif_mi()) _kaydi_bitir();
  yonetim_->yeni();
  _adim_listesi->temizle_liste();
  _onizlemeyi_bosalt();
  _durumu_goster();
}

int AnaPencere::_aktarilmamis_adim() const {
  if (!yonetim_->kaydedici() || _disa_aktarildi) return 0;
  return yonetim_->adim_sayisi();
}

void AnaPencere::_disa_aktar() {
  if (!yonetim_->duzenlenebilir() || yonetim_->adim_sayisi() == 0) return;
  // The mark belongs to the recording that was written, should another have
  // replaced it meanwhile.
  const unsigned kimlik = yonetim_->kayit_kimligi();
  if (disari_.disa_aktar(yonetim_->adimlar(), this) && kimlik == yonetim_->kayit_kimligi()) {
    _disa_aktarildi = true;
  }
}

bool AnaPencere::_kayit_aktif_mi() const { return yonetim_->aktif_mi(); }

// A modal dialog of ours cancels a count: a recording must not start behind it.
void AnaPencere::_ayarlari_ac() {
  _geri_sayimi_iptal();
  disari_.ayarlar(this);
}

void AnaPencere::_kilavuz_ac() {
  _geri_sayimi_iptal();
  disari_.yardim(_adim_listesi->count() > 0 ? QStringLiteral("kayit") : QStringLiteral("baslarken"),
                 this);
}

void AnaPencere::_sss_ac() { disari_.ac(QUrl(baglantilar::sss_url())); }

void AnaPencere::_log_klasoru_ac() {
  const std::filesystem::path dizin = yollar::gunluk_dizini();
  std::error_code hata;
  std::filesystem::create_directories(dizin, hata);
  if (hata || !std::filesystem::is_directory(dizin, hata)) return;
  disari_.ac(QUrl::fromLocalFile(yol_metni::metin(dizin)));
}

void AnaPencere::_destek_ac() { disari_.ac(QUrl(baglantilar::destek_postasi())); }

void AnaPencere::_hakkinda_ac() {
  _geri_sayimi_iptal();
  disari_.hakkinda(this);
}

// ---- Closing ----

void AnaPencere::closeEvent(QCloseEvent* olay) {
  // A count would end behind the questions and replace the steps they ask about.
  _geri_sayimi_iptal();
  const QString baslik = D(QStringLiteral("uygulama.ad"));
  if (_kayit_aktif_mi()) {
    show();
    activateWindow();
    if (disari_.soru(this, baslik, D(QStringLiteral("pencere.kapat_onay"))) != QMessageBox::Yes) {
      olay->ignore();
      return;
    }
    _kaydi_bitir();
  }
  if (const int sayi = _aktarilmamis_adim(); sayi != 0) {
    const QString metin = D(QStringLiteral("pencere.aktarilmamis_onay"),
                            {{QStringLiteral("sayi"), QString::number(sayi)}});
    if (disari_.soru(this, baslik, metin) != QMessageBox::Yes) {
      olay->ignore();
      return;
    }
  }
  yonetim_->oturumu_birak();
  QMainWindow::closeEvent(olay);
}

}  // namespace korvane::arayuz
