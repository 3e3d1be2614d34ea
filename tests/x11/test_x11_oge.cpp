// Element info through AT-SPI against our Qt window and a GTK window not ours.
#include <QProcess>
#include <QTest>
#include <chrono>
#include <csignal>
#include <thread>

#include "gunluk_okuyucu.h"
#include "korvane/sistem/otomasyon.h"
#include "yardimci.h"

using namespace korvane::sistem;
using yardimci_testi::DisPencere;

namespace {

std::pair<korvane::cekirdek::OgeBilgisi, std::optional<Bolge>> merkezde(const Bolge& b) {
  return otomasyon::oge_bilgisi(DisPencere::merkez_x(b), DisPencere::merkez_y(b));
}

}  // namespace

class TestX11Oge : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<DisPencere> qt_;
  std::unique_ptr<DisPencere> gtk_;
  std::unique_ptr<destek::GunlukOkuyucu> gunluk_;

  int gunlukte(const char* metin) const { return static_cast<int>(gunluk_->say(metin)); }

 private Q_SLOTS:
  void initTestCase() {
    gunluk_ = std::make_unique<destek::GunlukOkuyucu>();
    QVERIFY(yardimci_testi::pencere_cifti_ac(QStringLiteral("Ogeler"), qt_, gtk_));
    otomasyon::is_parcacigi_baslat();
  }

  void cleanupTestCase() {
    otomasyon::is_parcacigi_bitir();
    qt_.reset();
    gtk_.reset();
  }

  // Name, control word and window title of a button and a text field, in both toolkits.
  void dugme_ve_metin_alani_data() {
    QTest::addColumn<int>("arac");
    QTest::addColumn<int>("hangi");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("kontrol");
    QTest::newRow("qt dugme") << 0 << 0 << "Kaydet"
                              << "dugme";
    QTest::newRow("qt metin") << 0 << 1 << "Kullanici"
                              << "metin_alani";
    QTest::newRow("gtk dugme") << 1 << 0 << "Gonder"
                               << "dugme";
    QTest::newRow("gtk metin") << 1 << 1 << ""
                               << "metin_alani";
  }
  void dugme_ve_metin_alani() {
    QFETCH(int, arac);
    QFETCH(int, hangi);
    QFETCH(QString, ad);
    QFETCH(QString, kontrol);
    const auto& p = arac == 0 ? qt_ : gtk_;
    const auto [bilgi, bolge] = merkezde(hangi == 0 ? p->dugme : p->metin);
    QCOMPARE(QString::fromStdString(bilgi.ad), ad);
    QCOMPARE(QString::fromStdString(bilgi.kontrol_turu), kontrol);
    QCOMPARE(QString::fromStdString(bilgi.pencere_basligi), p->baslik);
    QVERIFY(!bilgi.sifre_alani);
    QVERIFY(!bolge);
  }

  // A password field: flagged, with its screen rectangle as the region.
  void sifre_alani() {
    for (const auto* p : {qt_.get(), gtk_.get()}) {
      const auto [bilgi, bolge] = merkezde(p->sifre);
      QVERIFY2(bilgi.sifre_alani, qPrintable(p->baslik));
      QCOMPARE(QString::fromStdString(bilgi.kontrol_turu), QStringLiteral("metin_alani"));
      QVERIFY(bolge);
      QCOMPARE(*bolge, p->sifre);
    }
  }

  // Bare desktop: nothing known, nothing to pixelate.
  void bos_masaustu() {
    const auto [bilgi, bolge] = otomasyon::oge_bilgisi(1500, 900);
    QCOMPARE(bilgi, korvane::cekirdek::OgeBilgisi{});
    QVERIFY(!bolge);
  }

  // A program without AT-SPI (Xt's xmessage): the X window under the point
  // names the window; nothing else is known.
  void erisilebilirliksiz_program() {
    QProcess xmessage;
    xmessage.start(
        QStringLiteral("xmessage"),
        {QStringLiteral("-title"), QStringLiteral("Eski Program"), QStringLiteral("-geometry"),
         QStringLiteral("+1300+600"), QStringLiteral("merhaba dunya")});
    QVERIFY(xmessage.waitForStarted());
    QProcess arama;
    arama.start(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                 QStringLiteral("Eski Program")});
    QVERIFY(arama.waitForFinished(5000));
    const unsigned long kimlik = arama.readAll().trimmed().split('\n').value(0).toULong();
    QVERIFY(kimlik != 0);
    QTest::qWait(300);
    const auto c = yardimci_testi::cerceve(kimlik);
    QVERIFY(c);
    const int uyari = gunlukte("WARNING  korvane.sistem.otomasyon: oge_bilgisi=okunamadi");
    const auto [bilgi, bolge] =
        otomasyon::oge_bilgisi(c->x + c->genislik / 2, c->y + c->yukseklik / 2);
    // The fall-back is logged once, without names.
    QCOMPARE(gunlukte("WARNING  korvane.sistem.otomasyon: oge_bilgisi=okunamadi "
                      "sebep=pid_yok\r\n"),
             1);
    QCOMPARE(gunlukte("WARNING  korvane.sistem.otomasyon: oge_bilgisi=okunamadi"), uyari + 1);
    QCOMPARE(QString::fromStdString(bilgi.pencere_basligi), QStringLiteral("Eski Program"));
    QCOMPARE(QString::fromStdString(bilgi.kontrol_turu), QStringLiteral("bilinmeyen"));
    QVERIFY(bilgi.ad.empty());
    QVERIFY(!bilgi.sifre_alani);
    QVERIFY(!bolge);
    xmessage.kill();
    xmessage.waitForFinished();
  }

  // A program that stops answering costs a bounded wait once; the X window
  // still names the window, and each unread click is logged without names.
  // An unread click may be on a password field: the whole window is given to
  // pixelate. Once the program answers again, its next click is read in full.
  void asili_uygulama() {
    // Warm the program's entry up first, then freeze it.
    QVERIFY(merkezde(gtk_->dugme).first.pencere_basligi == gtk_->baslik.toStdString());
    const auto pid = static_cast<pid_t>(gtk_->surec->processId());
    const int uyari = gunlukte("WARNING  korvane.sistem.otomasyon: oge_bilgisi=okunamadi");
    const int yanitsiz =
        gunlukte("WARNING  korvane.sistem.otomasyon: oge_bilgisi=okunamadi sebep=yanit_yok\r\n");
    const auto pencere = yardimci_testi::cerceve(gtk_->kimlik);
    QVERIFY(pencere);
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    // The first query waits for the time-out; the next ones leave it alone.
    for (int i = 0; i < 3; ++i) {
      const auto bas = std::chrono::steady_clock::now();
      const auto [bilgi, bolge] = merkezde(gtk_->sifre);
      const auto sure = std::chrono::steady_clock::now() - bas;
      // The first: the short read, then the longer one's budget.
      QVERIFY2(sure < std::chrono::milliseconds(i == 0 ? 3000 : 100),
               qPrintable(QString::number(
                   std::chrono::duration_cast<std::chrono::milliseconds>(sure).count())));
      QCOMPARE(QString::fromStdString(bilgi.pencere_basligi), gtk_->baslik);
      QCOMPARE(bolge, pencere);
    }
    QCOMPARE(gunlukte("WARNING  korvane.sistem.otomasyon: oge_bilgisi=okunamadi "
                      "sebep=yanit_yok\r\n"),
             yanitsiz + 3);
    QCOMPARE(gunlukte("WARNING  korvane.sistem.otomasyon: oge_bilgisi=okunamadi"), uyari + 3);
    // The other program is still read in full meanwhile.
    QCOMPARE(QString::fromStdString(merkezde(qt_->dugme).first.ad), QStringLiteral("Kaydet"));
    QCOMPARE(::kill(pid, SIGCONT), 0);
    QTest::qWait(300);
    const auto [bilgi, bolge] = merkezde(gtk_->sifre);
    QVERIFY(bilgi.sifre_alani);
    QCOMPARE(bolge, std::optional<Bolge>(gtk_->sifre));
    QCOMPARE(gunlukte("WARNING  korvane.sistem.otomasyon: oge_bilgisi=okunamadi"), uyari + 3);
  }

  // A program that is stopped only for a moment while its element is asked
  // for: a short read that gives it up leaves the whole window to pixelate,
  // and the longer one waits for it and reads it in full.
  void kisa_sureli_duraklama_data() {
    QTest::addColumn<int>("ms");
    QTest::newRow("300 ms") << 300;
    QTest::newRow("700 ms") << 700;
  }
  void kisa_sureli_duraklama() {
    QFETCH(int, ms);
    QVERIFY(merkezde(gtk_->dugme).first.pencere_basligi == gtk_->baslik.toStdString());
    const auto pid = static_cast<pid_t>(gtk_->surec->processId());
    const auto pencere = yardimci_testi::cerceve(gtk_->kimlik);
    QVERIFY(pencere);
    const int uyari = gunlukte("WARNING  korvane.sistem.otomasyon: oge_bilgisi=okunamadi");
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    std::thread devam([pid, ms] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      ::kill(pid, SIGCONT);
    });
    const int x = DisPencere::merkez_x(gtk_->sifre), y = DisPencere::merkez_y(gtk_->sifre);
    auto okuma = otomasyon::oge_oku(x, y, otomasyon::KISA_OKUMA);
    const bool zaman_asti = okuma.okuma == otomasyon::Okuma::ZAMAN_ASTI;
    if (zaman_asti) {
      QCOMPARE(okuma.sifre_bolgesi, pencere);
      okuma = otomasyon::oge_oku(x, y, otomasyon::UZUN_OKUMA);
    }
    devam.join();
    // A short pause may fit in the short read; a longer one does not.
    QVERIFY(zaman_asti || ms < 500);
    QCOMPARE(okuma.okuma, otomasyon::Okuma::OKUNDU);
    QVERIFY(okuma.oge.sifre_alani);
    QCOMPARE(okuma.sifre_bolgesi, std::optional<Bolge>(gtk_->sifre));
    // Nothing was given up.
    QCOMPARE(gunlukte("WARNING  korvane.sistem.otomasyon: oge_bilgisi=okunamadi"), uyari);
  }

  // The registry that lists the programs stops answering for a moment (a busy
  // machine): a program on the bus is not taken for one without it, which would
  // leave a password field there unhidden; its read is given up as unanswered.
  void kayit_defteri_yanit_vermezken() {
    QVERIFY(merkezde(gtk_->dugme).first.pencere_basligi == gtk_->baslik.toStdString());
    QProcess bul;
    bul.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QStringLiteral("import gi; gi.require_version('Atspi', '2.0'); "
                                              "from gi.repository import Atspi; "
                                              "print(Atspi.get_desktop(0).get_process_id())")});
    QVERIFY(bul.waitForFinished(10000));
    const auto kayit_defteri = static_cast<pid_t>(bul.readAllStandardOutput().trimmed().toInt());
    QVERIFY(kayit_defteri > 0);
    QCOMPARE(::kill(kayit_defteri, SIGSTOP), 0);
    const auto okuma = otomasyon::oge_oku(DisPencere::merkez_x(gtk_->sifre),
                                          DisPencere::merkez_y(gtk_->sifre), otomasyon::KISA_OKUMA);
    QCOMPARE(::kill(kayit_defteri, SIGCONT), 0);
    QVERIFY(okuma.okuma != otomasyon::Okuma::GORUNMEZ);
    QVERIFY(okuma.okuma == otomasyon::Okuma::OKUNDU || okuma.sifre_bolgesi);
    // Once it answers again, the field is read in full.
    QTest::qWait(300);
    const auto [bilgi, bolge] = merkezde(gtk_->sifre);
    QVERIFY(bilgi.sifre_alani);
    QCOMPARE(bolge, std::optional<Bolge>(gtk_->sifre));
  }

  // One worker thread after another, each with its own set-up and tear-down,
  // as one recording follows another.
  void is_parcaciklari_sirayla() {
    for (int tur = 0; tur < 3; ++tur) {
      std::string ad;
      std::thread isci([&] {
        otomasyon::is_parcacigi_baslat();
        ad = merkezde(qt_->dugme).first.ad;
        otomasyon::is_parcacigi_bitir();
      });
      isci.join();
      QCOMPARE(QString::fromStdString(ad), QStringLiteral("Kaydet"));
    }
  }
};

QTEST_MAIN(TestX11Oge)
#include "test_x11_oge.moc"
