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

inline constexpr int MOD_ALT = 1;
inline constexpr int MOD_CONTROL = 2;
inline constexpr int MOD_SHIFT = 4;
inline constexpr int MOD_NOREPEAT = 0x4000;

// One key chord in Qt's portable key-sequence text -> (modifier mask, virtual-key code).
std::optional<std::pair<int, int>> ayristir(const QString& metin);

// Registers system-wide hotkeys for the GUI thread; announces presses through
// `tetiklendi` with the name the hotkey was registered under.
class GlobalKisayolYoneticisi : public QObject {
  Q_OBJECT

 public:
  explicit GlobalKisayolYoneticisi(QObject* parent = nullptr);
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
  QList<QPair<int, QString>> kayitlar_;
  int sonraki_id_ = 1;
  std::unique_ptr<Platform> platform_;
};

}  // namespace korvane::sistem::kisayol
