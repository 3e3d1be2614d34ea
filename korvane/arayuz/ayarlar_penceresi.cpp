#include "korvane/arayuz/ayarlar_penceresi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QKeySequenceEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "korvane/arayuz/mesaj.h"
#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/sistem/kisayol.h"

namespace korvane::arayuz {

using ceviri::D;

namespace {

constexpr int EN_AZ_GENISLIK = 400;

// Language names are shown in their own language, never translated.
constexpr std::array<std::pair<const char*, const char*>, 2> DIL_ETIKETLERI{{
    {"tr", "Türkçe"},
    {"en", "English"},
}};

QString dil_etiketi(const QString& kod) {
  for (const auto& [k, ad] : DIL_ETIKETLERI) {
    if (kod == QLatin1String(k)) return QString::fromUtf8(ad);
  }
  return kod;
}

// Makes the item whose data equals the stored value current; else the first stays.
void kayitliyi_sec(QComboBox* kutu, const QJsonValue& kayitli) {
  if (!kayitli.isString()) return;
  const int sira = kutu->findData(kayitli.toString());
  if (sira >= 0) kutu->setCurrentIndex(sira);
}

// A key the dialog keeps for itself: F1 opens the help, Esc cancels, Return
// confirms, in a hotkey editor as everywhere else in the dialog.
bool diyalog_tusu(const QKeyEvent* olay) {
  if ((olay->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  return olay->matches(QKeySequence::HelpContents) || olay->key() == Qt::Key_Escape ||
         olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter;
}

// A hotkey editor of one chord that leaves the dialog's keys to the dialog. It
// empties itself at the first key of a new chord, Shift of Shift+Tab included;
// when the focus leaves before a chord was recorded, it shows its value again.
class KisayolEditoru : public QKeySequenceEdit {
 public:
  KisayolEditoru(const QKeySequence& dizi, QWidget* ust) : QKeySequenceEdit(dizi, ust), son_(dizi) {
    // Qt 6.4 has no one-chord limit: a second chord is dropped when the editor
    // reports the change (a second after the last key).
    connect(this, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence& yeni) {
      if (yeni.count() > 1) {
        setKeySequence(ilk_akor(yeni));
      } else if (!yeni.isEmpty()) {
        son_ = yeni;
      }
    });
  }

 protected:
  bool event(QEvent* olay) override {
    const bool tus = olay->type() == QEvent::ShortcutOverride || olay->type() == QEvent::KeyPress;
    if (tus && diyalog_tusu(static_cast<QKeyEvent*>(olay))) {
      // Not taken: F1 reaches the help shortcut, Esc and Return the dialog.
      olay->ignore();
      return false;
    }
    return QKeySequenceEdit::event(olay);
  }

  void focusOutEvent(QFocusEvent* olay) override {
    QKeySequenceEdit::focusOutEvent(olay);
    if (keySequence().isEmpty() && !son_.isEmpty()) setKeySequence(son_);
  }

 private:
  QKeySequence son_;
};

}  // namespace

void tema_uygula(const QJsonValue& deger) {
  renk_semasi::Sema sema = renk_semasi::Sema::Bilinmeyen;
  const QString metin = deger.isString() ? deger.toString() : QString();
  for (const auto& [ad, karsilik] : RENK_SEMALARI) {
    if (metin == QLatin1String(ad)) sema = karsilik;
  }
  renk_semasi::ipucu().ayarla(sema);
}

QKeySequence ilk_akor(const QKeySequence& dizi) {
  return dizi.isEmpty() ? QKeySequence() : QKeySequence(dizi[0]);
}

bool kisayol_gecerli(const QString& metin) {
  return !metin.isEmpty() && QKeySequence::fromString(metin).count() == 1 &&
         sistem::kisayol::ayristir(metin).has_value();
}

bool kisayol_yaziyi_engeller(const QString& metin) {
  const QKeySequence dizi = QKeySequence::fromString(metin);
  if (dizi.isEmpty()) return false;
  const QKeyCombination akor = dizi[0];
  const Qt::KeyboardModifiers mod = akor.keyboardModifiers() & ~Qt::KeypadModifier;
  if (mod & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (const auto tus = sistem::kisayol::ayristir(metin)) {
    return sistem::kisayol::yaziyi_engeller(tus->first, tus->second);
  }
  const Qt::Key tus = akor.key();
  // Qt's codes below the special keys are the characters a key types.
  return tus <= Qt::Key_Escape || tus == Qt::Key_Tab || tus == Qt::Key_Backtab ||
         tus == Qt::Key_Return || tus == Qt::Key_Enter;
}

AyarlarPenceresi::AyarlarPenceresi(QWidget* ust) : QDialog(ust) {
  f1_ = f1_bagla(this, QStringLiteral("klavye"));
  setWindowTitle(D("ayarlar.baslik"));
  setMinimumWidth(EN_AZ_GENISLIK);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* duzen = new QVBoxLayout(this);

  auto* genel = new QGroupBox(D("ayarlar.genel"), this);
  auto* genel_form = new QFormLayout(genel);
  dil_ = new QComboBox(genel);
  dil_->addItem(D("ayarlar.dil.sistem"), QStringLiteral("sistem"));
  for (const QString& kod : ceviri::diller()) dil_->addItem(dil_etiketi(kod), kod);
  kayitliyi_sec(dil_, ayarlar::al(ayarlar::DIL));
  genel_form->addRow(D("ayarlar.dil"), dil_);
  tema_ = new QComboBox(genel);
  tema_->addItem(D("ayarlar.tema.sistem"), QStringLiteral("sistem"));
  tema_->addItem(D("ayarlar.tema.acik"), QStringLiteral("acik"));
  tema_->addItem(D("ayarlar.tema.koyu"), QStringLiteral("koyu"));
  kayitliyi_sec(tema_, ayarlar::al(ayarlar::TEMA));
  genel_form->addRow(D("ayarlar.tema"), tema_);
  duzen->addWidget(genel);

  auto* kisayollar = new QGroupBox(D("ayarlar.kisayollar"), this);
  auto* kisayol_form = new QFormLayout(kisayollar);
  kisayol_durdur_ = kisayol_editoru(ayarlar::KISAYOL_DURDUR);
  kisayol_form->addRow(D("ayarlar.kisayol.durdur"), kisayol_durdur_);
  kisayol_durakla_ = kisayol_editoru(ayarlar::KISAYOL_DURAKLA);
  kisayol_form->addRow(D("ayarlar.kisayol.durakla"), kisayol_durakla_);
  duzen->addWidget(kisayollar);
  duzen->addStretch();

  auto* dugmeler = new QHBoxLayout;
  dugmeler->addStretch();
  auto* tamam = new QPushButton(D("ayarlar.tamam"), this);
  connect(tamam, &QPushButton::clicked, this, [this] { kaydet(); });
  dugmeler->addWidget(tamam);
  auto* iptal = new QPushButton(D("ayarlar.iptal"), this);
  connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
  dugmeler->addWidget(iptal);
  duzen->addLayout(dugmeler);
}

QKeySequenceEdit* AyarlarPenceresi::kisayol_editoru(const QString& anahtar) {
  // A stored value that is not text opens empty; an empty editor stores nothing,
  // so that value is left as it is.
  const QJsonValue kayitli = ayarlar::al(anahtar);
  const QKeySequence dizi = kayitli.isString() ? QKeySequence(kayitli.toString()) : QKeySequence();
  return new KisayolEditoru(dizi, this);
}

void AyarlarPenceresi::showEvent(QShowEvent* olay) {
  QDialog::showEvent(olay);
  const QSize ipucu = sizeHint();
  setFixedSize(std::max(ipucu.width(), EN_AZ_GENISLIK), ipucu.height());
}

bool AyarlarPenceresi::kisayollar_uygun() {
  const std::tuple<QLatin1String, QKeySequenceEdit*, const char*> kisayollar[] = {
      {ayarlar::KISAYOL_DURDUR, kisayol_durdur_, "ayarlar.kisayol.durdur"},
      {ayarlar::KISAYOL_DURAKLA, kisayol_durakla_, "ayarlar.kisayol.durakla"}};
  std::optional<std::pair<int, int>> tus[2];
  for (int i = 0; i < 2; ++i) {
    const auto& [anahtar, editor, etiket] = kisayollar[i];
    // A chord typed counts without the further chords the editor may still be
    // waiting for when OK comes. An editor left as it opened, or empty, keeps the
    // stored text, which must then be usable as it is: two chords are not.
    const QString kayitli = ayarlar::al(anahtar).toString();
    const QKeySequence dizi = editor->keySequence();
    const bool el_degmedi = dizi.isEmpty() || dizi == QKeySequence(kayitli);
    const QString metin = el_degmedi ? kayitli : ilk_akor(dizi).toString();
    if (metin.isEmpty()) continue;
    const char* sorun = kisayol_yaziyi_engeller(metin) ? "ayarlar.kisayol_yaziyi_engeller"
                        : !kisayol_gecerli(metin)      ? "ayarlar.kisayol_gecersiz"
                                                       : nullptr;
    if (sorun) {
      QString alan = D(QLatin1String(etiket)).trimmed();
      if (alan.endsWith(QLatin1Char(':'))) alan.chop(1);
      QString gosterilen = QKeySequence::fromString(metin).toString(QKeySequence::NativeText);
      if (gosterilen.isEmpty()) gosterilen = metin;
      mesaj::goster(this, QMessageBox::Warning, D("ayarlar.baslik"),
                    D(QLatin1String(sorun),
                      {{QStringLiteral("kisayol"), gosterilen}, {QStringLiteral("alan"), alan}}));
      editor->setFocus(Qt::OtherFocusReason);
      return false;
    }
    tus[i] = sistem::kisayol::ayristir(metin);
  }
  // One key for both would register only the first at the next recording.
  if (tus[0] && tus[0] == tus[1]) {
    mesaj::goster(this, QMessageBox::Warning, D("ayarlar.baslik"), D("ayarlar.kisayol_ayni"));
    return false;
  }
  return true;
}

void AyarlarPenceresi::kaydet() {
  // A hotkey that cannot be used is refused aloud: the dialog stays open and
  // nothing is stored.
  if (!kisayollar_uygun()) return;

  // What OK may change, put back should the save fail: a value kept only in
  // memory would be written, unannounced, by the next save that succeeds.
  std::vector<std::pair<QLatin1String, QJsonValue>> onceki;
  for (const QLatin1String anahtar :
       {ayarlar::DIL, ayarlar::TEMA, ayarlar::KISAYOL_DURDUR, ayarlar::KISAYOL_DURAKLA}) {
    onceki.emplace_back(anahtar, ayarlar::al(anahtar));
  }
  const QJsonValue eski_dil = ayarlar::al(ayarlar::DIL);
  const QString yeni_dil = dil_->currentData().toString();
  const QString yeni_tema = tema_->currentData().toString();
  ayarlar::ata(ayarlar::DIL, yeni_dil);
  ayarlar::ata(ayarlar::TEMA, yeni_tema);

  const std::pair<QLatin1String, QKeySequenceEdit*> kisayollar[] = {
      {ayarlar::KISAYOL_DURDUR, kisayol_durdur_}, {ayarlar::KISAYOL_DURAKLA, kisayol_durakla_}};
  for (const auto& [anahtar, editor] : kisayollar) {
    const QString metin = ilk_akor(editor->keySequence()).toString();
    if (!metin.isEmpty()) ayarlar::ata(anahtar, metin);
  }

  // A failed save changes nothing: the dialog stays open with the choices, to
  // try again or cancel.
  if (!ayarlar::kaydet()) {
    for (const auto& [anahtar, deger] : onceki) ayarlar::ata(anahtar, deger);
    mesaj::goster(this, QMessageBox::Warning, D("ayarlar.baslik"), D("ayarlar.kaydedilemedi"));
    return;
  }
  tema_uygula(yeni_tema);
  if (eski_dil != QJsonValue(yeni_dil)) {
    mesaj::goster(this, QMessageBox::Information, D("ayarlar.baslik"),
                  D("ayarlar.yeniden_baslatma"));
  }
  accept();
}

}  // namespace korvane::arayuz
