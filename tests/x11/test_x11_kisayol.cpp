#include <QTest>
class TestX11Yer : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void bos() {}
};
QTEST_MAIN(TestX11Yer)
#include "test_x11_kisayol.moc"
