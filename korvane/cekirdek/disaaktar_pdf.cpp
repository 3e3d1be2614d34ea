// The guide as an A4 PDF, laid out by Qt's rich text a run of steps at a time.
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/cekirdek/disaaktar_denetim.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/yol_metni.h"

// The resolution rich text is laid out at, which QTextDocument::print scales
// from: exported by Qt's GUI library, declared in no public header.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();
QT_END_NAMESPACE

namespace korvane::cekirdek::disaaktar {

using ic::gunlukcu;
using ic::resim_var;
using ic::sayfa_uret;

namespace {

constexpr char PDF_RESIM_SEMASI[] = "vantik-resim";

// Kept free below a picture fitted under its heading: Qt rounds a picture's
// height and its line's to whole units, which may come out a little past the
// sums here.
constexpr qreal RESIM_PAYI = 2;

// Every step picture, in step order, with the size its check vouched for
// (empty: left out of the page).
struct PdfAdaylari {
  std::vector<QString> dosyalar;
  std::vector<QSize> boyutlar;
  std::map<std::size_t, std::size_t> sira;  // step -> its picture
};

// Every step picture is checked up front, on `is_sayisi` threads, without
// being decoded where that can be vouched for: a picture whose header reads
// but whose data does not (cut short, over Qt's image size limit) is left out
// of the page instead of leaving a blank gap of its size.
PdfAdaylari pdf_denetle(const Adimlar& adimlar, int is_sayisi) {
  PdfAdaylari a;
  for (std::size_t i = 0; i < adimlar.size(); ++i) {
    if (resim_var(adimlar[i]->ekran_goruntusu)) {
      a.sira.emplace(i, a.dosyalar.size());
      a.dosyalar.push_back(yol_metni::metin(*adimlar[i]->ekran_goruntusu));
    }
  }
  a.boyutlar = disaaktar_denetim::hepsinin_boyutu(a.dosyalar, is_sayisi);
  return a;
}

// The pictures of one printing of the guide. Those on the page are named by
// number and read from their files only when they are drawn, decoded ahead on
// worker threads in the order Qt draws them, without a cache: a few decoded
// pictures at a time, however long the guide.
class PdfResimleri {
 public:
  PdfResimleri(const PdfAdaylari& adaylar, int is_sayisi)
      : adaylar_(adaylar), sayfadaki_(adaylar.dosyalar.size(), SIZE_MAX) {
    std::vector<QString> cozulenler;
    std::vector<qsizetype> baytlar;
    for (std::size_t i = 0; i < adaylar.dosyalar.size(); ++i) {
      if (adaylar.boyutlar[i].isEmpty()) {
        // Left out rather than drawn as Qt's broken-picture icon.
        gunlukcu().debug("resim okunamadi");
        continue;
      }
      sayfadaki_[i] = adaylari_.size();
      adaylari_.push_back(i);
      cozulenler.push_back(adaylar.dosyalar[i]);
      baytlar.push_back(disaaktar_cozucu::resim_bellegi(adaylar.boyutlar[i]));
    }
    cozucu_ = std::make_unique<disaaktar_cozucu::OnCozucu>(
        std::move(cozulenler), std::max(is_sayisi - 1, 0), ONDEN_COZULEN, std::move(baytlar));
  }

  // The name of the picture of step `adim`, or empty when it has none or its
  // file does not decode.
  std::string ad(std::size_t adim) const {
    const auto bulunan = adaylar_.sira.find(adim);
    if (bulunan == adaylar_.sira.end() || sayfadaki_[bulunan->second] == SIZE_MAX) return {};
    return std::string(PDF_RESIM_SEMASI) + ":" + std::to_string(sayfadaki_[bulunan->second]);
  }

  static bool bizim(const QUrl& ad) { return ad.scheme() == QLatin1String(PDF_RESIM_SEMASI); }

  // The size vouched for the named picture; null when it is not one of ours.
  const QSize* boyut(const QUrl& ad) const {
    const std::size_t i = sira(ad);
    return i < adaylari_.size() ? &adaylar_.boyutlar[adaylari_[i]] : nullptr;
  }

  // The named picture, as the printer draws it.
  QVariant yukle(const QUrl& ad) {
    // Past the size limit the file is lost anyway: no picture is decoded for it.
    if (denetci_ != nullptr && denetci_->sinir_asildi()) return {};
    const std::size_t i = sira(ad);
    if (i >= adaylari_.size()) {
      gunlukcu().debug("resim okunamadi");
      return {};
    }
    QImage okunan = cozucu_->al(i);
    if (okunan.isNull()) {
      cozulemeyenler_.push_back(adaylari_[i]);
    } else if (cozulemeyenler_.empty()) {
      // Qt draws a picture on this thread as a pixmap and would copy an image
      // into a new one; a pixmap made from it shares its memory.
      return QPixmap::fromImage(std::move(okunan));
    }
    // This printing is thrown away: the rest are only decoded, to find those
    // that fail as well.
    return {};
  }

  // The pictures the check vouched for that then did not decode when drawn:
  // the page has a gap for each, so the guide is laid out again without them.
  const std::vector<std::size_t>& cozulemeyenler() const { return cozulemeyenler_; }

  // The output's writer, whose limit ends the decoding once it is passed.
  void denetci_ver(const ic::YazimDenetcisi* denetci) { denetci_ = denetci; }

 private:
  // The place on the page of the named picture; past the end when it is not
  // one of ours.
  std::size_t sira(const QUrl& ad) const {
    if (!bizim(ad)) return SIZE_MAX;
    bool sayi = false;
    const qulonglong sira = ad.path().toULongLong(&sayi);
    return sayi ? static_cast<std::size_t>(sira) : SIZE_MAX;
  }

  // Decoded pictures not yet drawn, besides the one being drawn: each full
  // screenshot is some 8 MiB. Larger ones are held to the decoder's bound
  // on memory instead.
  static constexpr std::size_t ONDEN_COZULEN = 3;

  const PdfAdaylari& adaylar_;
  std::vector<std::size_t> sayfadaki_;  // every step picture -> its place on the page
  std::vector<std::size_t> adaylari_;   // those on the page, in page order -> step picture
  std::unique_ptr<disaaktar_cozucu::OnCozucu> cozucu_;
  std::vector<std::size_t> cozulemeyenler_;
  const ic::YazimDenetcisi* denetci_ = nullptr;
};

// A run of the guide's steps as Qt lays it out, its pictures those of the
// printing it belongs to.
class PdfBelgesi : public QTextDocument {
 public:
  explicit PdfBelgesi(PdfResimleri& resimler) : resimler_(resimler) {
    // Its few edits need no undo history.
    setUndoRedoEnabled(false);
  }

  // Rich text ignores max-width: every picture is fitted into the text area,
  // keeping its aspect ratio, so none is clipped, and low enough to stand
  // under its own heading on a page of its own (the heading laid out as it
  // is, one line or many). Step 1's picture fits under the guide's title
  // too, when that leaves it at least half the height it would have on a
  // page of its own: a first page with the title alone looks like a fault.
  void resimleri_sigdir(bool ilk_adim_basliktan_sonra) {
    struct Resim {
      int konum, uzunluk;
      QSize boyut;
      qreal olcek;
    };
    std::vector<Resim> resimler;
    const qreal kenar = documentMargin();
    const qreal alan = pageSize().height() - sayfa_ustu() - sayfa_alti();
    for (QTextBlock blok = begin(); blok.isValid(); blok = blok.next()) {
      // The page's own padding reaches the blocks as margins.
      const QTextBlockFormat blok_bicimi = blok.blockFormat();
      const qreal en_genislik = pageSize().width() - 2 * kenar - blok_bicimi.leftMargin() -
                                blok_bicimi.rightMargin() - blok_bicimi.textIndent() - 1;
      for (auto it = blok.begin(); !it.atEnd(); ++it) {
        const QTextFragment parca = it.fragment();
        if (!parca.isValid() || !parca.charFormat().isImageFormat()) continue;
        const QSize* boyut = resimler_.boyut(QUrl(parca.charFormat().toImageFormat().name()));
        if (boyut == nullptr) continue;
        resimler.push_back({parca.position(), parca.length(), *boyut,
                            std::min({1.0, en_genislik / boyut->width(), alan / boyut->height()})});
      }
    }
    const auto boyutla = [&](const Resim& r) {
      QTextCursor imlec(this);
      imlec.setPosition(r.konum);
      imlec.setPosition(r.konum + r.uzunluk, QTextCursor::KeepAnchor);
      QTextImageFormat bicim = imlec.charFormat().toImageFormat();
      bicim.setWidth(r.boyut.width() * r.olcek);
      bicim.setHeight(r.boyut.height() * r.olcek);
      imlec.setCharFormat(bicim);
    };
    // Laid out once with every picture sized (none is loaded to learn its
    // size), to measure the headings.
    for (const Resim& r : resimler) boyutla(r);
    documentLayout()->documentSize();
    bool degisti = false;
    for (Resim& r : resimler) {
      const QTextBlock resim = findBlock(r.konum);
      const QTextBlock baslik = resim.previous();
      if (!baslik.isValid() || !baslik.previous().isValid() || resim.layout()->lineCount() == 0) {
        continue;
      }
      const QTextBlockFormat b = baslik.blockFormat(), rb = resim.blockFormat();
      // What the picture's line takes besides the picture: the descent of
      // text beside it once it is narrow enough to share its line.
      const qreal satir_payi = std::max(
          resim.layout()->lineAt(0).height() - r.boyut.height() * r.olcek, yazi_inisi(resim));
      // From the heading's first line to the foot of its picture, less the picture.
      const qreal baslik_payi = akis_yuksekligi(baslik) +
                                std::max(b.bottomMargin(), rb.topMargin()) + satir_payi +
                                RESIM_PAYI;
      qreal yer = alan - std::max(b.topMargin(), baslik.previous().blockFormat().bottomMargin()) -
                  baslik_payi;
      if (ilk_adim_basliktan_sonra && baslik.previous() == begin()) {
        const qreal y = satiri(baslik, 0).y();
        const qreal ilk_sayfada = pageSize().height() - sayfa_alti() - y - baslik_payi;
        if (y < pageSize().height() && ilk_sayfada >= yer / 2) yer = ilk_sayfada;
      }
      // A heading of a page or more: the picture follows it, still readable.
      yer = std::max(yer, alan / 4);
      if (r.boyut.height() * r.olcek > yer) {
        r.olcek = yer / r.boyut.height();
        boyutla(r);
        degisti = true;
      }
    }
    // Laid out afresh from the top, as a document made with these sizes is:
    // Qt lays out again from its checkpoints otherwise, which a piece of the
    // guide would not have in the same places.
    if (degisti) setPageSize(pageSize());
  }

  // Rich text has no keep-with-next: a step heading that would stand at the
  // foot of a page with its picture on the next starts that next page instead,
  // so that each heading is read with its own picture. Pictures are fitted with
  // room for their own heading (resimleri_sigdir), so the two fit on a new page.
  void basliklari_resimleriyle_tut() {
    const qreal sayfa = pageSize().height();
    // The page of a block's first line, laid out as far as that block.
    const auto sayfasi = [&](const QTextBlock& blok) {
      return static_cast<int>(std::floor(satiri(blok, 0).y() / sayfa));
    };
    // Qt lays the document out again after a changed block format only as far
    // as it was told, and leaves what follows where it was: each stretch is
    // laid out anew, in order, before its pages are read.
    int gecerli = 0;  // laid out up to here since the last change
    bool degisti = false;
    for (QTextBlock blok = begin(); blok.isValid(); blok = blok.next()) {
      if (!resim_blogu(blok)) continue;
      const QTextBlock baslik = blok.previous();
      const int son = blok.position() + blok.length();
      if (degisti) {
        markContentsDirty(gecerli, son - gecerli);
        gecerli = son;
      }
      if (!baslik.isValid() || sayfasi(baslik) == sayfasi(blok)) continue;
      QTextBlockFormat bicim = baslik.blockFormat();
      if (bicim.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
      bicim.setPageBreakPolicy(bicim.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
      QTextCursor(baslik).setBlockFormat(bicim);
      markContentsDirty(baslik.position(), son - baslik.position());
      gecerli = son;
      degisti = true;
    }
    if (degisti) markContentsDirty(gecerli, characterCount() - gecerli);
  }

  // Where line `satir` of a block stands in the document (its last line when
  // negative), laid out as far as that block.
  QPointF satiri(const QTextBlock& blok, int satir) const {
    documentLayout()->blockBoundingRect(blok);
    const QTextLayout* satirlar = blok.layout();
    if (satirlar->lineCount() == 0) return satirlar->position();
    if (satir < 0) satir = satirlar->lineCount() - 1;
    return satirlar->position() + satirlar->lineAt(satir).position();
  }

  // Where the text of each page begins below the page's top.
  qreal sayfa_ustu() const {
    const QTextFrameFormat bicim = rootFrame()->frameFormat();
    return bicim.topMargin() + bicim.border() + bicim.padding();
  }

  // Where it ends above the page's foot.
  qreal sayfa_alti() const {
    const QTextFrameFormat bicim = rootFrame()->frameFormat();
    return bicim.bottomMargin() + bicim.border() + bicim.padding();
  }

  // The deepest descent of a block's text.
  static qreal yazi_inisi(const QTextBlock& blok) {
    qreal inis = QFontMetricsF(blok.charFormat().font()).descent();
    for (auto it = blok.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat bicim = it.fragment().charFormat();
      if (!bicim.isImageFormat()) inis = std::max(inis, QFontMetricsF(bicim.font()).descent());
    }
    return inis;
  }

  // How far a block moves what follows it down, its margins aside, when its
  // lines share one page: each line advances by its height rounded up, and
  // the last ends no higher than its own foot.
  static qreal akis_yuksekligi(const QTextBlock& blok) {
    const QTextLayout* satirlar = blok.layout();
    qreal y = 0, alt = 0;
    for (int i = 0; i < satirlar->lineCount(); ++i) {
      const QTextLine satir = satirlar->lineAt(i);
      alt = y + satir.height();
      y += std::ceil(satir.ascent() + satir.descent() + satir.leading());
    }
    return std::max(y, alt);
  }

  // A block that shows a step picture.
  bool resim_blogu(const QTextBlock& blok) const {
    for (auto it = blok.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat bicim = it.fragment().charFormat();
      if (bicim.isImageFormat() && resimler_.boyut(QUrl(bicim.toImageFormat().name())) != nullptr) {
        return true;
      }
    }
    return false;
  }

 protected:
  QVariant loadResource(int tur, const QUrl& ad) override {
    if (tur != QTextDocument::ImageResource || !PdfResimleri::bizim(ad)) {
      return QTextDocument::loadResource(tur, ad);
    }
    return resimler_.yukle(ad);
  }

 private:
  PdfResimleri& resimler_;
};

// Draws pages onto the PDF writer with one painter, as QTextDocument::print
// does for a document whose page size is set. Page N of every document of
// the guide is drawn as page N of the guide would be.
class PdfBaskisi {
 public:
  PdfBaskisi(QPdfWriter& yazici, const QSizeF& sayfa)
      : yazici_(yazici), ressam_(&yazici), sayfa_(sayfa) {
    if (!ressam_.isActive()) {
      bitti_ = true;
      return;
    }
    // Rich text is laid out at the screen's resolution; scaled to the
    // printer's, then to its page.
    const qreal olcek_x = qreal(yazici.logicalDpiX()) / qreal(qt_defaultDpiX());
    const qreal olcek_y = qreal(yazici.logicalDpiY()) / qreal(qt_defaultDpiY());
    ressam_.scale(olcek_x, olcek_y);
    QSizeF olcekli = sayfa;
    olcekli.rwidth() *= olcek_x;
    olcekli.rheight() *= olcek_y;
    const QSizeF yazici_sayfasi(yazici.width(), yazici.height());
    ressam_.scale(yazici_sayfasi.width() / olcekli.width(),
                  yazici_sayfasi.height() / olcekli.height());
  }

  // Pages [ilk, son) of `belge`, counted from 0.
  void bas(const QTextDocument& belge, int ilk, int son) {
    QAbstractTextDocumentLayout* duzen = belge.documentLayout();
    for (int i = ilk; i < son && !bitti_; ++i) {
      if (basildi_ && !yazici_.newPage()) {
        bitti_ = true;
        break;
      }
      basildi_ = true;
      ressam_.save();
      ressam_.translate(QPointF(0.0, 0.0 - i * sayfa_.height()));
      const QRectF gorunen(0, i * sayfa_.height(), sayfa_.width(), sayfa_.height());
      QAbstractTextDocumentLayout::PaintContext baglam;
      ressam_.setClipRect(gorunen);
      baglam.clip = gorunen;
      // Black text whatever the system palette's text colour.
      baglam.palette.setColor(QPalette::Text, Qt::black);
      duzen->draw(&ressam_, baglam);
      ressam_.restore();
    }
  }

 private:
  QPdfWriter& yazici_;
  QPainter ressam_;
  const QSizeF sayfa_;
  bool basildi_ = false;
  bool bitti_ = false;
};

// Where a step heading stands in the layout of the whole guide. A piece that
// starts with that step is laid out to put it there: what follows then falls
// as it does in the whole guide, since a block's place depends only on the
// blocks before it.
struct ParcaBasi {
  std::size_t adim = 0;
  int sayfa = 0;                 // the page it begins
  QPointF satir;                 // its first line
  qreal ustteki_alt_bosluk = 0;  // the bottom margin of the block above it
  qreal ustteki_bitis = 0;       // where a block above it may end
  bool zorunlu = false;          // moved to that page, not run over onto it
};

// A run of the guide's steps, from `bas`, laid out on its own. Qt keeps a
// document's formats, blocks and line layouts until the document goes: one
// document for a long guide holds them for every step at once.
struct Parca {
  std::unique_ptr<PdfBelgesi> belge;
  std::size_t bas = 0;
  std::vector<QTextBlock> basliklar;  // each step's heading; empty if the blocks are not as made
  bool yerinde = false;               // laid out as the whole guide is

  // The last of its steps, after its first, whose heading begins a page:
  // the next piece starts there.
  std::optional<ParcaBasi> sonraki() const {
    const qreal yukseklik = belge->pageSize().height();
    const qreal ust = belge->sayfa_ustu();
    const auto sayfasi = [&](qreal y) { return static_cast<int>(std::floor(y / yukseklik)); };
    for (std::size_t i = basliklar.size(); i-- > 1;) {
      const QTextBlock baslik = basliklar[i];
      const QTextBlock onceki = baslik.previous();
      const QPointF satir = belge->satiri(baslik, 0);
      const int sayfa = sayfasi(satir.y());
      if (sayfa <= sayfasi(belge->satiri(onceki, -1).y())) continue;
      const QTextBlockFormat bicim = baslik.blockFormat();
      const qreal alt = onceki.blockFormat().bottomMargin();
      const qreal bosluk = std::max(bicim.topMargin(), alt);
      const bool zorunlu = (bicim.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
      // A block above it that ends here lets neither the margin nor the
      // heading's line fit on the page before, and stays clear of that
      // page's last 128th: Qt, laying out again from a block that ends
      // there, counts it on the next page.
      const qreal sayfa_basi = sayfa * yukseklik;
      qreal bitis = sayfa_basi - std::max(bosluk, yukseklik / 100);
      if (!zorunlu && satir.y() > sayfa_basi + ust) {
        // It ran over onto this page below the margin above it: the block
        // above ends just that margin higher.
        bitis = satir.y() - bosluk;
        if (bitis > sayfa_basi - yukseklik / 100) continue;
      }
      return ParcaBasi{bas + i, sayfa, satir, alt, bitis, zorunlu};
    }
    return std::nullopt;
  }
};

// Steps [bas, son) laid out as the whole guide lays them out: the first piece
// from the guide's title; any other after a block of no content, in place of
// the title, that brings its first heading to where `basi` says, margins
// collapsing as they did above that heading.
Parca parca_kur(const Adimlar& adimlar, const QString& baslik, PdfResimleri& resimler,
                const QSizeF& sayfa, std::size_t bas, std::size_t son, const ParcaBasi* basi) {
  Parca p;
  p.bas = bas;
  p.belge = std::make_unique<PdfBelgesi>(resimler);
  PdfBelgesi& belge = *p.belge;
  // The HTML page, its pictures named instead of inlined.
  belge.setHtml(QString::fromStdString(sayfa_uret(
      adimlar, baslik, [&](const Adim&, std::size_t i) { return resimler.ad(i); }, bas, son)));
  belge.setPageSize(sayfa);

  // The title, then each step's heading and picture, then the footer.
  QTextBlock blok = belge.begin().next();
  bool dogru = true;
  for (std::size_t i = bas; i < son && dogru; ++i) {
    dogru = blok.isValid() && !belge.resim_blogu(blok);
    p.basliklar.push_back(blok);
    blok = blok.next();
    if (dogru && !resimler.ad(i).empty()) {
      dogru = belge.resim_blogu(blok);
      blok = blok.next();
    }
  }
  if (!dogru || !blok.isValid() || blok.next().isValid()) p.basliklar.clear();

  const bool butun = bas == 0 && son == adimlar.size();
  if (basi != nullptr) {
    if (p.basliklar.empty()) return p;
    // Lines that fill the pages before the heading's, one a page, each no
    // taller than a page's text area: Qt moves such a line on to the next
    // page the same way whether it lays the block out afresh or again. The
    // last ends where the block above the heading may.
    QTextCursor imlec(belge.begin());
    imlec.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    imlec.insertText(QString(basi->sayfa - 1, QChar::LineSeparator));
    QTextBlockFormat dolgu;
    dolgu.setLineHeight(
        basi->ustteki_bitis - (basi->sayfa - 1) * sayfa.height() - belge.sayfa_ustu(),
        QTextBlockFormat::FixedHeight);
    dolgu.setBottomMargin(basi->ustteki_alt_bosluk);
    imlec.setBlockFormat(dolgu);
    if (basi->zorunlu) {
      QTextBlockFormat bicim = p.basliklar.front().blockFormat();
      bicim.setPageBreakPolicy(bicim.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
      QTextCursor(p.basliklar.front()).setBlockFormat(bicim);
    }
  }
  belge.resimleri_sigdir(bas == 0 && basi == nullptr);
  belge.basliklari_resimleriyle_tut();
  if (basi != nullptr) {
    const QPointF satir = belge.satiri(p.basliklar.front(), 0);
    p.yerinde = satir.x() == basi->satir.x() && satir.y() == basi->satir.y();
  } else {
    p.yerinde = butun || !p.basliklar.empty();
  }
  return p;
}

// The whole guide onto `baski`, a piece of about `parca_adimi` steps at a time
// (0: in one piece). Pieces meet only where a step heading begins a page.
void rehberi_bas(const Adimlar& adimlar, const QString& baslik, PdfResimleri& resimler,
                 const QSizeF& sayfa, std::size_t parca_adimi, PdfBaskisi& baski) {
  const std::size_t n = adimlar.size();
  std::optional<ParcaBasi> basi;
  int ilk_sayfa = 0;  // the first page not yet printed
  bool butun = parca_adimi == 0;
  std::size_t uzunluk = parca_adimi;
  for (;;) {
    const std::size_t bas = basi ? basi->adim : 0;
    const std::size_t son = butun ? n : bas + std::min(uzunluk, n - bas);
    const Parca parca =
        parca_kur(adimlar, baslik, resimler, sayfa, bas, son, basi ? &*basi : nullptr);
    if (!parca.yerinde) {
      // Not laid out as the whole guide would be: the rest from the whole guide.
      gunlukcu().warning("pdf parcalara bolunemedi");
      butun = true;
      basi.reset();
      continue;
    }
    if (son == n) {
      baski.bas(*parca.belge, ilk_sayfa, parca.belge->pageCount());
      return;
    }
    const std::optional<ParcaBasi> sonraki = parca.sonraki();
    if (!sonraki) {
      // No step heading begins a page after its first: a longer piece.
      uzunluk += parca_adimi;
      continue;
    }
    baski.bas(*parca.belge, ilk_sayfa, sonraki->sayfa);
    ilk_sayfa = sonraki->sayfa;
    basi = sonraki;
    uzunluk = parca_adimi;
  }
}

}  // namespace

QString pdf_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik) {
  return ic::pdf_yaz(adimlar, hedef, baslik, disaaktar_cozucu::is_sayisi());
}

QString ic::pdf_yaz(const Adimlar& adimlar, const QString& hedef, const QString& baslik,
                    int is_sayisi, qint64 azami_bayt, const std::function<void()>& denetimden_sonra,
                    std::size_t parca_adimi) {
  // Fonts and the PDF engine need the GUI side of Qt, not just any application object.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    throw std::runtime_error("PDF aktarimi icin QApplication gerekli");
  }
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
    throw std::runtime_error("PDF aktarimi uygulamanin is parcaciginda calismali");
  }
  PdfAdaylari adaylar = pdf_denetle(adimlar, is_sayisi);
  if (denetimden_sonra) denetimden_sonra();
  for (;;) {
    PdfResimleri resimler(adaylar, is_sayisi);
    ic::AtomikDosya dosya(hedef);
    ic::YazimDenetcisi denetci(dosya.aygit(), azami_bayt);
    resimler.denetci_ver(&denetci);
    {
      QPdfWriter yazici(&denetci);
      yazici.setResolution(300);
      yazici.setPageLayout(
          QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)));
      const QSizeF sayfa(yazici.pageLayout().paintRectPoints().size());
      PdfBaskisi baski(yazici, sayfa);
      rehberi_bas(adimlar, baslik, resimler, sayfa, parca_adimi, baski);
    }
    if (denetci.sinir_asildi()) {
      gunlukcu().warning("pdf boyut sinirini asiyor");
      throw std::runtime_error("PDF boyut sinirini asiyor");
    }
    if (denetci.hata()) {
      throw std::runtime_error("PDF yazilamadi");
    }
    // Each round leaves out at least one more picture, so this ends; the
    // unfinished file is never committed.
    if (!resimler.cozulemeyenler().empty()) {
      for (const std::size_t i : resimler.cozulemeyenler()) adaylar.boyutlar[i] = QSize();
      continue;
    }
    dosya.bitir();
    break;
  }
  gunlukcu().info("pdf aktarildi (%d adim)", static_cast<int>(adimlar.size()));
  return hedef;
}

}  // namespace korvane::cekirdek::disaaktar
