// The DOCX guide, read back with python-docx.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "disaaktar_testi.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/yollar.h"

namespace {

// Runs docx_oku.py under Python on the given file and parses what it prints as JSON; output that
// is not a JSON object gives an empty object, so the checks below fail instead of crashing.
QJsonObject docx_oku(const QString& dosya) {
  return QJsonDocument::fromJson(
             disaaktar_testi::calistir(
                 disaaktar_testi::python(),
                 {disaaktar_testi::betik(QStringLiteral("docx_oku.py")), dosya}))
      .object();
}

// One paragraph as "style|text|pictures".
QStringList ozet(const QJsonObject& belge) {
  QStringList sonuc;
  // Each body paragraph becomes one "style|text|count" string; a missing key gives an empty text
  // or a count of 0.
  for (const auto& p : belge.value("govde").toArray()) {
    const QJsonObject o = p.toObject();
    sonuc << o.value("bicem").toString() + QLatin1Char('|') + o.value("metin").toString() +
                 QLatin1Char('|') + QString::number(o.value("resimler").toArray().size());
  }
  return sonuc;
}

}  // namespace

class TestDocx : public QObject {
  Q_OBJECT

 private slots:
  void belge_sirasi_ve_resimler() {
    QTemporaryDir dizin;
    const QString png = dizin.filePath(QStringLiteral("a.png"));
    QVERIFY(disaaktar_testi::ekran_goruntusu_uret(1).save(png));
    const QString png2 = dizin.filePath(QStringLiteral("b.png"));
    QVERIFY(disaaktar_testi::ekran_goruntusu_uret(2, 800, 601).save(png2));
    const QString bos = dizin.filePath(QStringLiteral("bos.png"));
    // Opening for writing creates a zero-byte file, and the temporary QFile closes it at once;
    // step 4 points at it.
    QFile(bos).open(QIODevice::WriteOnly);
    // Only steps 1 and 3 point at readable pictures, so the expected summary has a picture
    // paragraph ("Normal||1") after their headings only; the missing and empty files give a
    // heading alone.
    const Adimlar adimlar = {
        adim(1, "Kaydet'e tıkla", yol(png), 1920, 1080, 5, 5),
        adim(2, "Silinmiş resim", yol(dizin.filePath(QStringLiteral("yok.png")))),
        adim(3, "İkinci", yol(png2), 800, 601),
        adim(4, "Boş dosya", yol(bos), 10, 10),
        adim(5, std::string("A & B <c> \"d\"\tsekme\nsatır\r\nson\x01\x0b"), std::nullopt),
        adim(6, "&amp; zaten"),
    };
    const QString hedef = dizin.filePath(QStringLiteral("rehber.docx"));
    // On success the export returns the target path it was given.
    QCOMPARE(docx_aktar(adimlar, hedef, QStringLiteral("Başlık & <kılavuz>")), hedef);

    const QJsonObject belge = docx_oku(hedef);
    const QString altbilgi = QStringLiteral("Vantik v") + QString::fromUtf8(korvane::yollar::SURUM);
    const auto h = [&](int i) { return QStringLiteral("Heading 2|") + adim_basligi(*adimlar[i]); };
    QString bes = adim_basligi(*adimlar[4]);
    // The expected text of step 5 as read back: CR LF becomes LF, and the control characters
    // U+0001 and U+000B are gone.
    bes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).remove(QChar(1)).remove(QChar(11));
    QCOMPARE(ozet(belge), QStringList({
                              QStringLiteral("Title|Başlık & <kılavuz>|0"),
                              h(0) + "|0",
                              QStringLiteral("Normal||1"),
                              h(1) + "|0",
                              h(2) + "|0",
                              QStringLiteral("Normal||1"),
                              h(3) + "|0",
                              QStringLiteral("Heading 2|") + bes + "|0",
                              h(5) + "|0",
                              QStringLiteral("Normal|") + altbilgi + "|0",
                          }));
    QVERIFY(bes.contains(QStringLiteral("A & B <c> \"d\"\tsekme\nsatır\nson")));
    // 5.5 inches wide, as tall as the picture's proportions ask.
    const QJsonArray govde = belge.value("govde").toArray();
    const QList<QSize> boyutlar = {QSize(1920, 1080), QSize(800, 601)};
    int j = 0;
    for (const auto& p : govde) {
      for (const auto& r : p.toObject().value("resimler").toArray()) {
        const QJsonArray cxcy = r.toArray();
        // 5029200 EMU is 5.5 inches at 914400 per inch. For 1920x1080 the height is
        // 5029200*1080/1920 = 2828925; for 800x601 it is 3778186.5, so a tolerance of 1 allows for
        // rounding.
        QCOMPARE(cxcy[0].toInteger(), 5029200);
        const double beklenen = 5029200.0 * boyutlar[j].height() / boyutlar[j].width();
        QVERIFY(std::abs(cxcy[1].toDouble() - beklenen) <= 1);
        ++j;
      }
    }
    // Exactly two pictures, in the order of the steps that have them.
    QCOMPARE(j, 2);
    const QJsonArray kimlikler = belge.value("kimlikler").toArray();
    QCOMPARE(kimlikler.size(), 2);
    // The two pictures must have distinct ids.
    QVERIFY(kimlikler[0] != kimlikler[1]);
    QCOMPARE(belge.value("eksik_tur").toArray().size(), 0);
    // Media files are numbered in document order.
    QCOMPARE(belge.value("ortam").toArray(),
             QJsonArray({"word/media/image1.png", "word/media/image2.png"}));
  }

  // With no steps, the title falls back to the application name and the footer is the only other
  // paragraph.
  void bos_liste_varsayilan_baslik() {
    QTemporaryDir dizin;
    const QString hedef = dizin.filePath(QStringLiteral("bos.docx"));
    docx_aktar({}, hedef);
    QCOMPARE(
        ozet(docx_oku(hedef)),
        QStringList({QStringLiteral("Title|") + korvane::D(QStringLiteral("uygulama.ad")) + "|0",
                     QStringLiteral("Normal|Vantik v") + QString::fromUtf8(korvane::yollar::SURUM) +
                         "|0"}));
  }
};

QTEST_MAIN(TestDocx)
#include "test_disaaktar_docx.moc"
