// The HTML page: exact bytes, escaping, inlined images and marker percentages.
#include <QBuffer>
#include <QRegularExpression>
#include <fstream>

#include "disaaktar_testi.h"
#include "dosya_yaz.h"
#include "gunluk_okuyucu.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/yollar.h"

using destek::oku;
using destek::yaz;

namespace {

// Expected escaping: toHtmlEscaped covers &, <, > and the double quote, and the apostrophe is
// added as &#x27;. The result is returned as UTF-8.
QByteArray kacis(const QString& metin) {
  return metin.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#x27;")).toUtf8();
}

}  // namespace

class TestHtml : public QObject {
  Q_OBJECT

 private slots:
  // Rows give the percent of offset to size with one decimal. Exact halves go to the even digit:
  // 1/400 gives 0.25, written 0.2, and 1/16 gives 6.25, written 6.2. The sign stays on a negative
  // value that rounds to zero, so -1/100000 gives -0.0.
  void yuzdeler_data() {
    QTest::addColumn<int>("ofset");
    QTest::addColumn<int>("boyut");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("150/400") << 150 << 400 << "37.5";
    QTest::newRow("50/200") << 50 << 200 << "25.0";
    QTest::newRow("one third") << 1 << 3 << "33.3";
    QTest::newRow("23/80 below the tie") << 23 << 80 << "28.7";
    QTest::newRow("0.25 tie to even") << 1 << 400 << "0.2";
    QTest::newRow("0.75 tie to even") << 3 << 400 << "0.8";
    QTest::newRow("6.25 tie to even") << 1 << 16 << "6.2";
    QTest::newRow("0.0625") << 5 << 8000 << "0.1";
    QTest::newRow("zero") << 0 << 640 << "0.0";
    QTest::newRow("left of window") << -10 << 400 << "-2.5";
    QTest::newRow("negative tie") << -1 << 400 << "-0.2";
    QTest::newRow("tiny negative") << -1 << 100000 << "-0.0";
    QTest::newRow("right of window") << 500 << 400 << "125.0";
    QTest::newRow("large") << 2147483 << 1 << "214748300.0";
  }
  void yuzdeler() {
    QFETCH(int, ofset);
    QFETCH(int, boyut);
    QFETCH(QString, beklenen);
    // The decimal point stays a point whatever the C locale says.
    const char* onceki = std::setlocale(LC_NUMERIC, "tr_TR.UTF-8");
    const std::string sonuc = yuzde(ofset, boyut);
    if (onceki) std::setlocale(LC_NUMERIC, "C");
    QCOMPARE(QString::fromStdString(sonuc), beklenen);
  }

  void sayfanin_tam_baytlari() {
    QTemporaryDir dizin;
    const QString png = dizin.filePath(QStringLiteral("a.png"));
    // Inlined as they are, byte for byte.
    QByteArray resim_verisi;
    {
      // The PNG is encoded in memory, so the same bytes go to the file and into the expected
      // base64 data URI.
      QBuffer b(&resim_verisi);
      QVERIFY(b.open(QIODevice::WriteOnly));
      QVERIFY(disaaktar_testi::ekran_goruntusu_uret(1, 4, 2).save(&b, "PNG"));
    }
    yaz(png, resim_verisi);
    // Step 1 has every character that needs escaping in its caption. Step 2 has no picture, so it
    // gets a heading only. Step 3 has a picture but no window size, so its image gets no marker.
    const Adimlar adimlar = {
        adim(1, "Kaydet'e \"tıkla\" <b> & çık", yol(png), 400, 200, 150, 50),
        adim(2, "Resimsiz", std::nullopt, 400, 200, 10, 10),
        adim(3, "Pencere boyutu yok", yol(png)),
    };
    const QString hedef = dizin.filePath(QStringLiteral("rehber.html"));
    // The title holds all five escaped characters. In the expected page the marker sits at 150/400
    // = 37.5% and 50/200 = 25.0%.
    QCOMPARE(html_aktar(adimlar, hedef, QStringLiteral("A & B <'\">")), hedef);

    const QByteArray b1 = kacis(adim_basligi(*adimlar[0]));
    const QByteArray b2 = kacis(adim_basligi(*adimlar[1]));
    const QByteArray b3 = kacis(adim_basligi(*adimlar[2]));
    const QByteArray uri = "data:image/png;base64," + resim_verisi.toBase64();
    const QByteArray dil = kacis(korvane::ceviri::etkin_dil());
    QByteArray beklenen =
        "<!DOCTYPE html>\n<html lang=\"" + dil +
        "\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>A &amp; B &lt;&#x27;&quot;&gt;</title>\n<style>\n"
        "body {\n  font-family: \"Segoe UI\", system-ui, sans-serif;\n  max-width: 900px;\n"
        "  margin: 0 auto;\n  padding: 24px;\n  background: #fff;\n  color: #1a1a1a;\n}\n"
        "h1 {\n  font-size: 1.4em;\n  border-bottom: 2px solid #3a7bfd;\n  padding-bottom: "
        "8px;\n}\n"
        ".adim {\n  margin: 24px 0;\n  page-break-inside: avoid;\n}\n"
        ".adim-baslik {\n  font-weight: 600;\n  font-size: 1.05em;\n  margin-bottom: 8px;\n"
        "  color: #1a1a1a;\n}\n"
        ".adim-resim {\n  position: relative;\n  display: inline-block;\n  max-width: 100%;\n}\n"
        ".adim-resim img {\n  max-width: 100%;\n  border: 1px solid #e0e0e0;\n"
        "  border-radius: 4px;\n}\n"
        ".tiklama-noktasi {\n  position: absolute;\n  width: 24px;\n  height: 24px;\n"
        "  border: 3px solid #e53935;\n  border-radius: 50%;\n  transform: translate(-50%, -50%);\n"
        "  pointer-events: none;\n}\n"
        ".tiklama-noktasi::after {\n  content: \"\";\n  position: absolute;\n  top: 50%;\n"
        "  left: 50%;\n  width: 6px;\n  height: 6px;\n  background: #e53935;\n"
        "  border-radius: 50%;\n  transform: translate(-50%, -50%);\n}\n"
        ".altbilgi {\n  margin-top: 32px;\n  padding-top: 12px;\n  border-top: 1px solid #e0e0e0;\n"
        "  font-size: 0.85em;\n  color: #666;\n}\n"
        "@media (prefers-color-scheme: dark) {\n  body {\n    background: #1a1a1a;\n"
        "    color: #e0e0e0;\n  }\n  .adim-baslik {\n    color: #e0e0e0;\n  }\n"
        "  .adim-resim img {\n    border-color: #333;\n  }\n  .altbilgi {\n"
        "    border-color: #333;\n    color: #888;\n  }\n}\n"
        "</style>\n</head>\n<body>\n<h1>A &amp; B &lt;&#x27;&quot;&gt;</h1>\n"
        "<div class=\"adim\">\n  <div class=\"adim-baslik\">" +
        b1 +
        "</div>\n"
        "  <div class=\"adim-resim\">\n    <img src=\"" +
        uri + "\" alt=\"" + b1 +
        "\">\n"
        "    <div class=\"tiklama-noktasi\" style=\"left:37.5%;top:25.0%\"></div>\n"
        "  </div>\n</div>\n"
        "<div class=\"adim\">\n  <div class=\"adim-baslik\">" +
        b2 +
        "</div>\n</div>\n"
        "<div class=\"adim\">\n  <div class=\"adim-baslik\">" +
        b3 +
        "</div>\n"
        "  <div class=\"adim-resim\">\n    <img src=\"" +
        uri + "\" alt=\"" + b3 +
        "\">\n"
        "  </div>\n</div>\n"
        "<div class=\"altbilgi\">Vantik v" +
        QByteArray(korvane::yollar::SURUM) +
        "</div>\n"
        "</body>\n</html>";
    // The page uses CR LF line endings, has no byte order mark and has no line ending after
    // </html>.
    beklenen.replace("\n", "\r\n");
    const QByteArray yazilan = oku(hedef);
    QCOMPARE(yazilan, beklenen);
    QVERIFY(!yazilan.startsWith("\xef\xbb\xbf"));
    QVERIFY(yazilan.endsWith("</html>"));

    // The same steps give the same bytes again.
    const QString ikinci = dizin.filePath(QStringLiteral("ikinci.html"));
    // Writing the same steps again must give identical bytes.
    html_aktar(adimlar, ikinci, QStringLiteral("A & B <'\">"));
    QCOMPARE(oku(ikinci), yazilan);
  }

  void kacis_her_alanda() {
    QTemporaryDir dizin;
    const QString png = dizin.filePath(QStringLiteral("a.png"));
    disaaktar_testi::ekran_goruntusu_uret(1, 64, 48).save(png);
    // The literal &amp; in the input must be escaped again to &amp;amp;, not passed through as an
    // entity.
    const std::string tehlikeli = "<script>alert('x')</script> & \"q\" &amp;";
    const std::string sayfa =
        _html_uret({adim(1, tehlikeli, yol(png), 64, 48, 1, 1)}, QString::fromStdString(tehlikeli));
    QVERIFY(sayfa.find("<script>") == std::string::npos);
    QVERIFY(sayfa.find("'x'") == std::string::npos);
    const std::string kacisli =
        "&lt;script&gt;alert(&#x27;x&#x27;)&lt;/script&gt; &amp; &quot;q&quot; &amp;amp;";
    QVERIFY(sayfa.find("<title>" + kacisli + "</title>") != std::string::npos);
    QVERIFY(sayfa.find("<h1>" + kacisli + "</h1>") != std::string::npos);
    QVERIFY(sayfa.find(kacisli + "</div>") != std::string::npos);
    QVERIFY(sayfa.find("alt=\"" + kacis(adim_basligi(*adim(1, tehlikeli))).toStdString() + "\"") !=
            std::string::npos);
    // A caption that names a template field is written as it is, not filled in.
    const std::string alanli = _html_uret({adim(1, "{adimlar} {altbilgi}")}, {});
    QVERIFY(alanli.find("{adimlar} {altbilgi}") != std::string::npos);
  }

  // Control characters of a caption: those the DOCX writer drops are dropped,
  // a tab stays, a line break (LF, CR LF, CR) is one break as in the DOCX.
  void denetim_karakterleri_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("ogede");
    QTest::addColumn<QString>("oznitelikte");
    // The length 3 keeps the embedded NUL in the string.
    QTest::newRow("NUL") << QString::fromUtf8("a\0b", 3) << "ab"
                         << "ab";
    QTest::newRow("C0 controls") << QStringLiteral("\x01x\x08y\x0b\x0c\x1b\x1fz") << "xyz"
                                 << "xyz";
    QTest::newRow("tab") << QStringLiteral("a\tb") << "a\tb"
                         << "a\tb";
    QTest::newRow("LF") << QStringLiteral("a\nb") << "a<br>b"
                        << "a&#10;b";
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << "a<br>b"
                           << "a&#10;b";
    QTest::newRow("CR") << QStringLiteral("a\rb") << "a<br>b"
                        << "a&#10;b";
    QTest::newRow("DEL and C1 stay")
        << QStringLiteral("a\x7f\u0085b") << QStringLiteral("a\x7f\u0085b")
        << QStringLiteral("a\x7f\u0085b");
    QTest::newRow("non-characters") << QStringLiteral("a\uFFFEb\uFFFFc") << "abc"
                                    << "abc";
    // A high surrogate with no low surrogate after it.
    QTest::newRow("unpaired surrogate") << QString(QChar(0xD800)) + QStringLiteral("a") << "a"
                                        << "a";
    QTest::newRow("astral") << QStringLiteral("a\U0001F600") << QStringLiteral("a\U0001F600")
                            << QStringLiteral("a\U0001F600");
  }
  void denetim_karakterleri() {
    QFETCH(QString, metin);
    QFETCH(QString, ogede);
    QFETCH(QString, oznitelikte);
    // The second argument true selects the attribute form.
    QCOMPARE(QString::fromStdString(html_kacis(metin)), ogede);
    QCOMPARE(QString::fromStdString(html_kacis(metin, true)), oznitelikte);
  }

  // A caption full of them keeps the page's lines: its heading on one line, CR LF
  // between lines and no control character but tab, CR and LF anywhere.
  void denetim_karakterli_sayfa() {
    QTemporaryDir dizin;
    const QString png = dizin.filePath(QStringLiteral("a.png"));
    QVERIFY(disaaktar_testi::ekran_goruntusu_uret(1, 64, 48).save(png));
    const QString hedef = dizin.filePath(QStringLiteral("rehber.html"));
    // The length of 21 keeps the NUL, which a plain C string would end at.
    html_aktar({adim(1, std::string("bir\0iki\r\n\x01uc\rdort\nbes", 21), yol(png), 64, 48, 1, 1)},
               hedef);
    const QByteArray sayfa = oku(hedef);
    // Every byte must be printable or be a tab, CR or LF.
    for (const char c : sayfa) {
      QVERIFY2(static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\r' || c == '\n',
               qPrintable(QString::number(c)));
    }
    // Equal counts mean every LF follows a CR and no CR stands alone.
    QCOMPARE(sayfa.count("\r\n"), sayfa.count('\n'));
    QCOMPARE(sayfa.count('\r'), sayfa.count('\n'));
    QVERIFY(sayfa.contains(": biriki<br>uc<br>dort<br>bes</div>\r\n"));
    QVERIFY(sayfa.contains(": biriki&#10;uc&#10;dort&#10;bes\">\r\n"));
  }

  // With no title, the page uses the translated application name. With no steps, a blank line
  // separates the heading from the footer.
  void bos_liste_ve_varsayilan_baslik() {
    QTemporaryDir dizin;
    const QString hedef = dizin.filePath(QStringLiteral("bos.html"));
    html_aktar({}, hedef);
    const QByteArray sayfa = oku(hedef);
    const QByteArray ad = kacis(korvane::D(QStringLiteral("uygulama.ad")));
    QVERIFY(sayfa.contains("<title>" + ad + "</title>"));
    QVERIFY(sayfa.contains("<h1>" + ad + "</h1>\r\n\r\n<div class=\"altbilgi\">Vantik v"));
  }

  // Three PNGs of different widths must come back byte for byte from their data URIs. Five step
  // divs are written but only three markers.
  void resimler_dosyalarla_ayni() {
    QTemporaryDir dizin;
    Adimlar adimlar;
    QList<QByteArray> dosyalar;
    for (int i = 0; i < 3; ++i) {
      const QString png = dizin.filePath(QStringLiteral("%1.png").arg(i));
      QVERIFY(disaaktar_testi::ekran_goruntusu_uret(i, 320 + i * 10, 200).save(png));
      dosyalar << oku(png);
      adimlar.push_back(adim(i + 1, "adim", yol(png), 320 + i * 10, 200, 5, 5));
    }
    // A deleted file and a folder in place of a file: heading only.
    adimlar.push_back(adim(4, "silindi", yol(dizin.filePath(QStringLiteral("yok.png"))), 10, 10));
    adimlar.push_back(adim(5, "klasor", yol(dizin.path()), 10, 10));
    const QString sayfa = QString::fromStdString(_html_uret(adimlar, {}));
    QRegularExpression uri(QStringLiteral("<img src=\"data:image/png;base64,([A-Za-z0-9+/=]*)\""));
    QList<QByteArray> bulunan;
    // Base64 that fails to decode gives an empty array, so the comparison fails instead of passing
    // on a partial decode.
    for (const auto& eslesme : uri.globalMatch(sayfa)) {
      bulunan << QByteArray::fromBase64(eslesme.captured(1).toLatin1(),
                                        QByteArray::AbortOnBase64DecodingErrors);
    }
    QCOMPARE(bulunan, dosyalar);
    QCOMPARE(sayfa.count(QStringLiteral("class=\"adim\"")), 5);
    QCOMPARE(sayfa.count(QStringLiteral("tiklama-noktasi\" style")), 3);
  }

  // A screenshot in a folder whose name is not ASCII: the image is found all the same.
  void resim_klasorunun_adi_data() {
    // The second row is a folder name made of non-ASCII UTF-8 bytes.
    QTest::addColumn<QByteArray>("ad");
    QTest::newRow("ascii") << QByteArray("oturum");
    QTest::newRow("turkce") << QByteArray(
        "Kullan\xc4\xb1"
        "c\xc4\xb1 \xc5\x9eule");
  }
  void resim_klasorunun_adi() {
    QFETCH(QByteArray, ad);
    QTemporaryDir dizin;
    // encodeName gives the folder path in the file system's local encoding, and the new folder is
    // joined to it as raw bytes.
    const std::filesystem::path klasor =
        std::filesystem::path(QFile::encodeName(dizin.path()).toStdString()) / ad.toStdString();
    std::filesystem::create_directory(klasor);
    QByteArray png;
    QBuffer tampon(&png);
    QVERIFY(tampon.open(QIODevice::WriteOnly));
    QVERIFY(disaaktar_testi::ekran_goruntusu_uret(1, 64, 48).save(&tampon, "PNG"));
    // The image is written through std::ofstream and the step gets a std::filesystem::path, so Qt
    // never handles the name.
    std::ofstream(klasor / "adim_0001.png", std::ios::binary).write(png.constData(), png.size());
    const std::string sayfa =
        _html_uret({adim(1, "adim", klasor / "adim_0001.png", 64, 48, 1, 1)}, {});
    QVERIFY(sayfa.find("data:image/png;base64," + png.toBase64().toStdString()) !=
            std::string::npos);
  }
};

QTEST_MAIN(TestHtml)
#include "test_disaaktar_html.moc"
