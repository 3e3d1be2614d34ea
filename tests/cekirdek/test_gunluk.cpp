// The log file: layout, names, escaping, rotation between processes, crash reports
// and the exit line.
#include <QDir>
#include <QProcess>
#include <QtTest>
#include <filesystem>
#include <stdexcept>

#include "cokme_testi.h"
#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/cekirdek/yollar.h"
#include "veri_dizini.h"

using namespace korvane;
using namespace destek;

// The in-process tests write to the shared data folder's log; each helper-process test gets a
// fresh VeriDizini, so its log holds only that helper's records.
class TestGunluk : public QObject {
  Q_OBJECT

  QString log_;

  // Runs the helper with its own data folder.
  QProcess* yardimci_baslat(const VeriDizini& kok, const QStringList& args) {
    // Parented to the test object, so Qt deletes it with that object; callers never delete it.
    auto* p = new QProcess(this);
    // kok.ortam() is the environment that points the helper at kok's data folder instead of the
    // shared one.
    p->setProcessEnvironment(kok.ortam());
    p->start(yardimci_program("gunluk_yardimci"), args);
    return p;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(veri_dizini().gecerli());
    // Kept for the in-process tests, which all append to this same file, so later tests count
    // lines from where they start.
    log_ = veri_dizini().gunluk_dosyasi();
  }

  void kayitlar_bicimde_ve_tek_satirda() {
    gunluk::Gunlukcu& program = gunluk::kur();
    // kur hands back the same logger object on every call.
    QCOMPARE(&gunluk::kur(), &program);  // a second set-up changes nothing
    QCOMPARE(program.ad(), std::string("korvane"));
    QCOMPARE(QString::fromStdString(gunluk::dosya_yolu().string()), log_);
    // Folders private to the user.
    QCOMPARE(QFileInfo(veri_dizini().veri() + "/log").permissions() & 0x0077, QFile::Permissions());
    QCOMPARE(std::filesystem::status(veri_dizini().veri().toStdString()).permissions() &
                 std::filesystem::perms::others_all,
             std::filesystem::perms::none);

    program.info("baslatiliyor");
    gunluk::Gunlukcu("korvane.kaydedici").debug("adim=%d", 3);
    // The CR and LF in the argument come out as the escapes \r and \n, so the record stays on one
    // line.
    gunluk::Gunlukcu("korvane.main").warning("ikinci ornek: %s", "a\r\nb\nc");
    gunluk::Gunlukcu("baska").error("dosyaya gitmez");
    // Neither "baska" nor "korvanex" is korvane or a dotted child of it, so neither reaches the
    // file; "korvanex" shows the prefix must end at a dot.
    gunluk::Gunlukcu("korvanex").error("dosyaya gitmez");
    gunluk::Gunlukcu("korvane.ayarlar").error("hata %s", "yok");

    bool crlf = false;
    const QList<QByteArray> s = satirlar(oku(log_), &crlf);
    // satirlar reports through crlf that lines end in CRLF.
    QVERIFY(crlf);
    // Four lines: the two loggers outside korvane wrote nothing.
    QCOMPARE(s.size(), 4);
    for (const QByteArray& x : s)
      QVERIFY2(satir_deseni().match(QString::fromUtf8(x)).hasMatch(), x);
    QVERIFY(s[0].endsWith(" INFO     korvane: baslatiliyor"));
    QVERIFY(s[1].endsWith(" DEBUG    korvane.kaydedici: adim=3"));
    QVERIFY(s[2].endsWith(" WARNING  korvane.main: ikinci ornek: a\\r\\nb\\nc"));
    QVERIFY(s[3].endsWith(" ERROR    korvane.ayarlar: hata yok"));
    QVERIFY(!oku(log_).contains("gitmez"));
  }

  void hata_ayrintisi_yol_tasimaz() {
    // Earlier tests left records in log_, so only lines after this count are checked.
    const qsizetype once = satirlar(oku(log_)).size();
    const gunluk::Gunlukcu g("korvane.ayarlar");
    // hata_ayrintili writes two lines, the message and then the exception type with its escaped
    // what() text.
    g.hata_ayrintili(std::runtime_error("bozuk\ndeger"), "ayarlar okunamadi");
    g.hata_ayrintili(
        std::filesystem::filesystem_error("x", "/gizli/oturum_1",
                                          std::make_error_code(std::errc::permission_denied)),
        "ayarlar yazilamadi");
    const QList<QByteArray> s = satirlar(oku(log_)).mid(once);
    QCOMPARE(s.size(), 4);
    QVERIFY(s[0].endsWith("ERROR    korvane.ayarlar: ayarlar okunamadi"));
    QCOMPARE(s[1], QByteArray("std::runtime_error: bozuk\\ndeger"));
    QVERIFY(s[2].endsWith("ayarlar yazilamadi"));
    // The type name differs with the standard library's ABI, so either spelling is accepted.
    QVERIFY(s[3].startsWith("std::filesystem::__cxx11::filesystem_error: ") ||
            s[3].startsWith("std::filesystem::filesystem_error: "));
    // The filesystem_error's path is never written, only its type and text.
    QVERIFY(!oku(log_).contains("gizli"));
  }

  // Two processes, two threads each, through several rotations: no record is lost
  // or torn, no file grows past the limit, and no rotation is repeated (each old
  // file was full when it was rotated).
  void iki_surec_dondurme() {
    VeriDizini kok;
    // Two processes of two threads each write 2500 records of about 285 payload bytes.
    const int sayi = 2500, is = 2, bayt = 285;
    QProcess* a = yardimci_baslat(
        kok, {"yaz", "A", QString::number(sayi), QString::number(is), QString::number(bayt)});
    QProcess* b = yardimci_baslat(
        kok, {"yaz", "B", QString::number(sayi), QString::number(is), QString::number(bayt)});
    QVERIFY(a->waitForFinished(60000) && b->waitForFinished(60000));
    QCOMPARE(a->exitCode(), 0);
    QCOMPARE(b->exitCode(), 0);
    const QString yol = kok.gunluk_dosyasi();
    // Rotation keeps at most three old files.
    QVERIFY(!QFile::exists(yol + ".4"));
    QSet<QByteArray> goruldu;
    qint64 en_uzun = 0;
    int cikis = 0;
    // Oldest file first, ending with the current one.
    for (const QString& f : {yol + ".3", yol + ".2", yol + ".1", yol}) {
      const QByteArray veri = oku(f);
      QVERIFY2(!veri.isEmpty(), qPrintable(f));
      QVERIFY(veri.size() < qint64(gunluk::MAX_BAYT));
      bool crlf = false;
      for (const QByteArray& s : satirlar(veri, &crlf)) {
        QVERIFY2(satir_deseni().match(QString::fromUtf8(s)).hasMatch(), s.left(80));
        // Adds two for the CRLF each line ends with in the file.
        en_uzun = qMax(en_uzun, s.size() + 2);
        const qsizetype k = s.indexOf(": kayit ");
        // Takes the word after ": kayit " up to the next space as the record's key, e.g. "…: kayit
        // A-1-42 xxx" gives "A-1-42".
        if (k >= 0) goruldu.insert(s.mid(k + 8, s.indexOf(' ', k + 8) - k - 8));
        if (s.endsWith(": cikis")) ++cikis;
      }
      QVERIFY(crlf);
      // An old file plus the longest line seen so far must reach MAX_BAYT: it was rotated only
      // because a record no longer fit, never early or twice.
      if (f != yol) QVERIFY2(veri.size() + en_uzun >= qint64(gunluk::MAX_BAYT), qPrintable(f));
    }
    // 2 x 2 x 2500 records of ~350 bytes fill three old files and part of the fourth:
    // every record is still there.
    QCOMPARE(cikis, 2);
    // Keys collapse in the set, so 2 x 2 x 2500 = 10000 distinct keys means none was lost.
    QCOMPARE(goruldu.size(), 2 * is * sayi);
  }

  void bos_dosya_dondurulmez_ve_en_fazla_uc_yedek() {
    VeriDizini kok;
    // One record larger than the limit into an empty file: written, not rotated.
    QProcess* p =
        yardimci_baslat(kok, {"yaz", "C", "1", "1", QString::number(gunluk::MAX_BAYT + 10)});
    QVERIFY(p->waitForFinished(30000));
    const QString yol = kok.gunluk_dosyasi();
    // The exit line did not fit beside it: it rotated the big record away, whole.
    QCOMPARE(satirlar(oku(yol + ".1")).size(), 1);
    QVERIFY(oku(yol + ".1").contains("kayit C-0-0 xxx"));
    // The current file holds only the exit line.
    QCOMPARE(satirlar(oku(yol)).size(), 1);
    QVERIFY(!QFile::exists(yol + ".2"));
    // Each later big record and exit line rotates again: more than four rotations.
    for (int i = 0; i < 3; ++i) {
      p = yardimci_baslat(
          kok, {"yaz", QString("D%1").arg(i), "1", "1", QString::number(gunluk::MAX_BAYT)});
      QVERIFY(p->waitForFinished(30000));
    }
    QVERIFY(QFile::exists(yol + ".3"));
    // Three old files at most, however many rotations happen.
    QVERIFY(!QFile::exists(yol + ".4"));
    QVERIFY(!oku(yol + ".3").contains("kayit C-"));  // the oldest content is gone
    QVERIFY(oku(yol).endsWith(": cikis\r\n"));
  }

  void cokme_raporu_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("sinyal");
    QTest::addColumn<int>("numara");
    QTest::newRow("segv") << "segv"
                          << "SIGSEGV" << 11;
    QTest::newRow("abrt") << "abrt"
                          << "SIGABRT" << 6;
    QTest::newRow("fpe") << "fpe"
                         << "SIGFPE" << 8;
    // Two threads fault: one report, whole, by the first; the other waits in it.
    QTest::newRow("ikisi birden") << "ikisi_birden"
                                  << "SIGSEGV" << 11;
    QTest::newRow("rapor sirasinda") << "rapor_sirasinda"
                                     << "SIGSEGV" << 11;
  }
  void cokme_raporu() {
    // The macro skips this under AddressSanitizer.
    COKME_TESTI_ASAN_ALTINDA_ATLA();
    QFETCH(QString, tur);
    QFETCH(QString, sinyal);
    QFETCH(int, numara);
    VeriDizini kok;
    QProcess* p = yardimci_baslat(kok, {"cokme", tur});
    QVERIFY(p->waitForFinished(30000));
    QCOMPARE(p->exitStatus(), QProcess::CrashExit);
    // After a crash QProcess reports the signal number as the exit code.
    QCOMPARE(p->exitCode(), numara);
    const QByteArray veri = oku(kok.gunluk_dosyasi());
    const QByteArray baslik = " CRITICAL korvane: olumcul hata: " + sinyal.toUtf8() +
                              " (sinyal=" + QByteArray::number(numara);
    QVERIFY2(veri.contains(baslik), veri.left(400));
    // One CRITICAL header even when two threads fault.
    QCOMPARE(veri.count(" CRITICAL "), 1);
    // The report names both helper threads.
    QVERIFY(veri.contains("(yardimci-bir):\r\n"));
    QVERIFY(veri.contains("(yardimci-iki):\r\n"));
    // Exactly one thread is marked as the crash site.
    QCOMPARE(veri.count(", cokme yeri:\r\n"), 1);
    // The single-fault rows crash in the helper's main thread; the others crash in "cokucu-iki".
    if (tur.startsWith("segv") || tur.startsWith("abrt") || tur.startsWith("fpe")) {
      QVERIFY(veri.contains("(gunluk_yardimci), cokme yeri:\r\n"));
    } else {
      QVERIFY(veri.contains("(cokucu-iki)"));
    }
    // At least the first stack frame is printed.
    QVERIFY(veri.contains("  #00 "));
    // The file ends with the report's closing line, with no exit line after it.
    QVERIFY2(veri.endsWith("olumcul hata raporu sonu\r\n"),
             veri.right(300));  // no "cikis" after a crash
    bool crlf = false;
    satirlar(veri, &crlf);
    QVERIFY(crlf);
  }

  // The data folder from the environment: never the filesystem root or the working
  // folder, always in native form.
  void veri_yollari_data() {
    QTest::addColumn<QStringList>("ortam");
    QTest::addColumn<QString>("veri");
    QTest::newRow("LOCALAPPDATA") << QStringList{"LOCALAPPDATA=/a/yerel"} << "/a/yerel/Vantik";
    QTest::newRow("fazla ayiraclar")
        << QStringList{"LOCALAPPDATA=/a//yerel/./"} << "/a/yerel/Vantik";
    QTest::newRow("bos LOCALAPPDATA")
        << QStringList{"LOCALAPPDATA=", "XDG_DATA_HOME=/x/veri"} << "/x/veri/Vantik";
    QTest::newRow("XDG_DATA_HOME") << QStringList{"XDG_DATA_HOME=/x/veri"} << "/x/veri/Vantik";
    QTest::newRow("goreli XDG_DATA_HOME")
        << QStringList{"XDG_DATA_HOME=veri", "HOME=/ev/k"} << "/ev/k/.local/share/Vantik";
    QTest::newRow("yalniz HOME") << QStringList{"HOME=/ev/k"} << "/ev/k/.local/share/Vantik";
  }
  void veri_yollari() {
    QFETCH(QStringList, ortam);
    QFETCH(QString, veri);
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Removes both variables from the inherited environment so only the row's entries decide.
    for (const char* ad : {"LOCALAPPDATA", "XDG_DATA_HOME"}) e.remove(ad);
    // Splits at the first "="; "LOCALAPPDATA=" inserts an empty value, which the helper passes
    // over in favour of XDG_DATA_HOME.
    for (const QString& o : ortam) e.insert(o.section('=', 0, 0), o.section('=', 1));
    p.setProcessEnvironment(e);
    p.start(yardimci_program("gunluk_yardimci"), {"yollar"});
    QVERIFY(p.waitForFinished(10000));
    const QStringList s =
        QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The helper prints the data folder, then the log folder, the sessions folder and the settings
    // file, one per line.
    QCOMPARE(s, QStringList({veri, veri + "/log", veri + "/oturumlar", veri + "/ayarlar.json"}));
  }

  void cikis_kod_1_sonrasi_da_yazilir() {
    VeriDizini kok;
    QProcess* p = yardimci_baslat(kok, {"cikis1"});
    QVERIFY(p->waitForFinished(30000));
    QCOMPARE(p->exitCode(), 1);
    const QList<QByteArray> s = satirlar(oku(kok.gunluk_dosyasi()));
    QVERIFY(s.size() >= 2);
    // Exiting with code 1 still writes the exit line last.
    QVERIFY(s.last().endsWith(" INFO     korvane: cikis"));
  }
};

QTEST_GUILESS_MAIN(TestGunluk)
#include "test_gunluk.moc"
