// Message boxes whose text is always shown as plain text: a path or another
// outside text that looks like markup must not be rendered as rich text.
#pragma once

#include <QMessageBox>
#include <QString>

namespace korvane::arayuz::mesaj {

// A modal message box over `ust` with one OK button; returns when it is dismissed.
void goster(QWidget* ust, QMessageBox::Icon simge, const QString& baslik, const QString& metin);

}  // namespace korvane::arayuz::mesaj
