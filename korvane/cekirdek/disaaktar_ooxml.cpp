/*
 * Builds a Word (DOCX) package as a zip archive on the caller's device, using QuaZip. Each picture
 * is written as its own zip entry when resim_ekle is called. Paragraph XML and picture
 * relationships, meanwhile, collect in Ic's govde and iliskiler. bitir then writes the fixed
 * parts, the document's relationships and document.xml, and closes the archive. Text reaches the
 * body only through metin_xml, which filters characters with izinli_karakterler. bitir must follow
 * every add, and once it has succeeded a second call returns at once.
 */
#include "korvane/cekirdek/disaaktar_ooxml.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QImageReader>
#include <cmath>
#include <stdexcept>
#include <string>

namespace korvane::cekirdek::disaaktar_ooxml {

namespace {

// Appends code point c as 1 to 4 UTF-8 bytes, chosen by range. For example, U+00E9 is below 0x800,
// so it becomes 0xC0|(0xE9>>6) = 0xC3 followed by 0x80|(0xE9&0x3F) = 0xA9. Its caller, metin_xml,
// only passes what izinli_karakterler yields, so c is never a surrogate and never above U+10FFFF.
void utf8_ekle(QByteArray& hedef, char32_t c) {
  if (c < 0x80) {
    hedef += static_cast<char>(c);
  } else if (c < 0x800) {
    hedef += static_cast<char>(0xC0 | (c >> 6));
    hedef += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    hedef += static_cast<char>(0xE0 | (c >> 12));
    hedef += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    hedef += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    hedef += static_cast<char>(0xF0 | (c >> 18));
    hedef += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    hedef += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    hedef += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The Default entries cover every picture part by extension: each uzanti in RESIM_TURLERI has one
// here, so a new picture type needs both. The Override entries name the three fixed word parts.
const char* const ICERIK_TURLERI =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="png" ContentType="image/png"/>)"
    R"(<Default Extension="jpeg" ContentType="image/jpeg"/>)"
    R"(<Default Extension="gif" ContentType="image/gif"/>)"
    R"(<Default Extension="bmp" ContentType="image/bmp"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)"
    R"(</Types>)";

// The package's single relationship marks word/document.xml as the main document.
const char* const PAKET_ILISKILERI =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// Word settings with a 720-twip (half-inch) default tab stop and compatibilityMode 15.
const char* const AYARLAR =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:defaultTabStop w:val="720"/><w:compat><w:compatSetting w:name="compatibilityMode" )"
    R"(w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat></w:settings>)";

// The template: body text, the Title and the headings.
const char* const BICEMLER =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:docDefaults><w:rPrDefault><w:rPr>)"
    R"(<w:rFonts w:ascii="Calibri" w:hAnsi="Calibri" w:eastAsia="Calibri" w:cs="Calibri"/>)"
    R"(<w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="en-US"/></w:rPr></w:rPrDefault>)"
    R"(<w:pPrDefault><w:pPr><w:spacing w:after="160" w:line="259" w:lineRule="auto"/></w:pPr>)"
    R"(</w:pPrDefault></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)"
    R"(<w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont">)"
    R"(<w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/><w:basedOn w:val="Normal"/>)"
    R"(<w:next w:val="Normal"/><w:uiPriority w:val="10"/><w:qFormat/>)"
    R"(<w:pPr><w:pBdr><w:bottom w:val="single" w:sz="8" w:space="4" w:color="3A7BFD"/></w:pBdr>)"
    R"(<w:spacing w:after="300" w:line="240" w:lineRule="auto"/><w:contextualSpacing/></w:pPr>)"
    R"(<w:rPr><w:rFonts w:ascii="Calibri Light" w:hAnsi="Calibri Light" w:cs="Calibri Light"/>)"
    R"(<w:color w:val="17365D"/><w:spacing w:val="5"/><w:kern w:val="28"/>)"
    R"(<w:sz w:val="52"/><w:szCs w:val="52"/></w:rPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>)"
    R"(<w:next w:val="Normal"/><w:uiPriority w:val="9"/><w:qFormat/>)"
    R"(<w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before="480" w:after="0"/><w:outlineLvl w:val="0"/></w:pPr>)"
    R"(<w:rPr><w:b/><w:bCs/><w:color w:val="2F5496"/><w:sz w:val="32"/><w:szCs w:val="32"/></w:rPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/><w:basedOn w:val="Normal"/>)"
    R"(<w:next w:val="Normal"/><w:uiPriority w:val="9"/><w:unhideWhenUsed/><w:qFormat/>)"
    R"(<w:pPr><w:keepNext/><w:keepLines/><w:spacing w:before="240" w:after="80"/><w:outlineLvl w:val="1"/></w:pPr>)"
    R"(<w:rPr><w:b/><w:bCs/><w:color w:val="2F5496"/><w:sz w:val="26"/><w:szCs w:val="26"/></w:rPr></w:style>)"
    R"(</w:styles>)";

const char* const BELGE_BAS =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
    R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
    R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
    R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><w:body>)";

// A4 portrait with one-inch margins.
const char* const BELGE_SON =
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"
    R"(<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="708" )"
    R"(w:footer="708" w:gutter="0"/></w:sectPr></w:body></w:document>)";

// Links the format name QImageReader reports to the extension used in the part name. Whether the
// bytes are deflated is also decided here.
struct ResimTuru {
  QByteArray bicim;  // QImageReader's name
  const char* uzanti;
  bool sikistir;  // formats that are already compressed are stored as they are
};

// Only BMP is deflated; PNG, JPEG and GIF bytes go into the archive stored as they are.
const ResimTuru RESIM_TURLERI[] = {
    {"png", "png", false}, {"jpeg", "jpeg", false}, {"gif", "gif", false}, {"bmp", "bmp", true}};

}  // namespace

// Keeps at most one w:t open at a time. Tabs and line breaks close it, because w:tab and w:br sit
// beside w:t inside the run rather than in it. For example, "a\tb" gives <w:t
// xml:space="preserve">a</w:t><w:tab/><w:t xml:space="preserve">b</w:t>. Empty text gives empty
// bytes.
QByteArray metin_xml(const QString& metin) {
  QByteArray sonuc;
  sonuc.reserve(metin.size() + 32);
  bool t_acik = false;
  const auto t_ac = [&] {
    // xml:space="preserve" stops leading, trailing and repeated spaces from being collapsed.
    if (!t_acik) sonuc += "<w:t xml:space=\"preserve\">";
    t_acik = true;
  };
  const auto t_kapa = [&] {
    if (t_acik) sonuc += "</w:t>";
    t_acik = false;
  };
  izinli_karakterler(metin, [&](char32_t c) {
    switch (c) {
      case '\t':
        t_kapa();
        sonuc += "<w:tab/>";
        break;
      case '\n':
        t_kapa();
        sonuc += "<w:br/>";
        break;
      case '&':
        t_ac();
        sonuc += "&amp;";
        break;
      case '<':
        t_ac();
        sonuc += "&lt;";
        break;
      case '>':
        t_ac();
        sonuc += "&gt;";
        break;
      default:
        t_ac();
        utf8_ekle(sonuc, c);
    }
  });
  // Closes the last w:t if text ended the input.
  t_kapa();
  return sonuc;
}

// State shared by every call on one writer. resim_sayisi numbers pictures from 1, and bitti
// becomes true only after a successful bitir.
struct DocxYazici::Ic {
  QuaZip zip;
  QByteArray govde;
  QByteArray iliskiler;
  int resim_sayisi = 0;
  bool bitti = false;

  explicit Ic(QIODevice* aygit) : zip(aygit) {}

  // Writes one complete zip entry per call. Method 0 stores the bytes; Z_DEFLATED uses the fastest
  // level. Both entry and archive error states are checked after close, so a failure at any step
  // throws std::runtime_error.
  void parca_yaz(const QString& ad, const QByteArray& veri, bool sikistir) {
    QuaZipFile dosya(&zip);
    const bool acildi = dosya.open(QIODevice::WriteOnly, QuaZipNewInfo(ad), nullptr, 0,
                                   sikistir ? Z_DEFLATED : 0, sikistir ? Z_BEST_SPEED : 0);
    const bool yazildi = acildi && dosya.write(veri) == veri.size();
    // Closing is done only when open succeeded; a failed open still reaches the throw below.
    if (acildi) dosya.close();
    if (!yazildi || dosya.getZipError() != UNZ_OK || zip.getZipError() != UNZ_OK) {
      throw std::runtime_error("DOCX parcasi yazilamadi");
    }
  }

  // A null bicem writes no pPr, so the paragraph takes the default Normal style from styles.xml.
  void paragraf(const char* bicem, const QString& metin) {
    govde += "<w:p>";
    if (bicem) {
      govde += "<w:pPr><w:pStyle w:val=\"";
      govde += bicem;
      govde += "\"/></w:pPr>";
    }
    govde += "<w:r>" + metin_xml(metin) + "</w:r></w:p>";
  }
};

// With auto-close off, closing the zip in bitir leaves the device open for the caller. A package
// that cannot be created throws before the object exists.
DocxYazici::DocxYazici(QIODevice* aygit) : ic_(std::make_unique<Ic>(aygit)) {
  ic_->zip.setAutoClose(false);
  if (!ic_->zip.open(QuaZip::mdCreate)) throw std::runtime_error("DOCX paketi acilamadi");
}

DocxYazici::~DocxYazici() = default;

void DocxYazici::baslik_ekle(const QString& metin, int duzey) {
  static const char* const BICEMLER_DUZEY[] = {"Title", "Heading1", "Heading2"};
  // The level is checked before it indexes the three-entry style table.
  if (duzey < 0 || duzey > 2) throw std::invalid_argument("baslik duzeyi 0..2 olmali");
  ic_->paragraf(BICEMLER_DUZEY[duzey], metin);
}

void DocxYazici::paragraf_ekle(const QString& metin) { ic_->paragraf(nullptr, metin); }

// Only the header is read: the format and pixel size come from QImageReader without decoding the
// image.
bool DocxYazici::resim_ekle(const QByteArray& veri, double genislik_inc) {
  // The header is enough to know the format and the size in pixels.
  QBuffer tampon;
  tampon.setData(veri);
  tampon.open(QIODevice::ReadOnly);
  QImageReader okuyucu(&tampon);
  // The buffer has no file name, so the format has to come from the bytes themselves.
  okuyucu.setDecideFormatFromContent(true);
  const QByteArray bicim = okuyucu.format();
  const QSize boyut = okuyucu.size();
  const ResimTuru* tur = nullptr;
  for (const ResimTuru& t : RESIM_TURLERI) {
    if (t.bicim == bicim) tur = &t;
  }
  // An unknown format or an empty size returns before anything is written or counted, so picture
  // numbers stay consecutive.
  if (tur == nullptr || boyut.isEmpty()) return false;

  // The number names the media part, the relationship id and the drawing ids. The rIdR prefix
  // cannot clash with rIdS1 and rIdS2, which bitir uses for styles and settings.
  const int no = ++ic_->resim_sayisi;
  const QByteArray ad = "image" + QByteArray::number(no) + "." + tur->uzanti;
  const QByteArray rid = "rIdR" + QByteArray::number(no);
  // The picture bytes go into the archive now and are not kept; only the relationship text and the
  // drawing XML remain in memory.
  ic_->parca_yaz(QStringLiteral("word/media/") + QString::fromLatin1(ad), veri, tur->sikistir);
  ic_->iliskiler +=
      "<Relationship Id=\"" + rid +
      "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
      "Target=\"media/" +
      ad + "\"/>";

  // The width is in EMUs, and the height follows the pixel aspect ratio. For example, 6 inches
  // gives cx = 6 × 914400 = 5486400. A 1600×900 picture then gets cy = 5486400 × 900 / 1600 =
  // 3086100.
  const long long cx = std::llround(genislik_inc * EMU_INC);
  const long long cy = std::llround(static_cast<double>(cx) * boyut.height() / boyut.width());
  // The same number serves as the docPr id and the pic:cNvPr id; it is unique because resim_sayisi
  // only grows.
  const QByteArray kimlik = QByteArray::number(no);
  const QByteArray en = QByteArray::number(cx);
  const QByteArray boy = QByteArray::number(cy);
  ic_->govde +=
      "<w:p><w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
      "<wp:extent cx=\"" +
      en + "\" cy=\"" + boy +
      "\"/>"
      "<wp:docPr id=\"" +
      kimlik + "\" name=\"Picture " + kimlik +
      "\"/>"
      "<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
      "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
      "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" +
      kimlik + "\" name=\"" + ad +
      "\"/><pic:cNvPicPr/>"
      "</pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" +
      rid +
      "\"/><a:stretch><a:fillRect/>"
      "</a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
      en + "\" cy=\"" + boy +
      "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>"
      "</pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
  return true;
}

// document.xml is written last because govde is complete only at this point. Its relationships
// part joins the fixed styles and settings entries with every picture's entry. bitti is set only
// after the archive closes without error.
void DocxYazici::bitir() {
  if (ic_->bitti) return;
  ic_->parca_yaz(QStringLiteral("[Content_Types].xml"), ICERIK_TURLERI, true);
  ic_->parca_yaz(QStringLiteral("_rels/.rels"), PAKET_ILISKILERI, true);
  ic_->parca_yaz(QStringLiteral("word/styles.xml"), BICEMLER, true);
  ic_->parca_yaz(QStringLiteral("word/settings.xml"), AYARLAR, true);
  ic_->parca_yaz(
      QStringLiteral("word/_rels/document.xml.rels"),
      QByteArray(
          R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rIdS1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
          R"(<Relationship Id="rIdS2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)") +
          ic_->iliskiler + "</Relationships>",
      true);
  ic_->parca_yaz(QStringLiteral("word/document.xml"), BELGE_BAS + ic_->govde + BELGE_SON, true);
  // Closing the archive writes the zip central directory. Errors here are caught by the check that
  // follows.
  ic_->zip.close();
  if (ic_->zip.getZipError() != UNZ_OK) throw std::runtime_error("DOCX paketi kapatilamadi");
  ic_->bitti = true;
}

}  // namespace korvane::cekirdek::disaaktar_ooxml
