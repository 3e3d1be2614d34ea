// The main window in-process: the recording flow from every Stop source, the
// countdown, step operations, New, export and the two close questions, over the
// recorder's fakes and stand-ins for the dialogs and message boxes.
#include <QDateTime>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <atomic>
#include <chrono>
#include <thread>

#include "gunluk_okuyucu.h"
#include "korvane/arayuz/gorunum_ortak.h"
#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/baglantilar.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/disaaktar.h"
#include "pencere_duzeni.h"
#include "tests/arayuz/ortak.h"

using namespace korvane;
using arayuz::AnaPencere;
using cekirdek::KayitDurumu;
using pencere_testi::Duzen;
using pencere_testi::Erisim;

Q_DECLARE_METATYPE(std::vector<korvane::sistem::otomasyon::Okuma>)

namespace {

// How many top-level windows of type T are on show.
template <typename T>
int gorunen() {
  const auto pencereler = QApplication::topLevelWidgets();
  return static_cast<int>(std::count_if(pencereler.begin(), pencereler.end(), [](QWidget* w) {
    return w->isVisible() && qobject_cast<T*>(w) != nullptr;
  }));
}

}  // namespace

class TestAnaPencere : public QObject {
  Q_OBJECT
  std::unique_ptr<destek::GunlukOkuyucu> gunluk_;

 private Q_SLOTS:
  void initTestCase() { gunluk_ = kaydedici_testi::baslangic(); }

  void kurulum() {
    Duzen d;
    QCOMPARE(d.p->windowTitle(), QStringLiteral("Vantik"));
    QCOMPARE(d.p->minimumSize(), QSize(640, 480));
    // The list and the preview share the width 1:2, the list's narrowest width
    // notwithstanding.
    d.p->resize(1000, 650);
    QApplication::processEvents();
    auto* bolucu = qobject_cast<QSplitter*>(d.e().liste()->parentWidget());
    QVERIFY(bolucu);
    const QList<int> paylar = bolucu->sizes();
    QVERIFY2(qAbs(2 * paylar[0] - paylar[1]) <= 3,
             qPrintable(QString("%1 : %2").arg(paylar[0]).arg(paylar[1])));
    QVERIFY(!d.e().aktar()->isEnabled());
    for (QAction* a : d.e().duzenleme()) QVERIFY(!a->isEnabled());
    QCOMPARE(d.e().liste()->actions(),
             QList<QAction*>({d.e().sil(), d.e().yukari(), d.e().asagi()}));
    QCOMPARE(d.e().yukari()->shortcut(), QKeySequence(QStringLiteral("Alt+Up")));
    QStringList menuler;
    for (QAction* a : d.p->menuBar()->actions()) menuler << a->text();
    QCOMPARE(menuler, (QStringList{D("menu.dosya"), D("menu.duzenle"), D("menu.araclar"),
                                   D("menu.yardim")}));
  }

  // Every Stop source leaves the window in the same state.
  void durdurma_kaynaklari_data() {
    QTest::addColumn<QString>("kaynak");
    QTest::addColumn<int>("adim");
    for (const char* k : {"serit", "cubuk", "kisayol", "cubuk_kapandi"}) {
      QTest::newRow(k) << QString::fromLatin1(k) << 2;
    }
    QTest::newRow("adimsiz") << QStringLiteral("cubuk") << 0;
  }
  void durdurma_kaynaklari() {
    QFETCH(QString, kaynak);
    QFETCH(int, adim);
    Duzen d;
    // The blocking stop shows the wait cursor, and only while it blocks.
    bool bekleme_imleci = false;
    d.ortam.kanca_durduruluyor = [&] {
      const QCursor* c = QApplication::overrideCursor();
      bekleme_imleci = c && c->shape() == Qt::WaitCursor;
    };
    d.kayda_basla();
    QVERIFY(!d.p->isVisible());
    QPointer<arayuz::KayanKayitCubugu> cubuk = d.e().cubuk();
    QVERIFY(cubuk && cubuk->isVisible());
    QCOMPARE(d.sistem.kayitli.size(), std::size_t{2});
    if (adim > 0) d.tikla(adim);
    if (adim > 0) QCOMPARE(cubuk->sayac()->text(), D("kayit.adim_sayisi", {{"sayi", "2"}}));

    if (kaynak == QLatin1String("serit")) {
      d.p->one_getir();
      d.e().serit()->durdur_btn()->click();
    } else if (kaynak == QLatin1String("cubuk")) {
      cubuk->durdur_btn()->click();
    } else if (kaynak == QLatin1String("kisayol")) {
      QVERIFY(kaydedici_testi::kisayola_bas(d.y(), d.sistem, "Ctrl+Shift+F5"));
    } else {
      cubuk->close();
    }
    QTRY_VERIFY(!cubuk);
    QTRY_VERIFY(d.p->isVisible());
    QVERIFY(!d.y().aktif_mi());
    QCOMPARE(d.y().kaydedici()->oturum().durum(), KayitDurumu::DURDURULDU);
    QVERIFY(!d.y().kisayol_yoneticisi());
    QVERIFY(d.sistem.kayitli.empty());
    QCOMPARE(d.e().aktar()->isEnabled(), adim > 0);
    for (QAction* a : d.e().duzenleme()) QCOMPARE(a->isEnabled(), adim > 0);
    QCOMPARE(d.e().serit()->durum(), KayitDurumu::DURDURULDU);
    QCOMPARE(d.e().liste()->count(), adim);
    QCOMPARE(d.ortam.kanca_durdurma.load(), 1);
    QVERIFY(bekleme_imleci);
    QVERIFY(!QApplication::overrideCursor());
  }

  // Pause is one state: whichever of the bar, the hotkey and the strip (window
  // brought up) paused or resumed, the recorder, the bar and the strip agree, and
  // a paused recorder makes no step of a click.
  void durakla_devam() {
    Duzen d;
    d.kayda_basla();
    auto* cubuk = d.e().cubuk();
    auto* serit = d.e().serit();
    const auto ayni = [&](bool duraklatildi) {
      QCOMPARE(d.y().kaydedici()->oturum().durum(),
               duraklatildi ? KayitDurumu::DURAKLATILDI : KayitDurumu::KAYDEDIYOR);
      QCOMPARE(cubuk->duraklatildi_mi(), duraklatildi);
      QCOMPARE(cubuk->durum_etiket()->text(),
               D(duraklatildi ? "kayit.kayan.duraklatildi" : "kayit.kayan.kaydediyor"));
      QCOMPARE(serit->durum(), duraklatildi ? KayitDurumu::DURAKLATILDI : KayitDurumu::KAYDEDIYOR);
      QCOMPARE(serit->durakla_btn()->text(), D(duraklatildi ? "kayit.devam" : "kayit.durakla"));
    };
    cubuk->durakla_btn()->click();
    ayni(true);
    QVERIFY(kaydedici_testi::kisayola_bas(d.y(), d.sistem, "Ctrl+Shift+F6"));
    ayni(false);

    d.p->one_getir();
    serit->durakla_btn()->click();
    ayni(true);
    d.tek_tikla(1);
    QTest::qWait(150);
    QCOMPARE(d.e().liste()->count(), 0);
    QVERIFY(kaydedici_testi::kisayola_bas(d.y(), d.sistem, "Ctrl+Shift+F6"));
    ayni(false);
    d.tikla(1);
    cubuk->durakla_btn()->click();
    ayni(true);
    serit->durakla_btn()->click();  // the strip offers Resume, and resumes
    ayni(false);
    cubuk->durdur_btn()->click();
  }

  // The one recording state as the strip and the bar show it: after every event
  // from the strip, the bar, the hotkeys, the count, New or a failed start, both
  // say what the policy holds, and so do Export and the editing actions.
  void hal_tablosu() {
    using A = arayuz::KayitAsamasi;
    struct Satir {
      const char* ad;
      QStringList olaylar;
      QList<A> asamalar;
    };
    const QList<Satir> tablo{
        {"serit_cubuk_kisayol",
         {"S", "B", "t", "cP", "kP", "g", "sP", "cP", "sP", "kP", "sS"},
         {A::GERI_SAYIYOR, A::KAYDEDIYOR, A::KAYDEDIYOR, A::DURAKLATILDI, A::KAYDEDIYOR,
          A::KAYDEDIYOR, A::DURAKLATILDI, A::KAYDEDIYOR, A::DURAKLATILDI, A::KAYDEDIYOR,
          A::DURDURULDU}},
        {"cubuk_durdur_sonra_iptal",
         {"S", "B", "t", "cP", "cS", "S", "sS", "S", "B", "kS"},
         {A::GERI_SAYIYOR, A::KAYDEDIYOR, A::KAYDEDIYOR, A::DURAKLATILDI, A::DURDURULDU,
          A::GERI_SAYIYOR, A::DURDURULDU, A::GERI_SAYIYOR, A::KAYDEDIYOR, A::DURDURULDU}},
        {"yeni_ve_baslatilamayan",
         {"S", "B", "t", "g", "N", "S", "B", "t", "kS", "S", "F", "S", "N"},
         {A::GERI_SAYIYOR, A::KAYDEDIYOR, A::KAYDEDIYOR, A::KAYDEDIYOR, A::BEKLIYOR,
          A::GERI_SAYIYOR, A::KAYDEDIYOR, A::KAYDEDIYOR, A::DURDURULDU, A::GERI_SAYIYOR,
          A::BEKLIYOR, A::GERI_SAYIYOR, A::BEKLIYOR}},
    };
    for (const Satir& satir : tablo) {
      Duzen d;
      bool getirildi = false;  // the window brought up during the recording
      for (qsizetype i = 0; i < satir.olaylar.size(); ++i) {
        const QString& olay = satir.olaylar[i];
        const QByteArray yer =
            QByteArray(satir.ad) + " #" + QByteArray::number(i) + " " + olay.toLatin1();
        auto* serit = d.e().serit();
        auto* cubuk = d.e().cubuk();
        d.cevaplar = {QMessageBox::Yes};
        if (olay == "S") {
          serit->baslat_btn()->click();
        } else if (olay == "B" || olay == "F") {
          QVERIFY2(d.e().geri_sayim(), yer);
          const auto klasor = d.ortam.klasor;
          if (olay == "F") d.ortam.klasor = "/proc/yok/oturumlar";
          Q_EMIT d.e().geri_sayim()->tamamlandi();
          d.ortam.klasor = klasor;
          getirildi = false;
        } else if (olay == "t") {
          d.tikla(1);
        } else if (olay == "g") {
          d.p->one_getir();
          getirildi = true;
        } else if (olay == "sP") {
          serit->durakla_btn()->click();
        } else if (olay == "cP") {
          cubuk->durakla_btn()->click();
        } else if (olay == "kP") {
          QVERIFY2(kaydedici_testi::kisayola_bas(d.y(), d.sistem, "Ctrl+Shift+F6"), yer);
        } else if (olay == "sS") {
          serit->durdur_btn()->click();
        } else if (olay == "cS") {
          cubuk->durdur_btn()->click();
        } else if (olay == "kS") {
          QVERIFY2(kaydedici_testi::kisayola_bas(d.y(), d.sistem, "Ctrl+Shift+F5"), yer);
        } else if (olay == "N") {
          d.e().yeni();
        } else {
          QFAIL(yer.constData());
        }
        const arayuz::KayitHali& hal = d.y().hal();
        const A a = hal.asama;
        QVERIFY2(a == satir.asamalar[i], yer);
        const bool aktif = a == A::KAYDEDIYOR || a == A::DURAKLATILDI;
        const KayitDurumu gorunen = a == A::BEKLIYOR       ? KayitDurumu::BEKLIYOR
                                    : a == A::DURAKLATILDI ? KayitDurumu::DURAKLATILDI
                                    : a == A::DURDURULDU   ? KayitDurumu::DURDURULDU
                                                           : KayitDurumu::KAYDEDIYOR;
        QVERIFY2(serit->durum() == gorunen, yer);
        QVERIFY2(serit->baslat_btn()->isEnabled() == (a == A::BEKLIYOR || a == A::DURDURULDU), yer);
        QVERIFY2(serit->durdur_btn()->isEnabled() == (aktif || a == A::GERI_SAYIYOR), yer);
        QVERIFY2(serit->durakla_btn()->isEnabled() == aktif, yer);
        QVERIFY2(serit->durakla_btn()->text() ==
                     D(a == A::DURAKLATILDI ? "kayit.devam" : "kayit.durakla"),
                 yer);
        const QString sayac =
            hal.adim_sayisi ? D("kayit.adim_sayisi", {{"sayi", QString::number(*hal.adim_sayisi)}})
                            : QString();
        QVERIFY2(serit->sayac_etiket()->text() == sayac, yer);
        QVERIFY2(hal.adim_sayisi.value_or(0) == d.e().liste()->count(), yer);
        cubuk = d.e().cubuk();
        QVERIFY2(bool(cubuk) == aktif, yer);
        if (cubuk) {
          QVERIFY2(cubuk->duraklatildi_mi() == (a == A::DURAKLATILDI), yer);
          QVERIFY2(cubuk->sayac()->text() == (hal.adim_sayisi.value_or(0) > 0 ? sayac : QString()),
                   yer);
        }
        QVERIFY2(d.p->isVisible() == (!aktif || getirildi), yer);
        const bool duzenlenir =
            (a == A::BEKLIYOR || a == A::DURDURULDU) && hal.adim_sayisi.value_or(0) > 0;
        QVERIFY2(d.e().aktar()->isEnabled() == duzenlenir, yer);
        for (QAction* e : d.e().duzenleme()) QVERIFY2(e->isEnabled() == duzenlenir, yer);
      }
    }
  }

  // The countdown: Pause disabled while counting, a second Start ignored, Stop
  // cancels it; a cancelled overlay's late signal starts nothing.
  void geri_sayim() {
    Duzen d;
    d.e().serit()->baslat_btn()->click();
    QPointer<arayuz::GeriSayim> ilk = d.e().geri_sayim();
    QVERIFY(ilk);
    QVERIFY(!d.e().serit()->durakla_btn()->isEnabled());
    d.e().baslat();
    QCOMPARE(d.e().geri_sayim(), ilk.data());
    QCOMPARE(gorunen<arayuz::GeriSayim>(), 1);

    d.e().serit()->durdur_btn()->click();
    QVERIFY(!d.e().geri_sayim());
    QVERIFY(!d.y().geri_sayiyor());
    // Nothing was recorded: the strip waits again, as before the Start.
    QCOMPARE(d.e().serit()->durum(), KayitDurumu::BEKLIYOR);
    QCOMPARE(d.e().serit()->durum_etiket()->text(), D("kayit.durum.bekliyor"));
    QVERIFY(d.e().serit()->baslat_btn()->isEnabled());
    if (ilk) Q_EMIT ilk->tamamlandi();
    QVERIFY(!d.y().kaydedici());
    QVERIFY(!d.e().cubuk());
    QTRY_VERIFY(!ilk);
    QCOMPARE(d.ortam.kanca_olusturma.load(), 0);

    // A new Start counts again and the count's end records.
    d.kayda_basla();
    QVERIFY(d.e().serit()->durakla_btn()->isEnabled());
    d.e().cubuk()->durdur_btn()->click();

    // After a recording a cancelled count leaves the strip stopped, its count kept.
    d.e().disa_aktar();
    d.e().serit()->baslat_btn()->click();
    d.e().serit()->durdur_btn()->click();
    QCOMPARE(d.e().serit()->durum(), KayitDurumu::DURDURULDU);
    QCOMPARE(d.e().serit()->sayac_etiket()->text(), D("kayit.adim_sayisi", {{"sayi", "0"}}));
  }

  // A recorder that cannot make its folder: a warning, no bar, the window stays.
  void baslatilamayan_kayit() {
    Duzen d;
    d.kaydet_durdur(1);
    d.e().disa_aktar();  // nothing to ask at Start
    const auto engel = d.ortam.dizin.path().toStdString() + "/dosya";
    QFile f(QString::fromStdString(engel));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    d.ortam.klasor = std::filesystem::path(engel) / "oturumlar";
    d.e().serit()->baslat_btn()->click();
    Q_EMIT d.e().geri_sayim()->tamamlandi();
    QCOMPARE(d.uyarilar, QStringList{D("kayit.baslatilamadi")});
    QVERIFY(!d.e().cubuk());
    QCOMPARE(gorunen<arayuz::KayanKayitCubugu>(), 0);
    QVERIFY(d.p->isVisible());
    QVERIFY(!d.y().kaydedici());
    QVERIFY(!d.e().aktar()->isEnabled());
    QCOMPARE(d.e().serit()->durum(), KayitDurumu::BEKLIYOR);
    QVERIFY(d.sistem.kayitli.empty());
    QCOMPARE(d.e().liste()->count(), 0);
    // Closing asks nothing: no steps are left.
    QVERIFY(d.p->close());
    QVERIFY(d.sorular.isEmpty());
  }

  // An arriving step's thumbnail is made on the recorder's worker, before the
  // step reaches the GUI thread: once the worker has handed the step over, the
  // image may no longer decode (same size and time, bytes spoilt) and the row
  // still shows its thumbnail, so the GUI thread did not decode it.
  void kucuk_resim_iscide_yapilir() {
    Duzen d;
    d.ortam_ayari = [](kaydedici::KaydediciOrtami& o) {
      o.yaz = [eski = o.yaz](const sistem::ekrangoruntusu::AnlikGoruntu& goruntu,
                             const std::filesystem::path& yol,
                             const std::optional<std::vector<sistem::Bolge>>& bolgeler) {
        auto sonuc = eski(goruntu, yol, bolgeler);
        if (sonuc) arayuz_testi::png_yaz(QString::fromStdString(yol.string()), 300, 200);
        return sonuc;
      };
    };
    std::atomic<bool> verildi{false};
    QObject::connect(
        d.p.get(), &AnaPencere::adim_sinyali, d.p.get(),
        [&verildi](const cekirdek::AdimPtr&) { verildi = true; }, Qt::DirectConnection);
    d.kayda_basla();
    d.tek_tikla(1);
    // No events processed meanwhile: the step waits in the GUI thread's queue.
    for (int i = 0; i < 500 && !verildi; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QVERIFY(verildi);
    const auto adimlar = d.y().adimlar();
    QCOMPARE(adimlar.size(), std::size_t{1});
    const QString yol = QString::fromStdString(adimlar[0]->ekran_goruntusu->string());
    {
      QFile f(yol);
      QVERIFY(f.open(QIODevice::ReadWrite));
      const QDateTime zaman = f.fileTime(QFileDevice::FileModificationTime);
      QByteArray veri = f.readAll();
      for (qsizetype i = 40; i < veri.size() - 20; ++i) veri[i] = static_cast<char>(~veri[i]);
      QVERIFY(f.seek(0));
      QCOMPARE(f.write(veri), veri.size());
      f.close();
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.setFileTime(zaman, QFileDevice::FileModificationTime));
    }
    QImage bozuk;
    QVERIFY(!bozuk.load(yol));
    QTRY_COMPARE(d.e().liste()->count(), 1);
    auto* w = d.e().liste()->satir_cizimi(0);
    QVERIFY(w);
    QCOMPARE(w->resim()->pixmap().size(), QSize(150, 100));
  }

  // Moves through the list's request: the session and the rows follow, the moved
  // step is selected, the mark clears; refused ones change nothing.
  void tasima_data() {
    QTest::addColumn<int>("kaynak");
    QTest::addColumn<int>("hedef");
    QTest::addColumn<std::vector<int>>("sira");
    QTest::addColumn<bool>("kabul");
    QTest::newRow("ilk_sona") << 0 << 3 << std::vector<int>{2, 3, 4, 1} << true;
    QTest::newRow("son_basa") << 3 << 0 << std::vector<int>{4, 1, 2, 3} << true;
    QTest::newRow("komsu") << 1 << 2 << std::vector<int>{1, 3, 2, 4} << true;
    QTest::newRow("disari") << 1 << 9 << std::vector<int>{1, 2, 3, 4} << false;
    QTest::newRow("negatif") << -1 << 2 << std::vector<int>{1, 2, 3, 4} << false;
  }
  void tasima() {
    QFETCH(int, kaynak);
    QFETCH(int, hedef);
    QFETCH(std::vector<int>, sira);
    QFETCH(bool, kabul);
    Duzen d;
    d.kaydet_durdur(4);
    d.e().disa_aktar();
    QVERIFY(d.e().disa_aktarildi());
    Q_EMIT d.e().liste()->tasima_istendi(kaynak, hedef);
    QCOMPARE(d.sira(), sira);
    QCOMPARE(d.basliklar(), (QStringList{"Step 1", "Step 2", "Step 3", "Step 4"}));
    std::vector<int> oturum;
    for (const auto& a : d.y().adimlar()) oturum.push_back(a->tiklama_x);
    QCOMPARE(oturum, sira);
    QCOMPARE(d.e().disa_aktarildi(), !kabul);
    if (kabul) QCOMPARE(d.e().liste()->currentRow(), hedef);
  }

  // Move up on the first and down on the last row ask nothing; dragging during a
  // recording changes nothing.
  void tasima_sinirlari() {
    Duzen d;
    d.kayda_basla();
    d.tikla(3);
    Q_EMIT d.e().liste()->tasima_istendi(0, 2);
    QCOMPARE(d.sira(), (std::vector<int>{1, 2, 3}));
    d.e().cubuk()->durdur_btn()->click();
    d.e().disa_aktar();
    d.e().liste()->setCurrentRow(0);
    d.e().yukari()->trigger();
    d.e().liste()->setCurrentRow(2);
    d.e().asagi()->trigger();
    QCOMPARE(d.sira(), (std::vector<int>{1, 2, 3}));
    QVERIFY(d.e().disa_aktarildi());
    d.e().yukari()->trigger();
    QCOMPARE(d.sira(), (std::vector<int>{1, 3, 2}));
    QCOMPARE(d.e().liste()->currentRow(), 1);
  }

  // Delete: the session renumbers, the rows carry the new numbers, the current
  // row moves as Qt moves it, the counter follows; the image stays on disk.
  void silme_data() {
    QTest::addColumn<int>("satir");
    QTest::addColumn<std::vector<int>>("kalan");
    QTest::addColumn<int>("secili");
    QTest::newRow("orta") << 1 << std::vector<int>{1, 3} << 1;
    QTest::newRow("ilk") << 0 << std::vector<int>{2, 3} << 0;
    QTest::newRow("son") << 2 << std::vector<int>{1, 2} << 1;
  }
  void silme() {
    QFETCH(int, satir);
    QFETCH(std::vector<int>, kalan);
    QFETCH(int, secili);
    Duzen d;
    d.kaydet_durdur(3);
    d.e().disa_aktar();
    const auto silinen = d.y().adimlar().at(static_cast<std::size_t>(satir));
    d.e().liste()->setCurrentRow(satir);
    d.e().sil()->trigger();
    QCOMPARE(d.sira(), kalan);
    QCOMPARE(d.basliklar(), (QStringList{"Step 1", "Step 2"}));
    QCOMPARE(d.y().adim_sayisi(), 2);
    QCOMPARE(d.e().liste()->currentRow(), secili);
    QVERIFY(!d.e().disa_aktarildi());
    QCOMPARE(d.e().serit()->sayac_etiket()->text(), D("kayit.adim_sayisi", {{"sayi", "2"}}));
    QVERIFY(silinen->ekran_goruntusu && std::filesystem::exists(*silinen->ekran_goruntusu));
  }

  // Every step deleted: empty list, the counter says 0, the preview empty, and
  // Export and the editing actions disabled; with no row current Delete does
  // nothing. The folder goes at the close, which has nothing to ask.
  void son_adimi_silme() {
    Duzen d;
    d.kaydet_durdur(2);
    d.e().liste()->setCurrentRow(-1);
    d.e().sil()->trigger();  // no current row
    QCOMPARE(d.y().adim_sayisi(), 2);
    const auto klasor = *d.y().kaydedici()->ekran_dizini();
    for (int kalan = 2; kalan > 0; --kalan) {
      d.e().liste()->setCurrentRow(0);
      QVERIFY(!d.e().onizleme()->baslik()->text().isEmpty());
      d.e().sil()->trigger();
      QCOMPARE(d.e().aktar()->isEnabled(), kalan > 1);
      for (QAction* a : d.e().duzenleme()) QCOMPARE(a->isEnabled(), kalan > 1);
    }
    QCOMPARE(d.e().liste()->count(), 0);
    QCOMPARE(d.e().serit()->sayac_etiket()->text(), D("kayit.adim_sayisi", {{"sayi", "0"}}));
    QVERIFY(d.e().onizleme()->baslik()->text().isEmpty());
    QCOMPARE(d.e().onizleme()->resim()->text(), D("adim.bos"));
    d.e().disa_aktar();
    QCOMPARE(d.aktarma, 0);
    QVERIFY(d.p->close());
    QVERIFY(d.sorular.isEmpty());
    QVERIFY(!std::filesystem::exists(klasor));
  }

  // A step arriving after a stop that timed out: appended when it is the next
  // one; after a delete it makes the list follow the session.
  void gec_adim_data() {
    QTest::addColumn<int>("silinen");
    QTest::addColumn<std::vector<int>>("sira");
    QTest::newRow("siradaki") << 0 << std::vector<int>{1, 2, 3};
    QTest::newRow("silmeden_sonra") << 1 << std::vector<int>{1, 3};
    QTest::newRow("hepsi_silindikten_sonra") << 2 << std::vector<int>{3};
  }
  void gec_adim() {
    QFETCH(int, silinen);
    QFETCH(std::vector<int>, sira);
    Duzen d;
    kaydedici_testi::Kapi kapi;
    d.ortam.metin_oncesi = [&](int x) {
      if (x == 3) kapi.bekle();
    };
    d.kayda_basla();
    d.tikla(2);
    d.tek_tikla(3);
    kapi.bekleyen_var();
    d.e().cubuk()->durdur_btn()->click();  // the worker is held: the stop times out
    QCOMPARE(d.e().liste()->count(), 2);
    for (int i = 0; i < silinen; ++i) {
      d.e().liste()->setCurrentRow(d.e().liste()->count() - 1);
      d.e().sil()->trigger();
    }
    const bool aktar_acik = d.e().aktar()->isEnabled();
    kapi.ac();  // before any check: a held worker would hang the test
    QCOMPARE(aktar_acik, silinen < 2);
    QTRY_COMPARE(d.e().serit()->sayac_etiket()->text(),
                 D("kayit.adim_sayisi", {{"sayi", QString::number(sira.size())}}));
    QCOMPARE(d.sira(), sira);
    std::vector<int> oturum;
    for (const auto& a : d.y().adimlar()) oturum.push_back(a->tiklama_x);
    QCOMPARE(d.sira(), oturum);
    QStringList numaralar;
    for (const auto& a : d.y().adimlar()) numaralar << QStringLiteral("Step %1").arg(a->numara);
    QCOMPARE(d.basliklar(), numaralar);
    QVERIFY(d.e().aktar()->isEnabled());
    for (QAction* a : d.e().duzenleme()) QVERIFY(a->isEnabled());
  }

  // New during a recording asks for its steps, stops it first, deletes the
  // folder and resets.
  void yeni_kayit() {
    Duzen d;
    d.kayda_basla();
    d.tikla(2);
    const auto klasor = *d.y().kaydedici()->ekran_dizini();
    d.p->one_getir();
    d.cevaplar.push_back(QMessageBox::Yes);
    d.e().yeni();
    QCOMPARE(d.sorular, QStringList{D("pencere.yeni_kayit_onay", {{"sayi", "2"}})});
    d.sorular.clear();
    QVERIFY(!d.e().cubuk());
    QCOMPARE(d.ortam.kanca_durdurma.load(), 1);
    QVERIFY(d.sistem.kayitli.empty());
    QVERIFY(!d.y().kaydedici());
    QVERIFY(!std::filesystem::exists(klasor));
    QCOMPARE(d.e().liste()->count(), 0);
    QCOMPARE(d.e().serit()->durum(), KayitDurumu::BEKLIYOR);
    QVERIFY(d.e().serit()->sayac_etiket()->text().isEmpty());
    QVERIFY(!d.e().aktar()->isEnabled());
    QVERIFY(d.p->close());
    QVERIFY(d.sorular.isEmpty());
  }

  // The two questions, in and out of a recording, with both answers.
  void kapatma_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QList<int>>("cevaplar");  // QMessageBox answers in order
    QTest::addColumn<int>("soru");
    QTest::addColumn<bool>("kapandi");
    const int E = QMessageBox::Yes, H = QMessageBox::No;
    QTest::newRow("hic_kayit") << "bos" << QList<int>{} << 0 << true;
    QTest::newRow("durmus_evet") << "durmus" << QList<int>{E} << 1 << true;
    QTest::newRow("durmus_hayir") << "durmus" << QList<int>{H} << 1 << false;
    QTest::newRow("aktarilmis") << "aktarilmis" << QList<int>{} << 0 << true;
    QTest::newRow("aktarildi_sonra_metin") << "metin" << QList<int>{E} << 1 << true;
    QTest::newRow("kayitta_hayir") << "kayitta" << QList<int>{H} << 1 << false;
    QTest::newRow("kayitta_evet_hayir") << "kayitta" << QList<int>{E, H} << 2 << false;
    QTest::newRow("kayitta_evet_evet") << "kayitta" << QList<int>{E, E} << 2 << true;
    QTest::newRow("duraklatilmis_hayir") << "duraklatilmis" << QList<int>{H} << 1 << false;
    QTest::newRow("geri_sayimda") << "geri_sayim" << QList<int>{} << 0 << true;
  }
  void kapatma() {
    QFETCH(QString, durum);
    QFETCH(QList<int>, cevaplar);
    QFETCH(int, soru);
    QFETCH(bool, kapandi);
    Duzen d;
    for (int c : cevaplar) d.cevaplar.push_back(static_cast<QMessageBox::StandardButton>(c));
    std::optional<std::filesystem::path> klasor;
    if (durum == QLatin1String("geri_sayim")) {
      d.e().serit()->baslat_btn()->click();
    } else if (durum != QLatin1String("bos")) {
      d.kayda_basla();
      d.tikla(2);
      klasor = d.y().kaydedici()->ekran_dizini();
      if (durum == QLatin1String("duraklatilmis")) d.e().cubuk()->durakla_btn()->click();
      if (durum != QLatin1String("kayitta") && durum != QLatin1String("duraklatilmis")) {
        d.e().cubuk()->durdur_btn()->click();
      }
      if (durum == QLatin1String("aktarilmis") || durum == QLatin1String("metin")) {
        d.e().disa_aktar();
      }
      if (durum == QLatin1String("metin")) Q_EMIT d.e().liste()->metin_degisti();
    }
    QPointer<arayuz::GeriSayim> sayim = d.e().geri_sayim();
    QCOMPARE(d.p->close(), kapandi);
    QCOMPARE(d.sorular.size(), soru);
    if (soru >= 1 &&
        (durum == QLatin1String("kayitta") || durum == QLatin1String("duraklatilmis"))) {
      QCOMPARE(d.sorular.at(0), D("pencere.kapat_onay"));
    }
    if (soru == 2 || (soru == 1 && !durum.startsWith(QLatin1String("kayit")) &&
                      durum != QLatin1String("duraklatilmis"))) {
      QCOMPARE(d.sorular.last(), D("pencere.aktarilmamis_onay", {{"sayi", "2"}}));
    }
    QCOMPARE(d.p->isVisible(), !kapandi);
    if (klasor) QCOMPARE(std::filesystem::exists(*klasor), !kapandi);
    if (durum == QLatin1String("kayitta") && !kapandi) {
      // Declined at once: recording goes on; Yes then No: stopped, Export usable.
      QCOMPARE(d.y().aktif_mi(), soru == 1);
      QCOMPARE(d.e().aktar()->isEnabled(), soru == 2);
      QCOMPARE(bool(d.e().cubuk()), soru == 1);
    }
    if (durum == QLatin1String("geri_sayim")) {
      QVERIFY(!d.y().geri_sayiyor());
      QTRY_VERIFY(!sayim);
    }
  }

  // A refused or failed export leaves the mark; a written one sets it.
  void disa_aktarma() {
    Duzen d;
    d.e().disa_aktar();
    QCOMPARE(d.aktarma, 0);
    d.kaydet_durdur(1);
    d.aktarma_sonucu = false;
    d.e().aktar()->trigger();
    QCOMPARE(d.aktarma, 1);
    QVERIFY(!d.e().disa_aktarildi());
    d.aktarma_sonucu = true;
    d.e().aktar()->trigger();
    QVERIFY(d.e().disa_aktarildi());
  }

  // Help's topic follows the list's rows; the links go to the desktop.
  void yardim_ve_baglantilar() {
    Duzen d;
    d.e().kilavuz();
    d.kaydet_durdur(1);
    d.e().kilavuz();
    QCOMPARE(d.konular, (QStringList{"baslarken", "kayit"}));
    d.e().sss();
    d.e().destek();
    d.e().log_klasoru();
    QCOMPARE(d.adresler.size(), std::size_t{3});
    QCOMPARE(d.adresler[0].toString(), baglantilar::sss_url());
    QCOMPARE(d.adresler[1].toString(), baglantilar::destek_postasi());
    QVERIFY(d.adresler[2].isLocalFile());
    QVERIFY(std::filesystem::is_directory(yollar::gunluk_dizini()));
  }

  // New and Start discard unexported steps only after a Yes; No changes nothing,
  // the strip included; exported steps are discarded without a question.
  void kayip_sorusu_data() {
    QTest::addColumn<QString>("eylem");
    QTest::addColumn<int>("cevap");
    QTest::addColumn<bool>("aktarilmis");
    for (const char* e : {"yeni", "baslat"}) {
      QTest::newRow(QByteArray(e).append("_hayir").constData())
          << QString::fromLatin1(e) << int(QMessageBox::No) << false;
      QTest::newRow(QByteArray(e).append("_evet").constData())
          << QString::fromLatin1(e) << int(QMessageBox::Yes) << false;
      QTest::newRow(QByteArray(e).append("_aktarilmis").constData())
          << QString::fromLatin1(e) << int(QMessageBox::No) << true;
    }
  }
  void kayip_sorusu() {
    QFETCH(QString, eylem);
    QFETCH(int, cevap);
    QFETCH(bool, aktarilmis);
    Duzen d;
    d.kaydet_durdur(2);
    if (aktarilmis) d.e().disa_aktar();
    const auto klasor = *d.y().kaydedici()->ekran_dizini();
    d.cevaplar.push_back(static_cast<QMessageBox::StandardButton>(cevap));
    // While the question is open the strip shows what is true: nothing records yet.
    std::optional<KayitDurumu> soruda;
    auto kaydeden = d.p->disari().soru;
    d.p->disari().soru = [&](QWidget* ust, const QString& baslik, const QString& metin) {
      soruda = d.e().serit()->durum();
      return kaydeden(ust, baslik, metin);
    };
    const bool yeni = eylem == QLatin1String("yeni");
    if (yeni) {
      d.e().yeni();
    } else {
      d.e().serit()->baslat_btn()->click();
    }
    const bool kabul = aktarilmis || cevap == QMessageBox::Yes;
    if (!aktarilmis) QCOMPARE(soruda, std::optional(KayitDurumu::DURDURULDU));
    QCOMPARE(d.sorular, aktarilmis ? QStringList{}
                                   : QStringList{D("pencere.yeni_kayit_onay", {{"sayi", "2"}})});
    QCOMPARE(d.e().liste()->count(), kabul && yeni ? 0 : 2);
    QCOMPARE(std::filesystem::exists(klasor), !(kabul && yeni));
    QCOMPARE(bool(d.e().geri_sayim()), kabul && !yeni);
    if (!kabul) {
      QCOMPARE(d.y().adim_sayisi(), 2);
      QCOMPARE(d.e().serit()->durum(), KayitDurumu::DURDURULDU);
      QCOMPARE(d.e().serit()->durum_etiket()->text(), D("kayit.durum.durduruldu"));
      QVERIFY(d.e().serit()->baslat_btn()->isEnabled());
      QVERIFY(!d.e().serit()->durdur_btn()->isEnabled());
      QVERIFY(d.e().aktar()->isEnabled());
    } else if (!yeni) {
      Q_EMIT d.e().geri_sayim()->tamamlandi();
      QVERIFY(d.y().aktif_mi());
      d.e().cubuk()->durdur_btn()->click();
    }
  }

  // A recording replaced by the next one leaves no screenshots behind; the new
  // count starts from nothing.
  void degistirilen_kaydin_klasoru() {
    Duzen d;
    d.kaydet_durdur(2);
    d.e().disa_aktar();
    const auto ilk = *d.y().kaydedici()->ekran_dizini();
    d.ortam.duvar += 5;  // folders are named by the second
    d.e().serit()->baslat_btn()->click();
    // During the count the old steps are still listed, and counted.
    QCOMPARE(d.e().serit()->sayac_etiket()->text(), D("kayit.adim_sayisi", {{"sayi", "2"}}));
    QVERIFY(std::filesystem::exists(ilk));
    Q_EMIT d.e().geri_sayim()->tamamlandi();
    QVERIFY(!std::filesystem::exists(ilk));
    QCOMPARE(d.e().serit()->sayac_etiket()->text(), D("kayit.adim_sayisi", {{"sayi", "0"}}));
    const auto ikinci = *d.y().kaydedici()->ekran_dizini();
    QVERIFY(ikinci != ilk);
    QVERIFY(std::filesystem::is_directory(ikinci));
    d.e().cubuk()->durdur_btn()->click();
    QVERIFY(d.p->close());
    QVERIFY(!std::filesystem::exists(ikinci));
  }

  // A caption edited in place shows in the preview when its step is the one shown.
  void metin_onizlemede() {
    Duzen d;
    d.kaydet_durdur(2);
    auto* liste = d.e().liste();
    const auto duzenle = [&](int satir, const QString& metin) {
      Q_EMIT liste->itemDoubleClicked(liste->item(satir));
      QVERIFY(liste->duzenleyici());
      liste->duzenleyici()->setText(metin);
      QTest::keyClick(liste->duzenleyici(), Qt::Key_Return);
    };
    liste->setCurrentRow(1);
    duzenle(1, QStringLiteral("Yeni aciklama"));
    QVERIFY(d.e().onizleme()->baslik()->text().contains(QStringLiteral("Yeni aciklama")));
    duzenle(0, QStringLiteral("Baska satir"));
    QVERIFY(d.e().onizleme()->baslik()->text().contains(QStringLiteral("Yeni aciklama")));
  }

  // After a stop the row in view and the step in the preview are the same one.
  void durunca_gosterilen_adim() {
    Duzen d;
    d.p->resize(700, 500);
    d.kaydet_durdur(12);
    auto* liste = d.e().liste();
    // The shown window hands the list the focus, as a real one does.
    QVERIFY(QTest::qWaitForWindowActive(d.p.get()));
    liste->setFocus(Qt::OtherFocusReason);
    QVERIFY(liste->hasFocus());
    QListWidgetItem* secili = liste->currentItem();
    QVERIFY(secili);
    QVERIFY(liste->viewport()->rect().intersects(liste->visualItemRect(secili)));
    const auto adim = arayuz::AdimListesi::adim(secili);
    QVERIFY(
        d.e().onizleme()->baslik()->text().startsWith(cekirdek::disaaktar::adim_basligi(*adim)));
  }

  // From a Start until its count ends the steps shown are about to be replaced:
  // Export, Delete and Move do nothing. An export that was open when a new
  // recording began marks only the recording it wrote.
  void sayimda_disa_aktarma_ve_duzenleme() {
    Duzen d;
    d.kaydet_durdur(2);
    d.cevaplar = {QMessageBox::Yes};
    d.e().serit()->baslat_btn()->click();
    QVERIFY(d.y().geri_sayiyor());
    QVERIFY(!d.e().aktar()->isEnabled());
    for (QAction* a : d.e().duzenleme()) QVERIFY(!a->isEnabled());
    d.e().disa_aktar();
    QCOMPARE(d.aktarma, 0);
    Q_EMIT d.e().liste()->tasima_istendi(0, 2);
    QVERIFY(!d.y().adim_sil(0));
    QCOMPARE(d.sira(), (std::vector<int>{1, 2}));
    d.e().serit()->durdur_btn()->click();  // the count cancelled: usable again
    QVERIFY(d.e().aktar()->isEnabled());
    for (QAction* a : d.e().duzenleme()) QVERIFY(a->isEnabled());

    d.p->disari().disa_aktar = [&d](const std::vector<cekirdek::AdimPtr>& adimlar, QWidget*) {
      ++d.aktarma;
      d.e().serit()->baslat_btn()->click();
      if (d.e().geri_sayim()) Q_EMIT d.e().geri_sayim()->tamamlandi();
      return !adimlar.empty();
    };
    d.cevaplar = {QMessageBox::Yes};
    d.e().aktar()->trigger();
    QCOMPARE(d.aktarma, 1);
    QVERIFY(d.y().aktif_mi());
    QVERIFY(!d.e().disa_aktarildi());
    d.tikla(1);
    d.e().cubuk()->durdur_btn()->click();
    d.sorular.clear();
    QVERIFY(!d.p->close());  // the new recording's step is not lost unasked
    QCOMPARE(d.sorular, QStringList{"1 recorded step has not been exported and will be lost. "
                                    "Close anyway?"});
  }

  // A count never ends behind a modal dialog of ours: the window's dialogs and
  // New's and Exit's questions cancel it first, and a count that ends while any
  // modal dialog is open is cancelled. A No to New or Exit keeps the steps shown,
  // their folder, and nothing records.
  void sayim_diyalog_arkasinda_data() {
    QTest::addColumn<QString>("diyalog");
    for (const char* k : {"ayarlar", "hakkinda", "kilavuz", "modal", "yeni", "kapat"}) {
      QTest::newRow(k) << QString::fromLatin1(k);
    }
  }
  void sayim_diyalog_arkasinda() {
    QFETCH(QString, diyalog);
    Duzen d;
    d.kaydet_durdur(2);
    const auto klasor = *d.y().kaydedici()->ekran_dizini();
    d.cevaplar = {QMessageBox::Yes};
    d.e().serit()->baslat_btn()->click();
    QVERIFY(d.y().geri_sayiyor());
    d.sorular.clear();
    // While the dialog is open the count reaches its end, if it still runs.
    int acik = 0;
    const auto acikken = [&d, &acik] {
      ++acik;
      if (d.e().geri_sayim()) Q_EMIT d.e().geri_sayim()->tamamlandi();
    };
    auto& x = d.p->disari();
    x.ayarlar = [&](QWidget*) { acikken(); };
    x.hakkinda = [&](QWidget*) { acikken(); };
    x.yardim = [&](const QString&, QWidget*) { acikken(); };
    x.soru = [&, soru = x.soru](QWidget* ust, const QString& baslik, const QString& metin) {
      acikken();
      return soru(ust, baslik, metin);  // No: none queued
    };
    if (diyalog == QLatin1String("ayarlar")) {
      d.e().ayarlar();
    } else if (diyalog == QLatin1String("hakkinda")) {
      d.e().hakkinda();
    } else if (diyalog == QLatin1String("kilavuz")) {
      d.e().kilavuz();
    } else if (diyalog == QLatin1String("modal")) {
      QDialog kutu(d.p.get());
      kutu.setModal(true);
      kutu.show();
      QCOMPARE(QApplication::activeModalWidget(), &kutu);
      acikken();
      kutu.hide();
    } else if (diyalog == QLatin1String("yeni")) {
      d.e().yeni();
    } else {
      QVERIFY(!d.p->close());
    }
    QCOMPARE(acik, 1);
    QVERIFY(!d.y().geri_sayiyor());
    QVERIFY(!d.y().aktif_mi());
    QVERIFY(!d.e().cubuk());
    QCOMPARE(d.ortam.kanca_olusturma.load(), 1);
    QVERIFY(d.p->isVisible());
    QCOMPARE(d.y().adim_sayisi(), 2);
    QCOMPARE(d.e().liste()->count(), 2);
    QVERIFY(std::filesystem::exists(klasor));
    QCOMPARE(d.e().serit()->durum(), KayitDurumu::DURDURULDU);
    QVERIFY(d.e().serit()->baslat_btn()->isEnabled());
    QVERIFY(d.e().aktar()->isEnabled());
    if (diyalog == QLatin1String("yeni")) {
      QCOMPARE(d.sorular, QStringList{D("pencere.yeni_kayit_onay", {{"sayi", "2"}})});
    } else if (diyalog == QLatin1String("kapat")) {
      QCOMPARE(d.sorular, QStringList{D("pencere.aktarilmamis_onay", {{"sayi", "2"}})});
    }
  }

  // After every kind of Stop the last step is current, in view and shown, also
  // when the window brought up during the recording gave the list the focus and
  // with it a first current row.
  void durunca_son_adim_data() {
    QTest::addColumn<QString>("kaynak");
    for (const char* k : {"serit", "cubuk", "kisayol"}) QTest::newRow(k) << QString::fromLatin1(k);
  }
  void durunca_son_adim() {
    QFETCH(QString, kaynak);
    Duzen d;
    d.p->resize(700, 500);
    d.kayda_basla();
    d.tikla(12);
    auto* liste = d.e().liste();
    d.p->one_getir();
    QVERIFY(QTest::qWaitForWindowActive(d.p.get()));
    // Brought up during the recording, the list takes the focus without a row
    // becoming current, and the preview stays as it was.
    liste->setFocus(Qt::OtherFocusReason);
    QVERIFY(liste->hasFocus());
    QCOMPARE(liste->currentRow(), -1);
    QVERIFY(d.e().onizleme()->baslik()->text().isEmpty());
    QCOMPARE(d.e().onizleme()->resim()->text(), D("adim.bos"));
    if (kaynak == QLatin1String("serit")) {
      d.e().serit()->durdur_btn()->click();
    } else if (kaynak == QLatin1String("cubuk")) {
      d.e().cubuk()->durdur_btn()->click();
    } else {
      QVERIFY(kaydedici_testi::kisayola_bas(d.y(), d.sistem, "Ctrl+Shift+F5"));
    }
    QVERIFY(!d.y().aktif_mi());
    QVERIFY(QTest::qWaitForWindowActive(d.p.get()));
    QCOMPARE(liste->currentRow(), 11);
    QVERIFY(liste->viewport()->rect().contains(liste->visualItemRect(liste->currentItem())));
    QVERIFY(d.e().onizleme()->baslik()->text().startsWith(
        cekirdek::disaaktar::adim_numarasi(*d.y().adimlar().back()) + QStringLiteral(": ")));
  }

  // A step whose click was still being handled at the Stop arrives after it: it
  // becomes current, in view and shown, whether the worker finished during the
  // stop's wait or after it timed out; a row the user chose meanwhile stays.
  void gec_gelen_son_adim_data() {
    QTest::addColumn<QString>("ne_zaman");
    for (const char* k : {"durdururken", "zaman_asimindan_sonra", "kullanici_secti"}) {
      QTest::newRow(k) << QString::fromLatin1(k);
    }
  }
  void gec_gelen_son_adim() {
    QFETCH(QString, ne_zaman);
    Duzen d;
    d.p->resize(700, 500);
    kaydedici_testi::Kapi kapi;
    d.ortam.metin_oncesi = [&](int x) {
      if (x == 12) kapi.bekle();
    };
    if (ne_zaman == QLatin1String("durdururken")) d.ortam.kanca_durduruluyor = [&] { kapi.ac(); };
    d.kayda_basla();
    d.tikla(11);
    d.tek_tikla(12);
    kapi.bekleyen_var();
    d.e().cubuk()->durdur_btn()->click();
    auto* liste = d.e().liste();
    const bool secti = ne_zaman == QLatin1String("kullanici_secti");
    if (secti) liste->setCurrentRow(3);
    kapi.ac();
    QTRY_COMPARE(liste->count(), 12);
    QCOMPARE(liste->currentRow(), secti ? 3 : 11);
    if (!secti) {
      QVERIFY(liste->viewport()->rect().contains(liste->visualItemRect(liste->currentItem())));
    }
    const auto adim = arayuz::AdimListesi::adim(liste->currentItem());
    QVERIFY(d.e().onizleme()->baslik()->text().startsWith(
        cekirdek::disaaktar::adim_numarasi(*adim) + QStringLiteral(": ")));
    QCOMPARE(adim->tiklama_x, secti ? 4 : 12);
  }

  // A screenshot larger than the pane, put in the preview while the window was
  // hidden (a Stop from the bar shows the last step before the window comes
  // back), gets scroll bars once the window shows.
  void gizliyken_gosterilen_buyuk_resim() {
    Duzen d;
    d.ortam_ayari = [](kaydedici::KaydediciOrtami& o) {
      kaydedici::tek_adimda_yakala(
          o,
          [](const std::filesystem::path& yol, std::optional<sistem::PencereKimligi>,
             const std::optional<std::vector<sistem::Bolge>>&)
              -> std::optional<sistem::ekrangoruntusu::YakalamaSonucu> {
            QImage resim(1920, 1080, QImage::Format_RGB32);
            resim.fill(Qt::darkCyan);
            if (!resim.save(QString::fromStdString(yol.string()), "PNG")) return std::nullopt;
            return sistem::ekrangoruntusu::YakalamaSonucu{yol, 0, 0, 1920, 1080};
          });
    };
    d.kayda_basla();
    d.tikla(1);
    d.e().cubuk()->durdur_btn()->click();
    QVERIFY(QTest::qWaitForWindowExposed(d.p.get()));
    QTest::qWait(100);
    auto* alan = d.e().onizleme()->kaydirma();
    QVERIFY(alan->horizontalScrollBar()->maximum() > 0);
    QVERIFY(alan->verticalScrollBar()->maximum() > 0);
    QVERIFY(alan->horizontalScrollBar()->isVisible());
    const QSize etiket = d.e().onizleme()->resim()->size();
    QVERIFY2(etiket.width() >= 1920 && etiket.height() >= 1080,
             qPrintable(QString("%1x%2").arg(etiket.width()).arg(etiket.height())));
  }

  // Screenshots that could not be written are told once, at their recording's
  // stop, by their number and nothing else; a recording that wrote every image
  // tells nothing.
  void yazilamayan_goruntuler() {
    Duzen d;
    d.kaydet_durdur(1);
    QVERIFY(d.uyarilar.isEmpty());
    d.e().disa_aktar();
    d.kayda_basla();
    d.tikla(1);
    std::filesystem::remove_all(*d.y().kaydedici()->ekran_dizini());
    d.tikla(2);
    QVERIFY(d.uyarilar.isEmpty());
    d.e().cubuk()->durdur_btn()->click();
    QCOMPARE(d.uyarilar, QStringList{D("kayit.goruntu_yazilamadi", {{"sayi", "2"}})});
    QVERIFY(!d.uyarilar[0].contains(QLatin1Char('/')));
  }

  // Steps whose element could not be read are told at the stop by what that
  // meant for their pictures, in the same one notice as the screenshots not
  // written, each count in its own number's form.
  void okunamayan_ogeler_data() {
    using O = sistem::otomasyon::Okuma;
    QTest::addColumn<std::vector<O>>("okumalar");  // one per click
    QTest::addColumn<int>("klasor_gider");         // after this many clicks; 0: never
    QTest::addColumn<QStringList>("paragraflar");
    const auto sayili = [](const char* anahtar, int n) {
      return D(QString::fromLatin1(anahtar) + (n == 1 ? ".tekil" : ""),
               {{"sayi", QString::number(n)}});
    };
    QTest::newRow("hepsi okundu") << std::vector{O::OKUNDU, O::OKUNDU} << 0 << QStringList{};
    QTest::newRow("bir bulanik") << std::vector{O::KAPALI, O::OKUNDU} << 0
                                 << QStringList{sayili("kayit.oge_bulanik", 1)};
    QTest::newRow("iki bulanik, bir gizlenmeyen")
        << std::vector{O::KAPALI, O::GORUNMEZ, O::OKUNDU, O::KAPALI} << 0
        << QStringList{sayili("kayit.oge_bulanik", 2), sayili("kayit.oge_gizlenmedi", 1)};
    QTest::newRow("iki gizlenmeyen") << std::vector{O::GORUNMEZ, O::GORUNMEZ} << 0
                                     << QStringList{sayili("kayit.oge_gizlenmedi", 2)};
    // A step without a picture counts only as such.
    QTest::newRow("resimsiz adim")
        << std::vector{O::KAPALI, O::GORUNMEZ} << 1
        << QStringList{sayili("kayit.goruntu_yazilamadi", 1), sayili("kayit.oge_bulanik", 1)};
  }
  void okunamayan_ogeler() {
    using O = sistem::otomasyon::Okuma;
    QFETCH(std::vector<O>, okumalar);
    QFETCH(int, klasor_gider);
    QFETCH(QStringList, paragraflar);
    Duzen d;
    d.ortam_ayari = [okumalar](kaydedici::KaydediciOrtami& o) {
      o.oge_oku = [okumalar](int x, int, std::chrono::milliseconds) {
        const O okuma = okumalar.at(static_cast<std::size_t>(x - 1));
        cekirdek::OgeBilgisi oge{okuma == O::OKUNDU ? "Kaydet" : "", "dugme", "Belge"};
        std::optional<sistem::Bolge> bolge;
        if (okuma == O::KAPALI) bolge = sistem::Bolge{0, 0, 300, 200};
        return sistem::otomasyon::OgeOkumasi{oge, bolge, okuma};
      };
    };
    d.kayda_basla();
    for (int i = 1; i <= static_cast<int>(okumalar.size()); ++i) {
      d.tikla(1);
      if (i == klasor_gider) std::filesystem::remove_all(*d.y().kaydedici()->ekran_dizini());
    }
    d.e().cubuk()->durdur_btn()->click();
    QCOMPARE(d.uyarilar,
             paragraflar.isEmpty() ? QStringList{} : QStringList{paragraflar.join("\n\n")});
    if (!paragraflar.isEmpty()) QVERIFY(!d.uyarilar[0].contains(QLatin1Char('/')));
  }

  // The session's end (logout, shutdown) asks what Close asks. A No cancels it
  // and changes nothing, a later Close asking again; otherwise the window closes
  // once the answer is given, the recording stopped and its folder removed. When
  // nothing may be asked, it ends as after a Yes.
  void oturum_sonu_data() {
    QTest::addColumn<bool>("sorulabilir");
    QTest::addColumn<bool>("kayitta");
    QTest::addColumn<int>("adim");
    QTest::addColumn<QList<int>>("cevaplar");
    QTest::addColumn<bool>("biter");
    using L = QList<int>;
    const int E = QMessageBox::Yes, H = QMessageBox::No;
    QTest::newRow("kayitsiz") << true << false << -1 << L{} << true;
    QTest::newRow("aktarilmamis, hayir") << true << false << 2 << L{H} << false;
    QTest::newRow("aktarilmamis, evet") << true << false << 2 << L{E} << true;
    QTest::newRow("kayitta, hayir") << true << true << 1 << L{H} << false;
    QTest::newRow("kayitta, evet, hayir") << true << true << 1 << L{E, H} << false;
    QTest::newRow("kayitta, evet, evet") << true << true << 1 << L{E, E} << true;
    QTest::newRow("sorulamaz") << false << true << 2 << L{} << true;
  }
  void oturum_sonu() {
    QFETCH(bool, sorulabilir);
    QFETCH(bool, kayitta);
    QFETCH(int, adim);
    QFETCH(QList<int>, cevaplar);
    QFETCH(bool, biter);
    Duzen d;
    if (adim >= 0) {
      d.kayda_basla();
      d.tikla(adim);
      if (!kayitta) d.e().serit()->durdur_btn()->click();
    }
    const auto klasor = d.y().kaydedici() ? d.y().kaydedici()->ekran_dizini() : std::nullopt;
    for (int c : cevaplar) d.cevaplar.push_back(QMessageBox::StandardButton(c));
    QCOMPARE(d.p->oturum_sonu(sorulabilir), biter);
    QCOMPARE(d.sorular.size(), cevaplar.size());
    if (biter) {
      // The close comes after the answer: queued.
      QTRY_VERIFY(!d.p->isVisible());
      QTRY_VERIFY(!d.y().aktif_mi());
      QTRY_VERIFY(!d.e().cubuk());
      QVERIFY(d.sistem.kayitli.empty());
      if (klasor) QTRY_VERIFY(!std::filesystem::exists(*klasor));
      QCOMPARE(d.sorular.size(), cevaplar.size());  // the close asked nothing more
    } else {
      QTest::qWait(50);
      QVERIFY(d.p->isVisible());
      QCOMPARE(d.y().aktif_mi(), cevaplar.size() == 1 && kayitta);
      QVERIFY(klasor && std::filesystem::exists(*klasor));
      d.sorular.clear();
      QVERIFY(!d.p->close());
      QVERIFY(!d.sorular.isEmpty());
    }
  }

  // The system's request to end: nothing is asked, the recording stops, its bar
  // closes, its folder goes, and every window of ours closes, a modal dialog
  // open at that moment too.
  void sonlandirma() {
    Duzen d;
    d.kayda_basla();
    d.tikla(2);
    const auto klasor = *d.y().kaydedici()->ekran_dizini();
    QPointer<arayuz::KayanKayitCubugu> cubuk = d.e().cubuk();
    QDialog acik;
    acik.setModal(true);
    acik.show();
    d.p->sonlandir();
    QVERIFY(d.sorular.isEmpty());
    QVERIFY(!d.p->isVisible());
    QVERIFY(!acik.isVisible());
    QVERIFY(!d.y().aktif_mi());
    QCOMPARE(d.ortam.kanca_durdurma.load(), 1);
    QVERIFY(d.sistem.kayitli.empty());
    QVERIFY(!std::filesystem::exists(klasor));
    QTRY_VERIFY(!cubuk);
  }

  // Destroying the window during a recording stops the recorder, closes the bar
  // and leaves no step to reach it.
  void kayitta_yok_etme() {
    Duzen d;
    d.kayda_basla();
    d.tikla(1);
    QPointer<arayuz::KayanKayitCubugu> cubuk = d.e().cubuk();
    d.p.reset();
    QCOMPARE(d.ortam.kanca_durdurma.load(), 1);
    QVERIFY(d.sistem.kayitli.empty());
    QTRY_VERIFY(!cubuk);
  }
};

QTEST_MAIN(TestAnaPencere)
#include "test_ana_pencere.moc"
