// The settings file: defaults, what a load takes and refuses, and the exact bytes
// a save writes.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <filesystem>

#include "gunluk_okuyucu.h"
#include "korvane/ayarlar.h"
#include "korvane/gunluk.h"
#include "korvane/yollar.h"
#include "veri_dizini.h"

using namespace korvane;

// One settings file and one in-memory state are shared by all slots, which run in declaration
// order. The first slot both checks the state with no file and sets up logging for the slots after
// it.
class TestAyarlar : public QObject {
  Q_OBJECT

  QString dosya_;
  // Later slots count error lines in this file.
  QString log_;

  // Writes raw bytes straight to the settings file, truncating it first, so the next load sees
  // exactly these bytes.
  void yaz(const QByteArray& veri) {
    QFile f(dosya_);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(veri);
  }
  // Counts exact "okunamadi" error lines, and callers compare against a count taken first.
  int okunamadi_sayisi() const {
    return int(destek::oku(log_).count("ERROR    korvane.ayarlar: ayarlar okunamadi\r\n"));
  }
  // The exact bytes a save writes for the four known keys: CRLF line ends, a two-space indent,
  // keys in the order dil, tema, kisayol_durdur, kisayol_durakla, and no final newline.
  static QByteArray dort(const QByteArray& dil, const QByteArray& tema) {
    return "{\r\n  \"dil\": " + dil + ",\r\n  \"tema\": " + tema +
           ",\r\n  \"kisayol_durdur\": \"Ctrl+Shift+F5\",\r\n  \"kisayol_durakla\": "
           "\"Ctrl+Shift+F6\"\r\n}";
  }

 private Q_SLOTS:
  void initTestCase() {
    // Not made yet: the first save makes it with its missing parents.
    dosya_ = destek::veri_dizini().veri() + "/ayarlar.json";
    log_ = destek::veri_dizini().gunluk_dosyasi();
    // The path the test writes must be the one the library reads.
    QCOMPARE(QString::fromStdString(yollar::ayarlar_dosyasi().string()), dosya_);
  }

  void dosya_yokken_varsayilanlar_ve_kayit_klasoru_kurar() {
    ayarlar::yukle();
    QVERIFY(!QFile::exists(dosya_));
    QCOMPARE(ayarlar::al("dil"), QJsonValue("sistem"));
    QCOMPARE(ayarlar::al("tema"), QJsonValue("sistem"));
    QCOMPARE(ayarlar::al("kisayol_durdur"), QJsonValue("Ctrl+Shift+F5"));
    QCOMPARE(ayarlar::al("kisayol_durakla"), QJsonValue("Ctrl+Shift+F6"));
    QVERIFY(ayarlar::al("yok").isUndefined());
    ayarlar::kaydet();  // the data folder does not exist yet
    QCOMPARE(destek::oku(dosya_), dort("\"sistem\"", "\"sistem\""));
    // The data folder the save created must grant no permissions to others.
    QCOMPARE(std::filesystem::status(yollar::veri_dizini()).permissions() &
                 std::filesystem::perms::others_all,
             std::filesystem::perms::none);
    // From here on, later slots count error lines in log_.
    gunluk::kur();
  }

  void yuklenen_degerler_data() {
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<QJsonValue>("dil");
    QTest::addColumn<QJsonValue>("tema");
    // Missing keys take defaults, extra keys are ignored, a non-string value is kept as it is,
    // null is kept as null, a repeated key keeps its last value, and key order does not matter.
    QTest::newRow("bos nesne") << QByteArray("{}") << QJsonValue("sistem") << QJsonValue("sistem");
    QTest::newRow("yalniz tema") << QByteArray("{\"tema\": \"koyu\"}") << QJsonValue("sistem")
                                 << QJsonValue("koyu");
    QTest::newRow("fazla anahtar")
        << QByteArray("{\"x\": 1, \"dil\": \"tr\"}") << QJsonValue("tr") << QJsonValue("sistem");
    QTest::newRow("sayi") << QByteArray("{\"dil\": 5}") << QJsonValue(5) << QJsonValue("sistem");
    QTest::newRow("null varsayilan degil")
        << QByteArray("{\"tema\": null}") << QJsonValue("sistem") << QJsonValue(QJsonValue::Null);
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
    // None of these rows may log a read error.
    const int once = okunamadi_sayisi();
    yaz(icerik);
    ayarlar::yukle();
    QCOMPARE(ayarlar::al("dil"), dil);
    QCOMPARE(ayarlar::al("tema"), tema);
    QCOMPARE(ayarlar::al("kisayol_durakla"), QJsonValue("Ctrl+Shift+F6"));
    QCOMPARE(okunamadi_sayisi(), once);
    QCOMPARE(destek::oku(dosya_), icerik);  // loading never writes
  }

  // A top level that is not an object, a byte order mark, a truncated object, a trailing comma,
  // invalid UTF-8, an empty file and trailing garbage must each be rejected.
  void bozuk_dosya_varsayilan_ve_dokunulmaz_data() {
    QTest::addColumn<QByteArray>("icerik");
    QTest::newRow("dizi") << QByteArray("[\"tr\"]");
    QTest::newRow("sayi") << QByteArray("5");
    QTest::newRow("metin") << QByteArray("\"tr\"");
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF{\"dil\": \"tr\"}");
    QTest::newRow("yarim") << QByteArray("{\"dil\": \"tr\"");
    QTest::newRow("sonda virgul") << QByteArray("{\"dil\": \"tr\",}");
    QTest::newRow("gecersiz utf8") << QByteArray("{\"dil\": \"\xFF\"}");
    QTest::newRow("bos dosya") << QByteArray("");
    QTest::newRow("arkasinda cop") << QByteArray("{\"dil\": \"tr\"} x");
  }
  void bozuk_dosya_varsayilan_ve_dokunulmaz() {
    QFETCH(QByteArray, icerik);
    // Set before the load, so the test shows that a failed load also drops in-memory changes and
    // falls back to the defaults.
    ayarlar::ata("tema", "koyu");
    const int once = okunamadi_sayisi();
    yaz(icerik);
    ayarlar::yukle();
    QCOMPARE(ayarlar::al("dil"), QJsonValue("sistem"));
    QCOMPARE(ayarlar::al("tema"), QJsonValue("sistem"));
    // Exactly one error for each failed load, and the broken file is left untouched.
    QCOMPARE(okunamadi_sayisi(), once + 1);
    QCOMPARE(destek::oku(dosya_), icerik);
  }

  // ata changes memory only; a reload discards both the changed key and the new one.
  void ata_bellekte_kalir_yukle_unutturur() {
    yaz("{\"tema\": \"koyu\"}");
    ayarlar::yukle();
    ayarlar::ata("tema", "acik");
    ayarlar::ata("ozel", "x");
    QCOMPARE(ayarlar::al("tema"), QJsonValue("acik"));
    QCOMPARE(ayarlar::al("ozel"), QJsonValue("x"));
    ayarlar::yukle();
    QCOMPARE(ayarlar::al("tema"), QJsonValue("koyu"));
    QVERIFY(ayarlar::al("ozel").isUndefined());
  }

  void kaydet_tam_bicim() {
    yaz("{\"tema\": \"koyu\", \"fazla\": 1, \"dil\": \"tr\"}");
    ayarlar::yukle();
    ayarlar::ata("yeni", "Türkçe ✓ \x01\t\"\\/");
    ayarlar::kaydet();
    // chopped(3) drops the closing CRLF and brace of dort, so the new key follows the four known
    // keys; the file's "fazla" key does not appear in the output.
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
    // bicimle formats members without touching the file: 1e20 becomes 1e+20, 1e-5 becomes 1e-05,
    // 100.0 becomes 100, -0.0 becomes 0, and an empty array or object stays on one line.
    ayarlar::Uyeler u{{"dil", QJsonArray{1, nesne, 2.5, 1e20, 1e-5, 100.0, -0.0, QJsonValue()}}};
    QCOMPARE(
        ayarlar::bicimle(u),
        QByteArray(
            "{\r\n  \"dil\": [\r\n    1,\r\n    {\r\n      \"a\": true,\r\n      \"b\": [],\r\n"
            "      \"c\": {}\r\n    },\r\n    2.5,\r\n    1e+20,\r\n    1e-05,\r\n    100,\r\n"
            "    0,\r\n    null\r\n  ]\r\n}"));
    // With no members the output is just "{}" with no line breaks.
    QCOMPARE(ayarlar::bicimle({}), QByteArray("{}"));
  }

  void yazilamayinca_bellek_gecerli_eski_dosya_kalir() {
    yaz("{\"dil\": \"en\"}");
    ayarlar::yukle();
    // A folder in the file's place: the save cannot replace it.
    QVERIFY(QFile::remove(dosya_));
    // A non-empty folder now stands at the file's path.
    QVERIFY(QDir().mkpath(dosya_ + "/icinde"));
    ayarlar::ata("dil", "tr");
    ayarlar::kaydet();
    QVERIFY(destek::oku(log_).contains("ERROR    korvane.ayarlar: ayarlar yazilamadi\r\n"));
    // A failed save keeps the in-memory value.
    QCOMPARE(ayarlar::al("dil"), QJsonValue("tr"));
    QVERIFY(QFileInfo(dosya_).isDir());
    QVERIFY(QDir(dosya_).removeRecursively());
    ayarlar::kaydet();  // the next save replaces whatever is there
    // tema is "sistem" because the loaded file held only dil.
    QCOMPARE(destek::oku(dosya_), dort("\"tr\"", "\"sistem\""));
  }
};

QTEST_GUILESS_MAIN(TestAyarlar)
#include "test_ayarlar.moc"
