// The rules of a window's place on its screen's available area.
#include <QtTest>

#include "korvane/arayuz/pencere_yeri.h"

using namespace korvane::arayuz;

class TestPencereYeri : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A frame comes onto the area as little moved as it can be; one larger than
  // the area is made its size. The area need not start at 0,0 (a panel, a
  // second screen on the left).
  void alana_sigdir_data() {
    QTest::addColumn<QRect>("cerceve");
    QTest::addColumn<QRect>("alan");
    QTest::addColumn<QRect>("beklenen");
    const QRect alan(0, 0, 1920, 1080);
    QTest::newRow("inside") << QRect(100, 50, 800, 600) << alan << QRect(100, 50, 800, 600);
    QTest::newRow("edge to edge") << QRect(0, 0, 1920, 1080) << alan << QRect(0, 0, 1920, 1080);
    QTest::newRow("off the right")
        << QRect(1500, 100, 800, 600) << alan << QRect(1120, 100, 800, 600);
    QTest::newRow("15 px below") << QRect(920, 445, 1002, 650) << alan
                                 << QRect(918, 430, 1002, 650);
    QTest::newRow("off the top left") << QRect(-50, -10, 800, 600) << alan << QRect(0, 0, 800, 600);
    QTest::newRow("larger") << QRect(-10, 20, 2002, 1325) << alan << QRect(0, 0, 1920, 1080);
    QTest::newRow("taller only") << QRect(300, 20, 800, 1200) << alan << QRect(300, 0, 800, 1080);
    QTest::newRow("panel on top") << QRect(10, 0, 800, 600) << QRect(0, 30, 1920, 1050)
                                  << QRect(10, 30, 800, 600);
    QTest::newRow("left screen") << QRect(-100, 10, 800, 600) << QRect(-1280, 0, 1280, 1024)
                                 << QRect(-800, 10, 800, 600);
  }
  void alana_sigdir() {
    QFETCH(QRect, cerceve);
    QFETCH(QRect, alan);
    QFETCH(QRect, beklenen);
    QCOMPARE(pencere_yeri::alana_sigdir(cerceve, alan), beklenen);
  }

  // The first size: the wish where the frame fits, else what fits (960 x 540 is
  // a 1920 x 1080 screen at 200 %).
  void sigan_boyut_data() {
    QTest::addColumn<QSize>("alan");
    QTest::addColumn<QSize>("beklenen");
    QTest::newRow("fits") << QSize(1920, 1080) << QSize(1000, 650);
    QTest::newRow("just fits") << QSize(1008, 684) << QSize(1000, 650);
    QTest::newRow("200 %") << QSize(960, 540) << QSize(952, 506);
    QTest::newRow("narrow only") << QSize(900, 1080) << QSize(892, 650);
  }
  void sigan_boyut() {
    QFETCH(QSize, alan);
    QFETCH(QSize, beklenen);
    const QMargins kenar(4, 30, 4, 4);
    QCOMPARE(pencere_yeri::sigan_boyut(QSize(1000, 650), kenar, QRect(QPoint(0, 0), alan)),
             beklenen);
  }
};

QTEST_MAIN(TestPencereYeri)
#include "test_pencere_yeri.moc"
