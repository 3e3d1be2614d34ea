// Translations: language files in the installed folder "diller", lookup by dotted key.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace korvane::ceviri {

using Alanlar = QList<QPair<QString, QString>>;

// Looks up `anahtar` in the active language, then English, else returns the key.
// Named placeholders ("{numara}") are filled in only when values are given.
QString D(const QString& anahtar, const Alanlar& alanlar = {});

// The active language code ("tr", "en").
QString etkin_dil();

}  // namespace korvane::ceviri

namespace korvane {
using ceviri::D;
}
