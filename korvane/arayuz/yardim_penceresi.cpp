#include "korvane/arayuz/yardim_penceresi.h"

#include <QKeySequence>
#include <QShortcut>

namespace korvane::arayuz {

void yardim_ac(const QString& /*konu*/, QWidget* ust) {
  QDialog pencere(ust);
  pencere.exec();
}

QShortcut* f1_bagla(QWidget* pencere, const QString& konu) {
  auto* kisayol = new QShortcut(QKeySequence(QKeySequence::HelpContents), pencere);
  QObject::connect(kisayol, &QShortcut::activated, pencere,
                   [pencere, konu] { yardim_ac(konu, pencere); });
  return kisayol;
}

}  // namespace korvane::arayuz
