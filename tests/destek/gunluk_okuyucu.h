// Reading the program log back: the whole file, its CR LF lines, the records
// written since the last look, and how often a text occurs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace destek {

// The bytes of a file; empty when it cannot be read.
QByteArray oku(const QString& yol);

// The bytes split at CR LF; a trailing empty piece is dropped. `sadece_crlf` turns
// false when a lone CR or LF shows up or the last line has no line end.
QList<QByteArray> satirlar(const QByteArray& veri, bool* sadece_crlf = nullptr);

// The layout of one record's line (without its CR LF).
const QRegularExpression& satir_deseni();

class GunlukOkuyucu {
 public:
  // This process's own log: sets it up in the process's temporary data folder.
  GunlukOkuyucu();
  // A log file another process writes.
  explicit GunlukOkuyucu(QString dosya);

  const QString& dosya() const { return dosya_; }
  QByteArray hepsi() const;
  QList<QByteArray> satirlar(bool* sadece_crlf = nullptr) const;
  // How often `metin` occurs in the file.
  qsizetype say(const QByteArray& metin) const;
  // The lines since the last call: records as "LEVEL name: message" (time left out,
  // blanks simplified), detail lines as they are.
  QStringList yeni();

 private:
  QString dosya_;
  qint64 okunan_ = 0;
};

}  // namespace destek
