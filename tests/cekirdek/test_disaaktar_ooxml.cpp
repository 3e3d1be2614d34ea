// The OOXML writer on its own: text runs, styles, picture formats.
#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/disaaktar_ooxml.h"

using namespace korvane::cekirdek::disaaktar_ooxml;

class TestOoxml : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs an input string with the exact run bytes expected; an empty string gives no
  // bytes at all, not an empty w:t element.
  void metin_xml_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QByteArray>("beklenen");
    const QByteArray t = "<w:t xml:space=\"preserve\">";
    QTest::newRow("empty") << QString() << QByteArray();
    // Only &, < and > are escaped here; both quote marks pass through unchanged inside the run.
    QTest::newRow("escaped") << QStringLiteral("a&b<c>\"'") << t + "a&amp;b&lt;c&gt;\"'</w:t>";
    QTest::newRow("spaces kept") << QStringLiteral("  a  ") << t + "  a  </w:t>";
    QTest::newRow("tab") << QStringLiteral("a\tb") << t + "a</w:t><w:tab/>" + t + "b</w:t>";
    // "\r\n" counts as one line end, as do a lone "\r" and a lone "\n": four pieces separated by
    // three w:br.
    QTest::newRow("line ends") << QStringLiteral("a\r\nb\rc\nd")
                               << t + "a</w:t><w:br/>" + t + "b</w:t><w:br/>" + t +
                                      "c</w:t><w:br/>" + t + "d</w:t>";
    // Control characters and U+FFFE/U+FFFF are removed, so the letters on both sides join into one
    // run.
    QTest::newRow("forbidden dropped")
        << QString::fromUtf16(u"a\u0001\u000b\u000c\u001f\ufffe\uffffb") << t + "ab</w:t>";
    QTest::newRow("lone surrogate dropped")
        << QString::fromUtf16(u"a") + QChar(0xd800) + QStringLiteral("b") << t + "ab</w:t>";
    QTest::newRow("turkish and astral") << QStringLiteral("ğİ😀") << t + "ğİ😀" + "</w:t>";
    // A text that is only a tab gives just the tab element, with no empty w:t before or after it.
    QTest::newRow("only a tab") << QStringLiteral("\t") << QByteArray("<w:tab/>");
  }
  void metin_xml() {
    QFETCH(QString, metin);
    QFETCH(QByteArray, beklenen);
    QCOMPARE(korvane::cekirdek::disaaktar_ooxml::metin_xml(metin), beklenen);
  }

  // Builds one document from headings, four picture formats, two rejected inputs and a paragraph,
  // then checks it as read back by the docx_oku.py script.
  void bicemler_ve_resim_turleri() {
    QTemporaryDir dizin;
    const QImage resim = disaaktar_testi::ekran_goruntusu_uret(4, 300, 200);
    QStringList dosyalar;
    for (const char* bicim : {"PNG", "JPEG", "GIF", "BMP"}) {
      const QString yol =
          dizin.filePath(QStringLiteral("r.") + QString::fromLatin1(bicim).toLower());
      // The GIF is a solid 300x200 picture written by Python's PIL, the same size as the other
      // three files.
      if (qstrcmp(bicim, "GIF") == 0) {
        // Qt reads GIF but does not write it.
        disaaktar_testi::calistir(
            disaaktar_testi::python(),
            {QStringLiteral("-c"),
             QStringLiteral("import sys; from PIL import Image; "
                            "Image.new('RGB', (300, 200), (9, 99, 199)).save(sys.argv[1])"),
             yol});
      } else {
        QVERIFY(resim.save(yol, bicim));
      }
      dosyalar << yol;
    }
    const QString metin = dizin.filePath(QStringLiteral("not.txt"));
    {
      QFile f(metin);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("plain text, not a picture");
    }
    QBuffer tampon;
    QVERIFY(tampon.open(QIODevice::WriteOnly));
    {
      DocxYazici yazici(&tampon);
      yazici.baslik_ekle(QStringLiteral("Başlık"), 0);
      yazici.baslik_ekle(QStringLiteral("Bir"), 1);
      yazici.baslik_ekle(QStringLiteral("İki"), 2);
      // Heading levels 0 to 2 are accepted, and 3 throws invalid_argument.
      QVERIFY_THROWS_EXCEPTION(std::invalid_argument, yazici.baslik_ekle(QStringLiteral("x"), 3));
      const auto bayt = [](const QString& d) {
        QFile f(d);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
      };
      for (const QString& d : dosyalar) QVERIFY2(yazici.resim_ekle(bayt(d), 2.0), qPrintable(d));
      // Plain text bytes and an empty array are refused; the style list below shows that neither
      // one adds a paragraph.
      QVERIFY(!yazici.resim_ekle(bayt(metin), 2.0));
      QVERIFY(!yazici.resim_ekle(QByteArray(), 2.0));
      yazici.paragraf_ekle(QStringLiteral("son"));
      yazici.bitir();
    }
    // The device stays open for its owner to commit.
    QVERIFY(tampon.isOpen());
    // The buffer's bytes are written to a real .docx file so the external reader script can open
    // it.
    const QString docx = dizin.filePath(QStringLiteral("b.docx"));
    QFile f(docx);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tampon.data());
    f.close();
    const QJsonObject belge =
        QJsonDocument::fromJson(disaaktar_testi::calistir(
                                    disaaktar_testi::python(),
                                    {disaaktar_testi::betik(QStringLiteral("docx_oku.py")), docx}))
            .object();
    QStringList bicemler;
    for (const auto& p : belge.value("govde").toArray()) {
      bicemler << p.toObject().value("bicem").toString();
      for (const auto& r : p.toObject().value("resimler").toArray()) {
        // Each picture was added at 2.0 inches wide, so its extent is 2 * EMU_INC; the height
        // keeps the 300x200 aspect, 2 * EMU_INC * 200 / 300.
        QCOMPARE(r.toArray()[0].toInteger(), 2 * EMU_INC);
        QCOMPARE(r.toArray()[1].toInteger(), 2 * EMU_INC * 200 / 300);
      }
    }
    // Eight paragraphs in order: Title and Heading 1 and 2 from levels 0 to 2, then four picture
    // paragraphs and the closing text, all Normal.
    QCOMPARE(bicemler, QStringList({"Title", "Heading 1", "Heading 2", "Normal", "Normal", "Normal",
                                    "Normal", "Normal"}));
    // Media parts are numbered in the order the pictures were added, and each keeps the extension
    // of its detected format.
    QCOMPARE(belge.value("ortam").toArray(),
             QJsonArray({"word/media/image1.png", "word/media/image2.jpeg", "word/media/image3.gif",
                         "word/media/image4.bmp"}));
    QCOMPARE(belge.value("kimlikler").toArray(), QJsonArray({1, 2, 3, 4}));
    QCOMPARE(belge.value("eksik_tur").toArray().size(), 0);
  }
};

QTEST_MAIN(TestOoxml)
#include "test_disaaktar_ooxml.moc"
