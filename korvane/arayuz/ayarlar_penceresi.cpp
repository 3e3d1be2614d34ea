#include "korvane/arayuz/ayarlar_penceresi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QKeySequenceEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "korvane/arayuz/mesaj.h"
#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/ayarlar.h"
#include "korvane/ceviri.h"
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
  auto* editor = new QKeySequenceEdit(dizi, this);
  // Qt 6.4 has no one-chord limit: a second chord is dropped when the editor
  // reports the change (a second after the last key).
  connect(editor, &QKeySequenceEdit::keySequenceChanged, editor,
          [editor](const QKeySequence& yeni) {
            if (yeni.count() > 1) editor->setKeySequence(ilk_akor(yeni));
          });
  return editor;
}

void AyarlarPenceresi::showEvent(QShowEvent* olay) {
  QDialog::showEvent(olay);
  const QSize ipucu = sizeHint();
  setFixedSize(std::max(ipucu.width(), EN_AZ_GENISLIK), ipucu.height());
}

void AyarlarPenceresi::kaydet() {
  // A text no recording could register is not stored: the old value stays.
  const std::pair<QLatin1String, QKeySequenceEdit*> kisayollar[] = {
      {ayarlar::KISAYOL_DURDUR, kisayol_durdur_}, {ayarlar::KISAYOL_DURAKLA, kisayol_durakla_}};
  QString yeni_kisayol[2];
  std::optional<std::pair<int, int>> tus[2];
  for (int i = 0; i < 2; ++i) {
    // The editor may still be waiting for more chords when OK comes.
    const QString metin = ilk_akor(kisayollar[i].second->keySequence()).toString();
    if (kisayol_gecerli(metin)) yeni_kisayol[i] = metin;
    const QJsonValue kalan = ayarlar::al(kisayollar[i].first);
    const QString gecerli = yeni_kisayol[i].isEmpty() ? kalan.toString() : yeni_kisayol[i];
    if (!gecerli.isEmpty()) tus[i] = sistem::kisayol::ayristir(gecerli);
  }
  // One key for both would register only the first at the next recording; the
  // dialog stays open and nothing is stored.
  if (tus[0] && tus[0] == tus[1]) {
    mesaj::goster(this, QMessageBox::Warning, D("ayarlar.baslik"), D("ayarlar.kisayol_ayni"));
    return;
  }

  const QJsonValue eski_dil = ayarlar::al(ayarlar::DIL);
  const QString yeni_dil = dil_->currentData().toString();
  const QString yeni_tema = tema_->currentData().toString();
  ayarlar::ata(ayarlar::DIL, yeni_dil);
  ayarlar::ata(ayarlar::TEMA, yeni_tema);
  tema_uygula(yeni_tema);

  for (int i = 0; i < 2; ++i) {
    if (!yeni_kisayol[i].isEmpty()) ayarlar::ata(kisayollar[i].first, yeni_kisayol[i]);
  }
  ayarlar::kaydet();

  if (eski_dil != QJsonValue(yeni_dil)) {
    mesaj::goster(this, QMessageBox::Information, D("ayarlar.baslik"),
                  D("ayarlar.yeniden_baslatma"));
  }
  accept();
}

}  // namespace korvane::arayuz
