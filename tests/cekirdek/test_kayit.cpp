// Step and element-info records, and the recording session.
#include <QtTest>

#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/kayit.h"

using namespace korvane::cekirdek;

namespace {

// Builds a shared step that carries only its caption, leaving the number for adim_ekle to assign;
// the tests read that number back from adim_ekle's return value or through goster.
AdimPtr yeni(const std::string& metin) {
  auto a = std::make_shared<Adim>();
  a->metin = metin;
  return a;
}

// The session's captions and numbers, as "A1 B2 C3".
QString goster(const KayitOturumu& o) {
  // Caption and number are glued with nothing between them and entries are joined by one space, so
  // the string reads unambiguously only while captions hold no digits or spaces.
  QStringList parcalar;
  for (const AdimPtr& a : o.adimlar())
    parcalar << QString::fromStdString(a->metin) + QString::number(a->numara);
  return parcalar.join(' ');
}

// In a fresh session the three steps get numbers 1, 2 and 3, in that order.
void abc(KayitOturumu& o) {
  for (const char* m : {"A", "B", "C"}) o.adim_ekle(yeni(m));
}

}  // namespace

class TestAdimKayit : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Adim{7} sets only the number; every other field must come out empty or zero, and the element
  // info must equal a default OgeBilgisi, whose control kind is "bilinmeyen".
  void adim_varsayilanlari() {
    const Adim a{7};
    QCOMPARE(a.numara, 7);
    QVERIFY(!a.ekran_goruntusu);
    QCOMPARE(a.oge, OgeBilgisi{});
    QCOMPARE(a.oge.kontrol_turu, std::string("bilinmeyen"));
    QVERIFY(a.oge.ad.empty() && a.oge.pencere_basligi.empty() && !a.oge.sifre_alani);
    QVERIFY(a.tiklama_x == 0 && a.pencere_genislik == 0 && a.pencere_yukseklik == 0);
    QVERIFY(a.metin.empty());
    QCOMPARE(a.zaman_damgasi, 0.0);
  }

  // Equality reaches into the nested element info and the timestamp: a change to just the name,
  // just the password flag or just zaman_damgasi makes two records unequal. The check on b after
  // changing a shows that each step holds its own OgeBilgisi.
  void oge_adima_ozgu_ve_esitlik() {
    Adim a{1}, b{1};
    QVERIFY(a == b);
    a.oge.ad = "Kaydet";
    QCOMPARE(b.oge.ad, std::string());
    QVERIFY(a != b);
    b.oge.ad = "Kaydet";
    QVERIFY(a == b);
    b.oge.sifre_alani = true;
    QVERIFY(a != b);
    b = a;
    b.zaman_damgasi = 0.5;
    QVERIFY(a != b);
  }

  // A new session starts in BEKLIYOR.
  void durum_degerleri() {
    QCOMPARE(deger(KayitDurumu::BEKLIYOR), "bekliyor");
    QCOMPARE(deger(KayitDurumu::KAYDEDIYOR), "kaydediyor");
    QCOMPARE(deger(KayitDurumu::DURAKLATILDI), "duraklatildi");
    QCOMPARE(deger(KayitDurumu::DURDURULDU), "durduruldu");
    KayitOturumu o;
    QCOMPARE(o.durum(), KayitDurumu::BEKLIYOR);
  }

  // adim_ekle returns the number it assigns and also writes it into the caller's record.
  void ekle_numaralar_ve_ortak_kayitlar() {
    KayitOturumu o;
    auto a = yeni("A");
    QCOMPARE(o.adim_ekle(a), 1);
    QCOMPARE(a->numara, 1);
    // The list holds the caller's record, not a copy.
    o.adimlar().front()->metin = "X";
    QCOMPARE(a->metin, std::string("X"));
  }

  // Rows are read against a setup numbered 1, 2, 5. A target equal to the size (3) moves to the
  // end, like target 2. Targets or sources at 4 or below zero are refused and keep the gap at 5,
  // while a move onto its own place ("1,1") still counts as performed and renumbers to 1, 2, 3.
  void tasi_data() {
    QTest::addColumn<int>("kaynak");
    QTest::addColumn<int>("hedef");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("0,1") << 0 << 1 << "B1 A2 C3";
    QTest::newRow("0,2") << 0 << 2 << "B1 C2 A3";
    QTest::newRow("0,3 sona") << 0 << 3 << "B1 C2 A3";
    QTest::newRow("2,0") << 2 << 0 << "C1 A2 B3";
    QTest::newRow("1,1 ayni yer") << 1 << 1 << "A1 B2 C3";
    QTest::newRow("0,4 disarida") << 0 << 4 << "A1 B2 C5";
    QTest::newRow("3,0 disarida") << 3 << 0 << "A1 B2 C5";
    QTest::newRow("-1,0 disarida") << -1 << 0 << "A1 B2 C5";
    QTest::newRow("0,-1 disarida") << 0 << -1 << "A1 B2 C5";
  }
  void tasi() {
    QFETCH(int, kaynak);
    QFETCH(int, hedef);
    QFETCH(QString, sonuc);
    // Numbers 1, 2, 5 (two deletes before C): a performed move renumbers,
    // a refused one leaves even the gap.
    KayitOturumu o;
    o.adim_ekle(yeni("A"));
    o.adim_ekle(yeni("B"));
    o.adim_ekle(yeni("x"));
    o.adim_ekle(yeni("y"));
    // The first delete shifts y into index 2, so deleting index 2 twice removes x and then y; C
    // then gets 5 because removing steps does not lower the counter.
    o.adim_sil(2);
    o.adim_sil(2);
    o.adim_ekle(yeni("C"));
    QCOMPARE(goster(o), QStringLiteral("A1 B2 C5"));
    o.adim_tasi(kaynak, hedef);
    QCOMPARE(goster(o), sonuc);
  }

  // Deleting renumbers the remaining steps (C becomes 2), yet the next add gets 4 because three
  // steps were added before. Index -1 and index 3, which equals the size, are ignored.
  void sil_sinirlar_ve_sayac() {
    KayitOturumu o;
    abc(o);
    o.adim_sil(1);
    QCOMPARE(goster(o), QStringLiteral("A1 C2"));
    QCOMPARE(o.adim_ekle(yeni("D")), 4);
    QCOMPARE(goster(o), QStringLiteral("A1 C2 D4"));
    o.adim_sil(-1);
    o.adim_sil(3);
    QCOMPARE(goster(o), QStringLiteral("A1 C2 D4"));
    o.adim_sil(0);
    QCOMPARE(goster(o), QStringLiteral("C1 D2"));
  }

  // After temizle the counter restarts as well, so the next step is numbered 1 again.
  void temizle_her_seyi_sifirlar() {
    KayitOturumu o;
    abc(o);
    o.durum_ata(KayitDurumu::DURDURULDU);
    o.temizle();
    QCOMPARE(o.adim_sayisi(), 0);
    QCOMPARE(o.durum(), KayitDurumu::BEKLIYOR);
    QCOMPARE(o.adim_ekle(yeni("A")), 1);
  }

  // On an empty session both a delete and a move at index 0 must leave the session empty and not
  // fail.
  void bos_oturumda_islemler_bir_sey_yapmaz() {
    KayitOturumu o;
    o.adim_sil(0);
    o.adim_tasi(0, 0);
    QCOMPARE(o.adim_sayisi(), 0);
  }
};

QTEST_GUILESS_MAIN(TestAdimKayit)
#include "test_kayit.moc"
