/*
 * Loads the help pages and shows them in a two-pane dialog. konu_metni finds a topic's Markdown
 * under the help folder, trying the given language first and then English. markdown_goster renders
 * the page and rewrites the heading fonts to the theme's sizes. Each list row is the KONULAR entry
 * at the same index, and choosing a row loads that page. baglanti_turu sorts link clicks into
 * opening outside, scrolling within the page, or nothing. f1_bagla ties the help key to a modal
 * window and logs any exception rather than letting it leave the slot.
 */
#include "korvane/arayuz/yardim_penceresi.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "korvane/arayuz/zentrova_tema/belirtecler.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/dosya_okuma.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/cekirdek/yol_metni.h"
#include "korvane/cekirdek/yollar.h"

namespace korvane::arayuz {

using ceviri::D;
using namespace zentrova_tema;

namespace {

constexpr int LISTE_GENISLIK = 220;

// The page's text, or nothing when it cannot be read whole as UTF-8.
std::optional<QString> sayfa_oku(const QString& yol) {
  const std::optional<QByteArray> veri = dosya_okuma::oku(yol, {SAYFA_SINIRI});
  if (!veri) return std::nullopt;
  QStringDecoder cozucu(QStringDecoder::Utf8);
  QString metin = cozucu.decode(*veri);
  // A decoding error means the bytes are not valid UTF-8. The page then counts as missing, so
  // konu_metni goes on to the English file.
  if (cozucu.hasError()) return std::nullopt;
  return metin;
}

}  // namespace

QString yardim_dizini() {
  static const QString dizin =
      QDir(yol_metni::metin(yollar::paket_dizini() / "yardim")).absolutePath();
  return dizin;
}

QString konu_metni(const QString& konu, const QString& dil) {
  // For example, konu "kayit" with dil "tr" tries yardim/tr/kayit.md and then yardim/en/kayit.md.
  // With dil "en" the same file is tried twice.
  for (const QString& kod : {dil, QStringLiteral("en")}) {
    const QString yol =
        yardim_dizini() + QLatin1Char('/') + kod + QLatin1Char('/') + konu + QStringLiteral(".md");
    if (std::optional<QString> metin = sayfa_oku(yol)) return *metin;
  }
  // Neither file readable: the caller shows an empty page.
  return {};
}

void markdown_goster(QTextBrowser* tarayici, const QString& metin) {
  tarayici->setMarkdown(metin);
  QTextDocument* belge = tarayici->document();
  // One edit for the whole rule: a block's own character format changed alone is
  // reported as a change before the block, and a view already on screen then
  // drops that heading's lines until its next resize.
  QTextCursor duzenleme(belge);
  duzenleme.beginEditBlock();
  for (QTextBlock blok = belge->begin(); blok.isValid(); blok = blok.next()) {
    const int duzey = blok.blockFormat().headingLevel();
    if (duzey == 0) continue;
    // Level 1 gets PUNTO_BASLIK (14 pt); every deeper level gets PUNTO_ALT_BASLIK (11 pt).
    const int punto = duzey == 1 ? PUNTO_BASLIK : PUNTO_ALT_BASLIK;
    // The Markdown import gives headings a relative size that wins over a point
    // size: clear it fragment by fragment, keeping italics, links and code.
    for (auto parca = blok.begin(); !parca.atEnd(); ++parca) {
      const QTextFragment f = parca.fragment();
      if (!f.isValid()) continue;
      QTextCharFormat bicim = f.charFormat();
      bicim.clearProperty(QTextFormat::FontSizeAdjustment);
      bicim.setFontPointSize(punto);
      bicim.setFontWeight(QFont::DemiBold);
      QTextCursor imlec(belge);
      imlec.setPosition(f.position());
      imlec.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
      imlec.setCharFormat(bicim);
    }
    // The block's own character format gets the same size and weight, so it matches the fragments
    // rewritten above.
    QTextCharFormat blok_bicimi = blok.charFormat();
    blok_bicimi.clearProperty(QTextFormat::FontSizeAdjustment);
    blok_bicimi.setFontPointSize(punto);
    blok_bicimi.setFontWeight(QFont::DemiBold);
    QTextCursor imlec(blok);
    imlec.setBlockCharFormat(blok_bicimi);
  }
  duzenleme.endEditBlock();
}

BaglantiTuru baglanti_turu(const QUrl& adres) {
  const QString sema = adres.scheme().toLower();
  if (sema == QLatin1String("http") || sema == QLatin1String("https") ||
      sema == QLatin1String("mailto")) {
    return BaglantiTuru::Dis;
  }
  // Only a bare fragment such as "#ayarlar" counts as an anchor. "sayfa.md#x" has a path, and a
  // lone "#" has an empty fragment, so both fall through to Yok.
  if (sema.isEmpty() && adres.host().isEmpty() && adres.path().isEmpty() && adres.hasFragment() &&
      !adres.fragment().isEmpty()) {
    return BaglantiTuru::Capa;
  }
  // Any other scheme, relative page links included, does nothing.
  return BaglantiTuru::Yok;
}

YardimPenceresi::YardimPenceresi(const QString& konu, QWidget* ust) : QDialog(ust) {
  setWindowTitle(D("yardim.baslik", {{QStringLiteral("urun"), QString::fromLatin1(yollar::AD)}}));
  resize(840, 580);
  auto* duzen = new QHBoxLayout(this);
  duzen->setContentsMargins(BOSLUK_12, BOSLUK_12, BOSLUK_12, BOSLUK_12);
  duzen->setSpacing(BOSLUK_12);

  liste_ = new QListWidget(this);
  liste_->setFixedWidth(LISTE_GENISLIK);
  liste_->setAccessibleName(D("yardim.konular"));
  for (const char* ad : KONULAR) liste_->addItem(D(QStringLiteral("yardim.konu.") + ad));

  metin_ = new QTextBrowser(this);
  // Links are handled here: a relative link loaded into the view would blank it.
  metin_->setOpenLinks(false);
  metin_->setOpenExternalLinks(false);
  metin_->setAccessibleName(D("yardim.icerik"));
  connect(metin_, &QTextBrowser::anchorClicked, this, &YardimPenceresi::baglanti_ac);

  duzen->addWidget(liste_);
  duzen->addWidget(metin_, 1);
  connect(liste_, &QListWidget::currentRowChanged, this, &YardimPenceresi::konu_goster);

  // An unknown konu leaves sira at 0, the first topic.
  int sira = 0;
  for (int i = 0; i < int(KONULAR.size()); ++i) {
    if (konu == QLatin1String(KONULAR[i])) sira = i;
  }
  // Runs after the currentRowChanged connection above, so that this change of row loads the first
  // page through konu_goster.
  liste_->setCurrentRow(sira);
}

void YardimPenceresi::konu_goster(int sira) {
  // Guards against -1, which the list reports when it has no current row.
  if (sira < 0 || sira >= int(KONULAR.size())) return;
  markdown_goster(metin_, konu_metni(QLatin1String(KONULAR[sira]), ceviri::etkin_dil()));
}

void YardimPenceresi::baglanti_ac(const QUrl& adres) {
  switch (baglanti_turu(adres)) {
    case BaglantiTuru::Dis:
      QDesktopServices::openUrl(adres);
      break;
    case BaglantiTuru::Capa:
      metin_->scrollToAnchor(adres.fragment());
      break;
    case BaglantiTuru::Yok:
      break;
  }
}

void yardim_ac(const QString& konu, QWidget* ust) {
  // The dialog lives on the stack: exec blocks until it closes, and the dialog is destroyed on
  // return.
  YardimPenceresi pencere(konu, ust);
  pencere.exec();
}

QShortcut* f1_bagla(QWidget* pencere, const QString& konu) {
  auto* kisayol = new QShortcut(QKeySequence(QKeySequence::HelpContents), pencere);
  // konu is copied into the lambda. Passing pencere as the context ends the connection when that
  // window is destroyed.
  QObject::connect(kisayol, &QShortcut::activated, pencere, [pencere, konu] {
    // An exception must not leave a Qt slot, so it is caught and logged here and the key press
    // simply shows nothing.
    try {
      yardim_ac(konu, pencere);
    } catch (const std::exception& hata) {
      gunluk::Gunlukcu("korvane.arayuz.yardim_penceresi").hata_ayrintili(hata, "yardim acilamadi");
    }
  });
  return kisayol;
}

}  // namespace korvane::arayuz
