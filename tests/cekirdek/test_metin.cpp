// Step captions over the installed English and Turkish language files.
#include <QtTest>
#include <thread>

#include "korvane/cekirdek/metin.h"
#include "korvane/cekirdek/ceviri.h"

using korvane::cekirdek::adim_metni;
using korvane::cekirdek::OgeBilgisi;
namespace ceviri = korvane::ceviri;

namespace {
// fromStdString decodes adim_metni's bytes as UTF-8, which keeps the curly quotes and non-ASCII
// names comparable with the QStringLiteral expectations.
QString m(const OgeBilgisi& oge) { return QString::fromStdString(adim_metni(oge)); }
}  // namespace

class TestMetin : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // English is loaded once before all cases; the cases that switch languages load "en" again
  // before they finish, so later cases still see English.
  void initTestCase() { ceviri::yukle(QStringLiteral("en")); }

  // OgeBilgisi fields are given in the order name, control word, window title, password flag. The
  // rows show that an empty title becomes "?", that an empty name drops the quoted name, that a
  // default element reads as "element", that the password flag does not change the caption, that
  // braces in a name or title are not taken as placeholders, and that a control word without a
  // translation shows as its key.
  void ingilizce_data() {
    QTest::addColumn<OgeBilgisi>("oge");
    QTest::addColumn<QString>("metin");
    QTest::newRow("adli") << OgeBilgisi{"Save", "dugme", "Notepad"}
                          << QStringLiteral("Click the “Save” button in “Notepad”.");
    QTest::newRow("adsiz") << OgeBilgisi{"", "metin_alani", "Notepad"}
                           << QStringLiteral("Click the text field in “Notepad”.");
    QTest::newRow("basliksiz adli")
        << OgeBilgisi{"OK", "dugme", ""} << QStringLiteral("Click the “OK” button in “?”.");
    QTest::newRow("varsayilan") << OgeBilgisi{} << QStringLiteral("Click the element in “?”.");
    QTest::newRow("sifre alani ayni") << OgeBilgisi{"", "metin_alani", "Login", true}
                                      << QStringLiteral("Click the text field in “Login”.");
    QTest::newRow("agac") << OgeBilgisi{"", "agac", "Explorer"}
                          << QStringLiteral("Click the tree in “Explorer”.");
    QTest::newRow("suslu parantezler degismez")
        << OgeBilgisi{"{tur} {{x}}", "dugme", "{pencere}"}
        << QStringLiteral("Click the “{tur} {{x}}” button in “{pencere}”.");
    QTest::newRow("metinsiz kelime anahtar olur")
        << OgeBilgisi{"", "yok_boyle", "W"}
        << QStringLiteral("Click the kontrol.yok_boyle in “W”.");
    QTest::newRow("utf-8") << OgeBilgisi{"Kaydet ğüşıöç", "dugme", "Belge — Düzenleyici"}
                           << QStringLiteral(
                                  "Click the “Kaydet ğüşıöç” button in “Belge — Düzenleyici”.");
  }
  void ingilizce() {
    QFETCH(OgeBilgisi, oge);
    QFETCH(QString, metin);
    QCOMPARE(m(oge), metin);
  }

  // Bidirectional embedding, override and isolate controls in a name or title are
  // dropped, so the caption's own quotes and full stop stay where its text puts them.
  void yon_denetimleri_dusurulur_data() {
    QTest::addColumn<OgeBilgisi>("oge");
    QTest::addColumn<QString>("metin");
    // The element fields are std::string, so QString test text is converted to UTF-8 first.
    const auto u8 = [](const QString& s) { return s.toStdString(); };
    // These are the nine Unicode bidirectional embedding, override and isolate controls, U+202A to
    // U+202E and U+2066 to U+2069.
    const char16_t denetimler[] = {0x202A, 0x202B, 0x202C, 0x202D, 0x202E,
                                   0x2066, 0x2067, 0x2068, 0x2069};
    for (const char16_t c : denetimler) {
      const QString d(QChar{c});
      // Each control goes inside the name and on both sides of the title, and the row is named by
      // its code, for example "U+202E".
      QTest::addRow("U+%04X", unsigned(c))
          << OgeBilgisi{u8("Sa" + d + "ve"), "dugme", u8(d + "Notepad" + d)}
          << QStringLiteral("Click the “Save” button in “Notepad”.");
    }
    QTest::newRow("sagdan sola ve geri")
        << OgeBilgisi{"\u2067ملف\u2069 \u202Bاحفظ\u202C", "dugme", "\u202Etxt.exe"}
        << QStringLiteral("Click the “ملف احفظ” button in “txt.exe”.");
    // Once its controls are dropped, the name is empty and the title is empty, so the caption
    // takes the unnamed form with "?" as its window.
    QTest::newRow("yalniz denetim olan ad adsiz sayilir")
        << OgeBilgisi{"\u202E\u202C", "dugme", "\u2066"}
        << QStringLiteral("Click the button in “?”.");
    // Neighbours of the two ranges and the marks are kept.
    QTest::newRow("komsular kalir")
        << OgeBilgisi{"a\u2029b\u202Fc\u2065d\u206Ae", "dugme", "x\u200Fy\u200Ez"}
        << QStringLiteral("Click the “a\u2029b\u202Fc\u2065d\u206Ae” button in “x\u200Fy\u200Ez”.");
  }
  void yon_denetimleri_dusurulur() {
    QFETCH(OgeBilgisi, oge);
    QFETCH(QString, metin);
    QCOMPARE(m(oge), metin);
  }

  // The captions are built while "tr" is loaded and English is reloaded before any QCOMPARE. A
  // failing comparison returns from the case, and reloading first keeps that return from leaving
  // Turkish in place for later cases. The last comparison shows that controls are dropped the same
  // way in Turkish.
  void turkce() {
    ceviri::yukle(QStringLiteral("tr"));
    const QString adli = m({"Kaydet", "dugme", "Not Defteri"});
    const QString adsiz = m({"", "dugme", ""});
    const QString yonlu = m({"Kaydet\u202E", "dugme", "\u2067Not Defteri"});
    ceviri::yukle(QStringLiteral("en"));
    QCOMPARE(adli, QStringLiteral("“Not Defteri” penceresinde “Kaydet” öğesine tıklayın (düğme)."));
    QCOMPARE(adsiz, QStringLiteral("“?” penceresinde tıklayın (düğme)."));
    QCOMPARE(yonlu, adli);
  }

  // D returns the key unchanged when a language has no text for it, as the "yok_boyle" row shows,
  // so inequality proves that each listed word is translated in both files.
  void her_kontrol_kelimesinin_metni_var() {
    for (const char* kelime :
         {"dugme",      "onay_kutusu",   "secim_kutusu",    "metin_alani", "baglanti",
          "resim",      "liste_ogesi",   "liste",           "menu",        "menu_cubugu",
          "menu_ogesi", "radyo_dugmesi", "kaydirma_cubugu", "sekme",       "sekme_ogesi",
          "metin",      "arac_cubugu",   "pencere",         "panel",       "agac",
          "bilinmeyen"}) {
      const QString anahtar = QStringLiteral("kontrol.") + QLatin1String(kelime);
      for (const char* dil : {"en", "tr"}) {
        ceviri::yukle(QLatin1String(dil));
        QVERIFY2(korvane::D(anahtar) != anahtar, qPrintable(anahtar + " " + dil));
      }
    }
    ceviri::yukle(QStringLiteral("en"));
  }

  // Four threads each build the same caption 500 times at once. Mismatches go into an atomic
  // counter so the threads can raise it without a data race, and the only comparison runs after
  // every thread has joined.
  void is_parcaciklarindan_ayni_anda() {
    const QString beklenen = m({"Save", "dugme", "Notepad"});
    std::vector<std::thread> isler;
    std::atomic<int> farkli{0};
    for (int t = 0; t < 4; ++t) {
      isler.emplace_back([&] {
        for (int i = 0; i < 500; ++i)
          if (m({"Save", "dugme", "Notepad"}) != beklenen) ++farkli;
      });
    }
    for (auto& t : isler) t.join();
    QCOMPARE(farkli.load(), 0);
  }
};

QTEST_GUILESS_MAIN(TestMetin)
#include "test_metin.moc"
