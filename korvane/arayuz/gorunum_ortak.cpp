/*
 * Small helpers shared by the views: screenshot path text, a file identity key, icon refresh with
 * logging, and a scoped wait cursor.
 */
#include "korvane/arayuz/gorunum_ortak.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <exception>

#include "korvane/arayuz/zentrova_tema/simgeler.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/cekirdek/yol_metni.h"

namespace korvane::arayuz {

QString resim_yolu(const cekirdek::Adim& adim) {
  if (!adim.ekran_goruntusu) return {};
  return yol_metni::metin(*adim.ekran_goruntusu);
}

// Joins the absolute path, the modification time in ms and the size with newlines, so the key
// changes when the file is rewritten; an empty path or anything but a file gives an empty key.
QString dosya_anahtari(const QString& yol) {
  if (yol.isEmpty()) return {};
  const QFileInfo bilgi(yol);
  if (!bilgi.isFile()) return {};
  return bilgi.absoluteFilePath() + QLatin1Char('\n') +
         QString::number(bilgi.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n') +
         QString::number(bilgi.size());
}

void simge_yenile(QAbstractButton* dugme, const QString& ad, bool dolu,
                  const gunluk::Gunlukcu& gunluk) {
  // A drawing failure only logs the exception's type name, and the button keeps its previous icon.
  try {
    dugme->setIcon(zentrova_tema::simge(ad, 20, dolu));
  } catch (const std::exception& hata) {
    gunluk.warning("simge cizilemedi: %s (%s)", ad.toUtf8().constData(),
                   gunluk::tur_adi(hata).c_str());
  }
}

BeklemeImleci::BeklemeImleci() { QApplication::setOverrideCursor(Qt::WaitCursor); }

BeklemeImleci::~BeklemeImleci() { QApplication::restoreOverrideCursor(); }

}  // namespace korvane::arayuz
