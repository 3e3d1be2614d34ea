// The token sets and the layout constants.
#include <QSet>
#include <QtTest>
#include <type_traits>
#include <unordered_set>

#include "korvane/arayuz/zentrova_tema/zentrova_tema.h"

using namespace korvane::arayuz::zentrova_tema;

// A set cannot change once built, and all twelve tokens are required.
static_assert(!std::is_assignable_v<decltype((ACIK.vurgu)), QLatin1String>);
// Copy assignment is ruled out for the whole set, so a global such as ACIK can't be overwritten by
// another set.
static_assert(!std::is_copy_assignable_v<Belirtecler>);
// With no default constructor, a set can only be built with every colour given, as esitlik_ve_ozet
// does with twelve strings.
static_assert(!std::is_default_constructible_v<Belirtecler>);
// Eleven strings must not compile. Together with the twelve-argument construction in
// esitlik_ve_ozet, this pins the constructor at exactly twelve tokens, with no defaulted trailing
// ones.
static_assert(!std::is_constructible_v<Belirtecler, QLatin1String, QLatin1String, QLatin1String,
                                       QLatin1String, QLatin1String, QLatin1String, QLatin1String,
                                       QLatin1String, QLatin1String, QLatin1String, QLatin1String>);
// The body point size is an empty optional, so code reading it has to fall back to the widget's
// own font size.
static_assert(!PUNTO_GOVDE.has_value());
// The spacing scale is compared as a whole array at compile time, so a changed or added step
// breaks the build rather than a test run.
static_assert(BOSLUKLAR == std::array<int, 6>{4, 8, 12, 16, 24, 32});

class TestBelirtecler : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row pairs one field, read from both sets, with its expected light and dark hex text. The
  // row name is the field name, so a failure points straight at the token.
  void degerler_data() {
    QTest::addColumn<QString>("acik");
    QTest::addColumn<QString>("koyu");
    QTest::addColumn<QString>("acik_beklenen");
    QTest::addColumn<QString>("koyu_beklenen");
    // The lambda turns the QLatin1String tokens into QString so QFETCH can read them by column
    // type.
    auto satir = [](const char* ad, QLatin1String a, QLatin1String k, const char* ab,
                    const char* kb) {
      QTest::newRow(ad) << QString(a) << QString(k) << QString(ab) << QString(kb);
    };
    satir("vurgu", ACIK.vurgu, KOYU.vurgu, "#3A7BFD", "#8AB4FF");
    satir("vurgu_dolgu", ACIK.vurgu_dolgu, KOYU.vurgu_dolgu, "#2B62D9", "#8AB4FF");
    satir("vurgu_dolgu_metin", ACIK.vurgu_dolgu_metin, KOYU.vurgu_dolgu_metin, "#FFFFFF",
          "#0B1017");
    satir("vurgu_acik", ACIK.vurgu_acik, KOYU.vurgu_acik, "#EAF1FF", "#16233A");
    satir("metin", ACIK.metin, KOYU.metin, "#0F141B", "#EEF2F7");
    satir("metin_soluk", ACIK.metin_soluk, KOYU.metin_soluk, "#566171", "#9AA7B6");
    satir("zemin", ACIK.zemin, KOYU.zemin, "#FFFFFF", "#0B1017");
    satir("zemin_alt", ACIK.zemin_alt, KOYU.zemin_alt, "#F5F7FA", "#121923");
    satir("cizgi", ACIK.cizgi, KOYU.cizgi, "#E2E7EE", "#253041");
    satir("olumlu", ACIK.olumlu, KOYU.olumlu, "#1A7F4B", "#4CC38A");
    satir("uyari", ACIK.uyari, KOYU.uyari, "#9A5B00", "#F0B34A");
    satir("olumsuz", ACIK.olumsuz, KOYU.olumsuz, "#B4232A", "#FF7B80");
  }
  // Runs once for each row of degerler_data.
  void degerler() {
    QFETCH(QString, acik);
    QFETCH(QString, koyu);
    QFETCH(QString, acik_beklenen);
    QFETCH(QString, koyu_beklenen);
    QCOMPARE(acik, acik_beklenen);
    QCOMPARE(koyu, koyu_beklenen);
    // Every token is an opaque colour that QColor reads.
    for (const QString& t : {acik, koyu}) {
      // Besides matching the exact text, each token must parse as a colour. The alpha check of 255
      // rules out an eight-digit hex that carries transparency.
      QVERIFY(QColor::isValidColor(t));
      QCOMPARE(QColor(t).alpha(), 255);
    }
  }

  // Equality and hashing are checked together because the unordered_set below relies on both
  // agreeing.
  void esitlik_ve_ozet() {
    // Built with the same twelve values as ACIK, in field order. It must compare equal and hash
    // the same even though it is a separate object.
    const Belirtecler acik_kopya(
        QLatin1String("#3A7BFD"), QLatin1String("#2B62D9"), QLatin1String("#FFFFFF"),
        QLatin1String("#EAF1FF"), QLatin1String("#0F141B"), QLatin1String("#566171"),
        QLatin1String("#FFFFFF"), QLatin1String("#F5F7FA"), QLatin1String("#E2E7EE"),
        QLatin1String("#1A7F4B"), QLatin1String("#9A5B00"), QLatin1String("#B4232A"));
    QVERIFY(acik_kopya == ACIK);
    QVERIFY(ACIK != KOYU);
    QCOMPARE(qHash(acik_kopya), qHash(ACIK));
    // One field different is another set.
    const Belirtecler baska(
        QLatin1String("#3A7BFD"), QLatin1String("#2B62D9"), QLatin1String("#FFFFFF"),
        QLatin1String("#EAF1FF"), QLatin1String("#0F141B"), QLatin1String("#566171"),
        QLatin1String("#FFFFFF"), QLatin1String("#F5F7FA"), QLatin1String("#E2E7EE"),
        QLatin1String("#1A7F4B"), QLatin1String("#9A5B00"), QLatin1String("#B4232B"));
    // Only the last token differs (#B4232A against #B4232B), so equality must compare every field,
    // up to the last.
    QVERIFY(baska != ACIK);
    // acik_kopya collapses into ACIK, which leaves two elements: ACIK and KOYU.
    const std::unordered_set<Belirtecler> kume{ACIK, KOYU, acik_kopya};
    QCOMPARE(kume.size(), size_t(2));
    // The shared values are separate fields all the same.
    QCOMPARE(KOYU.vurgu, KOYU.vurgu_dolgu);
    QCOMPARE(ACIK.vurgu_dolgu_metin, ACIK.zemin);
    QCOMPARE(KOYU.vurgu_dolgu_metin, KOYU.zemin);
  }

  // Fixed layout sizes, weights and timing. A change to any of them shows on screen and must be
  // reflected here.
  void sabitler() {
    QCOMPARE(QString(SURUM), QString("1.2.1"));
    QCOMPARE(YARICAP_KONTROL, 4);
    QCOMPARE(YARICAP_PANEL, 8);
    QCOMPARE(PUNTO_ALT_BASLIK, 11);
    QCOMPARE(PUNTO_BASLIK, 14);
    QVERIFY(KALIN_ALT_BASLIK && KALIN_BASLIK);
    QCOMPARE(ANIMASYON_SURE_MAKS_MS, 200);
  }
};

// Only tokens and constants are checked and no widget is built, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestBelirtecler)
#include "test_belirtecler.moc"
