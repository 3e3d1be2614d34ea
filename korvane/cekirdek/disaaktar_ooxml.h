// A small writer of Word documents (Office Open XML, DOCX): headings, plain
// paragraphs and inline pictures, on a template of our own (A4, Title and
// Heading 1/2 styles). The package is streamed into the given device as it is
// built, so pictures are not held in memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

namespace korvane::cekirdek::disaaktar_ooxml {

inline constexpr long long EMU_INC = 914400;

// Whether XML 1.0 allows the character: no NUL, no other C0 control but tab, LF
// and CR, no surrogate, no U+FFFE or U+FFFF.
constexpr bool xml_izinli(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Hands `f` each character of `metin` that XML 1.0 allows, in order, a line break
// (LF, CR LF or CR) as one LF; the others, unpaired surrogates among them, are
// dropped. What a caption shows, the same in every format that writes text.
template <typename F>
void izinli_karakterler(const QString& metin, F&& f) {
  const qsizetype n = metin.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = metin[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && metin[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(metin[i], metin[i + 1]);
      ++i;
    } else if (QChar::isSurrogate(c)) {
      continue;
    }
    if (!xml_izinli(c)) continue;
    if (c == '\r') {
      if (i + 1 < n && metin[i + 1] == QLatin1Char('\n')) ++i;
      c = '\n';
    }
    f(c);
  }
}

// Text for a w:t run: XML-escaped, characters XML 1.0 forbids dropped, tabs and
// line breaks (LF, CR LF, CR) as Word's own elements.
QByteArray metin_xml(const QString& metin);

class DocxYazici {
 public:
  // `aygit` must be open for writing and seekable; it is not closed here.
  explicit DocxYazici(QIODevice* aygit);
  ~DocxYazici();
  DocxYazici(const DocxYazici&) = delete;
  DocxYazici& operator=(const DocxYazici&) = delete;

  // Level 0 is the Title style, 1 and 2 the Heading styles.
  void baslik_ekle(const QString& metin, int duzey);
  void paragraf_ekle(const QString& metin);
  // An inline picture in a paragraph of its own, `genislik_inc` inches wide and
  // as tall as its proportions ask. False (and nothing added) when the bytes are
  // not a PNG, JPEG, GIF or BMP image.
  bool resim_ekle(const QByteArray& veri, double genislik_inc);
  // Writes the remaining parts and the zip directory. Throws std::runtime_error.
  void bitir();

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace korvane::cekirdek::disaaktar_ooxml
