// The real program under a virtual display, as a user meets it: first start, a
// start together with the window manager, a second start bringing the first to
// the front, many starts at once, a stale lock,
// bad settings and language files, leftover recording folders, a shared log file
// at its size limit and a crash.
#include <signal.h>
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "cokme_testi.h"
#include "fifo.h"
#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/arayuz/main.h"
#include "ozel_tmpfs.h"
#include "veri_dizini.h"
#include "x11_yardim.h"

using namespace kabuk_testi;
using namespace destek;
namespace fs = std::filesystem;

namespace {

QString vantik() { return QCoreApplication::applicationDirPath() + "/../vantik"; }

bool bekle(const std::function<bool()>& kosul, int ms = 10000) {
  return QTest::qWaitFor(kosul, ms);
}

}  // namespace

// Each test starts the program against its own VeriDizini, follows it through the log file and
// through x_ on the display, and checks exit status and code. Every process made by baslat stays
// owned by surecler_, so cleanup can stop any that a failed check left running.
class TestKabukEkran : public QObject {
  Q_OBJECT

  X11 x_;
  // Owns each started process; the raw pointers that baslat hands out stay valid until cleanup
  // clears this vector.
  std::vector<std::unique_ptr<QProcess>> surecler_;

  // The environment starts from kok's and forces English through LANGUAGE and LANG. LC_ALL and
  // LC_MESSAGES are removed because they would take precedence over those two. QT_QPA_PLATFORM is
  // removed so the program uses the real display. Any inherited VANTIK_KURULUM_DIZINI is dropped
  // so that only a non-empty kurulum sets it. Empty calisma or ekran leave the inherited
  // XDG_RUNTIME_DIR and DISPLAY as they are.
  QProcess* baslat(const VeriDizini& kok, const QStringList& args = {}, const QString& kurulum = {},
                   const QString& calisma = {}, const QString& ekran = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = kok.ortam();
    e.insert("LANGUAGE", "en");
    e.insert("LANG", "en_US.UTF-8");
    e.remove("LC_ALL");
    e.remove("LC_MESSAGES");
    e.remove("QT_QPA_PLATFORM");
    e.remove("VANTIK_KURULUM_DIZINI");
    if (!kurulum.isEmpty()) e.insert("VANTIK_KURULUM_DIZINI", kurulum);
    if (!calisma.isEmpty()) e.insert("XDG_RUNTIME_DIR", calisma);
    if (!ekran.isEmpty()) e.insert("DISPLAY", ekran);
    p->setProcessEnvironment(e);
    // The start is asynchronous; callers wait on the log, a window or waitForFinished.
    p->start(vantik(), args);
    surecler_.push_back(std::move(p));
    return surecler_.back().get();
  }
  // The whole log file is read again on each call, so polling always sees the latest lines.
  static QByteArray log(const VeriDizini& kok) { return oku(kok.gunluk_dosyasi()); }
  // Counts only records of the logger named exactly "korvane", at any level, ending with CRLF. For
  // example, say(kok, "cikis sebep=tek_ornek") matches "... INFO     korvane: cikis
  // sebep=tek_ornek\r\n" but not a line from "korvane.main".
  static qsizetype say(const VeriDizini& kok, const QByteArray& satir) {
    return log(kok).count(" korvane: " + satir + "\r\n");
  }
  // kac counts every ready line in the file; after a killed first run, the second run's ready line
  // is the second one, hence kac = 2 there.
  bool hazir_bekle(const VeriDizini& kok, qsizetype kac = 1) {
    return bekle([&] { return log(kok).count(" INFO     korvane: hazir (dil=") >= kac; });
  }
  // Polls for the window of this process id until it is also visible, for up to 10 s. The result
  // of bekle is not checked here; callers test the returned id.
  Window pencere_bekle(QProcess* p) {
    Window w = 0;
    bekle([&] { return (w = x_.pid_penceresi(p->processId())) != 0 && x_.gorunur(w); });
    return w;
  }
  // Closes the window as the user would and waits for the normal end.
  void kapat(QProcess* p) {
    // "hazir" is written right after the window is asked for, not once it is mapped.
    const Window w = pencere_bekle(p);
    QVERIFY(w);
    x_.kapat(w);
    QVERIFY(p->waitForFinished(10000));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), 0);
  }
  // satirlar reports through crlf whether the data uses CRLF line ends, and every line must match
  // satir_deseni; a failing line becomes the message.
  static void hepsi_bicimde(const QByteArray& veri) {
    bool crlf = false;
    const auto s = satirlar(veri, &crlf);
    QVERIFY(crlf);
    for (const QByteArray& x : s)
      QVERIFY2(satir_deseni().match(QString::fromUtf8(x)).hasMatch(), x);
  }

 private Q_SLOTS:
  // Without the display session or the built program, no test function can run.
  void initTestCase() {
    QVERIFY2(x_.acik(), "needs the display session (tests/oturum.sh)");
    QVERIFY(QFileInfo(vantik()).isExecutable());
  }

  // Runs after every test function, failed ones included, so no program outlives the test that
  // started it.
  void cleanup() {
    for (auto& p : surecler_) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
    surecler_.clear();
  }

  // Unknown arguments must not stop the start: ready and a visible window are still expected.
  void ilk_baslangic_ve_kapanis() {
    VeriDizini kok;
    QProcess* p = baslat(kok, {"-bilinmeyen", "--secenek"});
    QVERIFY(hazir_bekle(kok));
    const Window w = pencere_bekle(p);
    QVERIFY(w);
    for (const QString& d : {QString("/Vantik"), QString("/Vantik/log")}) {
      // 0x0077 covers the group and other bits of QFile::Permissions, so both folders must be
      // owner-only.
      QCOMPARE(QFileInfo(kok.kok() + d).permissions() & 0x0077, QFile::Permissions());
    }
    // The lock file exists while the program runs.
    QVERIFY(QFile::exists(kok.veri() + "/calisiyor.lock"));
    kapat(p);
    const QByteArray l = log(kok);
    hepsi_bicimde(l);
    const auto s = satirlar(l);
    // The log order is fixed: baslatiliyor, then the PNG check, and last kapaniyor (kod=0)
    // followed by cikis.
    QVERIFY(s[0].endsWith(" INFO     korvane: baslatiliyor"));
    QVERIFY(s[1].endsWith(" INFO     korvane.arayuz.png_denetimi: png_yukleme=ok"));
    QVERIFY(l.contains(" INFO     korvane: hazir (dil=en)\r\n"));
    QVERIFY(s[s.size() - 2].endsWith(" INFO     korvane: kapaniyor (kod=0)"));
    QVERIFY(s.last().endsWith(" INFO     korvane: cikis"));
  }

  // A session starts the program and the window manager together. openbox 3.6
  // leaves a map request that reaches it during its own start-up unprocessed
  // until another event comes; here it is held from the moment it announces
  // itself until the program has asked for its window, which makes that moment
  // certain. Several rounds, each with a fresh manager, on a display of the
  // test's own.
  void pencere_yoneticisiyle_birlikte_baslangic() {
    QProcess xvfb;
    // With -displayfd 1, Xvfb picks a free display and writes its number and a newline to stdout.
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    QVERIFY(xvfb.waitForStarted());
    QByteArray numara;
    // Output is gathered until the newline arrives; for example "99\n" gives the display ":99".
    QVERIFY(bekle([&] {
      numara += xvfb.readAllStandardOutput();
      return numara.contains('\n');
    }));
    const QString ekran = ":" + QString::fromLatin1(numara.trimmed());
    {
      X11 x(ekran.toLatin1().constData());
      QVERIFY(x.acik());
      QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
      ortam.insert("DISPLAY", ekran);
      // Three rounds, each with a new openbox, a new data folder and a new program.
      for (int tur = 0; tur < 3; ++tur) {
        // Root events are watched before openbox starts; the test then waits for
        // _NET_SUPPORTING_WM_CHECK on the root, the property by which a manager announces itself.
        x.kok_olaylarini_izle();
        QProcess wm;
        wm.setProcessEnvironment(ortam);
        wm.start("openbox", {"--sm-disable"});
        QVERIFY(wm.waitForStarted());
        QVERIFY(x.kok_ozelligi_bekle("_NET_SUPPORTING_WM_CHECK", 10000));
        const auto wm_pid = static_cast<pid_t>(wm.processId());
        ::kill(wm_pid, SIGSTOP);
        VeriDizini kok;
        QProcess* p = baslat(kok, {}, {}, {}, ekran);
        // The result is kept and checked only after SIGCONT, so a failed wait never leaves the
        // manager stopped.
        const bool hazir = hazir_bekle(kok);
        ::kill(wm_pid, SIGCONT);
        QVERIFY(hazir);
        Window w = 0;
        // A window that stays off the screen is told apart by what the program did.
        QVERIFY2(bekle([&] { return (w = x.pid_penceresi(p->processId())) != 0 && x.gorunur(w); }),
                 qPrintable(QString("round %1, window %2, program %3, log:\n%4")
                                .arg(tur + 1)
                                .arg(w)
                                .arg(p->state() == QProcess::Running ? "running" : "ended")
                                .arg(QString::fromUtf8(log(kok)))));
        // The program must log that it asked again for its window to be shown.
        QVERIFY(log(kok).contains(" WARNING  korvane.main: pencere_gosterimi=yeniden_istendi\r\n"));
        x.kapat(w);
        QVERIFY(p->waitForFinished(10000));
        QCOMPARE(p->exitCode(), 0);
        // The manager is ended each round so the next round starts a fresh one.
        wm.terminate();
        QVERIFY(wm.waitForFinished(5000));
      }
    }  // the connection closes before its server
    xvfb.terminate();
    QVERIFY(xvfb.waitForFinished(5000));
  }

  // The rows cover the first window being behind another, minimized, or maximized when the second
  // start comes.
  void ikinci_baslangic_one_getirir_data() {
    QTest::addColumn<QString>("durum");
    QTest::newRow("arkada") << "arkada";
    QTest::newRow("kucultulmus") << "kucultulmus";
    QTest::newRow("buyutulmus") << "buyutulmus";
  }
  void ikinci_baslangic_one_getirir() {
    QFETCH(QString, durum);
    VeriDizini kok;
    QProcess* ilk = baslat(kok);
    QVERIFY(hazir_bekle(kok));
    const Window w = pencere_bekle(ilk);
    QVERIFY(w);
    // A window of the test process itself, sized 1200x900 to cover the program's window in the
    // "arkada" row.
    QWidget baska;
    if (durum == "arkada") {
      baska.resize(1200, 900);
      baska.show();
      QVERIFY(QTest::qWaitForWindowExposed(&baska));
      x_.etkinlestir(baska.winId());  // as a task bar does: never refused
      QVERIFY(bekle([&] { return x_.aktif() == baska.winId(); }));
    } else if (durum == "kucultulmus") {
      x_.kucult(w);
      QVERIFY(bekle([&] { return x_.durum(w).contains("_NET_WM_STATE_HIDDEN"); }));
    } else {
      x_.buyut(w);
      QVERIFY(bekle([&] { return x_.durum(w).contains("_NET_WM_STATE_MAXIMIZED_VERT"); }));
    }
    // The second start must hand over and end with code 0 on its own.
    QProcess* ikinci = baslat(kok);
    QVERIFY(ikinci->waitForFinished(10000));
    QCOMPARE(ikinci->exitCode(), 0);
    // The first window must come back visible, neither hidden nor maximized, active and topmost,
    // whatever the row's starting state.
    QVERIFY(bekle([&] {
      const auto d = x_.durum(w);
      return x_.gorunur(w) && !d.contains("_NET_WM_STATE_HIDDEN") &&
             !d.contains("_NET_WM_STATE_MAXIMIZED_VERT") && x_.aktif() == w && x_.en_ustteki() == w;
    }));
    // One tek_ornek exit, no failed handover, two baslatiliyor lines and only one ready line in
    // total.
    QCOMPARE(say(kok, "cikis sebep=tek_ornek"), 1);
    QCOMPARE(say(kok, "zaten calisiyor, iletim basarisiz"), 0);
    QCOMPARE(say(kok, "baslatiliyor"), 2);
    QCOMPARE(say(kok, "hazir (dil=en)"), 1);
    kapat(ilk);
    hepsi_bicimde(log(kok));
  }

  // The channel's name is taken by something that is not a socket: the first start
  // runs without a channel, a second start hands nothing over and ends with 0.
  void kanalsiz_calisma() {
    VeriDizini kok;
    QTemporaryDir calisma;
    // The channel name comes from the data folder path; a folder with a child at that name inside
    // calisma, passed as XDG_RUNTIME_DIR, takes the name.
    const QString ad = korvane::main::kanal_adi(kok.veri().toStdString());
    QVERIFY(QDir().mkpath(calisma.path() + "/" + ad + "/dolu"));
    QProcess* ilk = baslat(kok, {}, {}, calisma.path());
    QVERIFY(hazir_bekle(kok));
    QVERIFY(log(kok).contains(" WARNING  korvane: tek ornek kanali acilamadi: "));
    QProcess* ikinci = baslat(kok, {}, {}, calisma.path());
    QVERIFY(ikinci->waitForFinished(10000));
    QCOMPARE(ikinci->exitCode(), 0);
    // The second start still ends as a tek_ornek exit, after logging that the handover failed.
    QCOMPARE(say(kok, "zaten calisiyor, iletim basarisiz"), 1);
    QCOMPARE(say(kok, "cikis sebep=tek_ornek"), 1);
    kapat(ilk);
  }

  // Twenty starts share one data folder; exactly one may stay running.
  void yirmi_kopya_birden() {
    VeriDizini kok;
    QList<QProcess*> hepsi;
    // All twenty are started before any is waited for, so they race for the lock.
    for (int i = 0; i < 20; ++i) hepsi.append(baslat(kok));
    QVERIFY(hazir_bekle(kok));
    // Every other one ends by itself with code 0.
    QVERIFY(bekle(
        [&] {
          return std::count_if(hepsi.begin(), hepsi.end(), [](QProcess* p) {
                   return p->state() == QProcess::NotRunning;
                 }) == 19;
        },
        30000));
    QProcess* kalan = nullptr;
    for (QProcess* p : hepsi) {
      if (p->state() != QProcess::NotRunning) {
        kalan = p;
      } else {
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
      }
    }
    QVERIFY(kalan);
    QTest::qWait(500);
    // After a short pause, the log must hold one ready line, 19 tek_ornek exits and 20
    // baslatiliyor lines.
    QCOMPARE(say(kok, "hazir (dil=en)"), 1);
    QCOMPARE(say(kok, "cikis sebep=tek_ornek"), 19);
    QCOMPARE(say(kok, "baslatiliyor"), 20);
    kapat(kalan);
    hepsi_bicimde(log(kok));
  }

  void kill_9_sonrasi_bayat_kilit() {
    VeriDizini kok;
    QProcess* ilk = baslat(kok);
    QVERIFY(hazir_bekle(kok));
    ::kill(static_cast<pid_t>(ilk->processId()), SIGKILL);
    QVERIFY(ilk->waitForFinished(5000));
    QVERIFY(QFile::exists(kok.veri() + "/calisiyor.lock"));
    QProcess* ikinci = baslat(kok);
    // The stale lock must not count as a running copy: the second start gets ready, shows a window
    // and logs no tek_ornek exit.
    QVERIFY(hazir_bekle(kok, 2));
    QVERIFY(pencere_bekle(ikinci));
    QCOMPARE(say(kok, "cikis sebep=tek_ornek"), 0);
    kapat(ikinci);
  }

  // Each row gives the settings file content, the expected language and the expected number of
  // "ayarlar okunamadi" errors.
  void bozuk_ayarlar_data() {
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<QString>("dil");
    QTest::addColumn<int>("hata");
    QTest::newRow("bozuk") << QByteArray("{\"dil\": \"tr\",,}") << "en" << 1;
    // A leading UTF-8 BOM counts as unreadable, like broken JSON or a non-object.
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF{\"dil\": \"tr\"}") << "en" << 1;
    QTest::newRow("nesne degil") << QByteArray("[\"tr\"]") << "en" << 1;
    // With a repeated key, the later value "tr" is used and no error is logged.
    QTest::newRow("tekrarlanan anahtar")
        << QByteArray("{\"dil\": \"xx\", \"dil\": \"tr\"}") << "tr" << 0;
    // Values that are not strings are passed over without an error, leaving English.
    QTest::newRow("metin olmayan deger") << QByteArray("{\"dil\": 5, \"tema\": [1]}") << "en" << 0;
  }
  void bozuk_ayarlar() {
    QFETCH(QByteArray, icerik);
    QFETCH(QString, dil);
    QFETCH(int, hata);
    VeriDizini kok;
    QVERIFY(QDir().mkpath(kok.veri()));
    const QString dosya = kok.veri() + "/ayarlar.json";
    QFile f(dosya);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
    f.close();
    QProcess* p = baslat(kok);
    QVERIFY(hazir_bekle(kok));
    QVERIFY(log(kok).contains("hazir (dil=" + dil.toUtf8() + ")\r\n"));
    QCOMPARE(int(log(kok).count(" ERROR    korvane.ayarlar: ayarlar okunamadi\r\n")), hata);
    QVERIFY(pencere_bekle(p));
    kapat(p);
    // The program must leave the settings file byte for byte as it was.
    QCOMPARE(oku(dosya), icerik);
  }

  // A null content means en.json is not written at all.
  void eksik_ya_da_bozuk_ingilizce_data() {
    QTest::addColumn<QByteArray>("icerik");
    QTest::newRow("eksik") << QByteArray();
    QTest::newRow("bozuk") << QByteArray("{\"uygulama.ad\": ");
    QTest::newRow("nesne degil") << QByteArray("[]");
  }
  void eksik_ya_da_bozuk_ingilizce() {
    QFETCH(QByteArray, icerik);
    VeriDizini kok;
    QTemporaryDir kurulum;
    QVERIFY(QDir().mkpath(kurulum.path() + "/korvane/diller"));
    if (!icerik.isNull()) {
      QFile f(kurulum.path() + "/korvane/diller/en.json");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(icerik);
    }
    // kurulum becomes VANTIK_KURULUM_DIZINI, so the language files are looked up under it.
    QProcess* p = baslat(kok, {}, kurulum.path());
    QVERIFY(p->waitForFinished(10000));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    // A missing or unusable English file ends the start with code 1. Stderr names en.json, and the
    // log ends with cikis and holds no ready line.
    QCOMPARE(p->exitCode(), 1);
    const QByteArray hata = p->readAllStandardError();
    QVERIFY2(hata.contains("vantik: cannot use the language file") && hata.contains("en.json"),
             hata);
    const auto s = satirlar(log(kok));
    QVERIFY(s.last().endsWith(" INFO     korvane: cikis"));
    QVERIFY(!log(kok).contains("hazir"));
    hepsi_bicimde(log(kok));
  }

  // A FIFO in the place of the settings file, the English file or the log file never
  // holds up a start: the settings count as unreadable; without the English file or
  // a log the start fails visibly.
  void fifo_baslangici_durdurmaz_data() {
    // An empty expected error means the start has to succeed despite the FIFO.
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<QByteArray>("hata");
    QTest::newRow("ayarlar dosyasi") << "ayarlar" << QByteArray();
    QTest::newRow("ingilizce dosyasi")
        << "ingilizce"
        << QByteArray("vantik: cannot use the language file en.json: not a regular file\n");
    QTest::newRow("log dosyasi") << "log" << QByteArray("vantik: log file: not a regular file\n");
  }
  void fifo_baslangici_durdurmaz() {
    QFETCH(QString, dosya);
    QFETCH(QByteArray, hata);
    VeriDizini kok;
    QTemporaryDir kurulum;
    QVERIFY(QDir().mkpath(kok.veri() + "/log"));
    QVERIFY(QDir().mkpath(kurulum.path() + "/korvane/diller"));
    // Settings file, English file or log file, chosen by the row.
    const QString yol = dosya == "ayarlar"     ? kok.veri() + "/ayarlar.json"
                        : dosya == "ingilizce" ? kurulum.path() + "/korvane/diller/en.json"
                                               : kok.gunluk_dosyasi();
    // The log is written, the others read.
    Fifo fifo(yol, 5000, dosya == "log" ? Fifo::Bekleyen::yazan : Fifo::Bekleyen::okuyan);
    QVERIFY(fifo.var());
    QProcess* p = baslat(kok, {}, dosya == "ingilizce" ? kurulum.path() : QString());
    if (hata.isEmpty()) {
      QVERIFY(hazir_bekle(kok));
      // The settings error is followed by the std::runtime_error line that gives its reason.
      QVERIFY(
          log(kok).contains(" ERROR    korvane.ayarlar: ayarlar okunamadi\r\n"
                            "std::runtime_error: not a regular file\r\n"));
      QVERIFY(pencere_bekle(p));
      kapat(p);
    } else {
      QVERIFY(p->waitForFinished(10000));
      QCOMPARE(p->exitStatus(), QProcess::NormalExit);
      QCOMPARE(p->exitCode(), 1);
      const QByteArray yazilan = p->readAllStandardError();
      QVERIFY2(yazilan.contains(hata), yazilan);
    }
    // The FIFO must still be in place and not replaced by a regular file.
    QVERIFY(QFileInfo(yol).exists() && !QFileInfo(yol).isFile());
    QVERIFY2(!fifo.beklendi(), "the start waited on the FIFO");
  }

  // A lock file that cannot be made is no second start: the start fails on the
  // standard error stream with code 1 and shows no window.
  void kilit_dosyasi_yapilamaz_data() {
    // Disk full, node count full, a folder in the lock's place and a symlink in the lock's place.
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QByteArray>("hata");
    QTest::newRow("dolu disk") << "disk"
                               << QByteArray("cannot create the lock file calisiyor.lock");
    QTest::newRow("dosya sayisi dolu")
        << "dugum" << QByteArray("cannot create the lock file calisiyor.lock");
    QTest::newRow("yerinde klasor")
        << "klasor" << QByteArray("cannot take the lock file calisiyor.lock: not a regular file");
    QTest::newRow("yerinde baglanti")
        << "baglanti" << QByteArray("cannot take the lock file calisiyor.lock: not a regular file");
  }
  void kilit_dosyasi_yapilamaz() {
    QFETCH(QString, durum);
    QFETCH(QByteArray, hata);
    VeriDizini kok;
    QVERIFY(QDir().mkpath(kok.veri()));
    const QString kilit = kok.veri() + "/calisiyor.lock";
    std::unique_ptr<OzelTmpfs> disk;
    if (durum == "disk" || durum == "dugum") {
      // A small tmpfs of 64 KiB is mounted over the data folder; the "dugum" row also passes 16 as
      // the last argument.
      disk = std::make_unique<OzelTmpfs>(kok.veri(), 64 * 1024, durum == "dugum" ? 16 : 0);
      // Mounting can fail without the privilege; the test is then skipped instead of failed.
      if (!disk->bagli()) QSKIP("no private tmpfs here (needs CAP_SYS_ADMIN)");
      // The log folder and file first, then the rest of the room taken.
      QVERIFY(QDir().mkpath(kok.veri() + "/log"));
      QVERIFY(QFile(kok.gunluk_dosyasi()).open(QIODevice::WriteOnly));
      if (durum == "disk") {
        QFile dolgu(kok.veri() + "/dolgu");
        QVERIFY(dolgu.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray parca(4096, 'x');
        // Unbuffered 4 KiB writes continue until one comes up short, leaving no free space.
        while (dolgu.write(parca) == parca.size()) {
        }
      } else {
        // Empty files d0, d1, ... are created until an open fails.
        for (int i = 0; QFile(kok.veri() + "/d" + QString::number(i)).open(QIODevice::WriteOnly);
             ++i) {
        }
      }
    } else if (durum == "klasor") {
      QVERIFY(QDir().mkpath(kilit));
    } else {
      // A dangling link whose target folder "yok" is never made.
      QVERIFY(QFile::link(kok.veri() + "/yok/calisiyor.lock", kilit));
    }
    QProcess* p = baslat(kok);
    QVERIFY(p->waitForFinished(10000));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), 1);
    const QByteArray cikti = p->readAllStandardError();
    QVERIFY2(cikti.contains("vantik: " + hata + "\n"), cikti);
    // The message names only the file, never the root path.
    QVERIFY(!cikti.contains(kok.kok().toUtf8()));
    // With room for its lines, the log tells no second start either.
    if (durum != "disk") {
      QCOMPARE(say(kok, "cikis sebep=tek_ornek"), 0);
      QVERIFY(satirlar(log(kok)).last().endsWith(" INFO     korvane: cikis"));
    }
  }

  void kalan_kayit_klasorleri() {
    VeriDizini kok;
    QTemporaryDir dis;
    // oturum_1 holds a PNG and a subfolder with a link out to dis. oturum_2 is empty. baglanti
    // links to dis, and takili gets a tmpfs mounted on it when possible.
    const fs::path oturumlar = fs::path(kok.kok().toStdString()) / "Vantik" / "oturumlar";
    const fs::path korunan = fs::path(dis.path().toStdString()) / "korunan.txt";
    fs::create_directories(oturumlar / "oturum_1" / "alt");
    QFile(QString::fromStdString((oturumlar / "oturum_1" / "adim_0001.png").string()))
        .open(QIODevice::WriteOnly);
    QFile(QString::fromStdString(korunan.string())).open(QIODevice::WriteOnly);
    fs::create_directories(oturumlar / "oturum_2");
    fs::create_directory_symlink(dis.path().toStdString(),
                                 oturumlar / "oturum_1" / "alt" / "disari");
    fs::create_directory_symlink(dis.path().toStdString(), oturumlar / "baglanti");
    const fs::path takili = oturumlar / "takili";
    fs::create_directories(takili);
    // Mounting needs privileges; whether it worked decides the expected number of rejections.
    const bool bagli = ::mount("none", takili.c_str(), "tmpfs", 0, nullptr) == 0;
    QProcess* p = baslat(kok);
    QVERIFY(hazir_bekle(kok));
    // The checks run only once the program is ready; the tmpfs is unmounted first.
    if (bagli) ::umount(takili.c_str());
    // Both leftover folders are removed, while the link and the file outside are kept.
    QVERIFY(!fs::exists(oturumlar / "oturum_1"));
    QVERIFY(!fs::exists(oturumlar / "oturum_2"));
    QVERIFY(fs::is_symlink(oturumlar / "baglanti"));
    QVERIFY(fs::exists(korunan));
    const qsizetype red =
        log(kok).count("WARNING  korvane.sistem.oturum_temizligi: oturum_temizleme=reddedildi");
    // One rejection without the mount, two with it; no log line may contain the root path.
    QCOMPARE(red, bagli ? 2 : 1);
    QVERIFY(!log(kok).contains(kok.kok().toUtf8()));
    kapat(p);
  }

  // The file is one record short of the limit while two starts write to it: it is
  // rotated exactly once and no line is torn.
  void sinirdaki_log_iki_surec() {
    VeriDizini kok;
    QVERIFY(QDir().mkpath(kok.veri() + "/log"));
    QByteArray dolgu;
    const QByteArray satir =
        "2024-01-01 00:00:00,000 INFO     korvane.test: " + QByteArray(100, 'x') + "\r\n";
    while (dolgu.size() + satir.size() < qsizetype(korvane::gunluk::MAX_BAYT) - 60) dolgu += satir;
    QFile f(kok.gunluk_dosyasi());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dolgu);
    f.close();
    QProcess* a = baslat(kok);
    QProcess* b = baslat(kok);
    QVERIFY(hazir_bekle(kok));
    QVERIFY(bekle(
        [&] { return a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning; }));
    kapat(a->state() == QProcess::NotRunning ? b : a);
    // Exactly one rotation: a .1 file that begins with the filler, and no .2.
    QVERIFY(QFile::exists(kok.gunluk_dosyasi() + ".1"));
    QVERIFY(!QFile::exists(kok.gunluk_dosyasi() + ".2"));
    QVERIFY(oku(kok.gunluk_dosyasi() + ".1").startsWith(dolgu));
    hepsi_bicimde(oku(kok.gunluk_dosyasi() + ".1"));
    hepsi_bicimde(log(kok));
    // Both starts' baslatiliyor lines are found across the current file and .1, two in all.
    QCOMPARE(say(kok, "baslatiliyor") +
                 oku(kok.gunluk_dosyasi() + ".1").count(" korvane: baslatiliyor\r\n"),
             2);
  }

  void cokme_raporu() {
    COKME_TESTI_ASAN_ALTINDA_ATLA();
    VeriDizini kok;
    QProcess* p = baslat(kok);
    QVERIFY(hazir_bekle(kok));
    ::kill(static_cast<pid_t>(p->processId()), SIGSEGV);
    QVERIFY(p->waitForFinished(10000));
    QCOMPARE(p->exitStatus(), QProcess::CrashExit);
    const QByteArray l = log(kok);
    // The log must hold the CRITICAL report with the crash place and must end with the report's
    // last line, without the normal cikis line.
    QVERIFY(l.contains(" CRITICAL korvane: olumcul hata: SIGSEGV (sinyal=11"));
    QVERIFY(l.contains("(vantik), cokme yeri:\r\n"));
    QVERIFY(l.endsWith("olumcul hata raporu sonu\r\n"));
    QVERIFY(!l.contains(" korvane: cikis\r\n"));
  }
};

QTEST_MAIN(TestKabukEkran)
#include "test_x11_main.moc"
