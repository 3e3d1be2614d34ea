/*
 * Reads the program log back for tests. oku reads a whole file, and satirlar splits bytes into
 * lines, checking that each one ends in CR LF. GunlukOkuyucu either sets up this process's own log
 * through gunlugu_kur or reads a path it is given. hepsi, satirlar and say read the whole file
 * again on every call, while yeni keeps a byte offset in okunan_ so that each call returns only
 * what was added since the last one.
 */
#include "gunluk_okuyucu.h"

#include <QFile>

#include "veri_dizini.h"

namespace destek {

QByteArray oku(const QString& yol) {
  QFile f(yol);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QList<QByteArray> satirlar(const QByteArray& veri, bool* sadece_crlf) {
  QList<QByteArray> sonuc = veri.split('\n');
  if (!sonuc.isEmpty() && sonuc.last().isEmpty()) sonuc.removeLast();
  // Starts true only for empty data or data ending in CR LF; e.g. "a\rb\r\n" splits into "a\rb\r",
  // loses its final CR to "a\rb", and then fails on the lone CR left inside.
  bool tamam = veri.isEmpty() || veri.endsWith("\r\n");
  for (QByteArray& s : sonuc) {
    if (!s.endsWith('\r')) tamam = false;
    s.chop(s.endsWith('\r') ? 1 : 0);
    if (s.contains('\r')) tamam = false;
  }
  if (sadece_crlf) *sadece_crlf = tamam;
  return sonuc;
}

const QRegularExpression& satir_deseni() {
  static const QRegularExpression d(
      QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,\\d{3} "
                     "(DEBUG   |INFO    |WARNING |ERROR   |CRITICAL) korvane(\\.[a-z_0-9.]+)?: "
                     "[^\\r\\n]*$"));
  return d;
}

GunlukOkuyucu::GunlukOkuyucu() : dosya_(gunlugu_kur()) {}

GunlukOkuyucu::GunlukOkuyucu(QString dosya) : dosya_(std::move(dosya)) {}

QByteArray GunlukOkuyucu::hepsi() const { return oku(dosya_); }

QList<QByteArray> GunlukOkuyucu::satirlar(bool* sadece_crlf) const {
  return destek::satirlar(hepsi(), sadece_crlf);
}

qsizetype GunlukOkuyucu::say(const QByteArray& metin) const { return hepsi().count(metin); }

QStringList GunlukOkuyucu::yeni() {
  QFile f(dosya_);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Starts where the previous call stopped, so the first call reads from byte 0.
  f.seek(okunan_);
  const QByteArray veri = f.readAll();
  // Grows by the bytes read, so a line cut off mid-write comes back split across two calls.
  okunan_ += veri.size();
  // Strips a leading date and the next blank-free field, the time.
  static const QRegularExpression zamanli(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\S+ "));
  QStringList sonuc;
  for (QString s : QString::fromUtf8(veri).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    sonuc << s.remove(zamanli).simplified();
  return sonuc;
}

}  // namespace destek
