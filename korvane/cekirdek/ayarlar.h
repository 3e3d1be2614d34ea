// The user's settings: four keys in memory and in the file "ayarlar.json".
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QLatin1String>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace korvane::ayarlar {

using Uyeler = QList<QPair<QString, QJsonValue>>;

// The four keys, as the file names them. Everyone who reads or writes a setting
// names it through these.
inline constexpr QLatin1String DIL("dil");                          // interface language
inline constexpr QLatin1String TEMA("tema");                        // colour theme
inline constexpr QLatin1String KISAYOL_DURDUR("kisayol_durdur");    // hotkey: stop
inline constexpr QLatin1String KISAYOL_DURAKLA("kisayol_durakla");  // hotkey: pause, resume

// The largest settings file read: four short values take a few hundred bytes, and a
// larger file would hold up the start while it is read and parsed.
inline constexpr qint64 DOSYA_SINIRI = qint64{1} << 20;

// The four keys with their defaults, in the order of memory and file.
const Uyeler& varsayilan();

// Resets the settings to the defaults, then takes the known keys of the settings
// file: all of them or, when the file cannot be read, is larger than DOSYA_SINIRI or
// is malformed, none (logged).
void yukle();

// Writes all current settings to the settings file, whole or not at all. False
// when it failed (logged); the settings in memory stay as they are.
bool kaydet();

// The current value of `anahtar`, else its default, else an undefined value. A value
// taken from a hand-edited file may be of any JSON kind.
QJsonValue al(const QString& anahtar);

// Stores a value in memory only; any key is accepted.
void ata(const QString& anahtar, const QJsonValue& deger);

// The known members of a settings file's bytes (last occurrence of a key counts),
// or nothing with the reason in `hata` when they are not one JSON object in UTF-8
// without a byte-order mark.
std::optional<Uyeler> ayristir(const QByteArray& veri, QString* hata = nullptr);

// The file's text for `uyeler`: indent 2, UTF-8 as it is, CR LF, no final newline.
QByteArray bicimle(const Uyeler& uyeler);

}  // namespace korvane::ayarlar
