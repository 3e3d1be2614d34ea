// Style choice, palette and following the colour scheme.
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <optional>
#include <vector>

#include "korvane/arayuz/renk_semasi.h"
#include "korvane/arayuz/zentrova_tema/zentrova_tema.h"

using namespace korvane::arayuz::zentrova_tema;
using korvane::arayuz::renk_semasi::ipucu;
using korvane::arayuz::renk_semasi::Sema;

namespace {

// Pairs a palette role with its expected token, held as pointers to Belirtecler members, so one
// table checks both ACIK and KOYU.
struct RolBeklentisi {
  QPalette::ColorRole rol;
  const QLatin1String Belirtecler::*tum;      // all groups
  // A nullptr here means the disabled group uses the same token as the active and inactive groups.
  const QLatin1String Belirtecler::*engelli;  // the disabled group, when it differs
};

// Every role the palette sets, with the token of each group. Base differs by set.
std::vector<RolBeklentisi> roller(bool koyu) {
  using B = Belirtecler;
  // For example, Base in the dark set is KOYU.zemin_alt (#121923) when active and KOYU.zemin
  // (#0B1017) when disabled. In the light set both are ACIK.zemin.
  std::vector<RolBeklentisi> r{
      {QPalette::Window, &B::zemin, nullptr},
      {QPalette::WindowText, &B::metin, &B::metin_soluk},
      {QPalette::Base, koyu ? &B::zemin_alt : &B::zemin, &B::zemin},
      {QPalette::AlternateBase, &B::zemin_alt, nullptr},
      {QPalette::ToolTipBase, &B::zemin_alt, nullptr},
      {QPalette::ToolTipText, &B::metin, nullptr},
      {QPalette::Text, &B::metin, &B::metin_soluk},
      {QPalette::PlaceholderText, &B::metin_soluk, &B::metin_soluk},
      {QPalette::Button, &B::zemin_alt, &B::zemin_alt},
      {QPalette::ButtonText, &B::metin, &B::metin_soluk},
      {QPalette::BrightText, &B::olumsuz, nullptr},
      {QPalette::Link, &B::vurgu_dolgu, nullptr},
      {QPalette::LinkVisited, &B::vurgu_dolgu, nullptr},
      {QPalette::Highlight, &B::vurgu_acik, &B::zemin_alt},
      {QPalette::HighlightedText, &B::metin, &B::metin_soluk},
      // Shading: the surfaces lit, the border shaded.
      {QPalette::Light, &B::zemin, nullptr},
      {QPalette::Midlight, &B::zemin_alt, nullptr},
      {QPalette::Mid, &B::cizgi, nullptr},
      {QPalette::Dark, &B::cizgi, nullptr},
      {QPalette::Shadow, &B::cizgi, nullptr},
  };
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  // QPalette::Accent exists only from Qt 6.6, so the role is checked only when built against it.
  r.push_back({QPalette::Accent, &B::vurgu, nullptr});
#endif
  return r;
}

// Colours are compared as uppercase #AARRGGBB strings. Alpha differences then count, and a failure
// prints a readable value.
QString ad(const QColor& c) { return c.name(QColor::HexArgb).toUpper(); }
// Passing the token through QColor puts it in the palette's form, so "#0B1017" becomes
// "#FF0B1017".
QString beklenen(QLatin1String belirtec) { return ad(QColor(belirtec)); }

}  // namespace

class TestUygulama : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Must run first: nothing of the theme is applied yet.
  void uygulamadan_once_acik() {
    // Before uygula runs, the active set is ACIK and the application style isn't the proxy.
    QCOMPARE(&etkin_belirtecler(), &ACIK);
    QVERIFY(!qobject_cast<ZentrovaStili*>(QApplication::style()));
  }

  void stil_kurali_data() {
    QTest::addColumn<int>("derleme");
    QTest::addColumn<QString>("sistem");
    QTest::addColumn<QStringList>("stiller");
    QTest::addColumn<QString>("sonuc");
    // w11siz drops "windows11" to show that the style must be available, not only the build number
    // high enough.
    const QStringList w11{"windowsvista", "windows11", "Windows", "Fusion"};
    const QStringList w11siz{"windowsvista", "Windows", "Fusion"};
    // By these rows, windows11 is chosen only with build 22000 or above, the system name exactly
    // "Windows" and exactly "windows11" in the list. Every other row falls back to Fusion.
    QTest::newRow("windows11 ilk derleme") << 22000 << "Windows" << w11 << "windows11";
    QTest::newRow("windows11 yeni") << 26100 << "Windows" << w11 << "windows11";
    QTest::newRow("windows11 oncesi") << 21999 << "Windows" << w11 << "Fusion";
    QTest::newRow("windows 10") << 19044 << "Windows" << w11 << "Fusion";
    QTest::newRow("windows11 stili yok") << 26100 << "Windows" << w11siz << "Fusion";
    QTest::newRow("stil adi buyuk harfle")
        << 26100 << "Windows" << QStringList{"Windows11"} << "Fusion";
    QTest::newRow("sistem adi kucuk harfle") << 26100 << "windows" << w11 << "Fusion";
    QTest::newRow("linux") << 0 << "Linux" << w11 << "Fusion";
    QTest::newRow("linux buyuk derleme") << 30000 << "Linux" << w11 << "Fusion";
    QTest::newRow("bos liste") << 26100 << "Windows" << QStringList{} << "Fusion";
  }
  void stil_kurali() {
    QFETCH(int, derleme);
    QFETCH(QString, sistem);
    QFETCH(QStringList, stiller);
    QFETCH(QString, sonuc);
    // _stil_adi takes the build, system name and style list as arguments, so the rule is tested
    // without depending on the machine.
    QCOMPARE(_stil_adi(derleme, sistem, stiller), sonuc);
  }

  void bu_makinede_fusion() { QCOMPARE(secilecek_stil(), QString("Fusion")); }

  void palet_data() {
    QTest::addColumn<bool>("koyu");
    QTest::newRow("acik") << false;
    QTest::newRow("koyu") << true;
  }
  void palet() {
    QFETCH(bool, koyu);
    const Belirtecler& b = koyu ? KOYU : ACIK;
    // _palet_kur returns a palette for the given scheme, which is checked here on its own.
    const QPalette p = _palet_kur(koyu ? Sema::Koyu : Sema::Acik);
    for (const RolBeklentisi& r : roller(koyu)) {
      const QString tum = beklenen(b.*(r.tum));
      // When a role has no separate disabled token, its disabled colour must equal the shared one.
      const QString engelli = r.engelli ? beklenen(b.*(r.engelli)) : tum;
      // The role's number serves as the failure message, naming the role that failed.
      const QByteArray rol = QByteArray::number(int(r.rol));
      QVERIFY2(ad(p.color(QPalette::Active, r.rol)) == tum, rol);
      QVERIFY2(ad(p.color(QPalette::Inactive, r.rol)) == tum, rol);
      QVERIFY2(ad(p.color(QPalette::Disabled, r.rol)) == engelli, rol);
    }
  }

  void palet_ornekleri() {
    const QPalette koyu = _palet_kur(Sema::Koyu);
    QCOMPARE(ad(koyu.color(QPalette::Active, QPalette::Base)), QString("#FF121923"));
    QCOMPARE(ad(koyu.color(QPalette::Disabled, QPalette::Base)), QString("#FF0B1017"));
    QCOMPARE(ad(koyu.color(QPalette::Window)), QString("#FF0B1017"));
    QCOMPARE(ad(koyu.color(QPalette::Disabled, QPalette::Highlight)), QString("#FF121923"));
    // Light comes from zemin, so in the dark set it is #0B1017.
    QCOMPARE(ad(koyu.color(QPalette::Light)), QString("#FF0B1017"));  // not the style's white
    QCOMPARE(ad(koyu.color(QPalette::Dark)), QString("#FF253041"));
    const QPalette acik = _palet_kur(Sema::Acik);
    QCOMPARE(ad(acik.color(QPalette::Active, QPalette::Base)), QString("#FFFFFFFF"));
    QCOMPARE(ad(acik.color(QPalette::Disabled, QPalette::Base)), QString("#FFFFFFFF"));
    QCOMPARE(ad(acik.color(QPalette::AlternateBase)), QString("#FFF5F7FA"));
    // An unknown scheme builds the light palette.
    QCOMPARE(_palet_kur(Sema::Bilinmeyen), acik);
  }

  // uygula: the proxy over Fusion, the palette of the scheme in force, one
  // emission before any window; then one emission per change of the scheme, with
  // the new set and palette already in place when the handler runs.
  void uygula_ve_sema_degisimi() {
    // uygula takes a QApplication, and QTEST_MAIN created one, so the core instance is cast.
    auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
    // Dark is set first, so the emission from uygula must already carry KOYU and its palette.
    ipucu().ayarla(Sema::Koyu);  // as the settings would, before the theme is applied
    int sayi = 0;
    std::vector<std::pair<const Belirtecler*, QString>> gorulen;
    QObject alici;
    // The handler records the set and window colour in force when it runs. This proves both were
    // updated before the signal was sent.
    QObject::connect(tema_degisti_sinyali(), &TemaSinyalleri::degisti, &alici, [&] {
      ++sayi;
      gorulen.emplace_back(&etkin_belirtecler(),
                           ad(QApplication::palette().color(QPalette::Window)));
    });

    // uygula emits once by itself, with no change of scheme.
    uygula(app);
    QCOMPARE(sayi, 1);
    auto* stil = qobject_cast<ZentrovaStili*>(QApplication::style());
    QVERIFY(stil);
    // The base style name is compared in lower case, so its case doesn't matter.
    QCOMPARE(stil->baseStyle()->name().toLower(), QString("fusion"));
    QCOMPARE(gorulen.back().first, &KOYU);
    QCOMPARE(gorulen.back().second, QString("#FF0B1017"));

    // A second call changes nothing: same style, no emission, no second follower.
    uygula(app);
    QCOMPARE(QApplication::style(), static_cast<QStyle*>(stil));
    QCOMPARE(sayi, 1);

    // Each real change of scheme emits once more, with no further call to uygula.
    ipucu().ayarla(Sema::Acik);
    QCOMPARE(sayi, 2);
    QCOMPARE(gorulen.back().first, &ACIK);
    QCOMPARE(gorulen.back().second, QString("#FFFFFFFF"));
    QCOMPARE(QApplication::palette(), _palet_kur(Sema::Acik));

    ipucu().ayarla(Sema::Acik);  // no real change, no notification
    QCOMPARE(sayi, 2);

    ipucu().ayarla(Sema::Koyu);
    QCOMPARE(sayi, 3);
    QCOMPARE(gorulen.back().first, &KOYU);
    QCOMPARE(ad(QApplication::palette().color(QPalette::Disabled, QPalette::Base)),
             QString("#FF0B1017"));
    // Scheme changes replace the palette but keep the same style object.
    QCOMPARE(QApplication::style(), static_cast<QStyle*>(stil));  // the style stays
  }

  // A scheme Qt cannot tell counts as light.
  void bilinmeyen_sema_acik() {
    auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
    // The platform may report a scheme of its own, so the result is read back and the test is
    // skipped in that case.
    ipucu().ayarla(Sema::Bilinmeyen);
    if (ipucu().etkin() != Sema::Bilinmeyen) QSKIP("the platform reports a scheme of its own");
    // Applying with Bilinmeyen in force must give the ACIK set and the light palette.
    _yeniden_uygula(app);
    QCOMPARE(&etkin_belirtecler(), &ACIK);
    QCOMPARE(QApplication::palette(), _palet_kur(Sema::Acik));
  }
};

// QTEST_MAIN builds the QApplication that uygula and the palette checks act on.
QTEST_MAIN(TestUygulama)
#include "test_tema.moc"
