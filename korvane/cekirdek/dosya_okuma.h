// Reading the files the program only reads (settings, language files, help pages,
// step pictures): regular files only, so a FIFO or a device in their place never
// blocks a start, and never more than the caller allows.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "korvane/temel/dosya_sistemi.h"

namespace korvane::dosya_okuma {

using sistem::dosya_sistemi::Baglanti;

// What a reader allows of a file.
struct Kosul {
  // A larger file is refused before its content is read, and logged.
  qint64 azami_bayt;
  Baglanti baglanti = Baglanti::izlenir;
  // When set, sees the first `bas_uzunlugu` bytes (fewer when the file is shorter)
  // before the rest is read, and answers the most bytes this file may hold (the
  // smaller of it and `azami_bayt` counts), or a negative number to refuse the
  // file, with a short reason in *neden.
  qsizetype bas_uzunlugu = 0;
  std::function<qint64(const QByteArray& bas, QString* neden)> bas_denetimi = {};
};

// The whole content of the regular file `yol`. Anything else (a FIFO, a device, a
// folder) counts as unreadable and is never waited on. On failure: nothing, and a
// short reason in `neden` that never holds the path.
std::optional<QByteArray> oku(const QString& yol, const Kosul& kosul, QString* neden = nullptr);

// The same into `*veri`, whose memory is read into again when it has room, so that
// a reader of many files keeps one array. False on failure, with `*veri` emptied.
bool oku(const QString& yol, QByteArray* veri, const Kosul& kosul, QString* neden = nullptr);

}  // namespace korvane::dosya_okuma
