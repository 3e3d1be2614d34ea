// The PNG self-test and its log line.
#include <QBuffer>
#include <QImage>
#include <QtTest>

#include "gunluk_okuyucu.h"
#include "korvane/arayuz/png_denetimi.h"
#include "veri_dizini.h"

using namespace korvane;

namespace {
// Encodes a g x y image filled with `renk` as PNG bytes in memory.
QByteArray png(int g, int y, QColor renk, QImage::Format bicim = QImage::Format_RGB888) {
  QImage r(g, y, bicim);
  r.fill(renk);
  QByteArray veri;
  QBuffer b(&veri);
  b.open(QIODevice::WriteOnly);
  r.save(&b, "PNG");
  return veri;
}
}  // namespace

class TestPngDenetimi : public QObject {
  Q_OBJECT

  QString log_;

 private Q_SLOTS:
  void initTestCase() { log_ = destek::gunlugu_kur(); }

  void png_denetimi_data() {
    QTest::addColumn<QByteArray>("veri");
    QTest::addColumn<bool>("sonuc");
    // A null array selects the argument-free png_denetle. The next row's "" is empty but not null,
    // so it tests the overload that takes data.
    QTest::newRow("ornek") << QByteArray() << true;
    QTest::newRow("bos") << QByteArray("") << false;
    QTest::newRow("4x8 ayni renk") << png(4, 8, QColor(18, 52, 86)) << true;
    // Blue 87 instead of 86, or a width of 5, is rejected; so is a PNG cut to 40 bytes.
    QTest::newRow("4x4 baska renk") << png(4, 4, QColor(18, 52, 87)) << false;
    QTest::newRow("5x4") << png(5, 4, QColor(18, 52, 86)) << false;
    QTest::newRow("yarim dosya") << png(4, 4, QColor(18, 52, 86)).left(40) << false;
  }
  void png_denetimi() {
    QFETCH(QByteArray, veri);
    QFETCH(bool, sonuc);
    // Lines before the call. Each call must add exactly one line, ending in png_yukleme=ok or
    // =hata.
    const qsizetype once = destek::satirlar(destek::oku(log_)).size();
    QCOMPARE(veri.isNull() ? arayuz::png_denetle() : arayuz::png_denetle(veri), sonuc);
    const auto s = destek::satirlar(destek::oku(log_));
    QCOMPARE(s.size(), once + 1);
    QVERIFY(s.last().endsWith(QByteArray(" INFO     korvane.arayuz.png_denetimi: png_yukleme=") +
                              (sonuc ? "ok" : "hata")));
  }
};

QTEST_MAIN(TestPngDenetimi)
#include "test_png_denetimi.moc"
