// Helpers shared by the shell's tests.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kabuk_test {

// The layout of one record's line (without its CR LF).
inline const QRegularExpression& satir_deseni() {
  static const QRegularExpression d(
      QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,\\d{3} "
                     "(DEBUG   |INFO    |WARNING |ERROR   |CRITICAL) korvane(\\.[a-z_0-9.]+)?: "
                     "[^\\r\\n]*$"));
  return d;
}

inline QByteArray oku(const QString& yol) {
  QFile f(yol);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The file split at CR LF; a trailing empty piece is dropped. `sadece_crlf` turns
// false when a lone CR or LF shows up.
inline QList<QByteArray> satirlar(const QByteArray& veri, bool* sadece_crlf = nullptr) {
  QList<QByteArray> sonuc = veri.split('\n');
  if (!sonuc.isEmpty() && sonuc.last().isEmpty()) sonuc.removeLast();
  bool tamam = veri.isEmpty() || veri.endsWith("\r\n");
  for (QByteArray& s : sonuc) {
    if (!s.endsWith('\r')) tamam = false;
    s.chop(s.endsWith('\r') ? 1 : 0);
    if (s.contains('\r')) tamam = false;
  }
  if (sadece_crlf) *sadece_crlf = tamam;
  return sonuc;
}

inline QString yardimci(const QString& ad) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + ad;
}

}  // namespace kabuk_test
