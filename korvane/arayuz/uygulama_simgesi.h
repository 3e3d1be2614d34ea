// The application's window icon, drawn from the installed "simge.svg".
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace korvane::arayuz {

inline const QList<int> BOYUTLAR{16, 24, 32, 48, 256};

// The installed drawing's path: the package folder's "arayuz/simge.svg".
QString simge_yolu();

// An icon with one pixmap per size of BOYUTLAR; empty when the drawing is missing or
// unusable. Reads the file anew at every call.
QIcon uygulama_simgesi();

}  // namespace korvane::arayuz
