// Without a GUI application: the PDF and GIF exporters refuse before touching
// the target; HTML and DOCX need none.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/disaaktar.h"

using namespace korvane::cekirdek::disaaktar;

// Built with QTEST_GUILESS_MAIN, so only a QCoreApplication exists while these run, which is the
// condition both tests rely on.
class TestUygulamasiz : public QObject {
  Q_OBJECT

 private slots:
  void pdf_ve_gif_reddeder() {
    QTemporaryDir dizin;
    const Adimlar adimlar = {disaaktar_testi::adim(1, "bir")};
    const QString pdf = dizin.filePath(QStringLiteral("a.pdf"));
    try {
      pdf_aktar(adimlar, pdf);
      QFAIL("no error");
    } catch (const std::runtime_error& hata) {
      QCOMPARE(QString::fromUtf8(hata.what()),
               QStringLiteral("PDF aktarimi icin QApplication gerekli"));
    }
    // The target must still be absent after the refusal, so the check for a GUI application comes
    // before the file is opened or created.
    QVERIFY(!QFile::exists(pdf));
    const QString gif = dizin.filePath(QStringLiteral("a.gif"));
    // For GIF only the exception type is checked, not its message.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, gif_aktar(adimlar, gif));
    QVERIFY(!QFile::exists(gif));
  }

  void html_ve_docx_calisir() {
    QTemporaryDir dizin;
    const Adimlar adimlar = {disaaktar_testi::adim(1, "bir")};
    // html_aktar and docx_aktar return the path they wrote, so its existence shows each export
    // finished without a GUI application.
    QVERIFY(QFile::exists(html_aktar(adimlar, dizin.filePath(QStringLiteral("a.html")))));
    QVERIFY(QFile::exists(docx_aktar(adimlar, dizin.filePath(QStringLiteral("a.docx")))));
  }
};

QTEST_GUILESS_MAIN(TestUygulamasiz)
#include "test_disaaktar_uygulamasiz.moc"
