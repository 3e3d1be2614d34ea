// The help window (topics on the left, a Markdown page on the right) and the F1
// binding each dialog makes for its own topic.
#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QShortcut;
class QTextBrowser;

namespace korvane::arayuz {

// Opens a new modal help window on `konu` over `ust`; returns once it has closed.
void yardim_ac(const QString& konu, QWidget* ust = nullptr);

// Binds F1 (the standard help key) in `pencere` to the help on `konu`. The shortcut
// is a child of `pencere`; callers keep it.
QShortcut* f1_bagla(QWidget* pencere, const QString& konu);

}  // namespace korvane::arayuz
