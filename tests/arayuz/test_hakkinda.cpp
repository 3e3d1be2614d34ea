// The about dialog: its lines, their order, the links and their addresses.
#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "korvane/arayuz/hakkinda.h"
#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/cekirdek/ceviri.h"
#include "tests/arayuz/diyalog_ortak.h"
#include "tests/arayuz/ortak.h"

using namespace korvane;
using namespace korvane::arayuz;

namespace {

using Satirlar = QList<QPair<QString, QString>>;

// The labels in layout order, as (shown text, link address).
Satirlar satirlar(QDialog& p) {
  // Reads each label placed directly in the dialog's layout; items without a widget and widgets
  // that are not labels are skipped.
  Satirlar l;
  QLayout* duzen = p.layout();
  for (int i = 0; i < duzen->count(); ++i) {
    auto* etiket = qobject_cast<QLabel*>(duzen->itemAt(i)->widget());
    if (!etiket) continue;
    // Parsing the label text as HTML gives the text a user sees, with tags removed and entities
    // decoded, instead of the raw markup.
    QTextDocument belge;
    belge.setHtml(etiket->text());
    // The address comes from the first fragment of the first block, so a link only counts when it
    // starts the label; plain labels give an empty string.
    l << qMakePair(belge.toPlainText(), belge.begin().begin().fragment().charFormat().anchorHref());
  }
  return l;
}

// Returns the first label whose visible text matches exactly, or nullptr when no label matches.
QLabel* etiket(QDialog& p, const QString& metin) {
  for (auto* e : p.findChildren<QLabel*>()) {
    QTextDocument belge;
    belge.setHtml(e->text());
    if (belge.toPlainText() == metin) return e;
  }
  return nullptr;
}

}  // namespace

class TestHakkinda : public QObject {
  Q_OBJECT
  diyalog_testi::Tarayici tarayici_;

 private Q_SLOTS:
  void initTestCase() {
    arayuz_testi::kur("en");
    // The https and mailto handlers send opened addresses to tarayici_ instead of the desktop, and
    // the test reads them from tarayici_.acilan.
    QDesktopServices::setUrlHandler("https", &tarayici_, "ac");
    QDesktopServices::setUrlHandler("mailto", &tarayici_, "ac");
  }
  // Rows switch the language, so each test function starts again from English.
  void init() { ceviri::yukle("en"); }
  void cleanupTestCase() {
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("mailto");
    ceviri::yukle("en");
  }

  void satirlar_ve_baglantilar_data() {
    QTest::addColumn<QString>("dil");
    QTest::addColumn<Satirlar>("beklenen");
    const QString yil = QString::number(QDate::currentDate().year());
    QTest::newRow("en") << "en"
                        << Satirlar{
                               {"Vantik", ""},
                               {"Version 1.0.0", ""},
                               {"Vantik turns your clicks into a step-by-step guide with "
                                "screenshots, ready to share as a web page, PDF, Word document or "
                                "animated GIF.",
                                ""},
                               {"© " + yil + " Zentrova. All rights reserved.", ""},
                               {"Website", "https://www.zentrova.com"},
                               {"destek@zentrova.com", "mailto:destek@zentrova.com"},
                               {"Privacy policy", "https://www.zentrova.com/vantik/privacy.html"},
                               {"Open-source licenses",
                                "https://www.zentrova.com/vantik/licenses.html"}};
    QTest::newRow("tr") << "tr"
                        << Satirlar{{"Vantik", ""},
                                    {"Sürüm 1.0.0", ""},
                                    {ceviri::D("hakkinda.aciklama"), ""},  // replaced below
                                    {"© " + yil + " Zentrova. Tüm hakları saklıdır.", ""},
                                    {"Web sitesi", "https://www.zentrova.com"},
                                    {"destek@zentrova.com", "mailto:destek@zentrova.com"},
                                    {"Gizlilik politikası",
                                     "https://www.zentrova.com/tr/vantik/gizlilik.html"},
                                    {"Açık kaynak lisansları",
                                     "https://www.zentrova.com/tr/vantik/lisanslar.html"}};
  }
  void satirlar_ve_baglantilar() {
    QFETCH(QString, dil);
    QFETCH(Satirlar, beklenen);
    ceviri::yukle(dil);
    // The description is read from the translation after its language has loaded, so this check
    // covers its place and its lack of a link, but not its wording.
    beklenen[2].first = ceviri::D("hakkinda.aciklama");
    HakkindaPenceresi p;
    // The comparison covers the number of labels, their order, their visible text and each link
    // address together.
    QCOMPARE(satirlar(p), beklenen);
    QCOMPARE(p.windowTitle(), ceviri::D("hakkinda.baslik"));
    for (auto* e : p.findChildren<QLabel*>()) QCOMPARE(e->alignment(), Qt::AlignCenter);
    for (const auto& [metin, adres] : beklenen) {
      // Each linked label must open its address itself through the desktop.
      if (!adres.isEmpty()) QVERIFY(etiket(p, metin)->openExternalLinks());
    }
  }

  void ad_satiri_buyuk_ve_kalin_boyut_sabit() {
    HakkindaPenceresi p;
    QLabel* ad = etiket(p, "Vantik");
    QVERIFY(ad);
    // The name line is six points larger than the dialog's font and bold, while the version line
    // keeps the dialog's font unchanged.
    QCOMPARE(ad->font().pointSize(), p.font().pointSize() + 6);
    QVERIFY(ad->font().bold());
    QCOMPARE(etiket(p, "Version 1.0.0")->font(), p.font());
    QVERIFY(p.width() >= 400);
    // The width is 400 unless the size hint asks for more, for example a hint of 430 gives 430 and
    // a hint of 380 gives 400.
    QCOMPARE(p.width(), std::max(400, p.sizeHint().width()));
    QCOMPARE(p.height(), p.sizeHint().height());
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(p.minimumSize(), p.maximumSize());
    QVERIFY(!(p.windowFlags() & Qt::WindowContextHelpButtonHint));
  }

  void baglanti_metni_kacirilir() {
    // Both the text and the address contain HTML-special characters; the checks below show that
    // _link escapes them, so the markup appears literally and the address keeps its quotes and
    // angle brackets.
    std::unique_ptr<QLabel> e(
        _link("A <b>bold</b> & \"quoted\"", "https://x.test/?a=1&b=\"2\"><i>"));
    QTextDocument belge;
    belge.setHtml(e->text());
    QCOMPARE(belge.toPlainText(), QString("A <b>bold</b> & \"quoted\""));
    QCOMPARE(belge.begin().begin().fragment().charFormat().anchorHref(),
             QString("https://x.test/?a=1&b=\"2\"><i>"));
    QVERIFY(e->openExternalLinks());
    QCOMPARE(e->alignment(), Qt::AlignCenter);
    // The label is created without a parent, so the unique_ptr is its only owner.
    QVERIFY(!e->parent());
  }

  // A click hands the address to the desktop and the dialog stays open.
  void baglantiya_tiklamak() {
    HakkindaPenceresi p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    tarayici_.acilan.clear();
    for (const QString& m : {QString("destek@zentrova.com"), QString("Privacy policy")}) {
      QLabel* e = etiket(p, m);
      // Each click lands in the label's centre, where the centred link text lies.
      QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
    }
    QCOMPARE(tarayici_.acilan, (QList<QUrl>{QUrl("mailto:destek@zentrova.com"),
                                            QUrl("https://www.zentrova.com/vantik/privacy.html")}));
    QVERIFY(p.isVisible());
  }

  void kapat_ve_f1() {
    HakkindaPenceresi p;
    p.show();
    QApplication::setActiveWindow(&p);
    QVERIFY(QTest::qWaitForWindowActive(&p));
    // F1 opens help at the "Privacy" topic, with the about dialog as the help window's parent.
    const diyalog_testi::AcilanYardim yardim = diyalog_testi::f1_bas(p);
    QCOMPARE(yardim.satir, QString("Privacy"));
    QCOMPARE(yardim.ust, &p);
    QVERIFY(p.isVisible());
    // Clicking the dialog's push button accepts it and hides it.
    QTest::mouseClick(p.findChild<QPushButton*>(), Qt::LeftButton);
    QCOMPARE(p.result(), int(QDialog::Accepted));
    QVERIFY(!p.isVisible());
  }
};

QTEST_MAIN(TestHakkinda)
#include "test_hakkinda.moc"
