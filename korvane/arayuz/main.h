// The program's start-up and the single-instance channel.
#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>

#include "korvane/cekirdek/kanal_iletisi.h"

class QLocalServer;

namespace korvane::arayuz {
class AnaPencere;
}

namespace korvane::main {

using cekirdek::kanal_iletisi::AZAMI_ILETI;
using cekirdek::kanal_iletisi::GOSTER;

// The program's start-up and life; returns the process's exit code. Throws on a
// start-up failure that no step handles (the entry point reports it, exit code 1).
int main(int argc, char** argv);

// "Vantik-" and the first 16 hex digits of SHA-256 over the lower-cased native text
// of the data folder `dizin`.
QString kanal_adi(const std::filesystem::path& dizin);

// Where the server of `ad` listens: in the user's private runtime folder when there
// is one, else under the name itself.
QString kanal_yolu(const QString& ad);

// The sender of a second start: one message over one connection. True when the
// whole message was written.
bool ilk_ornege_haber_ver(const QString& ad, const QByteArray& ileti = QByteArray(GOSTER));

// Opens the server for `ad` (private to the user, any stale one removed) and hands
// every connection to mesaj_al. False when it cannot listen (error text in `hata`).
bool kanal_ac(QLocalServer* kanal, const QString& ad, arayuz::AnaPencere* pencere, QString* hata);

// Collects one connection's message and acts on it when the connection ends.
void mesaj_al(QLocalServer* kanal, arayuz::AnaPencere* pencere);

// Acts on one complete message: "goster" brings the window to the front.
void ileti_isle(const QByteArray& ileti, arayuz::AnaPencere* pencere);

}  // namespace korvane::main
