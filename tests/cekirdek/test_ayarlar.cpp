// The settings file: defaults, what a load takes and refuses, the exact bytes a
// save writes, and saves that fail.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <filesystem>

#include "fifo.h"
#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/cekirdek/yollar.h"
#include "veri_dizini.h"

using namespace korvane;

// QtTest runs these slots in the order they are declared, and they all share one data folder: the
// first expects no settings file yet, and later ones rewrite or replace the file, then leave it
// small and readable (often "{}") for the next.
class TestAyarlar : public QObject {
  Q_OBJECT

  QString dosya_;
  // The counting helpers search the whole log, so each test compares a count taken before with one
  // taken after, never an absolute number.
  QString log_;

  // Writes the given bytes as the entire file without going through the settings module, so a test
  // can lay down exact content, malformed bytes included.
  void yaz(const QByteArray& veri) {
    QFile f(dosya_);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(veri);
  }
  // Matches the full record line, level padded to its column and "\r\n" included, so a detail line
  // or a different message never counts.
  int okunamadi_sayisi() const {
    return int(destek::oku(log_).count("ERROR    korvane.ayarlar: ayarlar okunamadi\r\n"));
  }
  qsizetype yazilamadi_sayisi() const {
    return destek::oku(log_).count("ERROR    korvane.ayarlar: ayarlar yazilamadi\r\n");
  }
  // The exact bytes a save writes with the four known keys: CRLF line ends, two-space indent, keys
  // in this order. dil and tema come already JSON-quoted; callers that add a key chop the trailing
  // "\r\n}" (3 bytes) first.
  static QByteArray dort(const QByteArray& dil, const QByteArray& tema) {
    return "{\r\n  \"dil\": " + dil + ",\r\n  \"tema\": " + tema +
           ",\r\n  \"kisayol_durdur\": \"Ctrl+Shift+F5\",\r\n  \"kisayol_durakla\": "
           "\"Ctrl+Shift+F6\"\r\n}";
  }

 private Q_SLOTS:
  // The comparison ties the module's own settings path to the temporary data folder, so every file
  // this suite writes is the one the module reads.
  void initTestCase() {
    // Not made yet: the first save makes it with its missing parents.
    dosya_ = destek::veri_dizini().veri() + "/ayarlar.json";
    log_ = destek::veri_dizini().gunluk_dosyasi();
    QCOMPARE(QString::fromStdString(yollar::ayarlar_dosyasi().string()), dosya_);
  }

  void dosya_yokken_varsayilanlar_ve_kayit_klasoru_kurar() {
    // Loading with no file gives the defaults and does not create the file.
    ayarlar::yukle();
    QVERIFY(!QFile::exists(dosya_));
    QCOMPARE(ayarlar::al(ayarlar::DIL), QJsonValue("sistem"));
    QCOMPARE(ayarlar::al(ayarlar::TEMA), QJsonValue("sistem"));
    QCOMPARE(ayarlar::al(ayarlar::KISAYOL_DURDUR), QJsonValue("Ctrl+Shift+F5"));
    QCOMPARE(ayarlar::al(ayarlar::KISAYOL_DURAKLA), QJsonValue("Ctrl+Shift+F6"));
    // A key the module does not know reads as undefined, not null.
    QVERIFY(ayarlar::al("yok").isUndefined());
    QVERIFY(ayarlar::kaydet());  // the data folder does not exist yet
    QCOMPARE(destek::oku(dosya_), dort("\"sistem\"", "\"sistem\""));
    // The data folder the save created grants nothing to others.
    QCOMPARE(std::filesystem::status(yollar::veri_dizini()).permissions() &
                 std::filesystem::perms::others_all,
             std::filesystem::perms::none);
    // Logging is set up only now, after the save had to make the missing data folder itself; every
    // later test reads the log.
    gunluk::kur();
  }

  // A limit of one byte under the file's size: the last write of the buffer fails,
  // which commit() alone would ignore. Early on purpose: the limit holds for the log
  // file too, so the log must still be far shorter than the settings file.
  void son_yazim_basarisizsa_eski_dosya_kalir() {
    ayarlar::yukle();
    // The padding makes the file about 12000 bytes, so the limit set below still leaves the short
    // log plenty of room.
    ayarlar::ata("dolgu", QString(12000, QLatin1Char('x')));  // still one write buffer
    ayarlar::kaydet();
    const qint64 boyut = QFileInfo(dosya_).size();
    // The disk now holds different bytes from memory, so an old file surviving the failed save can
    // be told apart.
    yaz(dort("\"en\"", "\"acik\""));
    const QByteArray eski = destek::oku(dosya_);
    // Error lines are written while the limit holds; the 2000 bytes are room for them to land in
    // the log.
    QVERIFY2(QFileInfo(log_).size() + 2000 < boyut, "the log is too long for this test");
    const qsizetype once = yazilamadi_sayisi();
    rlimit eski_sinir{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &eski_sinir), 0);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG ("File too large") instead of
    // killing the process.
    const auto eski_isleyici = ::signal(SIGXFSZ, SIG_IGN);
    rlimit sinir = eski_sinir;
    // For a 12100-byte file the limit is 12099, so all but the save's last byte can be written.
    sinir.rlim_cur = rlim_t(boyut - 1);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &sinir), 0);
    const bool kaydedildi = ayarlar::kaydet();
    ::setrlimit(RLIMIT_FSIZE, &eski_sinir);
    ::signal(SIGXFSZ, eski_isleyici);
    QVERIFY(!kaydedildi);
    QCOMPARE(destek::oku(dosya_), eski);
    QCOMPARE(yazilamadi_sayisi(), once + 1);
    QVERIFY(destek::oku(log_).endsWith(
        "std::runtime_error: cannot write the file: File too large\r\n"));
    // The failed save leaves no temporary file beside the settings file.
    QCOMPARE(QDir(QFileInfo(dosya_).path()).entryList(QDir::Files), QStringList{"ayarlar.json"});
    ayarlar::kaydet();  // without the limit it goes through
    // Memory was never changed, so the successful save writes the same size as before.
    QCOMPARE(destek::oku(dosya_).size(), boyut);
    QCOMPARE(yazilamadi_sayisi(), once + 1);
  }

  void yuklenen_degerler_data() {
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<QJsonValue>("dil");
    QTest::addColumn<QJsonValue>("tema");
    QTest::newRow("bos nesne") << QByteArray("{}") << QJsonValue("sistem") << QJsonValue("sistem");
    QTest::newRow("yalniz tema") << QByteArray("{\"tema\": \"koyu\"}") << QJsonValue("sistem")
                                 << QJsonValue("koyu");
    QTest::newRow("fazla anahtar")
        << QByteArray("{\"x\": 1, \"dil\": \"tr\"}") << QJsonValue("tr") << QJsonValue("sistem");
    QTest::newRow("sayi") << QByteArray("{\"dil\": 5}") << QJsonValue(5) << QJsonValue("sistem");
    // An explicit null is kept as null; only a missing key falls back to the default.
    QTest::newRow("null varsayilan degil")
        << QByteArray("{\"tema\": null}") << QJsonValue("sistem") << QJsonValue(QJsonValue::Null);
    // With a repeated key the last value wins.
    QTest::newRow("tekrarlanan anahtar sonuncusu")
        << QByteArray("{\"dil\": \"a\", \"tema\": \"acik\", \"dil\": \"b\"}") << QJsonValue("b")
        << QJsonValue("acik");
    QTest::newRow("baska sira") << QByteArray("{\"tema\": \"acik\", \"dil\": \"en\"}")
                                << QJsonValue("en") << QJsonValue("acik");
  }
  void yuklenen_degerler() {
    QFETCH(QByteArray, icerik);
    QFETCH(QJsonValue, dil);
    QFETCH(QJsonValue, tema);
    const int once = okunamadi_sayisi();
    yaz(icerik);
    ayarlar::yukle();
    QCOMPARE(ayarlar::al(ayarlar::DIL), dil);
    QCOMPARE(ayarlar::al(ayarlar::TEMA), tema);
    // Keys absent from the file still read as their defaults.
    QCOMPARE(ayarlar::al(ayarlar::KISAYOL_DURAKLA), QJsonValue("Ctrl+Shift+F6"));
    QCOMPARE(okunamadi_sayisi(), once);
    QCOMPARE(destek::oku(dosya_), icerik);  // loading never writes
  }

  void bozuk_dosya_varsayilan_ve_dokunulmaz_data() {
    QTest::addColumn<QByteArray>("icerik");
    QTest::newRow("dizi") << QByteArray("[\"tr\"]");
    QTest::newRow("sayi") << QByteArray("5");
    QTest::newRow("metin") << QByteArray("\"tr\"");
    // A leading UTF-8 byte order mark makes the whole file unreadable.
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF{\"dil\": \"tr\"}");
    QTest::newRow("yarim") << QByteArray("{\"dil\": \"tr\"");
    QTest::newRow("sonda virgul") << QByteArray("{\"dil\": \"tr\",}");
    QTest::newRow("gecersiz utf8") << QByteArray("{\"dil\": \"\xFF\"}");
    QTest::newRow("bos dosya") << QByteArray("");
    QTest::newRow("arkasinda cop") << QByteArray("{\"dil\": \"tr\"} x");
  }
  void bozuk_dosya_varsayilan_ve_dokunulmaz() {
    QFETCH(QByteArray, icerik);
    // Set before the load to show that the load discards it and falls back to the default.
    ayarlar::ata(ayarlar::TEMA, "koyu");
    const int once = okunamadi_sayisi();
    yaz(icerik);
    ayarlar::yukle();
    QCOMPARE(ayarlar::al(ayarlar::DIL), QJsonValue("sistem"));
    QCOMPARE(ayarlar::al(ayarlar::TEMA), QJsonValue("sistem"));
    QCOMPARE(okunamadi_sayisi(), once + 1);
    QCOMPARE(destek::oku(dosya_), icerik);
  }

  void gecersiz_utf8_nedeni_data() {
    QTest::addColumn<QByteArray>("icerik");
    QTest::newRow("tek FF") << QByteArray("{\"dil\": \"\xFF\"}");
    QTest::newRow("yarim dizi") << QByteArray("{\"dil\": \"\xC3\"}");
    QTest::newRow("vekil") << QByteArray("{\"dil\": \"\xED\xA0\x80\"}");
    QTest::newRow("uzun kodlama") << QByteArray("{\"dil\": \"\xC0\xAF\"}");
    QTest::newRow("10FFFF ustu") << QByteArray("{\"dil\": \"\xF4\x90\x80\x80\"}");
    QTest::newRow("anahtarda") << QByteArray("{\"d\x80l\": \"tr\"}");
    QTest::newRow("nesneden sonra") << QByteArray("{\"dil\": \"tr\"}\xFF");
  }
  void gecersiz_utf8_nedeni() {
    QFETCH(QByteArray, icerik);
    QString neden;
    // ayristir can be called directly with an out-parameter for the reason, without touching the
    // file or the log.
    QVERIFY(!ayarlar::ayristir(icerik, &neden));
    QCOMPARE(neden, QString("not valid UTF-8"));
    yaz(icerik);
    ayarlar::yukle();
    // The record line is followed by a detail line with the exception type and the same reason.
    QVERIFY(
        destek::oku(log_).endsWith("ayarlar okunamadi\r\nstd::runtime_error: not valid UTF-8\r\n"));
  }

  // A file past the limit is unreadable, refused by its size before it is read
  // (logged); one at the limit loads.
  void siniri_asan_dosya_data() {
    QTest::addColumn<qint64>("boyut");
    QTest::newRow("at the limit") << ayarlar::DOSYA_SINIRI;
    QTest::newRow("one byte past") << ayarlar::DOSYA_SINIRI + 1;
    // Only the bytes up to one past the limit are written; resize() extends the rest as a hole, so
    // the 1 GiB row costs little disk.
    QTest::newRow("1 GiB sparse") << (qint64{1} << 30);
  }
  void siniri_asan_dosya() {
    QFETCH(qint64, boyut);
    const QByteArray icerik = "{\"tema\": \"koyu\"}";
    {
      // A valid file, then blanks up to the size (a hole past a few MiB).
      QFile f(dosya_);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(icerik);
      // For the at-limit row this fills exactly to the limit; trailing blanks are JSON whitespace,
      // so that file still parses.
      f.write(QByteArray(std::min<qint64>(boyut, ayarlar::DOSYA_SINIRI + 1) - icerik.size(), ' '));
      QVERIFY(f.resize(boyut));
    }
    const int once = okunamadi_sayisi();
    const qsizetype sinir_once = destek::oku(log_).count("dosya siniri asildi");
    ayarlar::yukle();
    // Files at or under the limit load; anything larger is refused and logged once.
    const bool okunur = boyut <= ayarlar::DOSYA_SINIRI;
    QCOMPARE(ayarlar::al(ayarlar::TEMA), QJsonValue(okunur ? "koyu" : "sistem"));
    QCOMPARE(okunamadi_sayisi(), once + (okunur ? 0 : 1));
    QCOMPARE(destek::oku(log_).count("dosya siniri asildi"), sinir_once + (okunur ? 0 : 1));
    if (!okunur) {
      QVERIFY(destek::oku(log_).endsWith("std::runtime_error: larger than 1048576 bytes\r\n"));
    }
    // Leaves a small file so later tests do not read the large one.
    yaz("{}");
  }

  // A FIFO in the file's place is unreadable, never waited on.
  void fifo_okunmaz() {
    // The FIFO is made at the file's path, so the regular file must go first.
    QVERIFY(QFile::remove(dosya_));
    const int once = okunamadi_sayisi();
    {
      destek::Fifo fifo(dosya_);
      QVERIFY(fifo.var());
      // Set before the load to show that a refused FIFO still resets the value to its default.
      ayarlar::ata(ayarlar::TEMA, "koyu");
      ayarlar::yukle();
      QVERIFY2(!fifo.beklendi(), "the load waited on the FIFO");
      QCOMPARE(ayarlar::al(ayarlar::TEMA), QJsonValue("sistem"));
      QCOMPARE(okunamadi_sayisi(), once + 1);
      QVERIFY(destek::oku(log_).endsWith("std::runtime_error: not a regular file\r\n"));
    }
    // The FIFO is gone once its scope ends; a normal file takes its place.
    yaz("{}");
  }

  void ata_bellekte_kalir_yukle_unutturur() {
    yaz("{\"tema\": \"koyu\"}");
    // ata changes only memory; the next load replaces it all with what the file holds.
    ayarlar::yukle();
    ayarlar::ata(ayarlar::TEMA, "acik");
    ayarlar::ata("ozel", "x");
    QCOMPARE(ayarlar::al(ayarlar::TEMA), QJsonValue("acik"));
    QCOMPARE(ayarlar::al("ozel"), QJsonValue("x"));
    ayarlar::yukle();
    QCOMPARE(ayarlar::al(ayarlar::TEMA), QJsonValue("koyu"));
    QVERIFY(ayarlar::al("ozel").isUndefined());
  }

  void kaydet_tam_bicim() {
    // "fazla" is not one of the known keys, so the load drops it; the save writes the known keys,
    // then the key added by ata at the end.
    yaz("{\"tema\": \"koyu\", \"fazla\": 1, \"dil\": \"tr\"}");
    ayarlar::yukle();
    ayarlar::ata("yeni", "Türkçe ✓ \x01\t\"\\/");
    ayarlar::kaydet();
    QCOMPARE(destek::oku(dosya_), dort("\"tr\"", "\"koyu\"").chopped(3) +
                                      ",\r\n  \"yeni\": \"Türkçe ✓ \\u0001\\t\\\"\\\\/\"\r\n}");
    ayarlar::yukle();  // the extra key goes at the next load
    ayarlar::kaydet();
    QCOMPARE(destek::oku(dosya_), dort("\"tr\"", "\"koyu\""));
  }

  // Nested values keep the layout. (Numbers with no fraction are written as whole
  // numbers: the JSON reader does not tell 100.0 from 100.)
  void ic_ice_degerler() {
    QJsonObject nesne{{"a", true}, {"b", QJsonArray()}, {"c", QJsonObject()}};
    // -0.0 is written as 0, 1e20 as 1e+20 and 1e-5 as 1e-05.
    ayarlar::Uyeler u{{"dil", QJsonArray{1, nesne, 2.5, 1e20, 1e-5, 100.0, -0.0, QJsonValue()}}};
    QCOMPARE(
        ayarlar::bicimle(u),
        QByteArray(
            "{\r\n  \"dil\": [\r\n    1,\r\n    {\r\n      \"a\": true,\r\n      \"b\": [],\r\n"
            "      \"c\": {}\r\n    },\r\n    2.5,\r\n    1e+20,\r\n    1e-05,\r\n    100,\r\n"
            "    0,\r\n    null\r\n  ]\r\n}"));
    // Empty members give "{}" with no line breaks.
    QCOMPARE(ayarlar::bicimle({}), QByteArray("{}"));
  }

  // A U+FEFF that opens a string (key or value) is kept: read raw or escaped, it
  // is written escaped and reads back the same, and never merges two keys.
  void bom_ile_baslayan_metin_geri_okunur_data() {
    QTest::addColumn<QByteArray>("girdi");
    QTest::newRow("ham anahtar ve esi")
        << QByteArray("{\"dil\": {\"z\": 1, \"\xEF\xBB\xBFz\": 2}}");
    QTest::newRow("kacisli anahtar") << QByteArray("{\"dil\": [{\"\\ufeffz\": 2, \"z\": 1}]}");
    QTest::newRow("ham deger") << QByteArray(
        "{\"dil\": \"\xEF\xBB\xBFtr\", \"tema\": {\"a\": null, \"\xEF\xBB\xBF\xEF\xBB\xBF"
        "q\": 0}}");
  }
  void bom_ile_baslayan_metin_geri_okunur() {
    QFETCH(QByteArray, girdi);
    const auto ilk = ayarlar::ayristir(girdi);
    QVERIFY(ilk.has_value());
    const QByteArray yazilan = ayarlar::bicimle(*ilk);
    QVERIFY(!yazilan.contains("\xEF\xBB\xBF"));
    const auto geri = ayarlar::ayristir(yazilan);
    QVERIFY(geri.has_value());
    // The written bytes parse back to the same members, and formatting those again gives identical
    // bytes.
    QCOMPARE(*geri, *ilk);
    QCOMPARE(ayarlar::bicimle(*geri), yazilan);
    // Nothing is lost: every U+FEFF of the input is still there.
    QCOMPARE(yazilan.count("\\ufeff"), girdi.count("\xEF\xBB\xBF") + girdi.count("\\ufeff"));
  }
  void bom_dizeler_disinda_reddedilir() {
    // A byte order mark between tokens is not whitespace, so the text is refused.
    QVERIFY(!ayarlar::ayristir("{\"dil\":\xEF\xBB\xBF \"tr\"}").has_value());
  }

  void yazilamayinca_bellek_gecerli_eski_dosya_kalir() {
    yaz("{\"dil\": \"en\"}");
    ayarlar::yukle();
    // A folder in the file's place: the save cannot replace it.
    QVERIFY(QFile::remove(dosya_));
    // A non-empty folder at the path cannot be replaced by the save.
    QVERIFY(QDir().mkpath(dosya_ + "/icinde"));
    ayarlar::ata(ayarlar::DIL, "tr");
    QVERIFY(!ayarlar::kaydet());
    QVERIFY(destek::oku(log_).contains("ERROR    korvane.ayarlar: ayarlar yazilamadi\r\n"));
    // The failed save keeps the new value in memory.
    QCOMPARE(ayarlar::al(ayarlar::DIL), QJsonValue("tr"));
    QVERIFY(QFileInfo(dosya_).isDir());
    QVERIFY(QDir(dosya_).removeRecursively());
    ayarlar::kaydet();  // the next save replaces whatever is there
    // tema is the default because the file loaded above held only dil.
    QCOMPARE(destek::oku(dosya_), dort("\"tr\"", "\"sistem\""));
  }

  // Qt's own text for this failure names the file's full path.
  void yazilamayan_dosya_yolu_loga_gecmez() {
    yaz("{}");
    const QByteArray eski = destek::oku(dosya_);
    // The destructor clears the flag on every exit from this test, including a failed QVERIFY or a
    // QSKIP.
    struct Koruma {  // immutable even for root; cleared whatever fails
      int fd;
      ~Koruma() {
        int bayrak = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &bayrak) == 0) {
          bayrak &= ~FS_IMMUTABLE_FL;
          ::ioctl(fd, FS_IOC_SETFLAGS, &bayrak);
        }
        ::close(fd);
      }
    } koruma{::open(QFile::encodeName(dosya_).constData(), O_RDONLY | O_CLOEXEC)};
    QVERIFY(koruma.fd >= 0);
    int bayrak = 0;
    // Setting the immutable flag can fail (no privilege or no support on this filesystem); file
    // mode bits are then the fallback, and they do not stop root.
    if (::ioctl(koruma.fd, FS_IOC_GETFLAGS, &bayrak) == 0) {
      bayrak |= FS_IMMUTABLE_FL;
      ::ioctl(koruma.fd, FS_IOC_SETFLAGS, &bayrak);
    }
    if (::access(QFile::encodeName(dosya_).constData(), W_OK) == 0)
      QFile::setPermissions(dosya_, QFile::ReadOwner);
    if (::access(QFile::encodeName(dosya_).constData(), W_OK) == 0)
      QSKIP("the file cannot be made unwritable here (no immutable flag, and root)");
    const qsizetype once = yazilamadi_sayisi();
    ayarlar::ata(ayarlar::DIL, "tr");
    QVERIFY(!ayarlar::kaydet());
    QCOMPARE(yazilamadi_sayisi(), once + 1);
    QCOMPARE(destek::oku(dosya_), eski);
    const QByteArray log = destek::oku(log_);
    // The log must hold neither the data folder's path nor the file name.
    QVERIFY2(!log.contains(destek::veri_dizini().yan({}).toUtf8()) && !log.contains("ayarlar.json"),
             log);
    // An immutable file refuses opening with EPERM; mode bits refuse with EACCES.
    QVERIFY(log.endsWith("std::runtime_error: cannot open the file: Operation not permitted\r\n") ||
            log.endsWith("std::runtime_error: cannot open the file: Permission denied\r\n"));
  }
};

// Runs on a QCoreApplication: nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestAyarlar)
#include "test_ayarlar.moc"
