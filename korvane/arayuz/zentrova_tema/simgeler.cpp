/*
 * Loads themed icons from the package's SVG folder. _simge_klasorden builds the file name from the
 * name and the fill style and checks that the file exists, listing what is on offer if it does
 * not. It reads the file as UTF-8, requires KAYNAK_FILL in the text, swaps that colour for the
 * theme's text colour and renders a square pixmap. SimgeMotoru wraps that pixmap and keeps the SVG
 * text so that it can redraw the disabled form in the muted colour, caching it per colour. Each
 * failure is thrown as an exception rather than returned as a null icon.
 */
#include "korvane/arayuz/zentrova_tema/simgeler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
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
  // Outside Windows the filter is case-sensitive, so "x.SVG" is not listed. Directories whose
  // names end in ".svg" pass the filter as well.
  dizin.setFilter(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive);
#endif
  dizin.setSorting(QDir::NoSort);
  QStringList adlar = dizin.entryList();
  // NoSort above plus std::sort here gives QString's operator< order, which compares UTF-16 code
  // units.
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
  // readAll can stop short on an error, so the device error is checked before the bytes are
  // trusted as the whole file.
  if (f.error() != QFileDevice::NoError)
    throw std::runtime_error((QStringLiteral("Simge okunamadi: ") + yol).toStdString());
  QStringDecoder cozucu(QStringDecoder::Utf8);
  QString metin = cozucu.decode(veri);
  if (cozucu.hasError())
    throw std::runtime_error((QStringLiteral("Simge UTF-8 degil: ") + yol).toStdString());
  return metin;
}

// The drawing `svg` with its source colour replaced by `renk`, `boyut` pixels square.
QPixmap boya(const QString& svg, QLatin1String kaynak_fill, QLatin1String renk, int boyut,
             const QString& yol) {
  QString metin = svg;
  // Replaces every occurrence of the source colour. With the light set, for example, the normal
  // form gets metin, "#0F141B".
  metin.replace(kaynak_fill, renk);
  QSvgRenderer cizici(metin.toUtf8());
  if (!cizici.isValid())
    throw SimgeGecersiz(
        (QStringLiteral("Simge SVG'si Qt tarafindan gecersiz sayildi: ") + yol).toStdString());

  QPixmap resim(boyut, boyut);
  // The drawing may leave pixels uncovered, so the pixmap starts fully transparent.
  resim.fill(Qt::transparent);
  {
    QPainter boyaci(&resim);  // ends when it leaves this block, whatever happens
    cizici.render(&boyaci);
  }
  return resim;
}

// The icon keeps the colour it was made with; its disabled form is drawn in the
// disabled text's colour of the scheme in force when it is shown. The style's own
// disabled shade of an icon made in the light scheme is dark on dark, hardly there.
class SimgeMotoru : public QIconEngine {
 public:
  SimgeMotoru(QString svg, QPixmap resim) : svg_(std::move(svg)), resim_(std::move(resim)) {}

  QIconEngine* clone() const override { return new SimgeMotoru(*this); }
  bool isNull() override { return resim_.isNull(); }

  QSize actualSize(const QSize& boyut, QIcon::Mode, QIcon::State) override {
    // boundedTo never enlarges: a 20 px pixmap asked for at 32 stays 20 but is reduced to 16 when
    // 16 is asked.
    return resim_.size().boundedTo(boyut);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {resim_.size()}; }

  QPixmap pixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State durum) override {
    // Only the disabled mode is redrawn. Active and selected modes use the pixmap made at
    // creation.
    QPixmap sonuc = kip == QIcon::Disabled ? kapali() : resim_;
    const QSize hedef = actualSize(boyut, kip, durum);
    if (sonuc.size() != hedef)
      sonuc = sonuc.scaled(hedef, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return sonuc;
  }
  QPixmap scaledPixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State durum, qreal) override {
    return pixmap(boyut, kip, durum);
  }
  void paint(QPainter* boyaci, const QRect& alan, QIcon::Mode kip, QIcon::State durum) override {
    const QPixmap pm = pixmap(alan.size(), kip, durum);
    const QSize boyut = pm.size();
    // Centres the result: a 20×20 pixmap in a 32×32 area at (0, 0) is drawn at (6, 6).
    boyaci->drawPixmap(
        QRect(alan.x() + (alan.width() - boyut.width()) / 2,
              alan.y() + (alan.height() - boyut.height()) / 2, boyut.width(), boyut.height()),
        pm);
  }

 private:
  QPixmap kapali() {
    const QLatin1String renk = etkin_belirtecler().metin_soluk;
    // The first call finds kapali_renk_ empty and renders. After that it renders again only when
    // the theme's muted colour has changed.
    if (kapali_renk_ != renk) {
      // The drawing rendered once already; only its colour changes here.
      kapali_ = boya(svg_, QLatin1String(KAYNAK_FILL), renk, resim_.width(), {});
      kapali_renk_ = renk;
    }
    return kapali_;
  }

  QString svg_;
  QPixmap resim_;
  QPixmap kapali_;
  QString kapali_renk_;
};

}  // namespace

const QString& simgeler_klasoru() {
  // Computed once per process, on first use.
  static const QString klasor = [] {
    const QString yol = QCoreApplication::applicationDirPath() +
                        QStringLiteral("/korvane/arayuz/zentrova_tema/simgeler");
    const QString gercek = QFileInfo(yol).canonicalFilePath();
    // canonicalFilePath is empty when the folder does not exist. The cleaned absolute path is then
    // used, so error messages still name a folder.
    return gercek.isEmpty() ? QDir::cleanPath(QFileInfo(yol).absoluteFilePath()) : gercek;
  }();
  return klasor;
}

QIcon simge(const QString& ad, int boyut, bool dolu) {
  return _simge_klasorden(simgeler_klasoru(), ad, boyut, dolu);
}

QIcon _simge_klasorden(const QString& klasor, const QString& ad, int boyut, bool dolu) {
  // For example, ad "kaydet" with dolu false gives "<klasor>/ic_fluent_kaydet_20_regular.svg".
  const QString dosya = klasor + QStringLiteral("/ic_fluent_") + ad + QStringLiteral("_20_") +
                        (dolu ? QStringLiteral("filled") : QStringLiteral("regular")) +
                        QStringLiteral(".svg");
  // The native form is used only in messages; file access goes through dosya.
  const QString yol = QDir::toNativeSeparators(dosya);
  if (!QFileInfo::exists(dosya)) bulunamadi(klasor, yol);

  const QString metin = utf8_oku(dosya, yol);
  const QLatin1String kaynak_fill(KAYNAK_FILL);
  if (!metin.contains(kaynak_fill))
    throw SimgeGecersiz((QStringLiteral("Simge beklenmeyen bicimde, fill='") + kaynak_fill +
                         QStringLiteral("' bulunamadi: ") + yol)
                            .toStdString());

  // The normal form takes the text colour of the scheme in force now and keeps it.
  QPixmap resim = boya(metin, kaynak_fill, etkin_belirtecler().metin, boyut, yol);
  // QIcon takes ownership of the engine and deletes it with the last copy of the icon.
  return QIcon(new SimgeMotoru(metin, std::move(resim)));
}

}  // namespace korvane::arayuz::zentrova_tema
