#include "korvane/arayuz/ana_pencere.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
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
#include "korvane/arayuz/pencere_yeri.h"
#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/cekirdek/baglantilar.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/cekirdek/yol_metni.h"
#include "korvane/cekirdek/yollar.h"

namespace korvane::arayuz {

using cekirdek::AdimPtr;

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.arayuz.ana_pencere");
  return *g;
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

// Screenshots not written, and steps whose element could not be read by what
// that meant for their pictures; empty when there is nothing to tell.
QString eksikler_metni(const KayitYonetimi& yonetim) {
  QStringList paragraflar;
  if (const int sayi = yonetim.yazilamayan_goruntu(); sayi > 0) {
    paragraflar << ceviri::D_sayili(QStringLiteral("kayit.goruntu_yazilamadi"), sayi);
  }
  const auto okunamayan = yonetim.okunamayan_ogeler();
  if (okunamayan.bulanik > 0) {
    paragraflar << ceviri::D_sayili(QStringLiteral("kayit.oge_bulanik"), okunamayan.bulanik);
  }
  if (okunamayan.gizlenmeyen > 0) {
    paragraflar << ceviri::D_sayili(QStringLiteral("kayit.oge_gizlenmedi"), okunamayan.gizlenmeyen);
  }
  return paragraflar.join(QStringLiteral("\n\n"));
}

}  // namespace

AnaPencere::AnaPencere()
    : disari_(varsayilan_disari()), yonetim_(std::make_unique<KayitYonetimi>()) {
  qRegisterMetaType<cekirdek::AdimPtr>("korvane::cekirdek::AdimPtr");
  setWindowTitle(D(QStringLiteral("uygulama.ad")));
  setMinimumSize(640, 480);
  resize(1000, 650);
  _ilk_boyutu_sigdir();
  yer_ = new pencere_yeri::YerKoruyucu(this);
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

void AnaPencere::_ilk_boyutu_sigdir() {
  const QScreen* ekran = QGuiApplication::primaryScreen();
  if (!ekran) return;
  // The window manager's frame is not known before the first show: a title bar
  // of the style's height and thin borders stand in for it.
  const int baslik = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const QMargins kenar(4, baslik + 4, 4, 4);
  const QSize boyut = pencere_yeri::sigan_boyut(size(), kenar, ekran->availableGeometry());
  // A high scale on a small screen leaves less than the usual minimum.
  setMinimumSize(minimumSize().boundedTo(boyut));
  resize(boyut);
}

void AnaPencere::_gizle() {
  yer_->gizlenecek();
  hide();
}

void AnaPencere::_goster() {
  yer_->gosterilecek();
  show();
}

void AnaPencere::showEvent(QShowEvent* olay) {
  QMainWindow::showEvent(olay);
  yer_->gosterildi();
}

void AnaPencere::_arayuz_kur() {
  auto* merkez = new QWidget;
  auto* dikey = new QVBoxLayout(merkez);
  dikey->setContentsMargins(0, 0, 0, 0);
  dikey->setSpacing(0);

  kayit_kontrol_ = new KayitKontrol;
  connect(kayit_kontrol_, &KayitKontrol::kayit_basladi, this, &AnaPencere::_kaydi_baslat);
  connect(kayit_kontrol_, &KayitKontrol::kayit_durdu, this, &AnaPencere::_kaydi_bitir);
  connect(kayit_kontrol_, &KayitKontrol::kayit_durakladi, this, &AnaPencere::_kaydi_durakla);
  connect(kayit_kontrol_, &KayitKontrol::kayit_devam_etti, this, &AnaPencere::_kayda_devam);
  dikey->addWidget(kayit_kontrol_);

  auto* bolucu = new QSplitter(Qt::Horizontal);
  adim_listesi_ = new AdimListesi;
  connect(adim_listesi_, &AdimListesi::adim_secildi, this, &AnaPencere::_adim_goster);
  connect(adim_listesi_, &AdimListesi::tasima_istendi, this, &AnaPencere::_adim_tasi);
  connect(adim_listesi_, &AdimListesi::metin_degisti, this, &AnaPencere::_metin_degisti);
  bolucu->addWidget(adim_listesi_);
  onizleme_ = new OnizlemeWidget;
  bolucu->addWidget(onizleme_);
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
  aktar_eylem_ = _eylem_ekle(dosya, M("menu.dosya.disa_aktar"));
  connect(aktar_eylem_, &QAction::triggered, this, &AnaPencere::_disa_aktar);
  aktar_eylem_->setEnabled(false);
  dosya->addSeparator();
  connect(_eylem_ekle(dosya, M("menu.dosya.cikis"), QKeySequence(QKeySequence::Quit)),
          &QAction::triggered, this, &QWidget::close);

  QMenu* duzenle = menuBar()->addMenu(M("menu.duzenle"));
  sil_eylem_ = _eylem_ekle(duzenle, M("menu.duzenle.sil"), QKeySequence(QKeySequence::Delete));
  connect(sil_eylem_, &QAction::triggered, this, &AnaPencere::_adim_sil);
  yukari_eylem_ =
      _eylem_ekle(duzenle, M("menu.duzenle.yukari_tasi"), QKeySequence(QStringLiteral("Alt+Up")));
  connect(yukari_eylem_, &QAction::triggered, adim_listesi_, &AdimListesi::yukari_tasi);
  asagi_eylem_ =
      _eylem_ekle(duzenle, M("menu.duzenle.asagi_tasi"), QKeySequence(QStringLiteral("Alt+Down")));
  connect(asagi_eylem_, &QAction::triggered, adim_listesi_, &AdimListesi::asagi_tasi);
  duzenleme_eylemleri_ = {sil_eylem_, yukari_eylem_, asagi_eylem_};
  for (QAction* eylem : duzenleme_eylemleri_) eylem->setEnabled(false);

  adim_listesi_->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (QAction* eylem : duzenleme_eylemleri_) adim_listesi_->addAction(eylem);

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
  _goster();
  showNormal();
  raise();
  activateWindow();
}

void AnaPencere::adim_geldi(cekirdek::AdimPtr adim) {
  // On the recorder's worker: the row's thumbnail is made here, not on the GUI
  // thread, where decoding a full screenshot would stall the window.
  if (adim) kucuk_resim_hazirla(resim_yolu(*adim));
  Q_EMIT adim_sinyali(std::move(adim));
}

// ---- Recording flow ----

void AnaPencere::_kaydi_baslat() {
  // The strip switched on its click; until the Start is taken it shows again what
  // is true, also while the question below is open.
  _durumu_goster();
  if (yonetim_->geri_sayiyor() || yonetim_->aktif_mi()) return;
  // The new recording replaces the steps shown: not without asking when they
  // were never exported.
  if (!_kayip_onaylandi() || !yonetim_->geri_sayim_baslat()) return;
  geri_sayim_ = new GeriSayim;
  connect(geri_sayim_, &GeriSayim::tamamlandi, this, &AnaPencere::_geri_sayim_bitti);
  geri_sayim_->show();
}

void AnaPencere::_geri_sayimi_kaldir() {
  if (!geri_sayim_) return;
  disconnect(geri_sayim_, nullptr, this, nullptr);
  geri_sayim_->hide();
  // Possibly inside its own tick: never deleted at once.
  geri_sayim_->deleteLater();
  geri_sayim_.clear();
}

bool AnaPencere::_geri_sayimi_iptal() {
  if (!yonetim_->geri_sayim_iptal()) return false;
  _geri_sayimi_kaldir();
  return true;
}

void AnaPencere::_geri_sayim_bitti() {
  gunlukcu().korumali("geri sayim sonu hatasi", [&] {
    _geri_sayimi_kaldir();
    if (!yonetim_->geri_sayiyor()) return;
    // A modal dialog of ours is open (the handlers that open one cancel the
    // count, this catches any other): the recording would start behind it, with
    // the bar's buttons blocked. The count is cancelled instead.
    if (QApplication::activeModalWidget()) {
      yonetim_->geri_sayim_iptal();
      return;
    }
    disa_aktarildi_ = false;
    adim_listesi_->temizle_liste();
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
    _gizle();
  });
}

WId AnaPencere::_cubuk_kur() {
  cubuk_ = new KayanKayitCubugu;
  connect(cubuk_, &KayanKayitCubugu::durduruldu, this, &AnaPencere::_kaydi_bitir);
  connect(cubuk_, &KayanKayitCubugu::duraklatildi, this, &AnaPencere::_durakla_devam);
  connect(cubuk_, &KayanKayitCubugu::devam_edildi, this, &AnaPencere::_durakla_devam);
  // Closed by other means (Alt+F4, the window manager): a Stop, once the bar is gone.
  connect(cubuk_, &QObject::destroyed, this, [this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (yonetim_ && yonetim_->aktif_mi()) _kaydi_bitir();
        },
        Qt::QueuedConnection);
  });
  cubuk_->show();
  return cubuk_->winId();
}

void AnaPencere::_cubuk_kapat() {
  if (!cubuk_) return;
  disconnect(cubuk_, nullptr, this, nullptr);
  cubuk_->close();
  cubuk_.clear();
}

void AnaPencere::_kaydi_bitir() {
  gunlukcu().korumali("durdurma hatasi", [&] {
    // Stop during the count cancels it: no recording starts.
    if (_geri_sayimi_iptal()) {
      _durumu_goster();
      return;
    }
    const bool aktifti = yonetim_->aktif_mi();
    _kaydi_durdur();
    _kaydi_sonlandir();
    // What the steps' pictures and captions lack that the user cannot see in
    // the list: told once, in one notice, when their recording stops.
    if (aktifti) {
      if (const QString metin = eksikler_metni(*yonetim_); !metin.isEmpty()) {
        disari_.uyari(this, D(QStringLiteral("uygulama.ad")), metin);
      }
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
  // After every Stop the last step is current, in view and in the preview; one
  // whose click was still being handled follows it there (adim_isle).
  _son_adimi_goster();
  _goster();
  activateWindow();
}

void AnaPencere::_son_adimi_goster() {
  const int n = adim_listesi_->count();
  if (n == 0) return;
  adim_listesi_->setCurrentRow(n - 1);
  adim_listesi_->scrollToItem(adim_listesi_->currentItem());
  const AdimPtr son = AdimListesi::adim(adim_listesi_->currentItem());
  if (son && son != gosterilen_) _adim_goster(son);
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
  kayit_kontrol_->goster(durum, hal.asama == KayitAsamasi::GERI_SAYIYOR, hal.adim_sayisi);
  if (cubuk_) {
    const bool duraklatildi = hal.asama == KayitAsamasi::DURAKLATILDI;
    if (cubuk_->duraklatildi_mi() != duraklatildi) cubuk_->durum_goster(duraklatildi);
    // Empty until the recording's first step.
    if (hal.adim_sayisi.value_or(0) > 0) cubuk_->adim_sayisi_guncelle(*hal.adim_sayisi);
  }
  _eylemleri_guncelle();
}

void AnaPencere::_kisayol_tetiklendi(const QString& ad) {
  // The pause hotkey is the policy's own; only a stop needs the window.
  if (ad == QLatin1String("durdur")) _kaydi_bitir();
}

std::vector<AdimPtr> AnaPencere::_listedekiler() const {
  std::vector<AdimPtr> adimlar;
  adimlar.reserve(static_cast<std::size_t>(adim_listesi_->count()));
  for (int i = 0; i < adim_listesi_->count(); ++i) {
    adimlar.push_back(AdimListesi::adim(adim_listesi_->item(i)));
  }
  return adimlar;
}

void AnaPencere::adim_isle(const AdimPtr& adim) {
  gunlukcu().korumali("adim isleme hatasi", [&] {
    switch (yonetim_->adim_karari(adim, _listedekiler())) {
      case AdimKarari::DUSUR:
        return;
      case AdimKarari::EKLE: {
        // A step that arrives after its recording stopped is the newest one: it
        // becomes current as Stop made the last one, unless the user has chosen
        // another row since. During a recording the current row stays.
        const bool sonu_izle =
            !yonetim_->aktif_mi() && adim_listesi_->currentRow() == adim_listesi_->count() - 1;
        adim_listesi_->adim_ekle(adim);
        if (sonu_izle) _son_adimi_goster();
        break;
      }
      case AdimKarari::YENIDEN_DOLDUR: {
        // The list went apart from the session (a step edited meanwhile): show the
        // session again, the same step current when it is still there.
        const AdimPtr secili = AdimListesi::adim(adim_listesi_->currentItem());
        const auto adimlar = yonetim_->adimlar();
        const auto bul = std::find(adimlar.begin(), adimlar.end(), secili);
        adim_listesi_->yeniden_doldur(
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
  onizleme_->adim_goster(adim);
  gosterilen_ = adim;
  gosterilen_metin_ = adim->metin;
  // A delete shows a neighbour of the current step next: its image is decoded
  // ahead, off the GUI thread.
  const int satir = adim_listesi_->currentRow();
  if (AdimListesi::adim(adim_listesi_->item(satir)) == adim) {
    // The row below first: it takes the deleted row's place.
    onizleme_->on_hazirla({AdimListesi::adim(adim_listesi_->item(satir + 1)),
                           AdimListesi::adim(adim_listesi_->item(satir - 1))});
  }
}

void AnaPencere::_onizlemeyi_bosalt() {
  onizleme_->_bos_goster();
  gosterilen_.reset();
  gosterilen_metin_.clear();
}

void AnaPencere::_metin_degisti() {
  // A caption edited after an export is a change the export does not hold.
  disa_aktarildi_ = false;
  // The preview is a snapshot: the shown step's new caption needs it again.
  if (gosterilen_ && gosterilen_->metin != gosterilen_metin_) _adim_goster(gosterilen_);
}

// Export and the step-editing actions act on the steps of a recording at rest:
// not from a Start until its count ends, nor while it runs. With no step left
// they would do nothing.
void AnaPencere::_eylemleri_guncelle() {
  const bool adim_var = yonetim_->duzenlenebilir() && yonetim_->adim_sayisi() > 0;
  aktar_eylem_->setEnabled(adim_var);
  for (QAction* eylem : duzenleme_eylemleri_) eylem->setEnabled(adim_var);
}

// New and a new recording discard the steps shown: asked first when some were
// never exported. True when nothing is lost or the user agreed.
bool AnaPencere::_kayip_onaylandi() {
  const int sayi = _aktarilmamis_adim();
  if (sayi <= 0) return true;
  const QString metin = ceviri::D_sayili(QStringLiteral("pencere.yeni_kayit_onay"), sayi);
  return disari_.soru(this, D(QStringLiteral("uygulama.ad")), metin) == QMessageBox::Yes;
}

void AnaPencere::_adim_sil() {
  const int satir = adim_listesi_->currentRow();
  if (satir < 0 || !yonetim_->adim_sil(satir)) return;
  disa_aktarildi_ = false;
  adim_listesi_->adim_sil(satir);
  // The other rows' titles carry the new numbers: refill, the same row current.
  adim_listesi_->yeniden_doldur(yonetim_->adimlar(), adim_listesi_->currentRow());
  if (adim_listesi_->count() == 0) _onizlemeyi_bosalt();
  _eylemleri_guncelle();
}

void AnaPencere::_adim_tasi(int kaynak, int hedef) {
  if (!yonetim_->adim_tasi(kaynak, hedef)) return;
  disa_aktarildi_ = false;
  adim_listesi_->yeniden_doldur(yonetim_->adimlar(), hedef);
}

void AnaPencere::_yeni_kayit() {
  // A count would end behind the question and replace the steps it asks about.
  _geri_sayimi_iptal();
  if (!_kayip_onaylandi()) return;
  // New stops an active recording as Stop would, then starts anew.
  if (yonetim_->aktif_mi()) _kaydi_bitir();
  yonetim_->yeni();
  adim_listesi_->temizle_liste();
  _onizlemeyi_bosalt();
  _durumu_goster();
}

int AnaPencere::_aktarilmamis_adim() const {
  if (!yonetim_->kaydedici() || disa_aktarildi_) return 0;
  return yonetim_->adim_sayisi();
}

void AnaPencere::_disa_aktar() {
  if (!yonetim_->duzenlenebilir() || yonetim_->adim_sayisi() == 0) return;
  // The mark belongs to the recording that was written, should another have
  // replaced it meanwhile.
  const unsigned kimlik = yonetim_->kayit_kimligi();
  if (disari_.disa_aktar(yonetim_->adimlar(), this) && kimlik == yonetim_->kayit_kimligi()) {
    disa_aktarildi_ = true;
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
  disari_.yardim(adim_listesi_->count() > 0 ? QStringLiteral("kayit") : QStringLiteral("baslarken"),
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

// The questions of a close: a running recording, then steps never exported.
// True when the window may close; a Yes to the first stops the recording.
bool AnaPencere::_kapanabilir_mi() {
  // A count would end behind the questions and replace the steps they ask about.
  _geri_sayimi_iptal();
  const QString baslik = D(QStringLiteral("uygulama.ad"));
  if (_kayit_aktif_mi()) {
    _goster();
    activateWindow();
    if (disari_.soru(this, baslik, D(QStringLiteral("pencere.kapat_onay"))) != QMessageBox::Yes) {
      return false;
    }
    _kaydi_bitir();
  }
  if (const int sayi = _aktarilmamis_adim(); sayi != 0) {
    const QString metin = ceviri::D_sayili(QStringLiteral("pencere.aktarilmamis_onay"), sayi);
    if (disari_.soru(this, baslik, metin) != QMessageBox::Yes) return false;
  }
  return true;
}

void AnaPencere::closeEvent(QCloseEvent* olay) {
  if (kapanis_onaylandi_) {
    // Agreed to already: a recording still running ends here without showing
    // the window again.
    _geri_sayimi_iptal();
    if (_kayit_aktif_mi()) _kaydi_durdur();
  } else if (!_kapanabilir_mi()) {
    olay->ignore();
    return;
  }
  yonetim_->oturumu_birak();
  QMainWindow::closeEvent(olay);
}

bool AnaPencere::oturum_sonu(bool sorulabilir) {
  bool kapanir = true;
  gunlukcu().korumali("oturum sonu hatasi", [&] {
    // Nothing may be asked: the session ends the program anyway.
    kapanir = !sorulabilir || _kapanabilir_mi();
  });
  if (!kapanir) return false;
  gunlukcu().info("oturum sonu: kapaniyor");
  kapanis_onaylandi_ = true;
  // Once the session manager has its answer.
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  return true;
}

void AnaPencere::sonlandir() {
  gunlukcu().info("sonlandirma istendi");
  kapanis_onaylandi_ = true;
  // Every window of ours closes, a modal dialog's own loop ends with it, and the
  // last one ends the program's loop.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->isVisible()) w->close();
  }
  close();
  QCoreApplication::quit();
}

}  // namespace korvane::arayuz
