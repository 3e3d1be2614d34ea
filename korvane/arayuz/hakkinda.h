// The about dialog: name, version, description, notice line and four links.
#pragma once

#include <QDialog>

class QLabel;
class QShortcut;

namespace korvane::arayuz {

// A centred label holding one link to `url` that opens outside the program. Label
// and address are HTML-escaped. The label has no parent.
QLabel* _link(const QString& etiket, const QString& url);

// Built anew at each opening and run with exec(); its result code means nothing.
class HakkindaPenceresi : public QDialog {
  Q_OBJECT
 public:
  explicit HakkindaPenceresi(QWidget* ust = nullptr);

 private:
  QShortcut* f1_ = nullptr;
};

}  // namespace korvane::arayuz
