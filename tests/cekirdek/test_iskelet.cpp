// The build tree holds the installed data beside the executable, and the repository
// keeps no records of test runs.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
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

  // CTest writes "Testing/" where it runs; such records are never part of the sources.
  void depo_test_kayitlarini_tasimaz() {
    const QString kaynak = QStringLiteral(VANTIK_KAYNAK_DIZINI);
    auto git = [&](const QStringList& args, QByteArray* cikti = nullptr) {
      QProcess p;
      p.start("git", QStringList{"-C", kaynak} + args);
      if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return -1;
      if (cikti) *cikti = p.readAllStandardOutput();
      return p.exitCode();
    };
    QByteArray cikti;
    if (git({"rev-parse", "--is-inside-work-tree"}, &cikti) != 0 || cikti.trimmed() != "true")
      QSKIP("the sources are not a git checkout (or git is missing)");
    QCOMPARE(git({"ls-files", "--", "Testing", "*/Testing/*"}, &cikti), 0);
    QCOMPARE(cikti, QByteArray());
    for (const char* yol : {"Testing/Temporary/LastTest.log", "tests/Testing/Temporary/x.log"})
      QVERIFY2(git({"check-ignore", "-q", "--no-index", yol}) == 0, yol);
  }
};

QTEST_GUILESS_MAIN(TestIskelet)
#include "test_iskelet.moc"
