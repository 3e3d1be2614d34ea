/*
 * Builds the about dialog in one vertical layout: the application name in a bold font six points
 * larger, the version, a wrapped description, a notice line carrying the current year, four links
 * that open outside the program and a centred Close button that accepts the dialog. The finished
 * dialog is then frozen at its natural height.
 */
#include "korvane/arayuz/hakkinda.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/cekirdek/baglantilar.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/yollar.h"

namespace korvane::arayuz {

using ceviri::D;

namespace {

constexpr int EN_AZ_GENISLIK = 400;
constexpr int ARALIK = 8;
constexpr int KENAR = 24;
constexpr int AD_BUYUTME = 6;

QLabel* ortali(const QString& metin, QWidget* ust) {
  auto* etiket = new QLabel(metin, ust);
  etiket->setAlignment(Qt::AlignCenter);
  return etiket;
}

}  // namespace

// The label text is the escaped `etiket` inside an anchor whose href is the escaped `url`, so
// markup in either shows as plain text; the label becomes the dialog's child once it is added to
// the dialog's layout.
QLabel* _link(const QString& etiket, const QString& url) {
  auto* bag = new QLabel(
      QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), etiket.toHtmlEscaped()));
  bag->setOpenExternalLinks(true);
  bag->setAlignment(Qt::AlignCenter);
  return bag;
}

HakkindaPenceresi::HakkindaPenceresi(QWidget* ust) : QDialog(ust) {
  f1_ = f1_bagla(this, QStringLiteral("gizlilik"));
  setWindowTitle(D("hakkinda.baslik"));
  setMinimumWidth(EN_AZ_GENISLIK);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* duzen = new QVBoxLayout(this);
  duzen->setSpacing(ARALIK);
  duzen->setContentsMargins(KENAR, KENAR, KENAR, KENAR);

  auto* ad = ortali(D("uygulama.ad"), this);
  QFont yaztipi = ad->font();
  yaztipi.setPointSize(yaztipi.pointSize() + AD_BUYUTME);
  yaztipi.setBold(true);
  ad->setFont(yaztipi);
  duzen->addWidget(ad);
  duzen->addWidget(ortali(
      D("hakkinda.surum", {{QStringLiteral("surum"), QString::fromLatin1(yollar::SURUM)}}), this));
  duzen->addSpacing(ARALIK);

  auto* aciklama = ortali(D("hakkinda.aciklama"), this);
  aciklama->setWordWrap(true);
  duzen->addWidget(aciklama);
  duzen->addSpacing(ARALIK);

  duzen->addWidget(ortali(
      D("hakkinda.telif", {{QStringLiteral("yil"), QString::number(QDate::currentDate().year())}}),
      this));

  const QString eposta = D("hakkinda.destek");
  duzen->addWidget(_link(D("hakkinda.web"), QString::fromLatin1(baglantilar::TEMEL)));
  // The same translated support text is both the link's label and, after mailto:, its address.
  duzen->addWidget(_link(eposta, QStringLiteral("mailto:") + eposta));
  duzen->addWidget(_link(D("hakkinda.gizlilik"), baglantilar::gizlilik_url()));
  duzen->addWidget(_link(D("hakkinda.lisanslar"), baglantilar::lisanslar_url()));
  duzen->addStretch();

  auto* dugme_duzen = new QHBoxLayout;
  dugme_duzen->addStretch();
  auto* kapat = new QPushButton(D("hakkinda.kapat"), this);
  connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
  dugme_duzen->addWidget(kapat);
  dugme_duzen->addStretch();
  duzen->addLayout(dugme_duzen);

  adjustSize();
  const QSize ipucu = sizeHint();
  // Width and height cannot change afterwards; e.g. a hint of 360 x 310 gives 400 x 310, while a
  // hint of 450 x 310 stays as it is.
  setFixedSize(std::max(ipucu.width(), EN_AZ_GENISLIK), ipucu.height());
}

}  // namespace korvane::arayuz
