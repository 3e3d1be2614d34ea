// Decoding step images for the exporters: the reader, and decoding ahead of a
// reader in order.
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "korvane/cekirdek/disaaktar_cozucu.h"

using namespace korvane::cekirdek::disaaktar_cozucu;

namespace {

QRgb renk(int i) { return qRgb(10 + i * 7 % 240, 200 - i * 3 % 190, 60 + i * 11 % 190); }

// Files 0..n-1: a flat picture of renk(i), each a little wider than the last;
// every fifth one is broken in a different way.
struct Dosyalar {
  QTemporaryDir dizin;
  std::vector<QString> yollar;
  explicit Dosyalar(int n) {
    for (int i = 0; i < n; ++i) {
      const QString yol = dizin.filePath(QStringLiteral("adim_%1.png").arg(i));
      yollar.push_back(yol);
      if (i % 5 == 4) {
        bozuk_yaz(yol, i / 5 % 3);
        continue;
      }
      QImage resim(40 + i, 30, QImage::Format_RGB32);
      resim.fill(renk(i));
      resim.save(yol);
    }
  }
  static bool bozuk(int i) { return i % 5 == 4; }
  // 0: missing, 1: cut short after its header, 2: not a picture at all.
  static void bozuk_yaz(const QString& yol, int tur) {
    if (tur == 0) return;
    QImage resim(64, 64, QImage::Format_RGB32);
    resim.fill(Qt::red);
    QByteArray png;
    {
      QBuffer b(&png);
      b.open(QIODevice::WriteOnly);
      resim.save(&b, "PNG");
    }
    QFile f(yol);
    f.open(QIODevice::WriteOnly);
    f.write(tur == 1 ? png.left(png.size() / 2) : QByteArray("not a picture"));
  }
};

void dogru(const QImage& resim, int i) {
  if (Dosyalar::bozuk(i)) {
    QVERIFY2(resim.isNull(), qPrintable(QString::number(i)));
    return;
  }
  QCOMPARE(resim.size(), QSize(40 + i, 30));
  QCOMPARE(resim.pixel(5, 5), renk(i));
}

}  // namespace

class TestCozucu : public QObject {
  Q_OBJECT

 private slots:
  void oku_ve_bellek() {
    Dosyalar d(10);
    QImage resim;
    QVERIFY(oku(d.yollar[0], &resim));
    dogru(resim, 0);
    // A picture of the same size and format lands in the same memory.
    QImage ayni(40, 30, QImage::Format_RGB32);
    ayni.fill(Qt::black);
    const uchar* bellek = ayni.constBits();
    QVERIFY(oku(d.yollar[0], &ayni));
    QCOMPARE(ayni.constBits(), bellek);
    dogru(ayni, 0);
    for (const int i : {4, 9}) {
      QVERIFY(!oku(d.yollar[static_cast<std::size_t>(i)], &resim));
      QVERIFY(resim.isNull());
    }
    QVERIFY(!oku(d.dizin.filePath(QStringLiteral("yok.png")), &resim));
  }

  void sirayla_data() {
    QTest::addColumn<int>("isci");
    QTest::addColumn<int>("pencere");
    QTest::newRow("no workers") << 0 << 3;
    QTest::newRow("one worker, window of one") << 1 << 1;
    QTest::newRow("three workers, window of three") << 3 << 3;
    QTest::newRow("more workers than the window") << 4 << 2;
  }
  // Taken in order, every picture is the right one, broken files give null
  // pictures, and the reader never waits for ever.
  void sirayla() {
    QFETCH(int, isci);
    QFETCH(int, pencere);
    Dosyalar d(31);
    OnCozucu cozucu(d.yollar, isci, static_cast<std::size_t>(pencere));
    for (std::size_t i = 0; i < d.yollar.size(); ++i) dogru(cozucu.al(i), static_cast<int>(i));
    QVERIFY(cozucu.al(d.yollar.size()).isNull());  // past the end
  }

  // Out of order: skipping ahead, going back and asking twice all give the
  // right pictures, and the order goes on from the last one asked for.
  void sirasiz() {
    Dosyalar d(30);
    OnCozucu cozucu(d.yollar, 3, 3);
    for (const int i : {0, 1, 7, 3, 7, 8, 9, 2, 10, 25, 26, 0, 27, 28, 29}) {
      dogru(cozucu.al(static_cast<std::size_t>(i)), i);
    }
  }

  void bellek_siniri_data() {
    QTest::addColumn<int>("isci");
    QTest::addColumn<int>("resim");  // the bound, in largest pictures
    QTest::addColumn<bool>("sirasiz");
    QTest::newRow("over the bound: one at a time") << 3 << 0 << false;
    QTest::newRow("three at a time") << 3 << 3 << false;
    QTest::newRow("three at a time, out of order") << 3 << 3 << true;
    QTest::newRow("no workers") << 0 << 0 << false;
  }
  // Pictures decoded ahead, the reader's last and those kept for reuse stay
  // within the bound on their decoded memory, or are one picture alone; one
  // more when the reader decodes one itself. Every picture is still the
  // right one.
  void bellek_siniri() {
    QFETCH(int, isci);
    QFETCH(int, resim);
    QFETCH(bool, sirasiz);
    Dosyalar d(40);
    std::vector<qsizetype> baytlar;
    qsizetype en_buyuk = 0;
    for (int i = 0; i < 40; ++i) {
      baytlar.push_back(Dosyalar::bozuk(i) ? 0 : resim_bellegi(QSize(40 + i, 30)));
      en_buyuk = std::max(en_buyuk, baytlar.back());
    }
    const qsizetype sinir = resim * en_buyuk;
    OnCozucu cozucu(d.yollar, isci, 4, baytlar, sinir);
    for (int k = 0; k < 40; ++k) {
      const int i = sirasiz ? (k * 7) % 40 : k;
      dogru(cozucu.al(static_cast<std::size_t>(i)), i);
    }
    const qsizetype en_cok = cozucu.en_cok_tutulan();
    QVERIFY2(en_cok >= baytlar[0] && en_cok <= std::max(sinir, en_buyuk) + en_buyuk,
             qPrintable(QString::number(en_cok)));
    if (resim == 0) QVERIFY2(en_cok <= en_buyuk, qPrintable(QString::number(en_cok)));
  }

  // Let go half-way with workers busy: the destructor waits for them, no more.
  void yarida_birakmak() {
    Dosyalar d(60);
    for (int alinan : {0, 1, 20}) {
      OnCozucu cozucu(d.yollar, 3, 2);
      for (int i = 0; i < alinan; ++i) dogru(cozucu.al(static_cast<std::size_t>(i)), i);
    }
  }
};

QTEST_MAIN(TestCozucu)
#include "test_disaaktar_cozucu.moc"
