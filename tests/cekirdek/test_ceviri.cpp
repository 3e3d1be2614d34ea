// Translations: lookup with fall-back, filling of fields, language choice, the
// language files' errors and the installed files' keys.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "dosya_yaz.h"
#include "fifo.h"
#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/ceviri.h"
#include "veri_dizini.h"

using namespace korvane;
using destek::yaz;
using korvane::ceviri::D;

namespace {

// Every text the program looks up, with the fields its callers give.
const QList<QPair<QString, QStringList>>& kullanilan_anahtarlar() {
  // Built once, on the first call, by the lambda; the loops below add key families that take no
  // fields.
  static const QList<QPair<QString, QStringList>> a = [] {
    QList<QPair<QString, QStringList>> l = {
        {"uygulama.ad", {}},
        {"adim.baslik", {"numara"}},
        {"adim.bos", {}},
        {"adim.tiklama.adli", {"ad", "tur", "pencere"}},
        {"adim.tiklama.adsiz", {"tur", "pencere"}},
        {"ayarlar.baslik", {}},
        {"ayarlar.genel", {}},
        {"ayarlar.dil", {}},
        {"ayarlar.dil.sistem", {}},
        {"ayarlar.tema", {}},
        {"ayarlar.tema.sistem", {}},
        {"ayarlar.tema.acik", {}},
        {"ayarlar.tema.koyu", {}},
        {"ayarlar.kisayollar", {}},
        {"ayarlar.kaydedilemedi", {}},
        {"ayarlar.kisayol_ayni", {}},
        {"ayarlar.kisayol_gecersiz", {"kisayol", "alan"}},
        {"ayarlar.kisayol_yaziyi_engeller", {"kisayol", "alan"}},
        {"ayarlar.kisayol.durdur", {}},
        {"ayarlar.kisayol.durakla", {}},
        {"ayarlar.tamam", {}},
        {"ayarlar.iptal", {}},
        {"ayarlar.yeniden_baslatma", {}},
        {"disa_aktar.baslik", {}},
        {"disa_aktar.format", {}},
        {"disa_aktar.dosya_sec", {}},
        {"disa_aktar.basarili", {"yol"}},
        {"disa_aktar.hata", {}},
        {"genel.hata", {}},
        {"genel.iptal", {}},
        {"hakkinda.baslik", {}},
        {"hakkinda.surum", {"surum"}},
        {"hakkinda.aciklama", {}},
        {"hakkinda.web", {}},
        {"hakkinda.destek", {}},
        {"hakkinda.gizlilik", {}},
        {"hakkinda.lisanslar", {}},
        {"hakkinda.telif", {"yil"}},
        {"hakkinda.kapat", {}},
        {"kayit.baslat", {}},
        {"kayit.baslatilamadi", {}},
        {"kayit.goruntu_yazilamadi", {"sayi"}},
        {"kayit.oge_bulanik", {"sayi"}},
        {"kayit.oge_gizlenmedi", {"sayi"}},
        {"kayit.durakla", {}},
        {"kayit.devam", {}},
        {"kayit.durdur", {}},
        {"kayit.adim_sayisi", {"sayi"}},
        {"kayit.kayan.kaydediyor", {}},
        {"kayit.kayan.duraklatildi", {}},
        {"pencere.kapat_onay", {}},
        {"pencere.aktarilmamis_onay", {"sayi"}},
        {"pencere.yeni_kayit_onay", {"sayi"}},
        {"yardim.baslik", {"urun"}},
        {"yardim.konular", {}},
        {"yardim.icerik", {}},
    };
    // Each export format adds a label key and a filter key, for example "disa_aktar.pdf" and
    // "disa_aktar.pdf_filtre".
    for (const char* f : {"html", "pdf", "docx", "gif"}) {
      l.append({QStringLiteral("disa_aktar.%1").arg(f), {}});
      l.append({QStringLiteral("disa_aktar.%1_filtre").arg(f), {}});
    }
    for (const char* d : {"bekliyor", "kaydediyor", "duraklatildi", "durduruldu"})
      l.append({QStringLiteral("kayit.durum.") + d, {}});
    for (const char* k :
         {"baslarken", "kayit", "disa_aktarma", "klavye", "gizlilik", "sorun_giderme", "sss"})
      l.append({QStringLiteral("yardim.konu.") + k, {}});
    for (const char* k :
         {"dugme",      "onay_kutusu",   "secim_kutusu",    "metin_alani", "baglanti",
          "resim",      "liste_ogesi",   "liste",           "menu",        "menu_cubugu",
          "menu_ogesi", "radyo_dugmesi", "kaydirma_cubugu", "sekme",       "sekme_ogesi",
          "metin",      "arac_cubugu",   "pencere",         "panel",       "agac",
          "bilinmeyen"})
      l.append({QStringLiteral("kontrol.") + k, {}});
    for (const char* m :
         {"dosya", "dosya.yeni", "dosya.disa_aktar", "dosya.cikis", "duzenle", "duzenle.sil",
          "duzenle.yukari_tasi", "duzenle.asagi_tasi", "araclar", "araclar.ayarlar", "yardim",
          "yardim.kilavuz", "yardim.sss", "yardim.log_klasoru", "yardim.destek", "yardim.hakkinda"})
      l.append({QStringLiteral("menu.") + m, {}});
    return l;
  }();
  return a;
}

// The text of the error that yukle() gives, empty when it gives none.
QString yukleme_hatasi(const QString& kod) {
  // Only std::runtime_error is turned into text; any other exception leaves the function and fails
  // the calling test.
  try {
    ceviri::yukle(kod);
  } catch (const std::runtime_error& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

}  // namespace

class TestCeviri : public QObject {
  Q_OBJECT

  QString kurulu_;     // the build tree's installed data
  QTemporaryDir kok_;  // the installed data of these tests
  // The language folder under kok_ that the tests write their tables into.
  QString diller_;

  QString log_metni() const {
    return QString::fromUtf8(destek::oku(destek::veri_dizini().gunluk_dosyasi()));
  }

 private Q_SLOTS:
  void initTestCase() {
    // The build tree's folder is read from the environment before qputenv points it at kok_, so
    // kurulu_ keeps the real files while every later ceviri call looks in the tests' folder.
    kurulu_ = qEnvironmentVariable("VANTIK_KURULUM_DIZINI") + "/korvane/diller";
    diller_ = kok_.path() + "/korvane/diller";
    QVERIFY(QDir().mkpath(diller_));
    qputenv("VANTIK_KURULUM_DIZINI", kok_.path().toUtf8());
    destek::gunlugu_kur();
    // The English table exercises a plain field, doubled and stray braces, a number value, an
    // unclosed field and singular forms, including one that is empty.
    yaz(diller_ + "/en.json",
        "{\"a.bir\": \"One\", \"a.iki\": \"Two\", \"a.bos\": \"English\", \"a.alan\": \"Step "
        "{numara}\", \"a.cift\": \"{{sabit}} {sayi} }} {{\", \"a.tek\": \"a { b } c {\", "
        "\"a.sayi\": 5, \"a.yarim\": \"{sayi\", \"s.adim\": \"{sayi} steps\", \"s.adim.tekil\": "
        "\"{sayi} step\", \"s.tek_bicim\": \"{sayi} files\", \"s.alanli\": \"{sayi} in {yer}\", "
        "\"s.alanli.tekil\": \"one in {yer}\", \"s.bos_tekil\": \"{sayi} rows\", "
        "\"s.bos_tekil.tekil\": "
        "\"\"}");
    // The Turkish table lacks "a.iki", has an empty "a.bos" and gives a singular only for "s.tr",
    // so lookups can be seen falling back to English key by key.
    yaz(diller_ + "/tr.json",
        "{\"a.bir\": \"Bir\", \"a.bos\": \"\", \"a.alan\": \"Adım {numara}\", \"s.adim\": \"{sayi} "
        "adım\", \"s.tr\": \"{sayi} satır\", \"s.tr.tekil\": \"tek satır\"}");
    // An upper-case ending still offers "de"; the text file and the folder named klasor.json must
    // never be offered.
    yaz(diller_ + "/de.JSON", "{}");
    yaz(diller_ + "/notlar.txt", "x");
    QVERIFY(QDir(diller_).mkpath("klasor.json"));
  }

  void yuklemeden_once_anahtar_doner() {
    // Qt runs the slots in declaration order, so this runs before any yukle(): English is active
    // and D returns the key itself, fields or not.
    QCOMPARE(ceviri::etkin_dil(), QString("en"));
    QCOMPARE(D("a.bir"), QString("a.bir"));
    QCOMPARE(D("a.alan", {{"numara", "3"}}), QString("a.alan"));
  }

  void diller_sirali_ve_kucuk_buyuk_harf_duyarsiz() {
    // The list is sorted and holds "de" from de.JSON, while notlar.txt and klasor.json are left
    // out.
    QCOMPARE(ceviri::diller(), QStringList({"de", "en", "tr"}));
  }

  void dil_secimi_data() {
    QTest::addColumn<QJsonValue>("tercih");
    QTest::addColumn<QStringList>("sistem");
    QTest::addColumn<QString>("beklenen");
    // With "sistem" the system tags are tried in order: the first tag's language has no file, so
    // the second tag's "tr" wins.
    QTest::newRow("sistem, de-DE sonra tr-TR")
        << QJsonValue("sistem") << QStringList{"xx-DE", "tr-TR"} << "tr";
    QTest::newRow("sistem, eslesen yok") << QJsonValue("sistem") << QStringList{"fr-FR"} << "en";
    QTest::newRow("acik secim") << QJsonValue("tr") << QStringList{"de-DE"} << "tr";
    // A preference in capitals is not taken as a code; the system tag "fr" has no file either, so
    // the result is English.
    QTest::newRow("buyuk harf kod degil") << QJsonValue("TR") << QStringList{"fr"} << "en";
    // A preferred language without a file falls through to the system list, where "de-AT" gives
    // "de".
    QTest::newRow("dosyasi olmayan") << QJsonValue("ja") << QStringList{"de-AT"} << "de";
    // A non-text preference also uses the system list, where the language part of "TR-tr" matches
    // "tr" regardless of case.
    QTest::newRow("metin olmayan deger") << QJsonValue(5) << QStringList{"TR-tr"} << "tr";
    // An underscore does not split a tag, so "tr_TR" matches no file and the next tag, "de", is
    // chosen.
    QTest::newRow("alt cizgi ayirmaz")
        << QJsonValue("sistem") << QStringList{"tr_TR", "de"} << "de";
    // A null preference uses the system list too, and only the first part of a three-part tag
    // counts.
    QTest::newRow("uc parcali etiket") << QJsonValue() << QStringList{"de-Latn-DE"} << "de";
  }
  void dil_secimi() {
    QFETCH(QJsonValue, tercih);
    QFETCH(QStringList, sistem);
    QFETCH(QString, beklenen);
    QCOMPARE(ceviri::dil_sec(tercih, sistem), beklenen);
  }

  void arama_ve_doldurma() {
    // From here on Turkish is active, and each missing Turkish key falls back to its English text.
    ceviri::yukle("tr");
    QCOMPARE(ceviri::etkin_dil(), QString("tr"));
    QCOMPARE(D("a.bir"), QString("Bir"));
    QCOMPARE(D("a.iki"), QString("Two"));      // missing in Turkish
    QCOMPARE(D("a.bos"), QString("English"));  // empty counts as missing
    QCOMPARE(D("yok.boyle"), QString("yok.boyle"));
    QCOMPARE(D("yok.boyle", {{"sayi", "2"}}), QString("yok.boyle"));
    // A value that is not text counts as missing in both tables, so the key itself is returned.
    QCOMPARE(D("a.sayi"), QString("a.sayi"));  // not a text
    QCOMPARE(D("a.alan", {{"numara", "3"}}), QString("Adım 3"));
    // Without values the text comes back with its field unfilled, and a value that names no field
    // in the text is ignored.
    QCOMPARE(D("a.alan"), QString("Adım {numara}"));
    QCOMPARE(D("a.alan", {{"numara", "3"}, {"fazla", "x"}}), QString("Adım 3"));
    // Values are put in once and never read again as fields.
    QCOMPARE(D("a.alan", {{"numara", "{numara} {{x}}"}}), QString("Adım {numara} {{x}}"));
    // Doubled braces collapse to single ones only when values are given; with no values the text
    // is returned untouched, as the next line shows.
    QCOMPARE(D("a.cift", {{"sayi", "2"}}), QString("{sabit} 2 } {"));
    QCOMPARE(D("a.cift"), QString("{{sabit}} {sayi} }} {{"));
  }

  // A count of 1 takes the singular of the language that gives the text; a
  // language without it, or with it empty, uses its one form for every count.
  void tekil_bicim_data() {
    QTest::addColumn<QString>("dil");
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<qint64>("sayi");
    QTest::addColumn<QString>("beklenen");
    // D_sayili takes the ".tekil" text only for a count of exactly 1, so 0, -1 and 11 all use the
    // plural form.
    QTest::newRow("en 1") << "en"
                          << "s.adim" << qint64(1) << "1 step";
    QTest::newRow("en 2") << "en"
                          << "s.adim" << qint64(2) << "2 steps";
    QTest::newRow("en 0") << "en"
                          << "s.adim" << qint64(0) << "0 steps";
    QTest::newRow("en -1") << "en"
                           << "s.adim" << qint64(-1) << "-1 steps";
    QTest::newRow("en 11") << "en"
                           << "s.adim" << qint64(11) << "11 steps";
    QTest::newRow("no singular") << "en"
                                 << "s.tek_bicim" << qint64(1) << "1 files";
    // An empty singular is treated as absent, so the plural form is used even for 1.
    QTest::newRow("empty singular") << "en"
                                    << "s.bos_tekil" << qint64(1) << "1 rows";
    // Fields other than "sayi" are filled from the given map, here "yer" becoming "Ankara".
    QTest::newRow("other fields") << "en"
                                  << "s.alanli" << qint64(1) << "one in Ankara";
    // The singular comes only from the table that gave the text, so Turkish "s.adim" never borrows
    // English's "{sayi} step".
    QTest::newRow("tr without singular, not English's") << "tr"
                                                        << "s.adim" << qint64(1) << "1 adım";
    QTest::newRow("tr singular") << "tr"
                                 << "s.tr" << qint64(1) << "tek satır";
    QTest::newRow("tr other") << "tr"
                              << "s.tr" << qint64(3) << "3 satır";
    // When Turkish lacks the key, both the text and its singular come from English.
    QTest::newRow("missing in tr, English singular") << "tr"
                                                     << "s.alanli" << qint64(1) << "one in Ankara";
    QTest::newRow("missing everywhere") << "tr"
                                        << "s.yok" << qint64(1) << "s.yok";
  }
  void tekil_bicim() {
    QFETCH(QString, dil);
    QFETCH(QString, anahtar);
    QFETCH(qint64, sayi);
    QFETCH(QString, beklenen);
    // Each row loads its own language; the last row leaves Turkish active for the test that
    // follows.
    ceviri::yukle(dil);
    QCOMPARE(ceviri::D_sayili(anahtar, sayi, {{"yer", "Ankara"}}), beklenen);
  }

  void eksik_alan_yazildigi_gibi_kalir_ve_uyarilir() {
    // Relies on Turkish still being active. A field with no value stays as written, and a warning
    // naming the key and the field is logged.
    QCOMPARE(D("a.alan", {{"sayi", "1"}}), QString("Adım {numara}"));
    // A name with spaces is its own field, " b ", and the unclosed brace at the end is reported as
    // the field "{".
    QCOMPARE(D("a.tek", {{"b", "1"}}), QString("a { b } c {"));
    // An unclosed field is never filled, even when its name is given.
    QCOMPARE(D("a.yarim", {{"sayi", "1"}}), QString("{sayi"));
    const QString log = log_metni();
    // Each warning is a whole log line ending in "\r\n", so these checks also fix the line format.
    QVERIFY(log.contains(
        "WARNING  korvane.ceviri: ceviri alani eksik: anahtar=a.alan alan=numara\r\n"));
    QVERIFY(log.contains("anahtar=a.tek alan= b \r\n"));
    QVERIFY(log.contains("anahtar=a.tek alan={\r\n"));
  }

  void dosyasi_kaybolan_dil_ingilizce_olur() {
    // "ja" no longer has a file, so loading it leaves English active.
    ceviri::yukle("ja");
    QCOMPARE(ceviri::etkin_dil(), QString("en"));
    QCOMPARE(D("a.bir"), QString("One"));
    // A code shaped like a relative path is refused rather than resolved, so English stays active.
    ceviri::yukle("../diller/tr");  // never a path
    QCOMPARE(ceviri::etkin_dil(), QString("en"));
  }

  void bozuk_dosyalar_hata_verir_data() {
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<QString>("kod");
    // A null content means the file is deleted. A broken English table fails a load of any
    // language, as in the row that loads "tr", and so does a broken chosen table.
    QTest::newRow("ingilizce eksik") << "en.json" << QByteArray() << "en";
    QTest::newRow("ingilizce bozuk") << "en.json" << QByteArray("{\"a\": ") << "tr";
    QTest::newRow("ingilizce dizi") << "en.json" << QByteArray("[]") << "en";
    QTest::newRow("ingilizce bom") << "en.json" << QByteArray("\xEF\xBB\xBF{}") << "en";
    QTest::newRow("ingilizce gecersiz utf8")
        << "en.json" << QByteArray("{\"a\": \"\xC3\"}") << "en";
    QTest::newRow("secilen bozuk") << "tr.json" << QByteArray("{\"a\": 1,}") << "tr";
    QTest::newRow("secilen metin") << "tr.json" << QByteArray("\"x\"") << "tr";
  }
  void bozuk_dosyalar_hata_verir() {
    QFETCH(QString, dosya);
    QFETCH(QByteArray, icerik);
    QFETCH(QString, kod);
    const QString yol = diller_ + "/" + dosya;
    // The original bytes are saved first and written back before any check, so a failing check
    // never leaves a broken table for later tests.
    const QByteArray eski = destek::oku(yol);
    if (icerik.isNull()) {
      QVERIFY(QFile::remove(yol));
    } else {
      yaz(yol, icerik);
    }
    const QString metin = yukleme_hatasi(kod);
    yaz(yol, eski);
    // The file by its name, never by its path.
    QVERIFY2(metin.startsWith("cannot use the language file " + dosya + ": "), qPrintable(metin));
    // The message must not contain the temporary folder, so no part of the path leaks through it.
    QVERIFY2(!metin.contains(kok_.path()), qPrintable(metin));
    // Reloading Turkish after the restore shows the tables work again.
    ceviri::yukle("tr");
    QCOMPARE(D("a.bir"), QString("Bir"));
  }

  // A language file past the limit is an error naming the file, refused by its
  // size before it is read (logged); one at the limit loads.
  void siniri_asan_dil_dosyasi_data() {
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<qint64>("boyut");
    // Rows at the limit, one byte over and 1 GiB; only the last writes tr.json, so there it is the
    // chosen table that is too large.
    QTest::newRow("english at the limit") << "en.json" << ceviri::DOSYA_SINIRI;
    QTest::newRow("english one byte past") << "en.json" << ceviri::DOSYA_SINIRI + 1;
    QTest::newRow("chosen, 1 GiB sparse") << "tr.json" << (qint64{1} << 30);
  }
  void siniri_asan_dil_dosyasi() {
    QFETCH(QString, dosya);
    QFETCH(qint64, boyut);
    const QString yol = diller_ + "/" + dosya;
    const QByteArray eski = destek::oku(yol);
    // The warnings already in the log are counted first, so each row checks for exactly one new
    // warning or none.
    const qsizetype once = log_metni().count("dosya siniri asildi");
    {
      // A valid table, then blanks up to the size (a hole past a few MiB).
      QFile f(yol);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(eski);
      // Padding is written only up to one byte past the limit, and resize() adds the rest as a
      // hole. For the row at the limit the file is exactly the limit, for the next it is one byte
      // more, and the 1 GiB row writes limit + 1 bytes before growing it.
      const qint64 dolgu = std::min<qint64>(boyut, ceviri::DOSYA_SINIRI + 1) - eski.size();
      f.write(QByteArray(dolgu, ' '));
      QVERIFY(f.resize(boyut));
    }
    const QString metin = yukleme_hatasi("tr");
    yaz(yol, eski);
    // At the limit the table loads with no error and no new warning.
    if (boyut <= ceviri::DOSYA_SINIRI) {
      QCOMPARE(metin, QString());
      QCOMPARE(log_metni().count("dosya siniri asildi"), once);
    } else {
      QCOMPARE(metin, QStringLiteral("cannot use the language file %1: larger than %2 bytes")
                          .arg(dosya)
                          .arg(ceviri::DOSYA_SINIRI));
      QCOMPARE(log_metni().count("dosya siniri asildi"), once + 1);
    }
    ceviri::yukle("tr");
    QCOMPARE(D("a.bir"), QString("Bir"));
  }

  // A FIFO in a language file's place is never waited on: as the English file it
  // is an error naming the file (never its path), as another language it is not
  // offered.
  void fifo_dil_dosyasi() {
    const QString en = diller_ + "/en.json";
    const QByteArray eski = destek::oku(en);
    // The English table is moved aside so a FIFO can take its name, then renamed back once the
    // FIFOs are gone.
    QVERIFY(QFile::rename(en, en + ".yedek"));
    QStringList sunulan;
    QString metin;
    bool beklendi = false;
    {
      // Both FIFOs live only in this scope. If either cannot be made, sunulan and metin stay empty
      // and the checks below fail.
      destek::Fifo fifo(en);
      destek::Fifo fifo_fr(diller_ + "/fr.json");
      if (fifo.var() && fifo_fr.var()) {
        sunulan = ceviri::diller();
        metin = yukleme_hatasi("tr");
        // Read while the FIFOs still exist; the check below fails with its message if the load
        // waited on one.
        beklendi = fifo.beklendi();
      }
    }
    QVERIFY(QFile::rename(en + ".yedek", en));
    QCOMPARE(destek::oku(en), eski);
    QVERIFY2(!beklendi, "the load waited on the FIFO");
    // Neither the English FIFO nor the added fr.json FIFO is offered; only the regular tables are.
    QCOMPARE(sunulan, QStringList({"de", "tr"}));
    QCOMPARE(metin, QString("cannot use the language file en.json: not a regular file"));
  }

  void qt_cevirisi() {
    QCoreApplication& uyg = *QCoreApplication::instance();
    // Two Qt translation folders are searched. "en" yields no translator, while "tr" yields one
    // parented to the application, which then owns it.
    QCOMPARE(ceviri::qt_ceviri_klasorleri().size(), 2);
    QVERIFY(ceviri::qt_ceviri_yukle(&uyg, "en") == nullptr);
    QTranslator* tr = ceviri::qt_ceviri_yukle(&uyg, "tr");
    QVERIFY(tr != nullptr);
    QCOMPARE(tr->parent(), &uyg);
    // Neither the "en" nor the "tr" load logged a missing translation; only the unknown "xx" below
    // does.
    QVERIFY(!log_metni().contains("qt translation missing"));
    QVERIFY(ceviri::qt_ceviri_yukle(&uyg, "xx") == nullptr);
    QVERIFY(log_metni().contains("WARNING  korvane.ceviri: qt translation missing: xx\r\n"));
  }

  // What is offered is what loads, in any letter case of the ending; the code keeps
  // the case of the name.
  void sunulan_dil_yuklenir_data() {
    QTest::addColumn<QString>("kod");
    // Each added table holds its own file name as "a.bir", so the text shows which file loaded;
    // de.JSON is an empty table, so it falls back to English "One".
    QTest::addColumn<QString>("metin");  // of "a.bir"; null: not offered
    QTest::newRow("kucuk uzanti") << QString("tr") << "Bir";
    QTest::newRow("buyuk uzanti") << QString("de") << "One";  // an empty table
    QTest::newRow("karisik uzanti") << QString("it") << "it.jSoN";
    QTest::newRow("buyuk harfli kod") << QString("PT") << "PT.Json";
    // With both es.json and es.JSON present, the lower-case ending is the one loaded.
    QTest::newRow("iki uzantidan kucugu") << QString("es") << "es.json";
    QTest::newRow("gizli dosya") << QString(".gz") << ".gz.json";
    QTest::newRow("baglanti") << QString("ba") << "ba.json";
    // The code keeps the case of the name, so "pt" does not load PT.Json and is not offered.
    QTest::newRow("kodun harfi baska") << QString("pt") << QString();
    // A hidden file and a link to a table are offered, but a link that leads nowhere is not.
    QTest::newRow("kirik baglanti") << QString("kb") << QString();
    QTest::newRow("baska uzanti") << QString("x.json.bak") << QString();
    QTest::newRow("yalniz uzanti") << QString("") << QString();
    QTest::newRow("klasor") << QString("klasor") << QString();
  }
  void sunulan_dil_yuklenir() {
    QFETCH(QString, kod);
    QFETCH(QString, metin);
    QStringList ekler;
    // Holds a reference to ekler, so entries appended after it is made are still removed, even
    // when a QCOMPARE returns from the test early.
    struct Temizle {
      const QStringList& l;
      ~Temizle() {
        for (const QString& y : l) QFile::remove(y);
      }
    } temizle{ekler};
    auto ekle = [&](const QString& ad, const QByteArray& veri) {
      yaz(diller_ + "/" + ad, veri);
      ekler.append(diller_ + "/" + ad);
    };
    // Each offered file says which it is.
    for (const QString ad :
         {"it.jSoN", "PT.Json", "es.json", "es.JSON", ".gz.json", "x.json.bak", ".json"})
      ekle(ad, "{\"a.bir\": \"" + ad.toUtf8() + "\"}");
    ekle("ba-hedef", "{\"a.bir\": \"ba.json\"}");
    // The links are listed for removal before they are made, so they are removed even if linking
    // fails.
    ekler << diller_ + "/ba.json" << diller_ + "/kb.json";
    QVERIFY(QFile::link(diller_ + "/ba-hedef", diller_ + "/ba.json"));
    QVERIFY(QFile::link(diller_ + "/yok", diller_ + "/kb.json"));

    ceviri::yukle(kod);
    QCOMPARE(ceviri::etkin_dil(), metin.isNull() ? QString("en") : kod);
    QCOMPARE(D("a.bir"), metin.isNull() ? QString("One") : metin);
    const QStringList sunulan = ceviri::diller();
    QCOMPARE(sunulan.contains(kod), !metin.isNull());
    // The offered list is the same in every row and sorted by character code, so ".gz" and "PT"
    // come before the lower-case codes.
    QCOMPARE(sunulan, QStringList({".gz", "PT", "ba", "de", "en", "es", "it", "tr"}));
  }

  // The installed files hold every text the program uses, with no field its
  // callers do not give, and no key the other file lacks; a singular form is
  // optional, only for a text with a count, and names the same fields.
  void kurulu_dosyalar_tam_data() {
    QTest::addColumn<QString>("dil");
    QTest::newRow("en") << "en";
    QTest::newRow("tr") << "tr";
  }
  void kurulu_dosyalar_tam() {
    QFETCH(QString, dil);
    // These tables come from kurulu_, the real installed files, not from the tests' folder.
    const auto tablo = ceviri::tablo_ayristir(destek::oku(kurulu_ + "/" + dil + ".json"));
    const auto ingilizce = ceviri::tablo_ayristir(destek::oku(kurulu_ + "/en.json"));
    QHash<QString, QString> metinler;
    QHash<QString, QString> tekiller;
    // Keys ending in ".tekil" are kept apart as singular forms; every other key is a main text.
    for (const auto& [k, v] : tablo) (k.endsWith(".tekil") ? tekiller : metinler).insert(k, v);
    static const QRegularExpression alan("\\{([^{}]*)\\}");
    const auto alanlari_denetle = [](const QString& anahtar, QString metin,
                                     const QStringList& alanlar) {
      // Doubled braces are removed first so escaped braces are not read as fields; the pattern
      // then finds each brace pair with no brace inside it.
      metin.replace("{{", "").replace("}}", "");
      for (auto m = alan.globalMatch(metin); m.hasNext();) {
        const QString ad = m.next().captured(1);
        QVERIFY2(alanlar.contains(ad), qPrintable(anahtar + ": " + ad));
      }
      // A brace left over, such as an unclosed one, is accepted only in a text whose callers give
      // some field.
      QVERIFY2(!metin.contains('{') || alanlar.size() > 0, qPrintable(anahtar));
    };
    for (const auto& [anahtar, alanlar] : kullanilan_anahtarlar()) {
      // Every key the program uses must have a non-empty text in this table.
      QVERIFY2(!metinler.value(anahtar).isEmpty(), qPrintable(anahtar));
      alanlari_denetle(anahtar, metinler.value(anahtar), alanlar);
      const QString tekil = anahtar + ".tekil";
      if (tekiller.contains(tekil)) {
        // A singular is allowed only for a text with a "sayi" field, and take() removes it, so any
        // singular left afterwards belongs to an unused key.
        QVERIFY2(alanlar.contains("sayi"), qPrintable(tekil));
        alanlari_denetle(tekil, tekiller.take(tekil), alanlar);
      }
    }
    // No main text beyond the used keys; comparing with English's count below also means neither
    // installed table has a key the other lacks.
    QCOMPARE(metinler.size(), kullanilan_anahtarlar().size());
    QVERIFY2(tekiller.isEmpty(), qPrintable(tekiller.keys().join(", ")));
    int ingilizce_metin = 0;
    for (const auto& [k, v] : ingilizce) ingilizce_metin += !k.endsWith(".tekil");
    QCOMPARE(metinler.size(), ingilizce_metin);
  }
};

QTEST_GUILESS_MAIN(TestCeviri)
#include "test_ceviri.moc"
