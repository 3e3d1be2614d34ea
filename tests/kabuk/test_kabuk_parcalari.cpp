// Small services of the shell: PNG self-test, application icon, web links, the
// colour-theme setting and the main window's first form; and the repository keeps
// no records of test runs.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <thread>

#include "korvane/arayuz/ana_pencere.h"
#include "korvane/arayuz/ayarlar_penceresi.h"
#include "korvane/arayuz/png_denetimi.h"
#include "korvane/arayuz/renk_semasi.h"
#include "korvane/arayuz/uygulama_simgesi.h"
#include "korvane/baglantilar.h"
#include "korvane/ceviri.h"
#include "korvane/gunluk.h"
#include "ortak.h"

using namespace korvane;

namespace {
// Encodes a g by y image of one colour as PNG bytes in memory; the default format has no alpha
// channel.
QByteArray png(int g, int y, QColor renk, QImage::Format bicim = QImage::Format_RGB888) {
  QImage r(g, y, bicim);
  r.fill(renk);
  QByteArray veri;
  QBuffer b(&veri);
  b.open(QIODevice::WriteOnly);
  r.save(&b, "PNG");
  return veri;
}
}  // namespace

class TestKabukParcalari : public QObject {
  Q_OBJECT

  QTemporaryDir kok_;
  // Built from the same layout the logger uses under LOCALAPPDATA; if that layout changes, this
  // path must change with it.
  QString log_;

 private Q_SLOTS:
  void initTestCase() {
    // Set before gunluk::kur so that the log lands inside kok_ and is removed with it.
    qputenv("LOCALAPPDATA", kok_.path().toUtf8());
    gunluk::kur();
    log_ = kok_.path() + "/Vantik/log/korvane.log";
  }

  // CTest writes "Testing/" where it runs; such records are never part of the sources.
  void depo_test_kayitlarini_tasimaz() {
    const QString kaynak = QStringLiteral(VANTIK_KAYNAK_DIZINI);
    // Returns -1 when git does not finish within 30 seconds or crashes, otherwise its exit code;
    // standard output is kept only when cikti is given.
    auto git = [&](const QStringList& args, QByteArray* cikti = nullptr) {
      QProcess p;
      p.start("git", QStringList{"-C", kaynak} + args);
      if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return -1;
      if (cikti) *cikti = p.readAllStandardOutput();
      return p.exitCode();
    };
    QByteArray cikti;
    if (git({"rev-parse", "--is-inside-work-tree"}, &cikti) != 0 || cikti.trimmed() != "true")
      QSKIP("the sources are not a git checkout (or git is missing)");
    // The pathspecs match a top-level Testing folder and any nested one; git succeeding with empty
    // output means no such file is tracked.
    QCOMPARE(git({"ls-files", "--", "Testing", "*/Testing/*"}, &cikti), 0);
    QCOMPARE(cikti, QByteArray());
    // With --no-index the ignore rules are checked whether or not the path is tracked; exit code 0
    // means the path is ignored.
    for (const char* yol : {"Testing/Temporary/LastTest.log", "tests/Testing/Temporary/x.log"})
      QVERIFY2(git({"check-ignore", "-q", "--no-index", yol}) == 0, yol);
  }

  void png_denetimi_data() {
    QTest::addColumn<QByteArray>("veri");
    QTest::addColumn<bool>("sonuc");
    // A null array selects the overload without arguments (see png_denetimi), which is expected to
    // pass; the empty but non-null "" goes to the overload that takes data and is expected to
    // fail.
    QTest::newRow("ornek") << QByteArray() << true;
    QTest::newRow("bos") << QByteArray("") << false;
    QTest::newRow("4x8 ayni renk") << png(4, 8, QColor(18, 52, 86)) << true;
    QTest::newRow("4x4 baska renk") << png(4, 4, QColor(18, 52, 87)) << false;
    QTest::newRow("5x4") << png(5, 4, QColor(18, 52, 86)) << false;
    QTest::newRow("yarim dosya") << png(4, 4, QColor(18, 52, 86)).left(40) << false;
  }
  void png_denetimi() {
    QFETCH(QByteArray, veri);
    QFETCH(bool, sonuc);
    // The line count is taken first, so each call must add exactly one log line, checked just
    // below.
    const qsizetype once = kabuk_test::satirlar(kabuk_test::oku(log_)).size();
    QCOMPARE(veri.isNull() ? arayuz::png_denetle() : arayuz::png_denetle(veri), sonuc);
    const auto s = kabuk_test::satirlar(kabuk_test::oku(log_));
    QCOMPARE(s.size(), once + 1);
    QVERIFY(s.last().endsWith(QByteArray(" INFO     korvane.arayuz.png_denetimi: png_yukleme=") +
                              (sonuc ? "ok" : "hata")));
  }

  void uygulama_simgesi() {
    QVERIFY(arayuz::simge_yolu().endsWith("/korvane/arayuz/simge.svg"));
    const QIcon simge = arayuz::uygulama_simgesi();
    QVERIFY(!simge.isNull());
    QList<int> boyutlar;
    for (const QSize& s : simge.availableSizes()) {
      QCOMPARE(s.width(), s.height());
      boyutlar.append(s.width());
    }
    // The sizes must match BOYUTLAR in the same order, not just as a set.
    QCOMPARE(boyutlar, arayuz::BOYUTLAR);
    const QImage r = simge.pixmap(256).toImage();
    // At 256 pixels the corner must be fully transparent and the centre fully opaque.
    QCOMPARE(r.pixelColor(0, 0).alpha(), 0);  // transparent outside the drawing
    QVERIFY(r.pixelColor(128, 128).alpha() == 255);
  }

  void baglantilar() {
    const QString temel = baglantilar::TEMEL;
    QVERIFY(temel.startsWith("https://") && !temel.endsWith('/'));
    // Before the translations load the active language is English.
    QCOMPARE(baglantilar::gizlilik_url(), temel + "/vantik/privacy.html");
    QCOMPARE(baglantilar::lisanslar_url(), temel + "/vantik/licenses.html");
    QCOMPARE(baglantilar::sss_url(), temel + "/vantik/#sss");
    QCOMPARE(baglantilar::destek_postasi(),
             QString("mailto:") + baglantilar::DESTEK_EPOSTA + "?subject=Vantik");
    // After Turkish loads, the links gain a "/tr" prefix and Turkish page names, while the mail
    // subject stays the same.
    ceviri::yukle("tr");
    QCOMPARE(baglantilar::gizlilik_url(), temel + "/tr/vantik/gizlilik.html");
    QCOMPARE(baglantilar::lisanslar_url(), temel + "/tr/vantik/lisanslar.html");
    QCOMPARE(baglantilar::sss_url(), temel + "/tr/vantik/#sss");
    QVERIFY(baglantilar::destek_postasi().endsWith("?subject=Vantik"));
  }

  void tema_ayari_data() {
    QTest::addColumn<QJsonValue>("deger");
    QTest::addColumn<int>("sema");
    using S = arayuz::renk_semasi::Sema;
    QTest::newRow("koyu") << QJsonValue("koyu") << int(S::Koyu);
    QTest::newRow("acik") << QJsonValue("acik") << int(S::Acik);
    QTest::newRow("sistem") << QJsonValue("sistem") << int(S::Bilinmeyen);
    QTest::newRow("bilinmeyen metin") << QJsonValue("KOYU") << int(S::Bilinmeyen);
    QTest::newRow("metin degil") << QJsonValue(1) << int(S::Bilinmeyen);
  }
  void tema_ayari() {
    QFETCH(QJsonValue, deger);
    QFETCH(int, sema);
    // Applying "acik" first makes every row start from the light scheme, so a row expecting
    // Bilinmeyen really shows a change; "KOYU" shows that matching is case-sensitive.
    arayuz::tema_uygula(QJsonValue("acik"));
    arayuz::tema_uygula(deger);
    QCOMPARE(int(arayuz::renk_semasi::ipucu().etkin()), sema);
  }

  // The hint signals each real change of the scheme in force, once.
  void renk_semasi_ipucu() {
    using S = arayuz::renk_semasi::Sema;
    auto& ipucu = arayuz::renk_semasi::ipucu();
    QCOMPARE(&arayuz::renk_semasi::ipucu(), &ipucu);
    ipucu.ayarla(S::Acik);
    // The spy is made after the first ayarla(Acik), so that call is not counted; the second Koyu
    // changes nothing, which leaves one signal.
    QSignalSpy degisti(&ipucu, &arayuz::renk_semasi::Ipucu::degisti);
    ipucu.ayarla(S::Koyu);
    ipucu.ayarla(S::Koyu);
    QCOMPARE(degisti.count(), 1);
    QCOMPARE(ipucu.etkin(), S::Koyu);
    ipucu.ayarla(S::Acik);
    QCOMPARE(degisti.count(), 2);
  }

  void ana_pencere() {
    arayuz::AnaPencere p;
    QCOMPARE(p.windowTitle(), QString("Vantik"));
    QCOMPARE(p.minimumSize(), QSize(640, 480));
    QCOMPARE(p.size(), QSize(1000, 650));
    QVERIFY(!p.isVisible());
    // The window stays hidden after construction until one_getir shows it in its normal state.
    p.one_getir();
    QVERIFY(p.isVisible());
    QCOMPARE(p.windowState(), Qt::WindowNoState);
  }

  // A step handed over on another thread reaches the GUI thread later, the same record.
  void adim_sinyali_gui_is_parcaciginda() {
    arayuz::AnaPencere p;
    auto adim = std::make_shared<cekirdek::Adim>();
    adim->numara = 7;
    cekirdek::AdimPtr gelen;
    QThread* nerede = nullptr;
    connect(&p, &arayuz::AnaPencere::adim_sinyali, &p, [&](const cekirdek::AdimPtr& a) {
      gelen = a;
      nerede = QThread::currentThread();
    });
    // The signal is emitted from a thread other than the one p lives on, so Qt's automatic
    // connection queues it.
    std::thread isci([&] { p.adim_geldi(adim); });
    isci.join();
    // Checked after join, so a direct call on the worker would already have set gelen.
    QVERIFY(!gelen);  // queued: nothing ran on the worker
    // qWaitFor runs the event loop, which delivers the queued call on this GUI thread.
    QVERIFY(QTest::qWaitFor([&] { return gelen != nullptr; }));
    QCOMPARE(gelen.get(), adim.get());
    QCOMPARE(nerede, QThread::currentThread());
  }
};

QTEST_MAIN(TestKabukParcalari)
#include "test_kabuk_parcalari.moc"
