// The single-instance channel: its name, the sender, and the receiver's handling of
// whole, split, empty, foreign and oversized messages.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtTest>

#include "gunluk_okuyucu.h"
#include "korvane/arayuz/ana_pencere.h"
#include "korvane/arayuz/main.h"
#include "veri_dizini.h"

using namespace korvane;

// Fixture for the single-instance channel. initTestCase opens one server on `ad_` that stays up
// for every test function, and `pencere_` is the window it acts on. Each test hides that window
// first, then checks whether a message made it visible again.
class TestKanal : public QObject {
  Q_OBJECT

  QString ad_;
  // Parented to the test object, so it is deleted with it. `pencere_` has no parent and is deleted
  // in cleanupTestCase.
  QLocalServer* kanal_ = nullptr;
  arayuz::AnaPencere* pencere_ = nullptr;

  // Writes `parcalar` one after another over one connection, then disconnects;
  // the receiver runs in this thread's event loop meanwhile.
  void gonder(const QList<QByteArray>& parcalar) {
    // The socket is local, so it is gone when gonder returns. It connects to the path form of the
    // name that kanal_yolu gives.
    QLocalSocket s;
    s.connectToServer(main::kanal_yolu(ad_));
    QVERIFY(s.waitForConnected(1000));
    for (const QByteArray& p : parcalar) {
      s.write(p);
      s.flush();
      // The short wait between writes lets the receiver read each piece on its own, so the message
      // arrives split.
      QTest::qWait(20);
    }
    s.disconnectFromServer();
    // The wait after disconnecting gives the receiver time to act on the whole message before the
    // caller checks the window.
    QTest::qWait(100);
  }
  void gizle() {
    pencere_->hide();
    QVERIFY(!pencere_->isVisible());
  }

 private Q_SLOTS:
  void initTestCase() {
    destek::gunlugu_kur();
    // The name comes from the data directory, so two instances using the same directory meet on
    // the same channel.
    ad_ = main::kanal_adi(destek::veri_dizini().veri().toStdString());
    pencere_ = new arayuz::AnaPencere;
    kanal_ = new QLocalServer(this);
    QString hata;
    QVERIFY2(main::kanal_ac(kanal_, ad_, pencere_, &hata), qPrintable(hata));
  }
  void cleanupTestCase() { delete pencere_; }

  void kanal_adi() {
    // The name is "Vantik-" plus 16 hex digits: 7 + 16 = 23 characters.
    const QString a = main::kanal_adi("/home/Kullanici/.local/share/Vantik");
    QCOMPARE(a.size(), 23);
    QVERIFY(QRegularExpression("^Vantik-[0-9a-f]{16}$").match(a).hasMatch());
    // Letter case, doubled slashes, "." and a trailing slash do not change the name; a different
    // home directory does.
    QCOMPARE(main::kanal_adi("/home/kullanici/.LOCAL/share/vantik"), a);
    QCOMPARE(main::kanal_adi("/home/Kullanici//.local/./share/Vantik/"), a);
    QVERIFY(main::kanal_adi("/home/baska/.local/share/Vantik") != a);
  }

  void soket_kullaniciya_ozel() {
    const QFileInfo bilgi(kanal_->fullServerName());
    QVERIFY(bilgi.exists());
    // 0x0077 covers every group and other permission bit, so only the owner may use the socket
    // file.
    QCOMPARE(bilgi.permissions() & 0x0077, QFile::Permissions());
  }

  void goster_one_getirir_data() {
    QTest::addColumn<QString>("durum");
    QTest::newRow("gizli") << "gizli";
    QTest::newRow("kucultulmus") << "kucultulmus";
    QTest::newRow("buyutulmus") << "buyutulmus";
  }
  void goster_one_getirir() {
    QFETCH(QString, durum);
    if (durum == "gizli") gizle();
    if (durum == "kucultulmus") pencere_->showMinimized();
    if (durum == "buyutulmus") pencere_->showMaximized();
    // From hidden, minimised or maximised, the message must bring the window back in its normal
    // state.
    QVERIFY(main::ilk_ornege_haber_ver(ad_));
    QVERIFY(QTest::qWaitFor(
        [&] { return pencere_->isVisible() && pencere_->windowState() == Qt::WindowNoState; }));
  }

  void parcali_ileti_birlestirilir() {
    gizle();
    // "gos" + "te" + "r" only make "goster" once joined, so the receiver must collect the pieces
    // up to the disconnect.
    gonder({"gos", "te", "r"});
    QVERIFY(QTest::qWaitFor([&] { return pencere_->isVisible(); }));
  }

  void baska_iletiler_yok_sayilir_data() {
    QTest::addColumn<QList<QByteArray>>("parcalar");
    QTest::newRow("bos") << QList<QByteArray>{};
    QTest::newRow("satir sonlu") << QList<QByteArray>{"goster\n"};
    QTest::newRow("buyuk harf") << QList<QByteArray>{"GOSTER"};
    // Two messages on one connection arrive as "gostergoster", which is not accepted.
    QTest::newRow("iki kez") << QList<QByteArray>{"goster", "goster"};
    QTest::newRow("tam sinir") << QList<QByteArray>{QByteArray(main::AZAMI_ILETI, 'g')};
    // AZAMI_ILETI - 6 + 6 + 6 bytes goes over the limit, and the trailing "goster" must not count
    // as a fresh message after the overflow.
    QTest::newRow("siniri asan") << QList<QByteArray>{QByteArray(main::AZAMI_ILETI - 6, 'x'),
                                                      "goster", "goster"};
    // One MiB of junk followed by "goster" must not show the window either.
    QTest::newRow("cok buyuk") << QList<QByteArray>{QByteArray(1 << 20, 'x'), "goster"};
  }
  void baska_iletiler_yok_sayilir() {
    QFETCH(QList<QByteArray>, parcalar);
    gizle();
    gonder(parcalar);
    QTest::qWait(100);
    QVERIFY(!pencere_->isVisible());
    // The channel still serves the next connection.
    QVERIFY(main::ilk_ornege_haber_ver(ad_));
    QVERIFY(QTest::qWaitFor([&] { return pencere_->isVisible(); }));
  }

  void ayni_anda_bircok_baglanti() {
    gizle();
    std::vector<std::unique_ptr<QLocalSocket>> soketler;
    // Ten connections are open together and only the eighth (i == 7) sends "goster", so each
    // connection's data has to be kept apart.
    for (int i = 0; i < 10; ++i) {
      soketler.push_back(std::make_unique<QLocalSocket>());
      soketler.back()->connectToServer(main::kanal_yolu(ad_));
      QVERIFY(soketler.back()->waitForConnected(1000));
      soketler.back()->write(i == 7 ? "goster" : "x");
      soketler.back()->flush();
    }
    QTest::qWait(50);
    for (auto& s : soketler) s->disconnectFromServer();
    QVERIFY(QTest::qWaitFor([&] { return pencere_->isVisible(); }));
  }

  void dinleyen_yoksa_yanlis_ve_sessiz() {
    const QByteArray once = destek::oku(destek::veri_dizini().gunluk_dosyasi());
    QElapsedTimer sure;
    sure.start();
    // With nobody listening, the call returns false within 1.5 s and leaves the log file byte for
    // byte as it was.
    QVERIFY(!main::ilk_ornege_haber_ver("Vantik-0000000000000000"));
    QVERIFY(sure.elapsed() < 1500);
    QCOMPARE(destek::oku(destek::veri_dizini().gunluk_dosyasi()), once);
  }
};

QTEST_MAIN(TestKanal)
#include "test_main.moc"
