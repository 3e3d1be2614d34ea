/*
 * Maps between Qt's colour scheme and Sema and keeps the scheme in force for the whole
 * application. From Qt 6.8, ayarla hands the request to QStyleHints and etkin reads the system's
 * report back. Below 6.8 the request is held in istenen_ and wins over the report.
 * yeniden_degerlendir runs after each ayarla and each colorSchemeChanged (6.5+), compares the
 * result with son_, and emits degisti only when it differs.
 */
#include "korvane/arayuz/renk_semasi.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QtGlobal>

namespace korvane::arayuz::renk_semasi {

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
Sema qt_den(Qt::ColorScheme s) {
  switch (s) {
    case Qt::ColorScheme::Light:
      return Sema::Acik;
    case Qt::ColorScheme::Dark:
      return Sema::Koyu;
    default:
      return Sema::Bilinmeyen;
  }
}
#endif

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
Qt::ColorScheme qt_ye(Sema s) {
  switch (s) {
    case Sema::Acik:
      return Qt::ColorScheme::Light;
    case Sema::Koyu:
      return Qt::ColorScheme::Dark;
    default:
      return Qt::ColorScheme::Unknown;
  }
}
#endif

// Gives Bilinmeyen below Qt 6.5 or when there are no style hints.
Sema sistem_semasi() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  if (auto* ipuclari = QGuiApplication::styleHints()) return qt_den(ipuclari->colorScheme());
#endif
  return Sema::Bilinmeyen;
}

}  // namespace

Ipucu::Ipucu(QObject* parent) : QObject(parent) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  if (auto* ipuclari = QGuiApplication::styleHints()) {
    connect(ipuclari, &QStyleHints::colorSchemeChanged, this, [this] { yeniden_degerlendir(); });
  }
#endif
  // Seeds son_ with the current scheme so that the first re-evaluation signals only a real change,
  // not the start-up value.
  son_ = etkin();
}

void Ipucu::ayarla(Sema istenen) {
  istenen_ = istenen;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // Qt holds the request itself and reports the result through colorSchemeChanged.
  if (auto* ipuclari = QGuiApplication::styleHints()) ipuclari->setColorScheme(qt_ye(istenen));
#endif
  // Below 6.8 this is the only place a new request reaches degisti. On 6.8, if Qt reports the new
  // scheme later through colorSchemeChanged, the son_ check drops any repeat of a value already
  // signalled.
  yeniden_degerlendir();
}

Sema Ipucu::etkin() const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  return sistem_semasi();
#else
  // For example, istenen_ Koyu while the system reports Acik gives Koyu.
  return istenen_ != Sema::Bilinmeyen ? istenen_ : sistem_semasi();
#endif
}

void Ipucu::yeniden_degerlendir() {
  const Sema simdi = etkin();
  if (simdi == son_) return;
  son_ = simdi;
  Q_EMIT degisti();
}

Ipucu& ipucu() {
  // QPointer turns null if the instance dies with the application object, so a later call makes a
  // new one instead of returning a dangling reference.
  static QPointer<Ipucu> tek;
  if (!tek) tek = new Ipucu(QCoreApplication::instance());
  return *tek;
}

}  // namespace korvane::arayuz::renk_semasi
