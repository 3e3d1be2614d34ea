/*
 * Runs the export dialog: the format box lists FORMATLAR in order, the export button asks for a
 * file name, calistir hands the steps to the core exporter for the chosen id, and the dialog
 * either closes with a notice or stays open after one warning. disa_aktar_diyalogu builds the
 * dialog and runs it modally, turning its result into whether a file was written.
 */
#include "korvane/arayuz/disaaktar_penceresi.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "korvane/arayuz/gorunum_ortak.h"
#include "korvane/arayuz/mesaj.h"
#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/arayuz/zentrova_tema/bilesenler.h"
#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/gunluk.h"

namespace korvane::arayuz {

using ceviri::D;
namespace da = cekirdek::disaaktar;

namespace {

constexpr int EN_AZ_GENISLIK = 360;

// Built on first use and kept for the rest of the program, so logging works from any call,
// including the late ones after the dialog has closed.
const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.arayuz.disaaktar_penceresi");
  return *g;
}

// Chooses the exporter by format id, with one branch for each id in FORMATLAR; an exception thrown
// by the exporter passes to the caller, which reports it.
void calistir(const QString& fmt_id, const da::Adimlar& adimlar, const QString& hedef) {
  if (fmt_id == QLatin1String("html")) {
    da::html_aktar(adimlar, hedef);
  } else if (fmt_id == QLatin1String("pdf")) {
    da::pdf_aktar(adimlar, hedef);
  } else if (fmt_id == QLatin1String("docx")) {
    da::docx_aktar(adimlar, hedef);
  } else if (fmt_id == QLatin1String("gif")) {
    da::gif_aktar(adimlar, hedef);
  }
}

}  // namespace

AktarPenceresi::AktarPenceresi(const std::vector<cekirdek::AdimPtr>& adimlar, QWidget* ust)
    : QDialog(ust), adimlar_(adimlar) {
  f1_ = f1_bagla(this, QStringLiteral("disa_aktarma"));
  // The dialog deletes itself when closed, so disa_aktar_diyalogu does not delete it after exec
  // returns.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(D("disa_aktar.baslik"));
  setMinimumWidth(EN_AZ_GENISLIK);

  auto* duzen = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  format_ = new QComboBox(this);
  for (const Format& f : FORMATLAR) {
    format_->addItem(D(QLatin1String(f.etiket_anahtar)), QLatin1String(f.fmt_id));
  }
  form->addRow(D("disa_aktar.format"), format_);
  duzen->addLayout(form);
  duzen->addStretch();

  auto* dugmeler = new QHBoxLayout;
  dugmeler->addStretch();
  aktar_btn_ = new zentrova_tema::BirincilDugme(D("disa_aktar.baslik"));
  connect(aktar_btn_, &QPushButton::clicked, this, &AktarPenceresi::aktar);
  auto* iptal = new QPushButton(D("genel.iptal"));
  connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
  dugmeler->addWidget(aktar_btn_);
  dugmeler->addWidget(iptal);
  duzen->addLayout(dugmeler);
}

void AktarPenceresi::aktar() {
  const int sira = format_->currentIndex();
  // The index is -1 when the box is empty; since the items were added in FORMATLAR order, it picks
  // the matching row, e.g. index 2 is docx.
  if (sira < 0 || sira >= int(FORMATLAR.size())) return;
  const Format& satir = FORMATLAR[sira];
  const QString dosya =
      QFileDialog::getSaveFileName(this, D("disa_aktar.dosya_sec"), QLatin1String(satir.varsayilan),
                                   D(QLatin1String(satir.filtre_anahtar)));
  // An empty name means the file dialog was cancelled: nothing is written and the export dialog
  // stays open for another try.
  if (dosya.isEmpty()) return;

  bool yazildi = false;
  try {
    // Wait cursor for the length of the export; its destructor restores the cursor also when
    // calistir throws.
    const BeklemeImleci imlec;
    calistir(QLatin1String(satir.fmt_id), adimlar_, dosya);
    yazildi = true;
  } catch (...) {
    // The cause stays out of the log and the message: it may carry the path.
    gunlukcu().warning("disa_aktarma basarisiz (bicim=%s)", satir.fmt_id);
  }
  if (!yazildi) {
    mesaj::goster(this, QMessageBox::Warning, D("genel.hata"), D("disa_aktar.hata"));
    return;
  }
  // The file is written: whatever happens to the notice, the export succeeded.
  // The dialog goes first and the notice stands over the window below it: two
  // stacked modal windows closing at once leave the window manager choosing
  // where the keyboard goes, and it may pick another program.
  QWidget* const alt = parentWidget();
  accept();
  try {
    mesaj::goster(
        alt, QMessageBox::Information, D("disa_aktar.baslik"),
        D("disa_aktar.basarili", {{QStringLiteral("yol"), QDir::toNativeSeparators(dosya)}}));
  } catch (...) {
    gunlukcu().warning("disa_aktarma bildirimi gosterilemedi");
  }
}

bool disa_aktar_diyalogu(const std::vector<cekirdek::AdimPtr>& adimlar, QWidget* ust) {
  if (adimlar.empty()) return false;
  auto* pencere = new AktarPenceresi(adimlar, ust);
  return pencere->exec() == QDialog::Accepted;
}

}  // namespace korvane::arayuz
