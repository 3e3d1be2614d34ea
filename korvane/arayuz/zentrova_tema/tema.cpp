#include "korvane/arayuz/zentrova_tema/tema.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QSysInfo>
#include <QVersionNumber>

namespace korvane::arayuz::zentrova_tema {

using renk_semasi::Sema;

namespace {

// The scheme applied last; Acik or Koyu once the theme is applied.
Sema _gecerli_sema = Sema::Acik;
// The proxy style installed by uygula (the application owns it); none on the
// "windows11" path.
QPointer<ZentrovaStili> _stil_nesnesi;
bool _uygulandi = false;

QString isletim_sistemi_adi() {
#if defined(Q_OS_WIN)
  return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
  return QStringLiteral("Darwin");
#elif defined(Q_OS_LINUX)
  return QStringLiteral("Linux");
#else
  return QSysInfo::kernelType();
#endif
}

// The running Windows build; Qt reads the true version, whatever the manifest says
// ("10.0.22631" on Windows 11 23H2).
int windows_derlemesi() {
  const QVersionNumber surum = QVersionNumber::fromString(QSysInfo::kernelVersion());
  return surum.segmentCount() >= 3 ? surum.segmentAt(2) : 0;
}

}  // namespace

TemaSinyalleri* tema_degisti_sinyali() {
  // Lives until the process ends: widgets may still disconnect from it at exit.
  static TemaSinyalleri* const _sinyaller = new TemaSinyalleri;
  return _sinyaller;
}

const Belirtecler& etkin_belirtecler() { return _gecerli_sema == Sema::Koyu ? KOYU : ACIK; }

QString _stil_adi(int derleme, const QString& sistem, const QStringList& mevcut_stiller) {
  if (sistem != QLatin1String("Windows")) return QStringLiteral("Fusion");
  if (derleme < WINDOWS11_TABAN_DERLEME) return QStringLiteral("Fusion");
  if (!mevcut_stiller.contains(QLatin1String("windows11"), Qt::CaseSensitive))
    return QStringLiteral("Fusion");
  return QStringLiteral("windows11");
}

QString secilecek_stil() {
  const QString sistem = isletim_sistemi_adi();
  const int derleme = sistem == QLatin1String("Windows") ? windows_derlemesi() : 0;
  return _stil_adi(derleme, sistem, QStyleFactory::keys());
}

QPalette _palet_kur(Sema sema) {
  const Belirtecler& b = sema == Sema::Koyu ? KOYU : ACIK;
  const bool koyu = &b == &KOYU;
  QPalette p;
  p.setColor(QPalette::Window, renk(b.zemin));
  p.setColor(QPalette::WindowText, renk(b.metin));
  p.setColor(QPalette::Base, renk(koyu ? b.zemin_alt : b.zemin));
  p.setColor(QPalette::AlternateBase, renk(b.zemin_alt));
  p.setColor(QPalette::ToolTipBase, renk(b.zemin_alt));
  p.setColor(QPalette::ToolTipText, renk(b.metin));
  p.setColor(QPalette::Text, renk(b.metin));
  p.setColor(QPalette::PlaceholderText, renk(b.metin_soluk));
  p.setColor(QPalette::Button, renk(b.zemin_alt));
  p.setColor(QPalette::ButtonText, renk(b.metin));
  p.setColor(QPalette::BrightText, renk(b.olumsuz));
  p.setColor(QPalette::Link, renk(b.vurgu_dolgu));
  p.setColor(QPalette::LinkVisited, renk(b.vurgu_dolgu));
  p.setColor(QPalette::Highlight, renk(b.vurgu_acik));
  p.setColor(QPalette::HighlightedText, renk(b.metin));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  p.setColor(QPalette::Accent, renk(b.vurgu));
#endif
  // The shading roles, which Qt would otherwise fill from the style's light
  // palette (a white Light in the dark set): lit edges take the surfaces and
  // shaded edges the border colour, so shaded lines and panels come out flat.
  p.setColor(QPalette::Light, renk(b.zemin));
  p.setColor(QPalette::Midlight, renk(b.zemin_alt));
  p.setColor(QPalette::Mid, renk(b.cizgi));
  p.setColor(QPalette::Dark, renk(b.cizgi));
  p.setColor(QPalette::Shadow, renk(b.cizgi));
  // The disabled group last, so it replaces the values above in that group.
  p.setColor(QPalette::Disabled, QPalette::WindowText, renk(b.metin_soluk));
  p.setColor(QPalette::Disabled, QPalette::Text, renk(b.metin_soluk));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, renk(b.metin_soluk));
  p.setColor(QPalette::Disabled, QPalette::PlaceholderText, renk(b.metin_soluk));
  p.setColor(QPalette::Disabled, QPalette::Highlight, renk(b.zemin_alt));
  p.setColor(QPalette::Disabled, QPalette::HighlightedText, renk(b.metin_soluk));
  p.setColor(QPalette::Disabled, QPalette::Base, renk(b.zemin));
  p.setColor(QPalette::Disabled, QPalette::Button, renk(b.zemin_alt));
  return p;
}

void _yeniden_uygula(QApplication& app) {
  const Sema sema = renk_semasi::ipucu().etkin();
  _gecerli_sema = sema == Sema::Bilinmeyen ? Sema::Acik : sema;
  app.setPalette(_palet_kur(_gecerli_sema));
  Q_EMIT tema_degisti_sinyali()->degisti();
}

void uygula(QApplication& app) {
  if (_uygulandi) return;
  _uygulandi = true;

  const QString stil = secilecek_stil();
  if (stil == QLatin1String("Fusion")) {
    _stil_nesnesi = new ZentrovaStili(QStyleFactory::create(stil));
    QApplication::setStyle(_stil_nesnesi);
  } else {
    QApplication::setStyle(stil);
  }
  _yeniden_uygula(app);
  // The handler reads the scheme afresh from the hint; it stays connected for the
  // application's life.
  QObject::connect(&renk_semasi::ipucu(), &renk_semasi::Ipucu::degisti, &app,
                   [&app] { _yeniden_uygula(app); });
}

namespace {

// The frame colour of indicators and input fields in the set in force, read at
// every call so that it follows a theme change without a new style.
QColor cerceve_rengi(QStyle::State durum, const QLatin1String Belirtecler::*belirtec) {
  QColor cerceve = renk(etkin_belirtecler().*belirtec);
  if (!(durum & QStyle::State_Enabled)) cerceve.setAlpha(110);
  return cerceve;
}

// Fusion outlines input fields in the window colour darkened, which vanishes on
// the dark background. The outline is drawn again over Fusion's, on the same
// rounded rectangle: the muted text colour at rest, the accent with the focus.
void giris_cercevesi(QPainter* boyaci, const QRect& alan, QStyle::State durum) {
  boyaci->save();
  boyaci->setRenderHint(QPainter::Antialiasing, true);
  boyaci->translate(0.5, 0.5);
  boyaci->setPen(
      QPen(cerceve_rengi(durum, durum & QStyle::State_HasFocus ? &Belirtecler::vurgu
                                                               : &Belirtecler::metin_soluk),
           1));
  boyaci->setBrush(Qt::NoBrush);
  boyaci->drawRoundedRect(QRectF(alan.adjusted(0, 0, -1, -1)), 2, 2);
  boyaci->restore();
}

}  // namespace

ZentrovaStili::ZentrovaStili(QStyle* taban) : QProxyStyle(taban) {}

void ZentrovaStili::drawComplexControl(ComplexControl oge, const QStyleOptionComplex* secenek,
                                       QPainter* boyaci, const QWidget* widget) const {
  if (oge != CC_ComboBox) {
    QProxyStyle::drawComplexControl(oge, secenek, boyaci, widget);
    return;
  }
  // A combo box is framed like a line edit, editable or not, once around the whole
  // box: an editable one's own line-edit frame is left to Fusion (the arrow button
  // is drawn over its right end).
  ++kutu_icinde_;
  QProxyStyle::drawComplexControl(oge, secenek, boyaci, widget);
  --kutu_icinde_;
  const auto* kutu = qstyleoption_cast<const QStyleOptionComboBox*>(secenek);
  if (kutu && kutu->frame) giris_cercevesi(boyaci, kutu->rect, kutu->state);
}

void ZentrovaStili::drawPrimitive(PrimitiveElement oge, const QStyleOption* secenek,
                                  QPainter* boyaci, const QWidget* widget) const {
  if (oge == PE_FrameLineEdit) {
    QProxyStyle::drawPrimitive(oge, secenek, boyaci, widget);
    if (kutu_icinde_ == 0) giris_cercevesi(boyaci, secenek->rect, secenek->state);
    return;
  }
  if (oge != PE_IndicatorCheckBox && oge != PE_IndicatorItemViewItemCheck &&
      oge != PE_IndicatorRadioButton) {
    QProxyStyle::drawPrimitive(oge, secenek, boyaci, widget);
    return;
  }
  // Fusion draws an item-view check through this style's own check-box primitive:
  // only the outermost indicator call draws the frame, so a disabled frame is
  // blended once and stays faint.
  ++ic_ice_;
  QProxyStyle::drawPrimitive(oge, secenek, boyaci, widget);
  --ic_ice_;
  if (ic_ice_ > 0) return;

  const QColor cerceve = cerceve_rengi(secenek->state, &Belirtecler::metin_soluk);

  boyaci->save();
  boyaci->setPen(QPen(cerceve, 1));
  boyaci->setBrush(Qt::NoBrush);
  // A one-pixel outline of this rectangle covers the outermost pixels of the
  // indicator on all four sides.
  const QRect dikdortgen = secenek->rect.adjusted(0, 0, -1, -1);
  if (oge == PE_IndicatorRadioButton) {
    boyaci->setRenderHint(QPainter::Antialiasing, true);
    boyaci->drawEllipse(dikdortgen);
  } else {
    boyaci->drawRect(dikdortgen);
  }
  boyaci->restore();
}

}  // namespace korvane::arayuz::zentrova_tema
