// Real programs from Debian recorded as a user would: GTK 3 programs with menus,
// a preferences dialog with tabs and check boxes, a header bar and a password
// form, a GTK 4 calculator that draws its own title bar, and a Qt text editor.
// The widgets are found from the test's side of the accessibility bus; each
// click must become a step whose caption names the control and its kind, with
// a picture of the window as the click found it. Prints the counts.
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <csignal>

#include "kayit_yardim.h"
#include "korvane/ceviri.h"
#include "korvane/sistem/ekrangoruntusu.h"
#include "yardimci.h"

using namespace korvane;
using yardimci_testi::Bolge;
using yardimci_testi::DisPencere;

namespace {

// A real program, started on the private display with its accessibility on.
struct Program {
  QProcess surec;
  ~Program() {
    if (surec.state() != QProcess::NotRunning) {
      surec.kill();
      surec.waitForFinished(3000);
    }
  }
  bool baslat(const QString& komut, const QStringList& argumanlar) {
    if (QStandardPaths::findExecutable(komut).isEmpty()) return false;
    auto ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    ortam.insert(QStringLiteral("GTK_THEME"), QStringLiteral("Adwaita"));
    ortam.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
    surec.setProcessEnvironment(ortam);
    surec.setProgram(komut);
    surec.setArguments(argumanlar);
    surec.setStandardOutputFile(QProcess::nullDevice());
    surec.setStandardErrorFile(QProcess::nullDevice());
    surec.start();
    return surec.waitForStarted(5000);
  }
  // The shown widget of this role and name; an empty rectangle when none.
  Bolge bul(const QString& rol, const QString& ad, const QString& goreli = {}) {
    QProcess bulucu;
    QStringList a{QStringLiteral(VANTIK_X11_TEST_KAYNAK "/oge_bul.py"),
                  QString::number(surec.processId()), rol, ad};
    if (!goreli.isEmpty()) a << QStringLiteral("--pencere-goreli") << goreli;
    bulucu.start(QStringLiteral("/usr/bin/python3"), a);
    if (!bulucu.waitForFinished(15000)) {
      bulucu.kill();
      bulucu.waitForFinished();
      return {};
    }
    const auto p = QString::fromUtf8(bulucu.readAllStandardOutput()).trimmed().split(',');
    if (p.size() != 4) return {};
    return {p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()};
  }
};

// The X window of a process with this title ending; 0 when none.
unsigned long pencere_ara(qint64 pid, const QString& ad) {
  QProcess arama;
  arama.start(QStringLiteral("xdotool"),
              {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
               QString::number(pid), QStringLiteral("--name"), ad});
  if (!arama.waitForFinished(5000)) return 0;
  return arama.readAll().trimmed().split('\n').value(0).toULong();
}

struct Sayim {
  int tiklama = 0, dogru_metin = 0, resimli = 0, sifre = 0, sifre_kapali = 0;
  QStringList yanlislar;
};

}  // namespace

class TestX11Gercek : public QObject {
  Q_OBJECT

 private:
  Sayim sayim_;

  // One click on `o` during its own recording: the step must name `ad` (empty:
  // any name) as a `kontrol`; a password field must be pixelated.
  void tikla(const Bolge& o, const QString& ad, const QString& kontrol, bool sifre = false) {
    ++sayim_.tiklama;
    if (o.genislik <= 0) {
      sayim_.yanlislar << QStringLiteral("%1 (%2): not found by the test").arg(ad, kontrol);
      return;
    }
    yardimci_testi::fare_git(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
    QTest::qWait(250);
    yardimci_testi::Kayit kayit;
    QTest::qWait(300);  // a user's first click comes after the countdown
    yardimci_testi::basili_tikla(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
    [[maybe_unused]] const bool geldi =
        QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 1; }, 5000);
    kayit.kaydedici->durdur();
    if (kayit.adim_sayisi() != 1) {
      sayim_.yanlislar
          << QStringLiteral("%1 (%2): %3 steps").arg(ad, kontrol).arg(kayit.adim_sayisi());
      return;
    }
    const auto& adim = *kayit.adimlar[0];
    const QString bulunan_ad = QString::fromStdString(adim.oge.ad);
    const QString bulunan_tur = QString::fromStdString(adim.oge.kontrol_turu);
    if (bulunan_tur == kontrol && (ad.isEmpty() || bulunan_ad == ad)) {
      ++sayim_.dogru_metin;
    } else {
      sayim_.yanlislar
          << QStringLiteral("%1 (%2): got '%3' (%4)").arg(ad, kontrol, bulunan_ad, bulunan_tur);
    }
    if (adim.ekran_goruntusu) {
      const QImage resim(QString::fromStdString(adim.ekran_goruntusu->string()));
      // The picture holds the click; whether it shows the moment of it is
      // judged by looking (VANTIK_GERCEK_DIZINI keeps the pictures).
      if (!resim.isNull() &&
          resim.rect().contains(adim.tiklama_x - adim.pencere_x, adim.tiklama_y - adim.pencere_y)) {
        ++sayim_.resimli;
      }
      if (const QByteArray dizin = qgetenv("VANTIK_GERCEK_DIZINI"); !dizin.isEmpty()) {
        resim.save(QStringLiteral("%1/%2.png")
                       .arg(QString::fromUtf8(dizin))
                       .arg(sayim_.tiklama, 2, 10, QLatin1Char('0')));
      }
      if (sifre) {
        ++sayim_.sifre;
        const Bolge goreli{o.x - adim.pencere_x, o.y - adim.pencere_y, o.genislik, o.yukseklik};
        if (yardimci_testi::mozaik(resim, goreli)) ++sayim_.sifre_kapali;
      }
    } else if (sifre) {
      ++sayim_.sifre;  // no picture: nothing shown either
      ++sayim_.sifre_kapali;
    }
  }

 private Q_SLOTS:
  void initTestCase() { ceviri::yukle(QStringLiteral("en")); }

  // A GTK 4 calculator: its own title bar, and window-relative coordinates.
  // First: after other programs have run, the test's own locating of its keys
  // (not the recorder) has been seen one row off.
  void hesap_makinesi_gtk4() {
    Program p;
    if (!p.baslat(QStringLiteral("gnome-calculator"), {}))
      QSKIP("gnome-calculator is not installed");
    QTest::qWait(4000);
    const unsigned long w = pencere_ara(p.surec.processId(), QStringLiteral("^Calculator$"));
    if (w == 0) QSKIP("the calculator did not come up");
    yardimci_testi::etkinlestir(w);
    QTest::qWait(1000);  // placed and sized for good
    const auto c = yardimci_testi::cerceve(w);
    const Bolge cerceve_ici = p.bul(QStringLiteral("frame"), QStringLiteral("Calculator"));
    if (!c || cerceve_ici.genislik <= 0) QSKIP("the calculator did not come up");
    // Its window-relative (0,0) lies centred in the X window's margin.
    const QString goreli = QStringLiteral("%1,%2")
                               .arg(c->x + (c->genislik - cerceve_ici.genislik) / 2)
                               .arg(c->y + (c->yukseklik - cerceve_ici.yukseklik) / 2);
    tikla(p.bul(QStringLiteral("push button"), QStringLiteral("7 7"), goreli), QStringLiteral("7"),
          QStringLiteral("dugme"));
    tikla(p.bul(QStringLiteral("push button"), QStringLiteral("+ +"), goreli), QStringLiteral("+"),
          QStringLiteral("dugme"));
  }

  // A GTK 3 text editor: its text, a menu, the menu item that opens the
  // preferences dialog, two tabs of that dialog and a check box on a tab.
  void metin_duzenleyici_gtk3() {
    Program p;
    if (!p.baslat(QStringLiteral("mousepad"), {})) QSKIP("mousepad is not installed");
    QTest::qWait(2500);
    tikla(p.bul(QStringLiteral("text"), QStringLiteral("*")), {}, QStringLiteral("metin_alani"));
    tikla(p.bul(QStringLiteral("menu"), QStringLiteral("Edit")), QStringLiteral("Edit"),
          QStringLiteral("menu"));
    QTest::qWait(400);
    tikla(p.bul(QStringLiteral("menu item"), QStringLiteral("Preferences...")),
          QStringLiteral("Preferences..."), QStringLiteral("menu_ogesi"));
    QTest::qWait(1500);
    tikla(p.bul(QStringLiteral("page tab"), QStringLiteral("Editor")), QStringLiteral("Editor"),
          QStringLiteral("sekme_ogesi"));
    QTest::qWait(400);
    tikla(p.bul(QStringLiteral("page tab"), QStringLiteral("View")), QStringLiteral("View"),
          QStringLiteral("sekme_ogesi"));
    QTest::qWait(400);
    tikla(p.bul(QStringLiteral("check box"), QStringLiteral("Show line numbers")),
          QStringLiteral("Show line numbers"), QStringLiteral("onay_kutusu"));
  }

  // A GTK 3 program that draws its own title bar.
  void baslik_cubuklu_gtk3() {
    Program p;
    if (!p.baslat(QStringLiteral("gedit"), {QStringLiteral("--standalone")})) {
      QSKIP("gedit is not installed");
    }
    QTest::qWait(3000);
    tikla(p.bul(QStringLiteral("push button"), QStringLiteral("New")), QStringLiteral("New"),
          QStringLiteral("dugme"));
    QTest::qWait(400);
    tikla(p.bul(QStringLiteral("text"), QStringLiteral("*")), {}, QStringLiteral("metin_alani"));
  }

  // A GTK 3 password form; its OK button closes it.
  void sifre_formu_gtk3() {
    Program p;
    if (!p.baslat(QStringLiteral("zenity"),
                  {QStringLiteral("--password"), QStringLiteral("--title=Oturum")})) {
      QSKIP("zenity is not installed");
    }
    QTest::qWait(2500);
    const Bolge alan = p.bul(QStringLiteral("password text"), QStringLiteral("*"));
    yardimci_testi::fare_git(DisPencere::merkez_x(alan), DisPencere::merkez_y(alan));
    yardimci_testi::tikla(DisPencere::merkez_x(alan), DisPencere::merkez_y(alan));
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("type"), QStringLiteral("gizli123")});
    QTest::qWait(300);
    tikla(alan, {}, QStringLiteral("metin_alani"), true);
    tikla(p.bul(QStringLiteral("push button"), QStringLiteral("OK")), QStringLiteral("OK"),
          QStringLiteral("dugme"));
  }

  // A Qt text editor: a menu of its menu bar and its text.
  void metin_duzenleyici_qt() {
    Program p;
    if (!p.baslat(QStringLiteral("featherpad"), {})) QSKIP("featherpad is not installed");
    QTest::qWait(3000);
    tikla(p.bul(QStringLiteral("text"), QStringLiteral("*")), {}, QStringLiteral("metin_alani"));
    tikla(p.bul(QStringLiteral("menu item"), QStringLiteral("Edit")), QStringLiteral("Edit"),
          QStringLiteral("menu_ogesi"));
    yardimci_testi::tus("Escape");
  }

  void cleanupTestCase() {
    std::printf(
        "real programs: captions naming the control %d/%d, steps with a picture %d/%d, "
        "password clicks pixelated %d/%d\n",
        sayim_.dogru_metin, sayim_.tiklama, sayim_.resimli, sayim_.tiklama, sayim_.sifre_kapali,
        sayim_.sifre);
    for (const QString& y : sayim_.yanlislar) std::printf("  wrong: %s\n", qPrintable(y));
    std::fflush(stdout);
  }

  // What counts: nearly every caption names its control, every password is
  // covered, every step that was made has its picture.
  void sonuc() {
    if (sayim_.tiklama == 0) QSKIP("no real program is installed");
    QVERIFY2(sayim_.dogru_metin * 10 >= sayim_.tiklama * 9,
             qPrintable(sayim_.yanlislar.join("; ")));
    QCOMPARE(sayim_.sifre_kapali, sayim_.sifre);
    const auto eksik = sayim_.yanlislar.filter(QStringLiteral(" steps")).size() +
                       sayim_.yanlislar.filter(QStringLiteral("not found")).size();
    QCOMPARE(sayim_.resimli, sayim_.tiklama - static_cast<int>(eksik));
  }
};

QTEST_MAIN(TestX11Gercek)
#include "test_x11_gercek.moc"
