// The build tree holds the installed data beside the executable.
#include <QDir>
#include <QFileInfo>
#include <QtTest>

class TestIskelet : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void kurulum_verisi_calistirilabilirin_yaninda() {
    const QString kok = qEnvironmentVariable("VANTIK_KURULUM_DIZINI");
    QVERIFY(!kok.isEmpty());
    QVERIFY(QFileInfo(kok + "/korvane/diller/en.json").isFile());
    QVERIFY(QFileInfo(kok + "/korvane/arayuz/simge.svg").isFile());
  }
};

QTEST_GUILESS_MAIN(TestIskelet)
#include "test_iskelet.moc"
