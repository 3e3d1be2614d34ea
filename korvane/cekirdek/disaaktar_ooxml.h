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
  // as tall as its proportions ask. False (and nothing added) when the file
  // cannot be read or is not a PNG, JPEG, GIF or BMP image.
  bool resim_ekle(const QString& dosya, double genislik_inc);
  // Writes the remaining parts and the zip directory. Throws std::runtime_error.
  void bitir();

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace korvane::cekirdek::disaaktar_ooxml
