// Placeholder until the language files land: every key stands for itself.
#include "korvane/ceviri.h"

namespace korvane::ceviri {

QString D(const QString& anahtar, const Alanlar&) { return anahtar; }
QString etkin_dil() { return QStringLiteral("en"); }

}  // namespace korvane::ceviri
