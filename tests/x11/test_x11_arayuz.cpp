// The interface widgets on a real X display under a window manager: screenshots of
// the controls strip in each state, the floating bar, the countdown, the preview
// and the step list, light and dark, English and Turkish, saved into
// $VANTIK_ARAYUZ_EKRAN_DIZINI for a person to look at; and what only a real
// display shows: the bar's border, its right edge as it grows, that it takes no
// focus when clicked, and the countdown's corners without a compositor.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "korvane/arayuz/adim_listesi.h"
#include "korvane/arayuz/geri_sayim.h"
#include "korvane/arayuz/kayit_arac_cubugu.h"
#include "korvane/arayuz/kayit_kontrol.h"
#include "korvane/arayuz/onizleme.h"
#include "korvane/arayuz/zentrova_tema/tema.h"
#include "tests/arayuz/ortak.h"
#include "tests/x11/gorunumler.h"

using namespace korvane::arayuz;
using korvane::cekirdek::AdimPtr;
using renk_semasi::Sema;

namespace {

// A made-up dialog of another program, as a capture of it would look.
QString pencere_resmi(const QString& yol, const QString& baslik, int isaretli) {
  QImage r(640, 420, QImage::Format_RGB32);
  r.fill(QColor(243, 243, 243));
  QPainter p(&r);
  p.fillRect(0, 0, 640, 32, QColor(32, 32, 32));
  p.setPen(Qt::white);
  p.drawText(QRect(12, 0, 600, 32), Qt::AlignVCenter, baslik);
  p.setPen(QColor(60, 60, 60));
  const char* alanlar[] = {"File name:", "Save as type:", "Password:"};
  for (int i = 0; i < 3; ++i) {
    p.drawText(QRect(24, 70 + i * 50, 120, 28), Qt::AlignVCenter, alanlar[i]);
    p.fillRect(150, 70 + i * 50, 440, 28, Qt::white);
    p.drawRect(150, 70 + i * 50, 440, 28);
  }
  for (int i = 0; i < 2; ++i) {
    const QRect d(400 + i * 110, 360, 96, 32);
    p.fillRect(d, i == isaretli ? QColor(0, 95, 184) : QColor(253, 253, 253));
    p.drawRect(d);
    p.setPen(i == isaretli ? Qt::white : QColor(30, 30, 30));
    p.drawText(d, Qt::AlignCenter, i == 0 ? "Save" : "Cancel");
    p.setPen(QColor(60, 60, 60));
  }
  p.end();
  r.save(yol);
  return yol;
}

// What the display shows in `alan` (screen coordinates).
QImage ekran(const QRect& alan) {
  QApplication::processEvents();
  QTest::qWait(150);
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, alan.x(), alan.y(), alan.width(), alan.height())
      .toImage();
}

QRect cerceve(const QWidget& w) { return QRect(w.pos(), w.size()); }

}  // namespace

class TestArayuzEkran : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    arayuz_testi::kur();
    QVERIFY(klasor_.isValid());
    cikti_ = qEnvironmentVariable("VANTIK_ARAYUZ_EKRAN_DIZINI", QDir::tempPath());
    QVERIFY(QDir().mkpath(cikti_));
    const char* basliklar[] = {"Save As - Notes", "Save As - Notes", "Settings",
                               "Report.docx - Editor"};
    for (int i = 0; i < 4; ++i) {
      AdimPtr a = arayuz_testi::adim(
          i + 1,
          pencere_resmi(klasor_.filePath(QString("adim_%1.png").arg(i + 1)), basliklar[i], i % 2),
          i == 2 ? "Click the “Password” password field in “Settings”, then type the new "
                   "password and confirm it in the field below"
                 : "Click the “Save” button in “Save As - Notes”");
      a->pencere_x = 200;
      a->pencere_y = 100;
      a->pencere_genislik = 640;
      a->pencere_yukseklik = 420;
      a->tiklama_x = 200 + 448;
      a->tiklama_y = 100 + 376;
      adimlar_.push_back(a);
    }
  }
  void init() { arayuz_testi::sema(Sema::Acik); }
  void cleanupTestCase() { korvane::ceviri::yukle("en"); }

  void ekran_goruntuleri_data() { gorunum_testi::satirlar(); }
  void ekran_goruntuleri() {
    const gorunum_testi::Gorunum g = gorunum_testi::kur();
    const auto dosya = [&g](const char* ad) { return QString(ad) + g.ek + ".png"; };
    const auto& b = zentrova_tema::etkin_belirtecler();

    // The strip in its four states, one above the other.
    QWidget seritler;
    seritler.setWindowTitle("Vantik");
    auto* duzen = new QVBoxLayout(&seritler);
    KayitKontrol* s[4];
    for (auto*& k : s) {
      k = new KayitKontrol;
      duzen->addWidget(k);
    }
    QTest::mouseClick(s[1]->baslat_btn(), Qt::LeftButton);
    s[1]->adim_sayisi_guncelle(3);
    QTest::mouseClick(s[2]->baslat_btn(), Qt::LeftButton);
    QTest::mouseClick(s[2]->durakla_btn(), Qt::LeftButton);
    s[2]->adim_sayisi_guncelle(3);
    QTest::mouseClick(s[3]->baslat_btn(), Qt::LeftButton);
    QTest::mouseClick(s[3]->durdur_btn(), Qt::LeftButton);
    s[3]->adim_sayisi_guncelle(12);
    seritler.resize(720, seritler.sizeHint().height());
    seritler.move(40, 40);
    seritler.show();
    QVERIFY(QTest::qWaitForWindowExposed(&seritler));
    QVERIFY(ekran(cerceve(seritler)).save(QDir(cikti_).filePath(dosya("serit"))));

    // The list and the preview side by side, as the main window holds them.
    QSplitter bolme;
    auto* liste = liste_ve_onizleme(bolme, {380, 720}, QSize(1100, 620));
    auto* onizleme = qobject_cast<OnizlemeWidget*>(bolme.widget(1));
    bolme.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bolme));
    // Showing the list makes its first row current; the window empties the preview
    // at each new recording.
    onizleme->_bos_goster();
    QVERIFY(ekran(cerceve(bolme)).save(QDir(cikti_).filePath(dosya("liste_bos"))));
    liste->setCurrentRow(2);
    QVERIFY(ekran(cerceve(bolme)).save(QDir(cikti_).filePath(dosya("liste_adim"))));
    // The list never gives way to a long title.
    const int liste_genislik = liste->width();
    AdimPtr uzun =
        arayuz_testi::adim(9, adimlar_[0]->ekran_goruntusu->c_str(), std::string(400, 'W'));
    onizleme->adim_goster(uzun);
    QApplication::processEvents();
    QCOMPARE(liste->width(), liste_genislik);
    QVERIFY(bolme.width() <= 1100);

    // A long caption: its row grows to hold it and the preview's title ends in an
    // ellipsis; then its editor, standing where the caption was.
    std::string uzun_metin;
    for (int i = 0; i < 6; ++i) uzun_metin += "Click the “Save” button in “Save As - Notes” ";
    liste->adim_ekle(
        arayuz_testi::adim(5, adimlar_[1]->ekran_goruntusu->c_str(), uzun_metin + "again."));
    liste->setCurrentRow(liste->count() - 1);
    QVERIFY(ekran(cerceve(bolme)).save(QDir(cikti_).filePath(dosya("liste_uzun"))));
    Q_EMIT liste->itemDoubleClicked(liste->item(2));
    QVERIFY(liste->duzenleyici());
    QVERIFY(ekran(cerceve(bolme)).save(QDir(cikti_).filePath(dosya("liste_duzenle"))));
    QTest::keyClick(liste->duzenleyici(), Qt::Key_Return);
    bolme.hide();

    // The list and the preview as the main window holds them at its smallest size.
    QSplitter kucuk;
    auto* kucuk_liste = liste_ve_onizleme(kucuk, {100, 200}, QSize(640, 400));
    kucuk.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kucuk));
    kucuk_liste->setCurrentRow(2);
    QVERIFY(ekran(cerceve(kucuk)).save(QDir(cikti_).filePath(dosya("liste_kucuk"))));
    kucuk.hide();

    // The floating bar, recording then paused, at its corner.
    auto* cubuk = new KayanKayitCubugu;
    cubuk->show();
    QVERIFY(QTest::qWaitForWindowExposed(cubuk));
    QTRY_VERIFY(cubuk->pos().x() > 1000);
    // A bar the size of its contents from the first map on: a window manager
    // that maps it at a default size must not leave it a large empty panel.
    QCOMPARE(cubuk->size(), cubuk->sizeHint());
    const QRect alan = cerceve(*cubuk).adjusted(-8, -8, 8, 8);
    QImage r = ekran(alan);
    QVERIFY(r.save(QDir(cikti_).filePath(dosya("cubuk_kaydediyor"))));
    QCOMPARE(r.pixelColor(8 + cubuk->width() / 2, 8), QColor(b.cizgi));
    cubuk->adim_sayisi_guncelle(7);
    cubuk->durum_goster(true);
    QTest::qWait(100);
    r = ekran(cerceve(*cubuk).adjusted(-8, -8, 8, 8));
    QVERIFY(r.save(QDir(cikti_).filePath(dosya("cubuk_duraklatildi"))));
    cubuk->close();

    // The countdown.
    QPointer<GeriSayim> sayim = new GeriSayim;
    sayim->show();
    QVERIFY(QTest::qWaitForWindowExposed(sayim));
    sayim->zamanlayici()->stop();
    r = ekran(cerceve(*sayim));
    QVERIFY(r.save(QDir(cikti_).filePath(dosya("geri_sayim"))));
    delete sayim;
  }

  // Without a compositor the corners must show what lies behind, not black.
  void geri_sayim_koseleri() {
    QWidget arka;
    arka.setAutoFillBackground(true);
    QPalette p = arka.palette();
    p.setColor(QPalette::Window, QColor(0, 200, 0));
    arka.setPalette(p);
    const QRect ekran_alani = QGuiApplication::primaryScreen()->geometry();
    arka.setGeometry(QRect(ekran_alani.center() - QPoint(200, 200), QSize(400, 400)));
    arka.setWindowFlags(Qt::FramelessWindowHint);
    arka.show();
    QVERIFY(QTest::qWaitForWindowExposed(&arka));
    GeriSayim g;
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.zamanlayici()->stop();
    const QImage r = ekran(cerceve(g));
    QVERIFY(r.save(QDir(cikti_).filePath("geri_sayim_arka.png")));
    for (QPoint kose : {QPoint(3, 3), QPoint(196, 3), QPoint(3, 196), QPoint(196, 196)})
      QCOMPARE(r.pixelColor(kose), QColor(0, 200, 0));
    const QColor orta = r.pixelColor(40, 100);  // inside the disc, off the number
    QVERIFY2(orta.green() < 100 && orta.red() < 60, qPrintable(orta.name()));
    QVERIFY(r.pixelColor(100, 100).lightness() > 0);
  }

  // The bar keeps its right edge on the server as its counter grows, and a click
  // on it leaves the active window where it was.
  void cubuk_gercek_ekranda() {
    QWidget ana;
    ana.setWindowTitle("Vantik - ana");
    ana.resize(400, 300);
    ana.move(100, 100);
    ana.show();
    ana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ana));

    auto* cubuk = new KayanKayitCubugu;
    QSignalSpy durakla(cubuk, &KayanKayitCubugu::duraklatildi);
    cubuk->show();
    QVERIFY(QTest::qWaitForWindowExposed(cubuk));
    QTest::qWait(200);
    QCOMPARE(QApplication::activeWindow(), &ana);
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_COMPARE(cubuk->pos().x() + cubuk->width(), alan.right() - 16);
    for (int n : {1, 12, 1234}) {
      cubuk->adim_sayisi_guncelle(n);
      QTest::qWait(100);
      QCOMPARE(cubuk->pos().x() + cubuk->width(), alan.right() - 16);
    }

    const QPoint dugme =
        cubuk->durakla_btn()->mapTo(cubuk, cubuk->durakla_btn()->rect().center()) + cubuk->pos();
    QProcess::execute("xdotool", {"mousemove", QString::number(dugme.x()),
                                  QString::number(dugme.y()), "click", "1"});
    QTRY_COMPARE(durakla.count(), 1);
    QTest::qWait(200);
    QCOMPARE(QApplication::activeWindow(), &ana);
    cubuk->close();
  }

 private:
  // The list of the steps and the preview side by side in `bolme`, shares and
  // stretch as the main window gives them; returns the list.
  AdimListesi* liste_ve_onizleme(QSplitter& bolme, const QList<int>& paylar, QSize boyut) {
    auto* liste = new AdimListesi;
    auto* onizleme = new OnizlemeWidget;
    bolme.addWidget(liste);
    bolme.addWidget(onizleme);
    bolme.setStretchFactor(0, 1);
    bolme.setStretchFactor(1, 2);
    bolme.setSizes(paylar);
    bolme.resize(boyut);
    bolme.move(40, 300);
    for (const auto& a : adimlar_) liste->adim_ekle(a);
    connect(liste, &AdimListesi::adim_secildi, onizleme, &OnizlemeWidget::adim_goster);
    return liste;
  }

  QTemporaryDir klasor_;
  QString cikti_;
  std::vector<AdimPtr> adimlar_;
};

QTEST_MAIN(TestArayuzEkran)
#include "test_x11_arayuz.moc"
