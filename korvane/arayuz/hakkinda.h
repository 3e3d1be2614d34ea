// The about dialog: name, version, description, notice line and four links.
#pragma once

#include <QDialog>

class QLabel;
class QShortcut;

namespace korvane::arayuz {

// Built anew at each opening and run with exec(); its result code means nothing.
class HakkindaPenceresi : public QDialog {
  Q_OBJECT
 public:
  explicit HakkindaPenceresi(QWidget* ust = nullptr);

 private:
  QShortcut* f1_ = nullptr;
};

}  // namespace korvane::arayuz
