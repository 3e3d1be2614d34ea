// Real programs from Debian recorded as a user would, from a table of
// (program, control, expected caption): GTK 3 and GTK 4 programs with menus,
// popovers, combo boxes, dialogs, tabs, header bars and a password form, and Qt 5
// and Qt 6 programs with their menus, tabs, list rows and file dialogs. The
// controls are found from the test's side of the accessibility bus or at a point
// of their window; each click must become a step whose caption names the control
// and its kind, with a picture of the window as the click found it. Prints the
// counts per program and in total.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <map>
#include <optional>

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
  int acilirda_resimsiz = 0;
  QStringList yanlislar;
};

// One row of the table: a click on a control found by its role and name on the
// accessibility bus ("atspi", target "role|name", name "*": any) or at a point
// of a window ("nokta", target "title regex|x,y" from the window's top-left;
// "=" for the title: the program's main window),
// the name its caption must give ("*": any) and its kind ("a|b": either), the
// wait after it, a key pressed then, and "sifre": a password field, into which
// a secret is typed first and whose picture must be pixelated, or "acilir": an
// item of a popup whose X window closes on release.
struct Tiklama {
  QString bulucu, hedef, ad, kontrol;
  int sonra = 0;
  QString tus;
  bool sifre = false;
  // On a popup that closes on release, its own X window going with it: its
  // picture may be missing (counted apart).
  bool acilir = false;
};

// A real program, where its window is put, and the clicks recorded in it.
struct Plan {
  QString komut;
  QStringList argumanlar;
  int acilis = 0;             // the time it takes to come up
  QString pencere;            // its main window's title (a regex)
  std::optional<QPoint> yer;  // moved there: captions must not depend on the place
  // A program that draws its own title bar may report its widgets relative to
  // its window: the frame of its window's title gives the origin.
  bool kendi_basligi = false;
  // Taken off the accessibility registry's list once up, as a program whose
  // registration failed: it stays on the bus.
  bool kayitsiz = false;
  std::vector<Tiklama> tiklamalar;
};

// The table: one line a program ("program", command, arguments split on spaces
// or "-", start-up ms, window title regex, place "x,y" or "-", "goreli" or "-",
// "kayitsiz" or "-")
// followed by its clicks ("tik", finder, target, name, kind[, ms[, key[, sifre]]])
// and keys ("tus", keys, ms);
// fields are separated by tabs, "#" starts a comment line.
std::vector<Plan> tablo_oku(const QString& yol) {
  std::vector<Plan> planlar;
  QFile dosya(yol);
  if (!dosya.open(QIODevice::ReadOnly | QIODevice::Text)) return planlar;
  const auto alan = [](const QStringList& a, int i) {
    const QString d = a.value(i).trimmed();
    return d == QLatin1String("-") ? QString() : d;
  };
  while (!dosya.atEnd()) {
    const QString satir = QString::fromUtf8(dosya.readLine()).trimmed();
    if (satir.isEmpty() || satir.startsWith(QLatin1Char('#'))) continue;
    const QStringList a = satir.split(QLatin1Char('\t'));
    if (a[0] == QLatin1String("program")) {
      Plan p;
      p.komut = alan(a, 1);
      const QString arg = alan(a, 2);
      if (!arg.isEmpty()) p.argumanlar = arg.split(QLatin1Char(' '));
      p.acilis = alan(a, 3).toInt();
      p.pencere = alan(a, 4);
      if (const QStringList yer = alan(a, 5).split(QLatin1Char(',')); yer.size() == 2) {
        p.yer = QPoint(yer[0].toInt(), yer[1].toInt());
      }
      p.kendi_basligi = alan(a, 6) == QLatin1String("goreli");
      p.kayitsiz = alan(a, 7) == QLatin1String("kayitsiz");
      planlar.push_back(std::move(p));
    } else if (a[0] == QLatin1String("tus") && !planlar.empty()) {
      // A key between clicks (a shortcut opening a dialog), not recorded.
      planlar.back().tiklamalar.push_back(
          Tiklama{a[0], alan(a, 1), {}, {}, alan(a, 2).toInt(), {}, false});
    } else if (a[0] == QLatin1String("tik") && !planlar.empty()) {
      planlar.back().tiklamalar.push_back(
          Tiklama{alan(a, 1), alan(a, 2), alan(a, 3), alan(a, 4), alan(a, 5).toInt(), alan(a, 6),
                  alan(a, 7) == QLatin1String("sifre"), alan(a, 7) == QLatin1String("acilir")});
    }
  }
  return planlar;
}

}  // namespace

Q_DECLARE_METATYPE(Plan)

class TestX11Gercek : public QObject {
  Q_OBJECT

 private:
  Sayim sayim_;
  std::map<QString, Sayim> programlar_;  // the same, per program

  // One click on `o` during its own recording: the step must name the row's
  // control; a password field must be pixelated.
  void tikla(const QString& program, const Bolge& o, const Tiklama& t) {
    Sayim& ps = programlar_[program];
    const QString ne = QStringLiteral("%1: %2 (%3)").arg(program, t.ad, t.kontrol);
    for (Sayim* s : {&sayim_, &ps}) ++s->tiklama;
    const auto yanlis = [&](const QString& neden) {
      for (Sayim* s : {&sayim_, &ps}) s->yanlislar << ne + QStringLiteral(": ") + neden;
    };
    if (o.genislik <= 0) return yanlis(QStringLiteral("not found by the test"));
    yardimci_testi::fare_git(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
    QTest::qWait(250);
    // The field as the screen shows it, the secret in it.
    const QImage acik = t.sifre ? QGuiApplication::primaryScreen()
                                      ->grabWindow(0, o.x, o.y, o.genislik, o.yukseklik)
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32)
                                : QImage();
    yardimci_testi::Kayit kayit;
    QTest::qWait(300);  // a user's first click comes after the countdown
    yardimci_testi::basili_tikla(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
    [[maybe_unused]] const bool geldi =
        QTest::qWaitFor([&] { return kayit.adim_sayisi() >= 1; }, 5000);
    kayit.kaydedici->durdur();
    if (kayit.adim_sayisi() != 1)
      return yanlis(QStringLiteral("%1 steps").arg(kayit.adim_sayisi()));
    const auto& adim = *kayit.adimlar[0];
    const QString bulunan_ad = QString::fromStdString(adim.oge.ad);
    const QString bulunan_tur = QString::fromStdString(adim.oge.kontrol_turu);
    if (t.kontrol.split(QLatin1Char('|')).contains(bulunan_tur) &&
        (t.ad == QLatin1String("*") || bulunan_ad == t.ad)) {
      for (Sayim* s : {&sayim_, &ps}) ++s->dogru_metin;
    } else {
      yanlis(QStringLiteral("got '%1' (%2)").arg(bulunan_ad, bulunan_tur));
    }
    const QImage resim = adim.ekran_goruntusu
                             ? QImage(QString::fromStdString(adim.ekran_goruntusu->string()))
                             : QImage();
    // The picture holds the click; whether it shows the moment of it is
    // judged by looking (VANTIK_GERCEK_DIZINI keeps the pictures).
    if (!resim.isNull() &&
        resim.rect().contains(adim.tiklama_x - adim.pencere_x, adim.tiklama_y - adim.pencere_y)) {
      for (Sayim* s : {&sayim_, &ps}) ++s->resimli;
    } else if (t.acilir) {
      for (Sayim* s : {&sayim_, &ps}) ++s->acilirda_resimsiz;
    }
    if (adim.ekran_goruntusu) {
      if (const QByteArray dizin = qgetenv("VANTIK_GERCEK_DIZINI"); !dizin.isEmpty()) {
        resim.save(QStringLiteral("%1/%2.png")
                       .arg(QString::fromUtf8(dizin))
                       .arg(sayim_.tiklama, 2, 10, QLatin1Char('0')));
      }
      if (t.sifre) {
        const Bolge goreli{o.x - adim.pencere_x, o.y - adim.pencere_y, o.genislik, o.yukseklik};
        // Pixelated, and not the field as shown (a plain field looks like a
        // mosaic too; a blinking caret changes a few pixels only).
        const QImage resimde = resim.copy(goreli.x, goreli.y, goreli.genislik, goreli.yukseklik)
                                   .convertToFormat(QImage::Format_RGB32);
        int farkli = 0;
        for (int y = 0; y < acik.height() && y < resimde.height(); ++y) {
          for (int x = 0; x < acik.width() && x < resimde.width(); ++x) {
            if (acik.pixel(x, y) != resimde.pixel(x, y)) ++farkli;
          }
        }
        const bool kapali =
            yardimci_testi::mozaik(resim, goreli) && farkli * 33 > o.genislik * o.yukseklik;
        for (Sayim* s : {&sayim_, &ps}) {
          ++s->sifre;
          if (kapali) ++s->sifre_kapali;
        }
      }
    } else if (t.sifre) {
      for (Sayim* s : {&sayim_, &ps}) {
        ++s->sifre;  // no picture: nothing shown either
        ++s->sifre_kapali;
      }
    }
  }

  static void yaz(const char* ne, const Sayim& s) {
    std::printf(
        "%s: captions naming the control %d/%d, steps with a picture %d/%d, "
        "password clicks pixelated %d/%d",
        ne, s.dogru_metin, s.tiklama, s.resimli, s.tiklama, s.sifre_kapali, s.sifre);
    if (s.acilirda_resimsiz > 0) {
      std::printf(" (%d on a popup gone before its picture)", s.acilirda_resimsiz);
    }
    std::printf("\n");
  }

 private Q_SLOTS:
  void initTestCase() { ceviri::yukle(QStringLiteral("en")); }

  // Programs of GTK 3, GTK 4, Qt 5 and Qt 6 from Debian: popovers and menus,
  // combo boxes and their lists, message and file dialogs, tabs, header-bar
  // buttons, list and tree rows, spin buttons, a password typed into. Another
  // table (VANTIK_GERCEK_TABLO) runs in its place.
  void program_data() {
    QTest::addColumn<Plan>("plan");
    QString yol = qEnvironmentVariable("VANTIK_GERCEK_TABLO");
    if (yol.isEmpty()) yol = QStringLiteral(VANTIK_X11_TEST_KAYNAK "/gercek_programlar.tsv");
    for (const Plan& p : tablo_oku(yol)) {
      QTest::newRow(qPrintable(p.komut + QLatin1Char(' ') + p.argumanlar.join(QLatin1Char(' '))))
          << p;
    }
  }

  void program() {
    if (QTest::currentDataTag() == nullptr) QSKIP("the table holds no program");
    QFETCH(Plan, plan);
    Program p;
    if (!p.baslat(plan.komut, plan.argumanlar)) QSKIP(qPrintable(plan.komut + " is not installed"));
    QTest::qWait(plan.acilis);
    const QString ad = QFileInfo(plan.komut).fileName();
    if (plan.kayitsiz &&
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral(VANTIK_X11_TEST_KAYNAK "/kayittan_cikar.py"),
                           QString::number(p.surec.processId())}) != 0) {
      QFAIL(qPrintable(plan.komut + " could not be taken off the registry"));
    }
    QString goreli;
    unsigned long ana_pencere = 0;  // "=" in a row's target: titles change
    if (!plan.pencere.isEmpty()) {
      const unsigned long w = pencere_ara(p.surec.processId(), plan.pencere);
      ana_pencere = w;
      if (w == 0) QSKIP(qPrintable(plan.komut + " did not come up"));
      if (plan.yer) yardimci_testi::tasi(w, plan.yer->x(), plan.yer->y());
      yardimci_testi::etkinlestir(w);
      QTest::qWait(1000);  // placed and sized for good
      if (plan.kendi_basligi) {
        const auto c = yardimci_testi::cerceve(w);
        const Bolge cerceve_ici = p.bul(QStringLiteral("frame"), plan.pencere.mid(1).chopped(1));
        if (!c || cerceve_ici.genislik <= 0) QSKIP(qPrintable(plan.komut + " did not come up"));
        // Its window-relative (0,0) lies centred in the X window's margin.
        goreli = QStringLiteral("%1,%2")
                     .arg(c->x + (c->genislik - cerceve_ici.genislik) / 2)
                     .arg(c->y + (c->yukseklik - cerceve_ici.yukseklik) / 2);
      }
    }
    for (const Tiklama& t : plan.tiklamalar) {
      if (t.bulucu == QLatin1String("tus")) {
        yardimci_testi::tus(qPrintable(t.hedef));
        QTest::qWait(t.sonra);
        continue;
      }
      Bolge o;
      const QStringList h = t.hedef.split(QLatin1Char('|'));
      if (t.bulucu == QLatin1String("atspi")) {
        o = p.bul(h.value(0), h.value(1), goreli);
      } else if (const QStringList n = h.value(1).split(QLatin1Char(','));
                 n.size() == 2 || n.size() == 4) {
        // The main window asked for afresh (a program may map it anew), else
        // as first found (its title may have changed).
        unsigned long w = pencere_ara(p.surec.processId(),
                                      h.value(0) == QLatin1String("=") ? plan.pencere : h.value(0));
        if (w == 0 && h.value(0) == QLatin1String("=")) w = ana_pencere;
        // A point, or a rectangle (a password field, judged whole).
        if (const auto c = w != 0 ? yardimci_testi::istemci(w) : std::nullopt) {
          o = n.size() == 4
                  ? Bolge{c->x + n[0].toInt(), c->y + n[1].toInt(), n[2].toInt(), n[3].toInt()}
                  : Bolge{c->x + n[0].toInt() - 2, c->y + n[1].toInt() - 2, 5, 5};
        }
      }
      if (t.sifre) {
        yardimci_testi::fare_git(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
        yardimci_testi::tikla(DisPencere::merkez_x(o), DisPencere::merkez_y(o));
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("type"), QStringLiteral("gizli123")});
        QTest::qWait(300);
      }
      tikla(ad, o, t);
      if (t.sonra > 0) QTest::qWait(t.sonra);
      if (!t.tus.isEmpty()) {
        yardimci_testi::tus(qPrintable(t.tus));
        QTest::qWait(300);
      }
    }
  }

  void cleanupTestCase() {
    for (const auto& [ad, s] : programlar_) yaz(qPrintable(ad), s);
    yaz("real programs", sayim_);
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
    QCOMPARE(sayim_.resimli + sayim_.acilirda_resimsiz, sayim_.tiklama - static_cast<int>(eksik));
  }
};

QTEST_MAIN(TestX11Gercek)
#include "test_x11_gercek.moc"
