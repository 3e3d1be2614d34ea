// The shared reader: the caller's limit, the look at a file's first bytes, and
// links followed or not.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "korvane/cekirdek/dosya_okuma.h"

using namespace korvane;

namespace {

// A header check that answers `izin` and remembers what it saw.
struct Denetim {
  // What the check returns: a negative value refuses the file, otherwise it is a new limit that
  // can lower azami_bayt but never raise it ("header lowers the limit": 5 refuses six bytes).
  qint64 izin;
  // The header bytes passed to the check; stays empty when the check is never called.
  QByteArray goruldu;
  bool cagrildi = false;
};

}  // namespace

class TestDosyaOkuma : public QObject {
  Q_OBJECT

  QTemporaryDir dizin_;

  // Writes into the one temporary folder shared by every row; Truncate lets each row reuse the
  // name "dosya", and any failure stops the run with qFatal.
  QString yaz(const QString& ad, const QByteArray& veri) {
    const QString yol = dizin_.filePath(ad);
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(veri) != veri.size()) {
      qFatal("cannot write the file");
    }
    return yol;
  }

 private Q_SLOTS:
  void sinir_data() {
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<qint64>("azami");
    QTest::addColumn<qsizetype>("bas_uzunlugu");
    QTest::addColumn<qint64>("bas_izni");  // -2: no header check
    QTest::addColumn<bool>("okunur");
    QTest::addColumn<QByteArray>("gorulen_bas");
    QTest::addColumn<QString>("neden");
    const QByteArray alti("abcdef");
    QTest::newRow("at the limit") << alti << qint64{6} << qsizetype{0} << qint64{-2} << true
                                  << QByteArray() << QString();
    // Six bytes against a limit of 5 fail, and the reason names the limit.
    QTest::newRow("one past the limit") << alti << qint64{5} << qsizetype{0} << qint64{-2} << false
                                        << QByteArray() << "larger than 5 bytes";
    // The limit is inclusive: an empty file with a limit of 0 reads as an empty array.
    QTest::newRow("empty, no room") << QByteArray("") << qint64{0} << qsizetype{0} << qint64{-2}
                                    << true << QByteArray() << QString();
    // 200000 bytes, more than one read step, still come back whole.
    QTest::newRow("larger than a read's step")
        << QByteArray(200000, 'x') << qint64{200000} << qsizetype{0} << qint64{-2} << true
        << QByteArray() << QString();
    QTest::newRow("header allows it") << alti << qint64{100} << qsizetype{3} << qint64{6} << true
                                      << QByteArray("abc") << QString();
    QTest::newRow("header lowers the limit") << alti << qint64{100} << qsizetype{3} << qint64{5}
                                             << false << QByteArray("abc") << "larger than 5 bytes";
    // The expected header is empty: a file already larger than azami_bayt is refused before its
    // header is read, so the check is never called.
    QTest::newRow("header cannot raise the limit")
        << alti << qint64{5} << qsizetype{3} << qint64{100} << false << QByteArray()
        << "larger than 5 bytes";
    QTest::newRow("header refuses") << alti << qint64{100} << qsizetype{3} << qint64{-1} << false
                                    << QByteArray("abc") << "refused";
    // A file shorter than bas_uzunlugu hands the check only the two bytes it has and still reads.
    QTest::newRow("shorter than the header")
        << QByteArray("ab") << qint64{100} << qsizetype{3} << qint64{100} << true
        << QByteArray("ab") << QString();
  }
  void sinir() {
    QFETCH(QByteArray, icerik);
    QFETCH(qint64, azami);
    QFETCH(qsizetype, bas_uzunlugu);
    QFETCH(qint64, bas_izni);
    QFETCH(bool, okunur);
    QFETCH(QByteArray, gorulen_bas);
    QFETCH(QString, neden);
    const QString yol = yaz(QStringLiteral("dosya"), icerik);
    Denetim denetim{bas_izni, {}};
    dosya_okuma::Kosul kosul{.azami_bayt = azami, .bas_uzunlugu = bas_uzunlugu};
    // -2 leaves bas_denetimi unset, so oku reads with no header check at all.
    if (bas_izni != -2) {
      kosul.bas_denetimi = [&denetim](const QByteArray& bas, QString* sebep) {
        denetim.cagrildi = true;
        // Takes its own copy of the bytes, so what is compared later does not depend on the
        // reader's buffer.
        denetim.goruldu = QByteArray(bas.constData(), bas.size());
        if (denetim.izin < 0) *sebep = QStringLiteral("refused");
        return denetim.izin;
      };
    }
    // A reused array with old content and a copy sharing it.
    QByteArray veri("eski icerik");
    // kopya shares veri's data; its staying unchanged shows oku does not write into storage
    // another array still holds.
    const QByteArray kopya = veri;
    QString sebep;
    QCOMPARE(dosya_okuma::oku(yol, &veri, kosul, &sebep), okunur);
    QCOMPARE(kopya, QByteArray("eski icerik"));
    // On failure the old content is gone, not left in veri.
    QCOMPARE(veri, okunur ? icerik : QByteArray());
    if (!okunur) QCOMPARE(sebep, neden);
    // Also covers the empty case, which proves the check was skipped.
    QCOMPARE(denetim.goruldu, gorulen_bas);
  }

  // A link in the last part of the path is followed, or refused as a link,
  // whatever it points at.
  void baglantilar_data() {
    QTest::addColumn<bool>("izle");
    QTest::addColumn<bool>("hedef_var");
    QTest::addColumn<bool>("okunur");
    QTest::newRow("followed") << true << true << true;
    QTest::newRow("not followed") << false << true << false;
    QTest::newRow("dangling, not followed") << false << false << false;
  }
  void baglantilar() {
    QFETCH(bool, izle);
    QFETCH(bool, hedef_var);
    QFETCH(bool, okunur);
    const QString hedef = yaz(QStringLiteral("hedef"), "gizli");
    const QString baglanti = dizin_.filePath(QStringLiteral("baglanti"));
    // dizin_ lives across rows, so the previous row's link is removed; QFile::link fails when the
    // name is taken.
    QFile::remove(baglanti);
    QVERIFY(QFile::link(hedef, baglanti));
    // For the dangling row the target goes after the link is made, leaving the link pointing at
    // nothing.
    if (!hedef_var) QVERIFY(QFile::remove(hedef));
    QString sebep;
    // This overload returns an optional instead of filling an array and returning a bool.
    const auto veri = dosya_okuma::oku(
        baglanti,
        {.azami_bayt = 100,
         .baglanti = izle ? dosya_okuma::Baglanti::izlenir : dosya_okuma::Baglanti::izlenmez},
        &sebep);
    QCOMPARE(veri.has_value(), okunur);
    if (okunur) QCOMPARE(*veri, QByteArray("gizli"));
    // A link is refused as a link even when its target is gone.
    if (!izle) QCOMPARE(sebep, QStringLiteral("a link"));
    // The same file, not through a link, reads either way.
    if (hedef_var) {
      // izlenmez refuses only links: the plain file reads.
      QVERIFY(dosya_okuma::oku(hedef,
                               {.azami_bayt = 100, .baglanti = dosya_okuma::Baglanti::izlenmez}));
    }
  }
};

QTEST_GUILESS_MAIN(TestDosyaOkuma)
#include "test_dosya_okuma.moc"
