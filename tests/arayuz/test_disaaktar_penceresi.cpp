// The export dialog driven as a user would: format box, the real file dialog,
// the message boxes; the real exporters write into a temporary folder.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "korvane/arayuz/disaaktar_penceresi.h"
#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/cekirdek/ceviri.h"
#include "tests/arayuz/diyalog_ortak.h"
#include "tests/arayuz/ortak.h"

using namespace korvane;
using namespace korvane::arayuz;
using korvane::cekirdek::AdimPtr;

namespace {

// Answers each modal window once, as it comes up, by its kind; records what it saw.
class Kullanici : public QObject {
 public:
  int format = 0;                  // format row to choose
  QStringList hedefler;            // answers to the file dialog, in turn; "" cancels
  bool iptal_sonunda = true;       // cancel the export dialog when no answer is left
  const QWidget* sahip = nullptr;  // the window the export dialog was opened over

  QStringList onerilen;  // the file names the file dialog offered
  QStringList filtreler;
  QStringList mesajlar;  // "icon|title|text"
  QList<Qt::TextFormat> bicimler;
  QStringList ustler;        // over what each message stood: "pencere", "sahip" or "baska"
  QList<bool> pencere_acik;  // whether the export dialog was still shown under it
  int pencere_sayisi = 0;
  bool imlec_serbest = true;  // no wait cursor left while a message is shown

  Kullanici() {
    connect(&zaman_, &QTimer::timeout, this, [this] { bak(); });
    zaman_.start(10);
  }

 private:
  void bak() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == son_ || w->isHidden()) return;
    son_ = w;
    if (auto* p = qobject_cast<AktarPenceresi*>(w)) {
      ++pencere_sayisi;
      aktar_ = p;
      p->format_kutusu()->setCurrentIndex(format);
      QTimer::singleShot(0, p, [this, p] { sonraki(p); });
    } else if (auto* d = qobject_cast<QFileDialog*>(w)) {
      onerilen << d->findChild<QLineEdit*>("fileNameEdit")->text();
      filtreler << d->nameFilters().join(";");
      const QString hedef = hedefler.takeFirst();
      if (hedef.isEmpty()) {
        d->reject();
      } else {
        d->selectFile(hedef);
        // While the name field has the keyboard, selectFile leaves the field as it is.
        d->findChild<QLineEdit*>("fileNameEdit")->setText(hedef);
        static_cast<QDialog*>(d)->accept();
      }
      son_ = aktar_;
      QTimer::singleShot(0, aktar_, [this] { sonraki(aktar_); });
    } else if (auto* m = qobject_cast<QMessageBox*>(w)) {
      mesajlar << QString::number(m->icon()) + "|" + m->windowTitle() + "|" + m->text();
      bicimler << m->textFormat();
      const QWidget* ust = m->parentWidget();
      ustler << (ust && ust == aktar_ ? "pencere" : ust && ust == sahip ? "sahip" : "baska");
      pencere_acik << (aktar_ && aktar_->isVisible());
      imlec_serbest &= QApplication::overrideCursor() == nullptr;
      m->accept();
      son_ = aktar_;
      if (aktar_) QTimer::singleShot(0, aktar_, [this] { sonraki(aktar_); });
    }
  }
  // Clicks export while answers are left, else cancels.
  void sonraki(AktarPenceresi* p) {
    if (QApplication::activeModalWidget() != p) return;  // a message box is up first
    if (!hedefler.isEmpty()) {
      QTest::mouseClick(p->aktar_dugmesi(), Qt::LeftButton);
    } else if (iptal_sonunda) {
      p->reject();
    }
  }
  QTimer zaman_;
  QWidget* son_ = nullptr;
  QPointer<AktarPenceresi> aktar_;
};

QByteArray bas(const QString& yol, int n) {
  QFile f(yol);
  return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

}  // namespace

class TestDisaaktarPenceresi : public QObject {
  Q_OBJECT
  QTemporaryDir kok_;
  std::vector<AdimPtr> adimlar_;

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(diyalog_testi::ortam_kur(kok_));
    arayuz_testi::kur("en");
    for (int i = 1; i <= 2; ++i) {
      auto a = arayuz_testi::adim(
          i, arayuz_testi::png_yaz(kok_.filePath(QString("adim_%1.png").arg(i)), 320, 200));
      a->pencere_genislik = 320;
      a->pencere_yukseklik = 200;
      adimlar_.push_back(a);
    }
  }

  void bos_liste_pencere_acmaz() {
    Kullanici k;
    QVERIFY(!disa_aktar_diyalogu({}));
    QTest::qWait(30);
    QCOMPARE(k.pencere_sayisi, 0);
  }

  void pencere_icerigi() {
    AktarPenceresi p(adimlar_);
    QStringList metinler, kimlikler;
    for (int i = 0; i < p.format_kutusu()->count(); ++i) {
      metinler << p.format_kutusu()->itemText(i);
      kimlikler << p.format_kutusu()->itemData(i).toString();
    }
    QCOMPARE(metinler, QStringList({"HTML page", "PDF document (A4)", "Word document (DOCX)",
                                    "Animated GIF"}));
    QCOMPARE(kimlikler, QStringList({"html", "pdf", "docx", "gif"}));
    QCOMPARE(p.format_kutusu()->currentIndex(), 0);
    QCOMPARE(p.windowTitle(), QString("Export"));
    QCOMPARE(p.aktar_dugmesi()->text(), QString("Export"));
    QCOMPARE(p.aktar_dugmesi()->objectName(), QString("ZentrovaBirincilDugme"));
    QVERIFY(p.testAttribute(Qt::WA_DeleteOnClose));
    p.setAttribute(Qt::WA_DeleteOnClose, false);  // on the stack here
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QPushButton* iptal = nullptr;
    for (auto* d : p.findChildren<QPushButton*>())
      if (d->text() == "Cancel") iptal = d;
    QVERIFY(iptal);
    QVERIFY(p.aktar_dugmesi()->x() < iptal->x());
    QVERIFY(p.width() >= 360);
  }

  // Each format reaches its exporter with the caller's own records: a caption
  // edited before the export is in the file.
  void her_bicim_yazar_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QByteArray>("imza");
    QTest::addColumn<QString>("filtre");
    QTest::newRow("html") << 0 << "kayit.html" << QByteArray("<!DOCTYPE") << "HTML page (*.html)";
    QTest::newRow("pdf") << 1 << "kayit.pdf" << QByteArray("%PDF") << "PDF document (*.pdf)";
    QTest::newRow("docx") << 2 << "kayit.docx" << QByteArray("PK") << "Word document (*.docx)";
    QTest::newRow("gif") << 3 << "kayit.gif" << QByteArray("GIF89a") << "GIF image (*.gif)";
  }
  void her_bicim_yazar() {
    QFETCH(int, format);
    QFETCH(QString, ad);
    QFETCH(QByteArray, imza);
    QFETCH(QString, filtre);
    adimlar_[0]->metin = "Edited caption " + ad.toStdString();
    const QString hedef = kok_.filePath("cikti/" + ad);
    QDir().mkpath(kok_.filePath("cikti"));
    Kullanici k;
    k.format = format;
    k.hedefler = {hedef};
    QVERIFY(disa_aktar_diyalogu(adimlar_));
    QCOMPARE(k.onerilen, QStringList{ad});
    QCOMPARE(k.filtreler, QStringList{filtre});
    QCOMPARE(bas(hedef, imza.size()), imza);
    QCOMPARE(k.mesajlar,
             QStringList{QString::number(QMessageBox::Information) +
                         "|Export|The guide was saved to:\n" + QDir::toNativeSeparators(hedef)});
    QCOMPARE(k.bicimler, QList<Qt::TextFormat>{Qt::PlainText});
    QVERIFY(k.imlec_serbest);
    if (format == 0) QVERIFY(bas(hedef, 1 << 20).contains("Edited caption kayit.html"));
  }

  // Cancelling the file dialog keeps the dialog; the name offered stays bare.
  // A failing target gives one warning and the dialog stays; a good one succeeds.
  void iptal_hata_sonra_basari() {
    const QString kotu = kok_.filePath("yok/olmayan/kayit.html");
    const QString iyi = kok_.filePath("ikinci <b>deneme.html");
    QWidget sahip;
    Kullanici k;
    k.hedefler = {"", kotu, iyi};
    k.sahip = &sahip;
    QVERIFY(disa_aktar_diyalogu(adimlar_, &sahip));
    QCOMPARE(k.pencere_sayisi, 1);
    QCOMPARE(k.onerilen, QStringList({"kayit.html", "kayit.html", "kayit.html"}));
    QCOMPARE(k.mesajlar.size(), 2);
    QCOMPARE(k.mesajlar[0],
             QString::number(QMessageBox::Warning) + "|Error|" + ceviri::D("disa_aktar.hata"));
    QVERIFY2(k.mesajlar[1].endsWith(iyi), qPrintable(k.mesajlar[1]));
    QCOMPARE(k.bicimler, (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
    // The warning keeps the dialog for another try; the success notice comes once
    // the dialog is gone, over the window below, so that closing it hands the
    // keyboard back to that window and to no other program.
    QCOMPARE(k.ustler, QStringList({"pencere", "sahip"}));
    QCOMPARE(k.pencere_acik, QList<bool>({true, false}));
    QVERIFY(k.imlec_serbest);
    QVERIFY(!QFile::exists(kotu));
    QVERIFY(QFile::exists(iyi));
    QVERIFY(!QApplication::overrideCursor());
  }

  void iptal_yanlis_doner() {
    {
      Kullanici k;
      QVERIFY(!disa_aktar_diyalogu(adimlar_));
      QCOMPARE(k.pencere_sayisi, 1);
      QVERIFY(k.mesajlar.isEmpty());
    }
    // Esc rejects as Cancel does.
    bool kapandi = false;
    diyalog_testi::modal_gelince([&](QWidget* w) {
      QTest::keyClick(w, Qt::Key_Escape);
      kapandi = true;
    });
    QVERIFY(!disa_aktar_diyalogu(adimlar_));
    QVERIFY(kapandi);
  }

  void f1_disa_aktarma_konusunu_acar() {
    AktarPenceresi p(adimlar_);
    p.setAttribute(Qt::WA_DeleteOnClose, false);
    p.show();
    QApplication::setActiveWindow(&p);
    QVERIFY(QTest::qWaitForWindowActive(&p));
    p.format_kutusu()->setCurrentIndex(3);
    const diyalog_testi::AcilanYardim yardim = diyalog_testi::f1_bas(p);
    QCOMPARE(yardim.satir, QString("Exporting"));
    QCOMPARE(yardim.ust, &p);
    QVERIFY(p.isVisible());
    QCOMPARE(p.format_kutusu()->currentIndex(), 3);
  }
};

QTEST_MAIN(TestDisaaktarPenceresi)
#include "test_disaaktar_penceresi.moc"
