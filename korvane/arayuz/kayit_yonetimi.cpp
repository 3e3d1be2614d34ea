/*
 * Keeps the recording flow's state in hal_ and changes it only through asamaya_gec, which reads
 * the step count from the current recorder's session and emits hal_degisti when anything differs.
 * A recording goes through geri_sayim_baslat, then kaydi_baslat, then any pauses and resumes, then
 * durdur. yeni or a later start drops the recorder, revokes its callbacks, deletes its folder and
 * changes kimlik_. At most one hotkey manager lives, as a child of this object, from
 * kisayollari_kaydet to the next removal.
 */
#include "korvane/arayuz/kayit_yonetimi.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <QJsonValue>
#include <algorithm>
#include <exception>

#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/sistem/oturum_temizligi.h"

namespace korvane::arayuz {

namespace {

// The window's rules log under the window's own name.
const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.arayuz.ana_pencere");
  return *g;
}

// Names the kind of a settings value for the log; text, and any kind not listed, comes out as
// "metin".
const char* json_turu(const QJsonValue& deger) {
  switch (deger.type()) {
    case QJsonValue::Null:
      return "null";
    case QJsonValue::Bool:
      return "bool";
    case QJsonValue::Double:
      return "sayi";
    case QJsonValue::Array:
      return "dizi";
    case QJsonValue::Object:
      return "nesne";
    case QJsonValue::Undefined:
      return "yok";
    case QJsonValue::String:
      break;
  }
  return "metin";
}

}  // namespace

bool KendiBasimIzleyici::eventFilter(QObject* nesne, QEvent* olay) {
  if (olay->type() == QEvent::MouseButtonPress || olay->type() == QEvent::MouseButtonDblClick) {
    const auto* fare = static_cast<const QMouseEvent*>(olay);
    if (fare->button() == Qt::LeftButton) {
      const QPoint nokta = fare->globalPosition().toPoint();
      kaydedici::kendi_basimimiz(nokta.x(), nokta.y(),
                                 static_cast<std::uint32_t>(fare->timestamp()));
    }
  }
  // The event always goes on to its target: the filter only watches.
  return QObject::eventFilter(nesne, olay);
}

KayitYonetimi::KayitYonetimi(QObject* parent)
    : QObject(parent),
      ortam_uretici_(&kaydedici::varsayilan_ortam),
      kisayol_uretici_([](QObject* ebeveyn) {
        return std::make_unique<sistem::kisayol::GlobalKisayolYoneticisi>(ebeveyn);
      }) {
  if (QCoreApplication* uygulama = QCoreApplication::instance()) {
    // The filter is a child of this object and goes with it; with no application instance, no
    // press is reported.
    uygulama->installEventFilter(new KendiBasimIzleyici(this));
  }
}

KayitYonetimi::~KayitYonetimi() {
  if (kaydedici_) {
    // No step may reach an owner that is going away.
    kaydedici_->geri_cagrilari_iptal_et();
    if (aktif_mi()) kaydedici_->durdur();
  }
  kisayollari_kaldir();
}

bool KayitYonetimi::geri_sayim_baslat() {
  // Remembers whether Start came from waiting or from stopped, so that a cancel returns there.
  if (hal_.asama != KayitAsamasi::BEKLIYOR && hal_.asama != KayitAsamasi::DURDURULDU) return false;
  hal_.baslat_oncesi = hal_.asama;
  asamaya_gec(KayitAsamasi::GERI_SAYIYOR);
  return true;
}

bool KayitYonetimi::geri_sayim_iptal() {
  if (!geri_sayiyor()) return false;
  asamaya_gec(hal_.baslat_oncesi);
  return true;
}

// The new recorder is built before the old one is dropped; a failed start then goes to BEKLIYOR
// even when the count began from DURDURULDU, since the old recording is gone by then.
bool KayitYonetimi::kaydi_baslat(kaydedici::Kaydedici::AdimGeriCagir adim_eklendi,
                                 const std::vector<sistem::PencereKimligi>& haric_hwndler) {
  // Never two recorders: an active one is not replaced.
  if (aktif_mi()) return false;
  auto yeni_kaydedici = std::make_unique<kaydedici::Kaydedici>(std::move(adim_eklendi), nullptr,
                                                               haric_hwndler, ortam_uretici_());
  // The previous recorder's late steps and its screenshots belong to a recording
  // no longer shown.
  kaydediciyi_birak();
  const auto basarisiz = [&](const std::string& tur) {
    // The error's text names the folder: only its kind goes to the log.
    gunlukcu().error("kayit baslatilamadi: %s", tur.c_str());
    yeni_kaydedici->geri_cagrilari_iptal_et();
    asamaya_gec(KayitAsamasi::BEKLIYOR);
    return false;
  };
  try {
    yeni_kaydedici->baslat();
  } catch (const std::exception& hata) {
    return basarisiz(gunluk::tur_adi(hata));
  } catch (...) {
    return basarisiz("bilinmeyen");
  }
  kaydedici_ = std::move(yeni_kaydedici);
  // Replacing a recorder changes kimlik_ twice, once in kaydediciyi_birak and once here; only a
  // difference from an earlier value counts.
  ++kimlik_;
  asamaya_gec(KayitAsamasi::KAYDEDIYOR);
  return true;
}

int KayitYonetimi::kisayollari_kaydet() {
  kisayollari_kaldir();
  auto yonetici = kisayol_uretici_(this);
  // Ownership passes to the Qt parent given to the producer, so the unique_ptr gives it up.
  kisayol_yon_ = yonetici.release();  // a child of this object
  connect(kisayol_yon_, &sistem::kisayol::GlobalKisayolYoneticisi::tetiklendi, this,
          &KayitYonetimi::kisayol_geldi);
  static constexpr std::pair<const char*, QLatin1String> CIFTLER[] = {
      {"durdur", ayarlar::KISAYOL_DURDUR}, {"durakla_devam", ayarlar::KISAYOL_DURAKLA}};
  int kayitli = 0;
  for (const auto& [ad, anahtar] : CIFTLER) {
    const QJsonValue deger = ayarlar::al(anahtar);
    // A hand-edited settings file may hold any kind of value here.
    if (!deger.isString()) {
      gunlukcu().warning("kisayol kaydedilemedi: %s = (%s)", ad, json_turu(deger));
      continue;
    }
    const QString metin = deger.toString();
    const auto tus = sistem::kisayol::ayristir(metin);
    // A text that does not parse is skipped without a warning.
    if (!tus) continue;
    // Only a hand-edited file holds such a key: the settings dialog refuses it.
    if (sistem::kisayol::yaziyi_engeller(tus->first, tus->second)) {
      gunlukcu().warning("kisayol kaydedilemedi: %s = %s (yaziyi engeller)", ad,
                         metin.toUtf8().constData());
      continue;
    }
    if (kisayol_yon_->kaydet(QString::fromLatin1(ad), tus->first, tus->second)) {
      ++kayitli;
    } else {
      // The text parsed, so it holds only the table's key names.
      gunlukcu().warning("kisayol kaydedilemedi: %s = %s", ad, metin.toUtf8().constData());
    }
  }
  return kayitli;
}

void KayitYonetimi::kisayollari_kaldir() {
  if (!kisayol_yon_) return;
  kisayol_yon_->kaldir();
  // Disconnected at once, so a manager waiting for deletion can deliver no further hotkey to this
  // object.
  disconnect(kisayol_yon_, nullptr, this, nullptr);
  // Deferred: a hotkey's own signal may be what led here.
  kisayol_yon_->deleteLater();
  kisayol_yon_.clear();
}

void KayitYonetimi::kisayol_geldi(const QString& ad) {
  // Only the pause toggle acts here, and it does so before the signal so listeners see the new
  // state; "durdur" is only reported.
  if (ad == QLatin1String("durakla_devam")) durakla_devam();
  Q_EMIT kisayol_tetiklendi(ad);
}

void KayitYonetimi::durakla() {
  // KAYDEDIYOR and DURAKLATILDI are reached only after kaydi_baslat has set kaydedici_, so the
  // recorder is there.
  if (hal_.asama != KayitAsamasi::KAYDEDIYOR) return;
  kaydedici_->durakla();
  asamaya_gec(KayitAsamasi::DURAKLATILDI);
}

void KayitYonetimi::devam_et() {
  if (hal_.asama != KayitAsamasi::DURAKLATILDI) return;
  kaydedici_->devam_et();
  asamaya_gec(KayitAsamasi::KAYDEDIYOR);
}

bool KayitYonetimi::durakla_devam() {
  if (duraklatildi()) {
    devam_et();
  } else {
    durakla();
  }
  // Outside a recording neither call acts, and false comes back.
  return duraklatildi();
}

void KayitYonetimi::durdur() {
  // A stopped recorder is not stopped again (a second Stop source after the first).
  if (aktif_mi()) {
    kaydedici_->durdur();
    asamaya_gec(KayitAsamasi::DURDURULDU);
  }
  // The hotkeys are removed even when nothing was active.
  kisayollari_kaldir();
}

int KayitYonetimi::yazilamayan_goruntu() const {
  return kaydedici_ ? kaydedici_->yazilamayan_goruntu() : 0;
}

kaydedici::OkunamayanOgeler KayitYonetimi::okunamayan_ogeler() const {
  return kaydedici_ ? kaydedici_->okunamayan_ogeler() : kaydedici::OkunamayanOgeler{};
}

// E.g. a new step during KAYDEDIYOR takes the count from 3 to 4 and emits; a call that finds the
// same phase and count emits nothing.
void KayitYonetimi::asamaya_gec(KayitAsamasi asama) {
  KayitHali yeni = hal_;
  yeni.asama = asama;
  yeni.adim_sayisi = kaydedici_ ? std::optional<int>(adim_sayisi()) : std::nullopt;
  if (yeni == hal_) return;
  hal_ = yeni;
  Q_EMIT hal_degisti();
}

// Re-reads the count without changing the phase.
void KayitYonetimi::yayinla() { asamaya_gec(hal_.asama); }

int KayitYonetimi::adim_sayisi() const {
  return kaydedici_ ? kaydedici_->oturum().adim_sayisi() : 0;
}

std::vector<cekirdek::AdimPtr> KayitYonetimi::adimlar() const {
  return kaydedici_ ? kaydedici_->oturum().adimlar() : std::vector<cekirdek::AdimPtr>{};
}

// Traced for a session a, b, c: step c with rows a, b gives EKLE; rows a, b, c give DUSUR; rows a,
// c give YENIDEN_DOLDUR; a step not in the session gives DUSUR whatever the rows.
AdimKarari KayitYonetimi::adim_karari(const cekirdek::AdimPtr& adim,
                                      const std::vector<cekirdek::AdimPtr>& listede) const {
  const std::vector<cekirdek::AdimPtr> oturumdakiler = adimlar();
  if (std::find(oturumdakiler.begin(), oturumdakiler.end(), adim) == oturumdakiler.end()) {
    return AdimKarari::DUSUR;
  }
  if (oturumdakiler == listede) return AdimKarari::DUSUR;
  // The rows are the session's first steps and the new one follows them.
  if (listede.size() < oturumdakiler.size() && oturumdakiler[listede.size()] == adim &&
      std::equal(listede.begin(), listede.end(), oturumdakiler.begin())) {
    return AdimKarari::EKLE;
  }
  return AdimKarari::YENIDEN_DOLDUR;
}

bool KayitYonetimi::adim_sil(int indeks) {
  if (!duzenlenebilir() || indeks < 0 || indeks >= adim_sayisi()) return false;
  kaydedici_->oturum().adim_sil(indeks);
  // A deletion changes the count, hence the publish; a move in adim_tasi keeps the count and
  // publishes nothing.
  yayinla();
  return true;
}

bool KayitYonetimi::adim_tasi(int kaynak, int hedef) {
  const int n = adim_sayisi();
  // hedef may equal n, the place after the last step.
  if (!duzenlenebilir() || kaynak < 0 || kaynak >= n || hedef < 0 || hedef > n) {
    return false;
  }
  kaydedici_->oturum().adim_tasi(kaynak, hedef);
  return true;
}

void KayitYonetimi::yeni() {
  // Each call acts only in its own state, so nothing happens when no count or recording runs; with
  // no recorder only the phase returns to waiting.
  geri_sayim_iptal();
  durdur();
  if (kaydedici_) {
    kaydedici_->oturum().temizle();
    kaydediciyi_birak();
  }
  asamaya_gec(KayitAsamasi::BEKLIYOR);
}

void KayitYonetimi::oturumu_birak() {
  // The folder is deleted, but the recorder and its session stay.
  if (kaydedici_ && kaydedici_->ekran_dizini()) {
    sistem::oturum_temizligi::oturum_sil(*kaydedici_->ekran_dizini());
  }
}

void KayitYonetimi::kaydediciyi_birak() {
  if (!kaydedici_) return;
  kaydedici_->geri_cagrilari_iptal_et();
  // The folder path is read before the recorder is destroyed and deleted only after it, once its
  // callbacks are revoked.
  const std::optional<std::filesystem::path> klasor = kaydedici_->ekran_dizini();
  kaydedici_.reset();
  ++kimlik_;
  if (klasor) sistem::oturum_temizligi::oturum_sil(*klasor);
}

}  // namespace korvane::arayuz
