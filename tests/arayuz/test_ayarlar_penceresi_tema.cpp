// The colour-theme setting reaches the colour-scheme hint.
#include <QJsonValue>
#include <QtTest>

#include "korvane/arayuz/ayarlar_penceresi.h"
#include "korvane/arayuz/renk_semasi.h"
#include "veri_dizini.h"

using namespace korvane;

class TestAyarlarPenceresi : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { destek::gunlugu_kur(); }

  void tema_ayari_data() {
    QTest::addColumn<QJsonValue>("deger");
    QTest::addColumn<int>("sema");
    using S = arayuz::renk_semasi::Sema;
    QTest::newRow("koyu") << QJsonValue("koyu") << int(S::Koyu);
    QTest::newRow("acik") << QJsonValue("acik") << int(S::Acik);
    QTest::newRow("sistem") << QJsonValue("sistem") << int(S::Bilinmeyen);
    // Matching is case-sensitive, so "KOYU" counts as an unknown name and does not select the dark
    // scheme.
    QTest::newRow("bilinmeyen metin") << QJsonValue("KOYU") << int(S::Bilinmeyen);
    // A value that is not a string is handled like an unknown name.
    QTest::newRow("metin degil") << QJsonValue(1) << int(S::Bilinmeyen);
  }
  void tema_ayari() {
    QFETCH(QJsonValue, deger);
    QFETCH(int, sema);
    // Applying "acik" first puts the hint in a known state, so a row that expects Bilinmeyen shows
    // that the second call moved the hint away from Acik.
    arayuz::tema_uygula(QJsonValue("acik"));
    arayuz::tema_uygula(deger);
    QCOMPARE(int(arayuz::renk_semasi::ipucu().etkin()), sema);
  }
};

QTEST_MAIN(TestAyarlarPenceresi)
#include "test_ayarlar_penceresi_tema.moc"
