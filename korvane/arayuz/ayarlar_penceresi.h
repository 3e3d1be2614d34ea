// The settings dialog's module. The colour-theme setting reaches the theme only
// through the application's colour-scheme hint.
#pragma once

#include <QDialog>
#include <QJsonValue>
#include <array>
#include <utility>

#include "korvane/arayuz/renk_semasi.h"

class QComboBox;
class QKeySequence;
class QKeySequenceEdit;
class QShortcut;

namespace korvane::arayuz {

// The values of the setting `tema` and the scheme each asks for; any other value
// lets the system decide.
inline constexpr std::array<std::pair<const char*, renk_semasi::Sema>, 3> RENK_SEMALARI{{
    {"sistem", renk_semasi::Sema::Bilinmeyen},
    {"acik", renk_semasi::Sema::Acik},
    {"koyu", renk_semasi::Sema::Koyu},
}};

// Sets the application's colour-scheme hint from the value of the setting `tema`.
// Needs the application object.
void tema_uygula(const QJsonValue& deger);

// The first chord of `dizi`: the hotkeys are one chord each.
QKeySequence ilk_akor(const QKeySequence& dizi);

// Whether `metin` is a hotkey the recording can register: one chord that the
// hotkey parser reads.
bool kisayol_gecerli(const QString& metin);

// Whether the hotkey `metin` would take from every program, while a recording
// runs, a key that typing, editing or the help needs: without Ctrl, Alt or the
// Windows key, a key that types text, Space, Return, Tab, Esc, or a key that the
// recording refuses to register (sistem::kisayol::yaziyi_engeller). Keys the
// hotkeys never take (Backspace, the arrows) are not valid instead.
bool kisayol_yaziyi_engeller(const QString& metin);

// Language, colour theme and the two recording hotkeys. Built anew at each opening
// and run with exec(); its result code means nothing to the caller.
class AyarlarPenceresi : public QDialog {
  Q_OBJECT
 public:
  explicit AyarlarPenceresi(QWidget* ust = nullptr);

 protected:
  void showEvent(QShowEvent* olay) override;

 private:
  void kaydet();
  // Warns and returns false when a hotkey the dialog would leave in force cannot
  // be used.
  bool kisayollar_uygun();
  QKeySequenceEdit* kisayol_editoru(const QString& anahtar);

  QShortcut* f1_ = nullptr;
  QComboBox* dil_ = nullptr;
  QComboBox* tema_ = nullptr;
  QKeySequenceEdit* kisayol_durdur_ = nullptr;
  QKeySequenceEdit* kisayol_durakla_ = nullptr;
};

}  // namespace korvane::arayuz
