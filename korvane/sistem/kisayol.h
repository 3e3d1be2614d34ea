// Hotkey text parser and the global hotkey manager.
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace korvane::sistem::kisayol {

class KisayolPlatformu;

inline constexpr int MOD_ALT = 1;
inline constexpr int MOD_CONTROL = 2;
inline constexpr int MOD_SHIFT = 4;
inline constexpr int MOD_NOREPEAT = 0x4000;

// One key chord in Qt's portable key-sequence text -> (modifier mask, virtual-key code).
// Parts joined by "+", trimmed, matched without regard to ASCII letter case:
// Ctrl, Shift, Alt (any number, anywhere) and keys of the table (the last key
// wins); "Print" and "ScrollLock", as Qt writes those keys, stand for PrtSc and
// Scroll. Nothing for an unknown or empty part (with a warning) or no key.
std::optional<std::pair<int, int>> ayristir(const QString& metin);

// Whether the parsed chord (`mod`, `vk`) would take from every program, while
// it is registered, a key that types or edits text, moves the caret or opens the
// help: without Ctrl or Alt, a letter, a digit, Insert, Delete, Home, End, Page
// Up, Page Down or F1.
bool yaziyi_engeller(int mod, int vk);

// Registers system-wide hotkeys for the GUI thread; announces presses through
// `tetiklendi` with the name the hotkey was registered under.
class GlobalKisayolYoneticisi : public QObject {
  Q_OBJECT

 public:
  explicit GlobalKisayolYoneticisi(QObject* parent = nullptr);
  // Over a given platform part instead of the platform's own (tests).
  GlobalKisayolYoneticisi(std::unique_ptr<KisayolPlatformu> platform, QObject* parent);
  ~GlobalKisayolYoneticisi() override;  // also removes hotkeys still registered

  bool kaydet(const QString& ad, int mod, int vk);
  void temizle();
  void kaldir();

  void tetikle(int kimlik);  // called by the platform's event filter

  // The platform's part: native registration and the event filter.
  class Platform;

 Q_SIGNALS:
  void tetiklendi(const QString& ad);

 private:
  QList<QPair<int, QString>> kayitlar_;  // registration id -> name, in insertion order
  int sonraki_id_ = 1;
  std::unique_ptr<KisayolPlatformu> platform_;
};

}  // namespace korvane::sistem::kisayol
