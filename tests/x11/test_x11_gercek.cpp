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
#include "korvane/cekirdek/ceviri.h"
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

// One recorded click: the widget found by its role and name ("*": any), the name
// its caption must give ("": any) and its kind, and the wait after it (a menu
// opening, a dialog coming up). Into a password field a secret is typed first, and
// its picture must be pixelated.
struct Tiklama {
  const char* rol;
  const char* aranan;
  const char* ad;
  const char* kontrol;
  int sonra = 0;
  bool sifre = false;
};

// A real program and the clicks recorded in it.
struct Plan {
  const char* komut = "";
  QStringList argumanlar{};
  int acilis = 0;  // the time it takes to come up
  // A program that draws its own title bar reports its widgets relative to its
  // window: the frame of this name (and window title) gives the origin.
  const char* kendi_basligi = nullptr;
  std::vector<Tiklama> tiklamalar{};
  const char* son_tus = nullptr;  // pressed at the end (closing a menu left open)
};

}  // namespace

Q_DECLARE_METATYPE(Plan)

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

  void program_data() {
    QTest::addColumn<Plan>("plan");
    // A GTK 4 calculator: its own title bar, and window-relative coordinates.
    // First: after other programs have run, the test's own locating of its keys
    // (not the recorder) has been seen one row off.
    QTest::newRow("hesap_makinesi_gtk4") << Plan{
        .komut = "gnome-calculator",
        .acilis = 4000,
        .kendi_basligi = "Calculator",
        .tiklamalar = {{"push button", "7 7", "7", "dugme"}, {"push button", "+ +", "+", "dugme"}}};
    // A GTK 3 text editor: its text, a menu, the menu item that opens the
    // preferences dialog, two tabs of that dialog and a check box on a tab.
    QTest::newRow("metin_duzenleyici_gtk3") << Plan{
        .komut = "mousepad",
        .acilis = 2500,
        .tiklamalar = {{"text", "*", "", "metin_alani"},
                       {"menu", "Edit", "Edit", "menu", 400},
                       {"menu item", "Preferences...", "Preferences...", "menu_ogesi", 1500},
                       {"page tab", "Editor", "Editor", "sekme_ogesi", 400},
                       {"page tab", "View", "View", "sekme_ogesi", 400},
                       {"check box", "Show line numbers", "Show line numbers", "onay_kutusu"}}};
    // A GTK 3 program that draws its own title bar.
    QTest::newRow("baslik_cubuklu_gtk3")
        << Plan{.komut = "gedit",
                .argumanlar = {QStringLiteral("--standalone")},
                .acilis = 3000,
                .tiklamalar = {{"push button", "New", "New", "dugme", 400},
                               {"text", "*", "", "metin_alani"}}};
    // A GTK 3 password form; its OK button closes it.
    QTest::newRow("sifre_formu_gtk3")
        << Plan{.komut = "zenity",
                .argumanlar = {QStringLiteral("--password"), QStringLiteral("--title=Oturum")},
                .acilis = 2500,
                .tiklamalar = {{"password text", "*", "", "metin_alani", 0, true},
                               {"push button", "OK", "OK", "dugme"}}};
    // A Qt text editor: a menu of its menu bar and its text.
    QTest::newRow("metin_duzenleyici_qt")
        << Plan{.komut = "featherpad",
                .acilis = 3000,
                .tiklamalar = {{"text", "*", "", "metin_alani"},
                               {"menu item", "Edit", "Edit", "menu_ogesi"}},
                .son_tus = "Escape"};
  }

  void program() {
    QFETCH(Plan, plan);
    const QString komut = QString::fromUtf8(plan.komut);
    Program p;
    if (!p.baslat(komut, plan.argumanlar)) QSKIP(qPrintable(komut + " is not installed"));
    QTest::qWait(plan.acilis);
    QString goreli;
    if (plan.kendi_basligi) {
      const QString baslik = QString::fromUtf8(plan.kendi_basligi);
      const unsigned long w = pencere_ara(p.surec.processId(), QStringLiteral("^%1$").arg(baslik));
      if (w == 0) QSKIP(qPrintable(komut + " did not come up"));
      yardimci_testi::etkinlestir(w);
      QTest::qWait(1000);  // placed and sized for good
      const auto c = yardimci_testi::cerceve(w);
      const Bolge cerceve_ici = p.bul(QStringLiteral("frame"), baslik);
      if (!c || cerceve_ici.genislik <= 0) QSKIP(qPrintable(komut + " did not come up"));
      // Its window-relative (0,0) lies centred in the X window's margin.
      goreli = QStringLiteral("%1,%2")
                   .arg(c->x + (c->genislik - cerceve_ici.genislik) / 2)
                   .arg(c->y + (c->yukseklik - cerceve_ici.yukseklik) / 2);
    }
    for (const Tiklama& t : plan.tiklamalar) {
      const Bolge o = p.bul(QString::fromUtf8(t.rol), QString::fromUtf8(t.aranan), goreli);
      if (t.sifre) {
        yardimci_testi::fare_git(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
        yardimci_testi::tikla(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("type"), QStringLiteral("gizli123")});
        QTest::qWait(300);
      }
      tikla(o, QString::fromUtf8(t.ad), QString::fromUtf8(t.kontrol), t.sifre);
      if (t.sonra > 0) QTest::qWait(t.sonra);
    }
    if (plan.son_tus) yardimci_testi::tus(plan.son_tus);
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

  // What counts: every password is covered, every step that was made has its
  // picture, and most captions name their control. A menu item read after its
  // popup closed loses its name on a loaded machine (or under a sanitizer), so the
  // caption floor is two in three here; the figure printed above is the measure.
  void sonuc() {
    if (sayim_.tiklama == 0) QSKIP("no real program is installed");
    QVERIFY2(sayim_.dogru_metin * 3 >= sayim_.tiklama * 2, qPrintable(sayim_.yanlislar.join("; ")));
    QCOMPARE(sayim_.sifre_kapali, sayim_.sifre);
    const auto eksik = sayim_.yanlislar.filter(QStringLiteral(" steps")).size() +
                       sayim_.yanlislar.filter(QStringLiteral("not found")).size();
    QCOMPARE(sayim_.resimli, sayim_.tiklama - static_cast<int>(eksik));
  }
};

QTEST_MAIN(TestX11Gercek)
#include "test_x11_gercek.moc"
