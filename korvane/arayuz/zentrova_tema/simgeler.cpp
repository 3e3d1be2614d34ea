#include "korvane/arayuz/zentrova_tema/simgeler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QStringDecoder>
#include <QSvgRenderer>
#include <algorithm>

#include "korvane/arayuz/zentrova_tema/tema.h"

namespace korvane::arayuz::zentrova_tema {

namespace {

// The icons on offer, for the missing-icon message: every "*.svg" entry of the
// folder, sorted by character codes; "(yok)" when there is none.
QString mevcut_simgeler(const QString& klasor) {
  QDir dizin(klasor);
  dizin.setNameFilters({QStringLiteral("*.svg")});
#if defined(Q_OS_WIN)
  dizin.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
#else
  dizin.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive);
#endif
  dizin.setSorting(QDir::NoSort);
  QStringList adlar = dizin.entryList();
  std::sort(adlar.begin(), adlar.end());
  return adlar.isEmpty() ? QStringLiteral("(yok)") : adlar.join(QStringLiteral(", "));
}

[[noreturn]] void bulunamadi(const QString& klasor, const QString& yol) {
  const QString ileti =
      QStringLiteral("Simge bulunamadi: ") + yol +
      QStringLiteral(
          "\nOnce dosyayi bu paketin simgeler/ klasorune ekleyin (kaynak: Microsoft "
          "Fluent UI System Icons, bkz. simgeler/KAYNAK.md).\nPakette mevcut simgeler: ") +
      mevcut_simgeler(klasor);
  throw SimgeBulunamadi(ileti.toStdString());
}

QString utf8_oku(const QString& dosya, const QString& yol) {
  QFile f(dosya);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error((QStringLiteral("Simge okunamadi: ") + yol).toStdString());
  const QByteArray veri = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw std::runtime_error((QStringLiteral("Simge okunamadi: ") + yol).toStdString());
  QStringDecoder cozucu(QStringDecoder::Utf8);
  QString metin = cozucu.decode(veri);
  if (cozucu.hasError())
    throw std::runtime_error((QStringLiteral("Simge UTF-8 degil: ") + yol).toStdString());
  return metin;
}

}  // namespace

const QString& simgeler_klasoru() {
  static const QString klasor = [] {
    const QString yol = QCoreApplication::applicationDirPath() +
                        QStringLiteral("/korvane/arayuz/zentrova_tema/simgeler");
    const QString gercek = QFileInfo(yol).canonicalFilePath();
    return gercek.isEmpty() ? QDir::cleanPath(QFileInfo(yol).absoluteFilePath()) : gercek;
  }();
  return klasor;
}

QIcon simge(const QString& ad, int boyut, bool dolu) {
  return _simge_klasorden(simgeler_klasoru(), ad, boyut, dolu);
}

QIcon _simge_klasorden(const QString& klasor, const QString& ad, int boyut, bool dolu) {
  const QString dosya = klasor + QStringLiteral("/ic_fluent_") + ad + QStringLiteral("_20_") +
                        (dolu ? QStringLiteral("filled") : QStringLiteral("regular")) +
                        QStringLiteral(".svg");
  const QString yol = QDir::toNativeSeparators(dosya);
  if (!QFileInfo::exists(dosya)) bulunamadi(klasor, yol);

  QString metin = utf8_oku(dosya, yol);
  const QLatin1String kaynak_fill(KAYNAK_FILL);
  if (!metin.contains(kaynak_fill))
    throw SimgeGecersiz((QStringLiteral("Simge beklenmeyen bicimde, fill='") + kaynak_fill +
                         QStringLiteral("' bulunamadi: ") + yol)
                            .toStdString());

  metin.replace(kaynak_fill, etkin_belirtecler().metin);
  QSvgRenderer cizici(metin.toUtf8());
  if (!cizici.isValid())
    throw SimgeGecersiz(
        (QStringLiteral("Simge SVG'si Qt tarafindan gecersiz sayildi: ") + yol).toStdString());

  QPixmap resim(boyut, boyut);
  resim.fill(Qt::transparent);
  {
    QPainter boyaci(&resim);  // ends when it leaves this block, whatever happens
    cizici.render(&boyaci);
  }
  return QIcon(resim);
}

}  // namespace korvane::arayuz::zentrova_tema
