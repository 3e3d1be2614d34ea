// The step list: rows, thumbnails, selection, move requests and the caption editor.
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

#include "korvane/arayuz/adim_listesi.h"
#include "tests/arayuz/ortak.h"

using arayuz_testi::adim;
using korvane::arayuz::AdimListesi;
using korvane::arayuz::AdimWidget;
using korvane::cekirdek::AdimPtr;

namespace {

std::vector<AdimPtr> adimlar(int n) {
  std::vector<AdimPtr> sonuc;
  for (int i = 1; i <= n; ++i) sonuc.push_back(adim(i, {}, "Step text " + std::to_string(i)));
  return sonuc;
}

// Row `i` as the list draws it.
AdimWidget* satir(AdimListesi& liste, int i) { return liste.satir_cizimi(i); }

// The list with its drop handler reachable: the drop of a drag of the current row
// at `nokta` of the viewport, as the view hands it over.
struct BirakilanListe : AdimListesi {
  void birak(QPoint nokta) {
    std::unique_ptr<QMimeData> veri(mimeData({currentItem()}));
    QDropEvent olay(QPointF(nokta), Qt::MoveAction, veri.get(), Qt::LeftButton, Qt::NoModifier);
    dropEvent(&olay);
    QVERIFY(olay.isAccepted());
    QCOMPARE(olay.dropAction(), Qt::IgnoreAction);
  }
};

void silinenleri_bitir() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// `liste` filled with `a` and shown, its layout and painting done.
void goster(AdimListesi& liste, const std::vector<AdimPtr>& a) {
  liste.resize(420, 600);
  liste.yeniden_doldur(a, 0);
  liste.show();
  QVERIFY(QTest::qWaitForWindowExposed(&liste));
  QCoreApplication::processEvents();
}

// Deletes the first step as the main window does: the row, then the others
// renumbered; then the events that follow.
void ilkini_sil(AdimListesi& liste, std::vector<AdimPtr>& a) {
  a.erase(a.begin());
  for (std::size_t i = 0; i < a.size(); ++i) a[i]->numara = static_cast<int>(i) + 1;
  liste.setCurrentRow(0);
  liste.adim_sil(0);
  liste.yeniden_doldur(a, liste.currentRow());
  QCoreApplication::processEvents();
}

}  // namespace

class TestAdimListesi : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    arayuz_testi::kur();
    QVERIFY(klasor_.isValid());
  }

  void liste_ayarlari() {
    AdimListesi liste;
    QCOMPARE(liste.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(liste.verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
    QCOMPARE(liste.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(liste.dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(liste.defaultDropAction(), Qt::MoveAction);
  }

  void satir_gorunumu() {
    AdimListesi liste;
    const AdimPtr a = adim(7, {}, "Click the Save button");
    liste.adim_ekle(a);
    QCOMPARE(liste.count(), 1);
    QCOMPARE(AdimListesi::adim(liste.item(0)), a);  // the record itself, not a copy
    AdimWidget* w = satir(liste, 0);
    QVERIFY(w);
    QCOMPARE(w->baslik()->text(), QString("Step 7"));
    QVERIFY(w->baslik()->font().bold());
    QCOMPARE(w->metin()->text(), QString("Click the Save button"));
    QVERIFY(w->metin()->wordWrap());
    QCOMPARE(w->resim()->size(), QSize(160, 100));
    QCOMPARE(w->resim()->styleSheet(),
             QString("border: 1px solid palette(mid); border-radius: 4px;"));
    QCOMPARE(liste.item(0)->flags(), QListWidgetItem().flags());
  }

  // A caption holds another program's window title: shown as it is, never as markup.
  void baslik_duz_metin() {
    AdimListesi liste;
    const QString metin = R"(<b>Ürün & "Fiyat"</b> <script>x</script>)";
    liste.adim_ekle(adim(1, {}, metin.toStdString()));
    AdimWidget* w = satir(liste, 0);
    QCOMPARE(w->metin()->textFormat(), Qt::PlainText);
    QCOMPARE(w->baslik()->textFormat(), Qt::PlainText);
    QCOMPARE(w->metin()->text(), metin);
  }

  // The main window's splitter at its smallest: thumbnail, then text, on every row
  // at the same x, and the text column inside the row.
  void en_kucuk_pencerede_satirlar() {
    QSplitter bolucu(Qt::Horizontal);
    auto* liste = new AdimListesi;
    bolucu.addWidget(liste);
    bolucu.addWidget(new QWidget);
    bolucu.setStretchFactor(0, 1);
    bolucu.setStretchFactor(1, 2);
    bolucu.setSizes({100, 200});
    bolucu.resize(640, 480);
    bolucu.show();
    for (const char* m : {"Click the “Kaydet” button in “Test Form”.", "x",
                          "Click the “Kullanici” text field in “Test Form”."})
      liste->adim_ekle(adim(liste->count() + 1, {}, m));
    QVERIFY(QTest::qWaitForWindowExposed(&bolucu));
    QCoreApplication::processEvents();
    QVERIFY(liste->width() > 0);
    const int metin_x = satir(*liste, 0)->metin()->x();
    for (int i = 0; i < liste->count(); ++i) {
      AdimWidget* w = satir(*liste, i);
      QVERIFY2(w->metin()->x() > w->resim()->geometry().right(),
               qPrintable(QString("row %1: text at %2").arg(i).arg(w->metin()->x())));
      QCOMPARE(w->metin()->x(), metin_x);
      QCOMPARE(w->baslik()->x(), metin_x);
      QVERIFY(w->metin()->geometry().right() < liste->viewport()->width());
    }
  }

  // Right after an edit the row has the height of its new caption.
  void duzenleme_sonrasi_yukseklik() {
    AdimListesi liste;
    liste.resize(420, 600);
    liste.show();
    const AdimPtr a = adim(1, {}, "Short");
    liste.adim_ekle(a);
    liste.adim_ekle(adim(2));
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    QCoreApplication::processEvents();
    Q_EMIT liste.itemDoubleClicked(liste.item(0));
    QString uzun;
    for (int i = 0; i < 12; ++i) uzun += "This is a very long caption ";
    liste.duzenleyici()->setText(uzun);
    QTest::keyClick(liste.duzenleyici(), Qt::Key_Return);
    const AdimWidget taze(a);
    const int w = liste.viewport()->width();
    QCOMPARE(liste.item(0)->sizeHint(), QSize(w, taze.heightForWidth(w)));
    QVERIFY(taze.heightForWidth(w) > 100);
  }

  void kucuk_resim_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QSize>("boyut");  // invalid: the box stays empty
    const QString k = klasor_.path();
    QTest::newRow("1920x1080") << arayuz_testi::png_yaz(k + "/genis.png", 1920, 1080)
                               << QSize(160, 90);
    QTest::newRow("800x1000") << arayuz_testi::png_yaz(k + "/uzun.png", 800, 1000)
                              << QSize(80, 100);
    QTest::newRow("100x50 enlarged")
        << arayuz_testi::png_yaz(k + "/kucuk.png", 100, 50) << QSize(160, 80);
    {
      // Over Qt's default 128 MiB once decoded: read as the exporters read it.
      QImage buyuk(6000, 6000, QImage::Format_RGB32);
      buyuk.fill(QColor(40, 90, 160));
      const QString yol = k + "/buyuk.png";
      buyuk.save(yol);
      QTest::newRow("6000x6000") << yol << QSize(100, 100);
    }
    QTest::newRow("no path") << QString() << QSize();
    QTest::newRow("missing file") << k + "/yok.png" << QSize();
    QTest::newRow("empty file") << arayuz_testi::dosya_yaz(k + "/bos.png", {}) << QSize();
    QTest::newRow("broken file") << arayuz_testi::dosya_yaz(k + "/bozuk.png",
                                                            "\x89PNG\r\n\x1a\nnot an image")
                                 << QSize();
    QTest::newRow("a folder") << k << QSize();
  }
  void kucuk_resim() {
    QFETCH(QString, yol);
    QFETCH(QSize, boyut);
    AdimListesi liste;
    liste.adim_ekle(adim(1, yol));
    const QPixmap pm = satir(liste, 0)->resim()->pixmap();
    if (boyut.isValid()) {
      QCOMPARE(pm.size(), boyut);
    } else {
      QVERIFY(pm.isNull());
    }
  }

  // The thumbnail of a rewritten file is the new file's, however often the list
  // is filled in between.
  void kucuk_resim_dosya_degisince() {
    const QString yol = arayuz_testi::png_yaz(klasor_.path() + "/degisen.png", 400, 200);
    AdimListesi liste;
    liste.yeniden_doldur({adim(1, yol)}, 0);
    liste.yeniden_doldur({adim(1, yol)}, 0);
    QCOMPARE(satir(liste, 0)->resim()->pixmap().size(), QSize(160, 80));
    arayuz_testi::png_yaz(yol, 200, 400);
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(
        f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    liste.yeniden_doldur({adim(1, yol)}, 0);
    QCOMPARE(satir(liste, 0)->resim()->pixmap().size(), QSize(50, 100));
    QFile::remove(yol);
    liste.yeniden_doldur({adim(1, yol)}, 0);
    QVERIFY(satir(liste, 0)->resim()->pixmap().isNull());
  }

  void ekleme_secimi_degistirmez() {
    AdimListesi liste;
    liste.resize(300, 250);
    liste.show();
    for (const auto& a : adimlar(3)) liste.adim_ekle(a);
    liste.setCurrentRow(1);
    QSignalSpy secim(&liste, &AdimListesi::adim_secildi);
    for (const auto& a : adimlar(5)) liste.adim_ekle(a);
    QCOMPARE(liste.currentRow(), 1);
    QCOMPARE(secim.count(), 0);
    QVERIFY(liste.verticalScrollBar()->maximum() > 0);
    QCOMPARE(liste.verticalScrollBar()->value(), liste.verticalScrollBar()->maximum());
  }

  void yeniden_doldur() {
    AdimListesi liste;
    liste.resize(300, 250);
    liste.show();
    for (const auto& a : adimlar(2)) liste.adim_ekle(a);
    liste.setCurrentRow(0);
    const auto yeni = adimlar(6);
    QSignalSpy secim(&liste, &AdimListesi::adim_secildi);
    liste.yeniden_doldur(yeni, 4);
    QCOMPARE(liste.count(), 6);
    QCOMPARE(liste.currentRow(), 4);
    QCOMPARE(secim.count(), 1);
    QCOMPARE(secim.at(0).at(0).value<AdimPtr>(), yeni[4]);
    QVERIFY(liste.viewport()->rect().intersects(liste.visualItemRect(liste.item(4))));
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(AdimListesi::adim(liste.item(i)), yeni[i]);
      // Screen readers read the item, not the widget drawn over it.
      QCOMPARE(liste.item(i)->data(Qt::AccessibleTextRole).toString(),
               QStringLiteral("Step %1: ").arg(i + 1) + QString::fromStdString(yeni[i]->metin));
    }

    // The current row staying where it was still announces its step.
    secim.clear();
    liste.yeniden_doldur(yeni, 4);
    QCOMPARE(secim.count(), 1);
    QCOMPARE(secim.at(0).at(0).value<AdimPtr>(), yeni[4]);

    secim.clear();
    liste.yeniden_doldur(yeni, 6);  // outside the list
    QCOMPARE(liste.currentRow(), -1);
    QCOMPARE(secim.count(), 0);
    liste.temizle_liste();
    QCOMPARE(liste.count(), 0);
    QCOMPARE(secim.count(), 0);
  }

  // After a refill every row shows the step of its place: picture, title, caption
  // and height, whatever the row showed before, for a move, fewer and more steps.
  void doldurma_sonrasi_satirlar() {
    AdimListesi liste;
    liste.resize(400, 600);
    liste.show();
    const QString k = klasor_.path();
    std::vector<AdimPtr> a = {
        adim(1, arayuz_testi::png_yaz(k + "/a1.png", 320, 200), "First"),
        adim(2, {}, "Second, with a caption long enough to wrap over several lines of the row"),
        adim(3, arayuz_testi::png_yaz(k + "/a3.png", 200, 400), "Third"),
        adim(4, arayuz_testi::png_yaz(k + "/a4.png", 100, 100), "Fourth")};
    liste.yeniden_doldur(a, 0);
    auto denetle = [&](const std::vector<AdimPtr>& beklenen) {
      QCOMPARE(liste.count(), int(beklenen.size()));
      for (int i = 0; i < liste.count(); ++i) {
        AdimListesi taze_liste;
        taze_liste.resize(liste.size());
        taze_liste.adim_ekle(beklenen[i]);
        AdimWidget* w = satir(liste, i);
        AdimWidget* taze = satir(taze_liste, 0);
        QCOMPARE(AdimListesi::adim(liste.item(i)), beklenen[i]);
        QCOMPARE(w->adim(), beklenen[i]);
        QCOMPARE(w->baslik()->text(), taze->baslik()->text());
        QCOMPARE(w->metin()->text(), taze->metin()->text());
        QCOMPARE(w->resim()->pixmap().toImage(), taze->resim()->pixmap().toImage());
        QCOMPARE(liste.item(i)->sizeHint().height(), w->heightForWidth(liste.viewport()->width()));
      }
    };
    // A move: the session renumbers, the list refills from it.
    std::rotate(a.begin(), a.begin() + 1, a.begin() + 3);
    for (int i = 0; i < 4; ++i) a[i]->numara = i + 1;
    liste.yeniden_doldur(a, 2);
    denetle(a);
    a.erase(a.begin() + 1);
    liste.yeniden_doldur(a, 0);
    denetle(a);
    a.push_back(adim(9, arayuz_testi::png_yaz(k + "/a9.png", 300, 300), "Ninth"));
    a.push_back(adim(10, {}, "Tenth"));
    liste.yeniden_doldur(a, 4);
    denetle(a);
    QCOMPARE(liste.currentRow(), 4);
  }

  void secim_sinyali() {
    AdimListesi liste;
    const auto a = adimlar(3);
    for (const auto& x : a) liste.adim_ekle(x);
    QSignalSpy secim(&liste, &AdimListesi::adim_secildi);
    liste.setCurrentRow(2);
    liste.setCurrentRow(0);
    liste.setCurrentRow(-1);
    QCOMPARE(secim.count(), 2);
    QCOMPARE(secim.at(0).at(0).value<AdimPtr>(), a[2]);
    QCOMPARE(secim.at(1).at(0).value<AdimPtr>(), a[0]);
  }

  // In single selection Qt moves the current row off a removed row to the row
  // below it, or to the row above when it was the last.
  void silme_data() {
    QTest::addColumn<int>("satirlar");
    QTest::addColumn<int>("gecerli");
    QTest::addColumn<int>("silinen");
    QTest::addColumn<int>("yeni_gecerli");  // -1: none
    QTest::addColumn<int>("secilen_adim");  // numara of the emitted step, 0: none
    QTest::newRow("middle current") << 4 << 2 << 2 << 2 << 4;
    QTest::newRow("first current") << 4 << 0 << 0 << 0 << 2;
    QTest::newRow("last current") << 4 << 3 << 3 << 2 << 3;
    QTest::newRow("another row") << 4 << 1 << 3 << 1 << 0;
    QTest::newRow("only row") << 1 << 0 << 0 << -1 << 0;
    QTest::newRow("index outside") << 3 << 1 << 3 << 1 << 0;
    QTest::newRow("negative index") << 3 << 1 << -1 << 1 << 0;
  }
  void silme() {
    QFETCH(int, satirlar);
    QFETCH(int, gecerli);
    QFETCH(int, silinen);
    QFETCH(int, yeni_gecerli);
    QFETCH(int, secilen_adim);
    AdimListesi liste;
    for (const auto& a : adimlar(satirlar)) liste.adim_ekle(a);
    liste.setCurrentRow(gecerli);
    const AdimPtr silinen_adim = AdimListesi::adim(liste.item(silinen));
    QSignalSpy secim(&liste, &AdimListesi::adim_secildi);
    liste.adim_sil(silinen);
    const bool gecerli_indeks = silinen >= 0 && silinen < satirlar;
    QCOMPARE(liste.count(), satirlar - (gecerli_indeks ? 1 : 0));
    QCOMPARE(liste.currentRow(), yeni_gecerli);
    QCOMPARE(secim.count(), secilen_adim ? 1 : 0);
    if (secilen_adim) QCOMPARE(secim.at(0).at(0).value<AdimPtr>()->numara, secilen_adim);
    silinenleri_bitir();
    // Nothing of the removed row is left: no row is drawn with its step, and the
    // list holds no row widget beyond the one it draws with.
    if (gecerli_indeks) {
      for (int i = 0; i < liste.count(); ++i) QVERIFY(satir(liste, i)->adim() != silinen_adim);
      QVERIFY(liste.findChildren<AdimWidget*>().size() <= 1);
    }
    // Titles are not renumbered by the list.
    for (int i = 0; i < liste.count(); ++i)
      QCOMPARE(satir(liste, i)->baslik()->text(),
               QString("Step %1").arg(AdimListesi::adim(liste.item(i))->numara));
  }

  // A move or a delete in a list longer than the thumbnail cache holds touches
  // only the rows it changes: with the images gone from disk after the list was
  // filled, every row still shows its own step's thumbnail, the moved one
  // included. Rows shown another step would decode their images again on the
  // GUI thread, each evicting the next one's thumbnail.
  void tasima_ve_silme_kucuk_resimlere_dokunmaz() {
    QTemporaryDir k;
    constexpr int N = 1300;
    // Three shapes tell the steps' thumbnails apart; small files, but each
    // thumbnail takes its full 62 KiB in the cache.
    const QSize boyutlar[] = {{16, 10}, {10, 16}, {16, 16}};
    const QSize kucukler[] = {{160, 100}, {62, 100}, {100, 100}};
    std::vector<AdimPtr> a;
    for (int i = 0; i < N; ++i) {
      const QSize b = boyutlar[i % 3];
      a.push_back(
          adim(i + 1,
               arayuz_testi::png_yaz(k.filePath(QString("a%1.png").arg(i)), b.width(), b.height()),
               "Step text " + std::to_string(i + 1)));
    }
    AdimListesi liste;
    liste.yeniden_doldur(a, 0);
    QVERIFY(k.remove());
    const auto denetle = [&](const char* ne) {
      for (int i = 0; i < liste.count(); ++i) {
        const AdimPtr s = AdimListesi::adim(liste.item(i));
        QVERIFY2(s == a[static_cast<std::size_t>(i)], ne);
        QCOMPARE(satir(liste, i)->adim(), s);
        const auto sira = static_cast<std::size_t>(std::stoi(s->metin.substr(10)) - 1);
        QVERIFY2(satir(liste, i)->resim()->pixmap().size() == kucukler[sira % 3],
                 qPrintable(QString("%1: row %2").arg(ne).arg(i)));
        QCOMPARE(satir(liste, i)->baslik()->text(), QString("Step %1").arg(s->numara));
      }
    };
    const auto numarala = [&] {
      for (std::size_t i = 0; i < a.size(); ++i) a[i]->numara = static_cast<int>(i) + 1;
    };
    // First to last, last to first, a few rows in the middle.
    for (const auto& [kaynak, hedef] : {std::pair{0, N - 1}, {N - 1, 0}, {500, 507}, {700, 650}}) {
      const AdimPtr tasinan = a[static_cast<std::size_t>(kaynak)];
      a.erase(a.begin() + kaynak);
      a.insert(a.begin() + hedef, tasinan);
      numarala();
      liste.yeniden_doldur(a, hedef);
      silinenleri_bitir();
      denetle("move");
      QCOMPARE(liste.currentRow(), hedef);
    }
    // A delete as the main window does it: the row, then the others renumbered.
    for (const int silinen : {0, 600, N - 3}) {
      a.erase(a.begin() + silinen);
      numarala();
      liste.setCurrentRow(silinen);
      liste.adim_sil(silinen);
      liste.yeniden_doldur(a, liste.currentRow());
      silinenleri_bitir();
      denetle("delete");
    }
  }

  // A delete renumbers every row below it; a new number moves nothing in a row,
  // so no row is laid out again (with 2,000 rows that work alone froze the window).
  void silme_satirlari_yeniden_dizmez() {
    constexpr int N = 40;
    std::vector<AdimPtr> a = adimlar(N);
    a[5]->metin =
        "A caption long enough to wrap onto a second line in a row of this width, "
        "and then onto a third one";
    AdimListesi liste;
    goster(liste, a);

    struct Sayac : QObject {
      int yeniden_dizme = 0;
      bool eventFilter(QObject*, QEvent* olay) override {
        if (olay->type() == QEvent::LayoutRequest) ++yeniden_dizme;
        return false;
      }
    } sayac;
    for (int i = 0; i < liste.count(); ++i) {
      if (QWidget* w = liste.itemWidget(liste.item(i))) w->installEventFilter(&sayac);
    }
    const int baslik_yuksekligi = satir(liste, 6)->baslik()->height();
    const QRect metin_yeri = satir(liste, 6)->metin()->geometry();

    ilkini_sil(liste, a);

    QCOMPARE(sayac.yeniden_dizme, 0);
    for (int i = 0; i < liste.count(); ++i)
      QCOMPARE(satir(liste, i)->baslik()->text(), QString("Step %1").arg(i + 1));
    // The wrapped row keeps its shape under its new number.
    QCOMPARE(satir(liste, 5)->baslik()->height(), baslik_yuksekligi);
    QCOMPARE(satir(liste, 5)->metin()->geometry(), metin_yeri);
    QCOMPARE(liste.item(5)->sizeHint().height(), satir(liste, 5)->height());
  }

  // However long the list, it holds no widget per row, and a delete at the top
  // makes, shows or moves no widget in it: with a widget per row, every row below
  // moved up, and Qt showed and placed each one on every layout of the list.
  void satirlar_widget_degil() {
    constexpr int N = 300;
    std::vector<AdimPtr> a = adimlar(N);
    AdimListesi liste;
    goster(liste, a);
    QVERIFY2(liste.findChildren<AdimWidget*>().size() <= 1,
             qPrintable(QString::number(liste.findChildren<AdimWidget*>().size())));

    struct Sayac : QObject {
      QWidget* gorunum = nullptr;
      int olay = 0;
      bool eventFilter(QObject* nesne, QEvent* e) override {
        const auto t = e->type();
        if (t != QEvent::Show && t != QEvent::Move && t != QEvent::ChildAdded) return false;
        if (nesne == gorunum || gorunum->isAncestorOf(qobject_cast<QWidget*>(nesne))) ++olay;
        return false;
      }
    } sayac;
    sayac.gorunum = liste.viewport();
    qApp->installEventFilter(&sayac);
    ilkini_sil(liste, a);
    qApp->removeEventFilter(&sayac);

    QCOMPARE(sayac.olay, 0);
    QVERIFY(liste.findChildren<AdimWidget*>().size() <= 1);
    QCOMPARE(liste.count(), N - 1);
    QCOMPARE(satir(liste, 0)->baslik()->text(), QString("Step 1"));
    QCOMPARE(satir(liste, 0)->metin()->text(), QString("Step text 2"));
  }

  // A theme switch redraws the rows in the new colours: the same as a list made
  // in that theme, frame of the thumbnail, title, caption and selection alike.
  void tema_degisince_satirlar() {
    using korvane::arayuz::renk_semasi::Sema;
    const QString yol = arayuz_testi::png_yaz(klasor_.path() + "/tema.png", 320, 200);
    const auto liste_kur = [&](AdimListesi& l) {
      l.resize(420, 300);
      l.yeniden_doldur({adim(1, yol, "Click the Save button"), adim(2, {}, "Type the name")}, 1);
      l.show();
      QVERIFY(QTest::qWaitForWindowExposed(&l));
      QCoreApplication::processEvents();
    };
    arayuz_testi::sema(Sema::Acik);
    AdimListesi liste;
    liste_kur(liste);
    const QImage acik = liste.viewport()->grab().toImage();
    arayuz_testi::sema(Sema::Koyu);
    QCoreApplication::processEvents();
    AdimListesi koyu_liste;
    liste_kur(koyu_liste);
    const QImage koyu = liste.viewport()->grab().toImage();
    arayuz_testi::sema(Sema::Acik);
    QVERIFY(koyu != acik);
    QCOMPARE(koyu, koyu_liste.viewport()->grab().toImage());
  }

  // On screen, each row shows its row widget at the row's place in the window
  // (on the list's background, no row current).
  void satirlar_yerinde_cizilir() {
    AdimListesi liste;
    goster(liste, adimlar(3));
    liste.setCurrentRow(-1);
    liste.clearSelection();
    QCoreApplication::processEvents();
    const QImage ekran = liste.screen()->grabWindow(liste.winId()).toImage();
    const qreal oran = liste.devicePixelRatioF();
    for (int i = 0; i < liste.count(); ++i) {
      const QRect yer = liste.visualItemRect(liste.item(i));
      QPixmap beklenen(yer.size() * oran);
      beklenen.setDevicePixelRatio(oran);
      beklenen.fill(liste.viewport()->palette().color(QPalette::Base));
      satir(liste, i)->render(&beklenen, QPoint(), QRegion(), QWidget::DrawChildren);
      const QPoint sol_ust = liste.viewport()->mapTo(&liste, yer.topLeft()) * oran;
      const QImage gorunen = ekran.copy(QRect(sol_ust, beklenen.size()));
      QVERIFY2(gorunen == beklenen.toImage().convertToFormat(gorunen.format()),
               qPrintable(QString("row %1").arg(i)));
    }
  }

  void bir_tasima_data() {
    QTest::addColumn<int>("satirlar");
    QTest::addColumn<int>("gecerli");
    QTest::addColumn<bool>("yukari");
    QTest::addColumn<int>("hedef");  // -1: nothing emitted
    QTest::newRow("empty up") << 0 << -1 << true << -1;
    QTest::newRow("empty down") << 0 << -1 << false << -1;
    QTest::newRow("no current up") << 4 << -1 << true << -1;
    QTest::newRow("no current down") << 4 << -1 << false << -1;
    QTest::newRow("first up") << 4 << 0 << true << -1;
    QTest::newRow("last down") << 4 << 3 << false << -1;
    QTest::newRow("row 1 up") << 4 << 1 << true << 0;
    QTest::newRow("row 1 down") << 4 << 1 << false << 2;
    QTest::newRow("first down") << 4 << 0 << false << 1;
    QTest::newRow("last up") << 4 << 3 << true << 2;
  }
  void bir_tasima() {
    QFETCH(int, satirlar);
    QFETCH(int, gecerli);
    QFETCH(bool, yukari);
    QFETCH(int, hedef);
    AdimListesi liste;
    for (const auto& a : adimlar(satirlar)) liste.adim_ekle(a);
    liste.setCurrentRow(gecerli);
    QSignalSpy tasima(&liste, &AdimListesi::tasima_istendi);
    yukari ? liste.yukari_tasi() : liste.asagi_tasi();
    if (hedef < 0) {
      QCOMPARE(tasima.count(), 0);
    } else {
      QCOMPARE(tasima.count(), 1);
      QCOMPARE(tasima.at(0).at(0).toInt(), gecerli);
      QCOMPARE(tasima.at(0).at(1).toInt(), hedef);
    }
  }

  void birakma_data() {
    QTest::addColumn<int>("satirlar");
    QTest::addColumn<int>("kaynak");
    QTest::addColumn<int>("uzerine");  // row dropped on; -1: the empty space below
    QTest::addColumn<bool>("alt_yari");
    QTest::addColumn<int>("hedef");  // -1: nothing emitted
    QTest::newRow("0 onto 3") << 4 << 0 << 3 << false << 3;
    QTest::newRow("0 onto 3, lower half") << 4 << 0 << 3 << true << 3;
    QTest::newRow("3 onto 0") << 4 << 3 << 0 << false << 0;
    QTest::newRow("onto itself") << 4 << 2 << 2 << true << -1;
    QTest::newRow("last below the rows") << 4 << 3 << -1 << false << -1;
    QTest::newRow("1 of 5 below the rows") << 5 << 1 << -1 << false << 4;
  }
  void birakma() {
    QFETCH(int, satirlar);
    QFETCH(int, kaynak);
    QFETCH(int, uzerine);
    QFETCH(bool, alt_yari);
    QFETCH(int, hedef);
    BirakilanListe liste;
    liste.resize(400, 1000);
    liste.show();
    const auto a = adimlar(satirlar);
    for (const auto& x : a) liste.adim_ekle(x);
    liste.setCurrentRow(kaynak);
    QPoint nokta;
    if (uzerine >= 0) {
      const QRect r = liste.visualItemRect(liste.item(uzerine));
      nokta = QPoint(r.center().x(), alt_yari ? r.bottom() - 2 : r.top() + 2);
    } else {
      const QRect son = liste.visualItemRect(liste.item(satirlar - 1));
      QVERIFY(son.bottom() + 20 < liste.viewport()->height());
      nokta = QPoint(son.center().x(), son.bottom() + 20);
    }
    QSignalSpy tasima(&liste, &AdimListesi::tasima_istendi);
    liste.birak(nokta);
    if (hedef < 0) {
      QCOMPARE(tasima.count(), 0);
    } else {
      QCOMPARE(tasima.count(), 1);
      QCOMPARE(tasima.at(0).at(0).toInt(), kaynak);
      QCOMPARE(tasima.at(0).at(1).toInt(), hedef);
    }
    // The rows wait for the owner's refill.
    QCOMPARE(liste.count(), satirlar);
    for (int i = 0; i < satirlar; ++i) QCOMPARE(AdimListesi::adim(liste.item(i)), a[i]);
  }

  void dar_liste_uzun_satir() {
    AdimListesi liste;
    liste.resize(700, 400);
    liste.show();
    std::string uzun;
    for (int i = 0; i < 30; ++i) uzun += "Click the long named button ";
    liste.adim_ekle(adim(1, {}, uzun));
    liste.adim_ekle(adim(2, {}, "Short"));
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    const int genis = liste.item(0)->sizeHint().height();
    QCOMPARE(liste.item(0)->sizeHint().width(), liste.viewport()->width());
    liste.resize(300, 400);
    QCoreApplication::processEvents();
    QCOMPARE(liste.item(0)->sizeHint().width(), liste.viewport()->width());
    QVERIFY2(liste.item(0)->sizeHint().height() > genis,
             qPrintable(QString("%1 -> %2").arg(genis).arg(liste.item(0)->sizeHint().height())));
    QCOMPARE(liste.item(1)->sizeHint().height(),
             satir(liste, 1)->heightForWidth(liste.viewport()->width()));
  }

  // Double click, type, Return: the table of what the record ends up holding.
  void baslik_duzenleme_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("sonuc");
    QTest::addColumn<int>("sinyal");
    QTest::newRow("new text, spaces trimmed") << "  Press Save  "
                                              << "Press Save" << 1;
    QTest::newRow("unchanged") << "Click OK"
                               << "Click OK" << 0;
    QTest::newRow("spaces only") << "   "
                                 << "Click OK" << 0;
    QTest::newRow("empty") << ""
                           << "Click OK" << 0;
    QTest::newRow("pasted lines and tabs become spaces") << "Press\r\nSave\tnow\n"
                                                         << "Press Save now" << 1;
    QTest::newRow("blank line between paragraphs") << "First\n\n\u2029Second"
                                                   << "First Second" << 1;
    QTest::newRow("line breaks only") << "\r\n\t\n"
                                      << "Click OK" << 0;
  }
  void baslik_duzenleme() {
    QFETCH(QString, yazilan);
    QFETCH(QString, sonuc);
    QFETCH(int, sinyal);
    AdimListesi liste;
    liste.resize(400, 600);
    liste.show();
    const auto a = adimlar(3);
    a[1]->metin = "Click OK";
    for (const auto& x : a) liste.adim_ekle(x);
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    QSignalSpy degisti(&liste, &AdimListesi::metin_degisti);
    QLabel* etiket = satir(liste, 1)->metin();
    const QRect yer(etiket->mapTo(&liste, QPoint(0, 0)), etiket->size());
    Q_EMIT liste.itemDoubleClicked(liste.item(1));
    QPointer<QLineEdit> duzenle = liste.duzenleyici();
    QVERIFY(duzenle);
    QCOMPARE(duzenle->parentWidget(), &liste);
    QCOMPARE(duzenle->text(), QString("Click OK"));
    QCOMPARE(duzenle->selectedText(), QString("Click OK"));
    // The editor stands where the caption was, across its column; the caption is
    // hidden meanwhile and the others stay.
    QCOMPARE(duzenle->geometry().topLeft(), yer.topLeft());
    QCOMPARE(duzenle->width(), yer.width());
    QVERIFY(duzenle->width() >= 200);
    QVERIFY(duzenle->isVisible());
    QVERIFY(satir(liste, 1)->metin()->isHidden());
    QVERIFY(!satir(liste, 0)->metin()->isHidden());
    duzenle->setText(yazilan);
    QTest::keyClick(duzenle, Qt::Key_Return);
    QVERIFY(!satir(liste, 1)->metin()->isHidden());
    QCOMPARE(QString::fromStdString(a[1]->metin), sonuc);
    QCOMPARE(satir(liste, 1)->metin()->text(), sonuc);
    QCOMPARE(satir(liste, 1)->baslik()->text(), QString("Step 2"));
    QCOMPARE(liste.item(1)->data(Qt::AccessibleTextRole).toString(), "Step 2: " + sonuc);
    QCOMPARE(degisti.count(), sinyal);
    QVERIFY(!liste.duzenleyici());
    silinenleri_bitir();
    QVERIFY(!duzenle);
  }

  // The user's way in: a text of several lines pasted over the caption.
  void yapistirilan_metin_tek_satir() {
    AdimListesi liste;
    liste.resize(400, 600);
    liste.show();
    const auto a = adimlar(2);
    for (const auto& x : a) liste.adim_ekle(x);
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    QGuiApplication::clipboard()->setText("Open the\r\n\tReports menu\n");
    Q_EMIT liste.itemDoubleClicked(liste.item(0));
    QVERIFY(liste.duzenleyici());
    QTest::keyClick(liste.duzenleyici(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(liste.duzenleyici()->text().contains('\n'));
    QTest::keyClick(liste.duzenleyici(), Qt::Key_Return);
    QCOMPARE(QString::fromStdString(a[0]->metin), QString("Open the Reports menu"));
    QCOMPARE(satir(liste, 0)->metin()->text(), QString("Open the Reports menu"));
  }

  // Escape drops what was typed, and the focus leaving afterwards writes nothing.
  void escape_duzenlemeyi_iptal_eder() {
    AdimListesi liste;
    liste.resize(400, 600);
    liste.show();
    QApplication::setActiveWindow(&liste);
    const auto a = adimlar(3);
    for (const auto& x : a) liste.adim_ekle(x);
    QVERIFY(QTest::qWaitForWindowActive(&liste));
    QSignalSpy degisti(&liste, &AdimListesi::metin_degisti);
    Q_EMIT liste.itemDoubleClicked(liste.item(1));
    QPointer<QLineEdit> duzenle = liste.duzenleyici();
    QVERIFY(duzenle);
    QTest::keyClicks(duzenle, "Typed");
    QTest::keyClick(duzenle, Qt::Key_Escape);
    QVERIFY(!liste.duzenleyici());
    QVERIFY(liste.hasFocus());
    if (duzenle) Q_EMIT duzenle->editingFinished();
    liste.setCurrentRow(2);
    silinenleri_bitir();
    QVERIFY(!duzenle);
    QCOMPARE(QString::fromStdString(a[1]->metin), QString("Step text 2"));
    QCOMPARE(satir(liste, 1)->metin()->text(), QString("Step text 2"));
    QVERIFY(!satir(liste, 1)->metin()->isHidden());
    QCOMPARE(degisti.count(), 0);
  }

  void duzenleyici_satiri_gidince_data() {
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QString>("sonuc");  // the edited step's caption afterwards
    QTest::newRow("move refills, the step stays") << "tasi"
                                                  << "Edited";
    QTest::newRow("New empties the list") << "yeni"
                                          << "Step text 2";
    QTest::newRow("refill without the step") << "eksik"
                                             << "Step text 2";
    QTest::newRow("its row deleted") << "sil"
                                     << "Step text 2";
    QTest::newRow("another row deleted") << "baska_sil"
                                         << "Edited";
  }
  void duzenleyici_satiri_gidince() {
    QFETCH(QString, islem);
    QFETCH(QString, sonuc);
    AdimListesi liste;
    liste.resize(400, 600);
    liste.show();
    auto a = adimlar(4);
    for (const auto& x : a) liste.adim_ekle(x);
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    Q_EMIT liste.itemDoubleClicked(liste.item(1));
    QPointer<QLineEdit> duzenle = liste.duzenleyici();
    QVERIFY(duzenle);
    duzenle->setText("Edited");
    QSignalSpy degisti(&liste, &AdimListesi::metin_degisti);
    const AdimPtr duzenlenen = a[1];
    if (islem == "tasi") {
      std::swap(a[1], a[3]);
      liste.yeniden_doldur(a, 3);
    } else if (islem == "yeni") {
      liste.temizle_liste();
    } else if (islem == "eksik") {
      a.erase(a.begin() + 1);
      liste.yeniden_doldur(a, 0);
    } else if (islem == "sil") {
      liste.adim_sil(1);
    } else {
      liste.adim_sil(3);
    }
    // A late finish of the old editor (focus loss) writes nothing more.
    if (duzenle) {
      duzenle->setText("Late");
      Q_EMIT duzenle->editingFinished();
    }
    QCOMPARE(QString::fromStdString(duzenlenen->metin), sonuc);
    QCOMPARE(degisti.count(), sonuc == "Edited" ? 1 : 0);
    QVERIFY(!liste.duzenleyici());
    silinenleri_bitir();
    QVERIFY(!duzenle);
    for (int i = 0; i < liste.count(); ++i) {
      const AdimPtr x = AdimListesi::adim(liste.item(i));
      QCOMPARE(satir(liste, i)->metin()->text(), QString::fromStdString(x->metin));
      QVERIFY(!satir(liste, i)->metin()->isHidden());
    }
  }

 private:
  QTemporaryDir klasor_;
};

QTEST_MAIN(TestAdimListesi)
#include "test_adim_listesi.moc"
