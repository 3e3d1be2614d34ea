// The help window, its pages and the heading rule, on a private copy of the pages.
#include <sys/stat.h>
#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QGlyphRun>
#include <QListWidget>
#include <QRawFont>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QtTest>

#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/arayuz/zentrova_tema/belirtecler.h"
#include "korvane/cekirdek/ceviri.h"
#include "tests/arayuz/diyalog_ortak.h"
#include "tests/arayuz/ortak.h"

using namespace korvane;
using namespace korvane::arayuz;

namespace {

QString yaz(const QString& yol, const QByteArray& veri) {
  // Any existing entry at `yol` is removed first; dosya_yaz then writes `veri` and its result is
  // returned.
  QFile::remove(yol);
  return arayuz_testi::dosya_yaz(yol, veri);
}

// The first block whose text starts with `bas`.
QTextBlock blok(QTextDocument* belge, const QString& bas) {
  for (QTextBlock b = belge->begin(); b.isValid(); b = b.next())
    if (b.text().startsWith(bas)) return b;
  // An invalid block when no block matches.
  return {};
}

// The pixel size of the glyphs the layout really drew for `b`.
qreal cizilen_boyut(const QTextBlock& b) {
  // Looks only at the first line's first glyph run; -1 when there are no glyphs, for example
  // before layout.
  const QList<QGlyphRun> parcalar = b.layout()->lineAt(0).glyphRuns();
  return parcalar.isEmpty() ? -1 : parcalar.first().rawFont().pixelSize();
}

// The size a heading should have: the base font at `punto` points in DemiBold, resolved through
// QRawFont so it compares with drawn glyphs.
qreal beklenen_boyut(const QFont& taban, int punto) {
  QFont f(taban);
  f.setPointSize(punto);
  f.setWeight(QFont::DemiBold);
  return QRawFont::fromFont(f).pixelSize();
}

// Clicks the link whose text is `metin` in the browser.
bool baglantiya_tikla(QTextBrowser* t, const QString& metin) {
  QTextDocument* belge = t->document();
  for (QTextBlock b = belge->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // Skips fragments that are not links or whose text differs; returns false when none matches.
      if (f.text() != metin || !f.charFormat().isAnchor()) continue;
      QTextCursor c(belge);
      // One character into the fragment. The point 2 px left of the cursor rectangle's centre
      // falls on the link's text.
      c.setPosition(f.position() + 1);
      const QPoint nokta = t->cursorRect(c).center() - QPoint(2, 0);
      QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, nokta);
      return true;
    }
  }
  return false;
}

}  // namespace

// The pages come from a private copy under `kok_`, set up by ortam_kur. https and mailto URLs go
// to `tarayici_`, which records them in `acilan`.
class TestYardimPenceresi : public QObject {
  Q_OBJECT

  QTemporaryDir kok_;
  QString yardim_;
  diyalog_testi::Tarayici tarayici_;

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(diyalog_testi::ortam_kur(kok_));
    yardim_ = kok_.path() + "/korvane/yardim";
    arayuz_testi::kur("en");
    // Routes QDesktopServices::openUrl for this scheme to the slot "ac" on `tarayici_`.
    QDesktopServices::setUrlHandler("https", &tarayici_, "ac");
    QDesktopServices::setUrlHandler("mailto", &tarayici_, "ac");
  }
  void init() {
    // Each test starts in English with no recorded URLs.
    korvane::ceviri::yukle("en");
    tarayici_.acilan.clear();
  }
  void cleanupTestCase() {
    // Handlers are removed before `tarayici_` is destroyed.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("mailto");
  }

  // Every topic is installed in both languages, in its own language, with
  // headings of levels 1 and 2 only. Runs first: later tests change the copy.
  void kurulu_sayfalar() {
    // Each topic's English and Turkish pages start with "# " and differ, and no heading goes past
    // level 2.
    for (const char* konu : KONULAR) {
      const QString en = konu_metni(konu, "en");
      const QString tr = konu_metni(konu, "tr");
      QVERIFY2(en.startsWith("# "), konu);
      QVERIFY2(tr.startsWith("# ") && tr != en, konu);
      for (const QString& sayfa : {en, tr}) {
        QTextDocument belge;
        belge.setMarkdown(sayfa);
        for (QTextBlock b = belge.begin(); b.isValid(); b = b.next())
          QVERIFY2(b.blockFormat().headingLevel() <= 2, qPrintable(b.text()));
      }
    }
  }

  void konu_ve_satir_data() {
    QTest::addColumn<QString>("konu");
    QTest::addColumn<int>("satir");
    QTest::newRow("recording") << "kayit" << 1;
    QTest::newRow("export") << "disa_aktarma" << 2;
    // Seven topics: "sss" is row 6.
    QTest::newRow("last") << "sss" << 6;
    QTest::newRow("first") << "baslarken" << 0;
    // Unknown names, and names in a different letter case, fall back to row 0.
    QTest::newRow("unknown") << "yok_boyle" << 0;
    QTest::newRow("case differs") << "KAYIT" << 0;
  }
  void konu_ve_satir() {
    QFETCH(QString, konu);
    QFETCH(int, satir);
    YardimPenceresi p(konu);
    QCOMPARE(p.liste()->count(), 7);
    QCOMPARE(p.liste()->currentRow(), satir);
    QTextBrowser gosterilen;
    // Reference rendering through markdown_goster in a separate browser.
    markdown_goster(&gosterilen, konu_metni(KONULAR[satir], "en"));
    QVERIFY(!gosterilen.toPlainText().isEmpty());
    QCOMPARE(p.metin()->toPlainText(), gosterilen.toPlainText());
    QCOMPARE(p.windowTitle(), QString("Vantik Help"));
    QCOMPARE(p.size(), QSize(840, 580));
    QCOMPARE(p.liste()->width(), 220);
    QCOMPARE(p.liste()->accessibleName(), QString("Help topics"));
    QCOMPARE(p.metin()->accessibleName(), QString("Help page"));
  }

  void klavye_ile_satir_secilince_sayfa_degisir() {
    YardimPenceresi p("kayit");
    p.show();
    p.liste()->setFocus();
    // From "kayit" at row 1, Down moves to row 2, the export page; End moves to row 6.
    QTest::keyClick(p.liste(), Qt::Key_Down);
    QCOMPARE(p.liste()->currentRow(), 2);
    QVERIFY(p.metin()->toPlainText().startsWith("Exporting"));
    QTest::keyClick(p.liste(), Qt::Key_End);
    QCOMPARE(p.liste()->currentRow(), 6);
    QVERIFY(p.metin()->toPlainText().startsWith("Frequently asked questions"));
  }

  // A page looks the same whether the window opened on it or it was chosen from
  // the list of a window already on screen: its title heading included.
  void secilen_sayfa_acilan_gibi() {
    YardimPenceresi acilan("baslarken");
    acilan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&acilan));
    YardimPenceresi secilen("kayit");
    secilen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&secilen));
    // Chooses row 0 in a window already on screen. Events are processed so the page is laid out
    // before the viewports are grabbed and compared.
    secilen.liste()->setCurrentRow(0);
    QCoreApplication::processEvents();
    const QTextBlock baslik = secilen.metin()->document()->begin();
    QCOMPARE(baslik.text(), QString("Getting started"));
    QCOMPARE(secilen.metin()->viewport()->grab().toImage(),
             acilan.metin()->viewport()->grab().toImage());
    QVERIFY(baslik.layout()->lineCount() > 0);
  }

  // A page is read anew at each row change; the language falls back to English,
  // then to an empty page. What cannot be read counts as missing.
  void sayfa_dusme_sirasi() {
    const QString tr = yardim_ + "/tr/sss.md";
    const QString en = yardim_ + "/en/sss.md";
    // With the Turkish page gone, the English one is used.
    QFile::remove(tr);
    QCOMPARE(konu_metni("sss", "tr"), konu_metni("sss", "en"));

    // A folder named like the page counts as missing.
    QVERIFY(QDir().mkdir(tr));  // a folder by the page's name
    QCOMPARE(konu_metni("sss", "tr"), konu_metni("sss", "en"));
    QVERIFY(QDir().rmdir(tr));

    // A FIFO counts as missing, and reading it must not hang the test.
    QCOMPARE(::mkfifo(tr.toLocal8Bit().constData(), 0600), 0);  // must not block
    QCOMPARE(konu_metni("sss", "tr"), konu_metni("sss", "en"));
    QFile::remove(tr);

    // Bytes 0xff 0xfe are not valid UTF-8, so the page counts as missing.
    yaz(tr, "# Bozuk \xff\xfe sayfa\n");
    QCOMPARE(konu_metni("sss", "tr"), konu_metni("sss", "en"));

    yaz(tr, "# Sık sorulan\n");
    // A readable Turkish page is returned exactly as written.
    QCOMPARE(konu_metni("sss", "tr"), QString("# Sık sorulan\n"));

    // The English page is kept here so it can be restored below.
    const QByteArray ingilizce = [&] {
      QFile f(en);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QFile::remove(tr);
    QFile::remove(en);
    // With both languages gone, the page is empty.
    QCOMPARE(konu_metni("sss", "tr"), QString());
    // The list label follows the Turkish translation while the page stays empty.
    korvane::ceviri::yukle("tr");
    YardimPenceresi p("sss");
    QCOMPARE(p.liste()->currentItem()->text(), QString("Sık sorulan sorular"));
    QVERIFY(p.metin()->toPlainText().isEmpty());
    yaz(en, ingilizce);
    // Moving away and back re-reads the page. With the Turkish file still absent, the restored
    // English text shows.
    p.liste()->setCurrentRow(0);
    p.liste()->setCurrentRow(6);
    QVERIFY(p.metin()->toPlainText().startsWith("Frequently"));
  }

  // Headings render at the theme's two sizes; their other character properties stay.
  void baslik_boyutlari() {
    QTextBrowser t;
    t.resize(600, 400);
    // Headings of levels 1, 2 and 6, each holding inline markup.
    markdown_goster(&t,
                    "# Title *leaning* [site](https://example.com)\n\nBody text.\n\n"
                    "## Second\n\n###### Sixth `code`\n");
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QTextDocument* belge = t.document();
    struct Beklenen {
      const char* bas;
      int punto;
    };
    for (const Beklenen& b :
         {Beklenen{"Title", 14}, Beklenen{"Second", 11}, Beklenen{"Sixth", 11}}) {
      const QTextBlock blk = blok(belge, b.bas);
      QVERIFY2(blk.isValid(), b.bas);
      // Forces layout so glyph runs exist to measure.
      belge->documentLayout()->blockBoundingRect(blk);  // lays the block out
      QCOMPARE(cizilen_boyut(blk), beklenen_boyut(t.font(), b.punto));
      for (auto it = blk.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        QCOMPARE(f.fontPointSize(), qreal(b.punto));
        QCOMPARE(f.fontWeight(), int(QFont::DemiBold));
        // A relative size adjustment would override the set point size, so it must be absent.
        QVERIFY(!f.hasProperty(QTextFormat::FontSizeAdjustment));
      }
    }
    const QTextBlock govde = blok(belge, "Body");
    belge->documentLayout()->blockBoundingRect(govde);
    // Body text sets no point size and draws at the browser's own font size.
    QVERIFY(!govde.begin().fragment().charFormat().hasProperty(QTextFormat::FontPointSize));
    QCOMPARE(cizilen_boyut(govde), QRawFont::fromFont(t.font()).pixelSize());

    // Italic, link and fixed-pitch formatting inside headings must survive the resizing.
    bool egik = false, bag = false, kod = false;
    for (QTextBlock b = belge->begin(); b.isValid(); b = b.next()) {
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        egik |= f.text() == "leaning" && f.charFormat().fontItalic();
        bag |= f.text() == "site" && f.charFormat().anchorHref() == "https://example.com";
        kod |= f.text() == "code" && f.charFormat().fontFixedPitch();
      }
    }
    QVERIFY(egik);
    QVERIFY(bag);
    QVERIFY(kod);
  }

  void baglanti_turleri_data() {
    QTest::addColumn<QString>("adres");
    QTest::addColumn<int>("tur");
    // http, https and mailto go outside. "#name" is an anchor. Relative paths, file URLs, other
    // schemes and a bare "#" are none.
    QTest::newRow("https") << "https://www.zentrova.com/vantik/" << int(BaglantiTuru::Dis);
    QTest::newRow("http") << "http://example.com" << int(BaglantiTuru::Dis);
    QTest::newRow("mailto") << "mailto:destek@zentrova.com" << int(BaglantiTuru::Dis);
    QTest::newRow("anchor") << "#kayit" << int(BaglantiTuru::Capa);
    QTest::newRow("relative") << "kayit.md" << int(BaglantiTuru::Yok);
    QTest::newRow("relative anchor") << "kayit.md#x" << int(BaglantiTuru::Yok);
    QTest::newRow("file") << "file:///etc/passwd" << int(BaglantiTuru::Yok);
    QTest::newRow("other scheme") << "javascript:alert(1)" << int(BaglantiTuru::Yok);
    QTest::newRow("empty anchor") << "#" << int(BaglantiTuru::Yok);
  }
  void baglanti_turleri() {
    QFETCH(QString, adres);
    QFETCH(int, tur);
    QCOMPARE(int(baglanti_turu(QUrl(adres))), tur);
  }

  // A click on a relative link leaves the page as it is; a web link goes outside.
  void baglantiya_tiklamak() {
    const QString sayfa = yardim_ + "/en/gizlilik.md";
    const QByteArray eski = [&] {
      QFile f(sayfa);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // A page with one relative link and one web link; the old contents are written back at the
    // end.
    yaz(sayfa,
        "# Privacy\n\nSee [the other page](kayit.md) or [our site](https://example.com/p).\n");
    YardimPenceresi p("gizlilik");
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    const QString once = p.metin()->toPlainText();
    QVERIFY(baglantiya_tikla(p.metin(), "the other page"));
    QCOMPARE(p.metin()->toPlainText(), once);
    // An empty source shows the browser did not navigate to the relative link.
    QVERIFY(p.metin()->source().isEmpty());
    QVERIFY(tarayici_.acilan.isEmpty());
    QVERIFY(baglantiya_tikla(p.metin(), "our site"));
    QCOMPARE(tarayici_.acilan, QList<QUrl>{QUrl("https://example.com/p")});
    QCOMPARE(p.metin()->toPlainText(), once);
    // Opening the web link keeps the page and the row, 4 for "gizlilik".
    QCOMPARE(p.liste()->currentRow(), 4);
    yaz(sayfa, eski);
  }

  // F1 inside the help window opens nothing more.
  void yardimda_f1_bir_sey_yapmaz() {
    QWidget ana;
    // F1 is bound on the parent window, so a press in the help window could otherwise open help
    // again.
    f1_bagla(&ana, "klavye");
    YardimPenceresi p("kayit", &ana);
    p.show();
    QApplication::setActiveWindow(&p);
    QVERIFY(QTest::qWaitForWindowActive(&p));
    const int once = QApplication::topLevelWidgets().size();
    QTest::keyClick(&p, Qt::Key_F1);
    QTest::qWait(50);
    // No new top-level window appears, and the row stays 1 ("kayit").
    QCOMPARE(QApplication::topLevelWidgets().size(), once);
    QCOMPARE(p.liste()->currentRow(), 1);
  }
};

QTEST_MAIN(TestYardimPenceresi)
#include "test_yardim_penceresi.moc"
