// The application's colour-scheme hint. Qt 6.8 has QStyleHints::setColorScheme;
// below it this object holds the scheme the settings ask for, takes the system's
// report where Qt gives one (6.5+), and signals every change of the scheme in force.
#pragma once

#include <QObject>

namespace korvane::arayuz::renk_semasi {

enum class Sema { Bilinmeyen, Acik, Koyu };  // as Qt::ColorScheme: Unknown, Light, Dark

class Ipucu : public QObject {
  Q_OBJECT

 public:
  explicit Ipucu(QObject* parent = nullptr);

  // The scheme the settings ask for; Bilinmeyen lets the system decide.
  void ayarla(Sema istenen);
  // The scheme in force: the one asked for, else the system's report, else Bilinmeyen
  // (which counts as light).
  Sema etkin() const;

 Q_SIGNALS:
  // Fires once for each real change of etkin(), on the GUI thread.
  void degisti();

 private:
  void yeniden_degerlendir();
  Sema istenen_ = Sema::Bilinmeyen;
  Sema son_ = Sema::Bilinmeyen;
};

// The application-wide hint, made on first use as a child of the application
// object (which must exist).
Ipucu& ipucu();

}  // namespace korvane::arayuz::renk_semasi
