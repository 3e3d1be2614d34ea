// Reading the files the program only reads (settings, language files, help pages):
// regular files only, so a FIFO or a device in their place never blocks a start.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace korvane::dosya_okuma {

// The whole content of the regular file `yol`. Anything else (a FIFO, a device, a
// folder) counts as unreadable and is never waited on. On failure: nothing, and a
// short reason in `neden` that never holds the path.
std::optional<QByteArray> oku(const QString& yol, QString* neden = nullptr);

// The same into `*veri`, whose memory is read into again when it has room, so that
// a reader of many files keeps one array. False on failure, with `*veri` emptied.
bool oku(const QString& yol, QByteArray* veri, QString* neden = nullptr);

}  // namespace korvane::dosya_okuma
