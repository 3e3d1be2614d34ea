// Fixtures shared by the exporters' tests and benchmarks: realistic
// screenshots, steps, and the outside readers that check the files.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>

#include "korvane/cekirdek/adim.h"

namespace disaaktar_testi {

// A desktop-like screenshot: title bar, menus, toolbar icons, a side list,
// antialiased text in several sizes, buttons, fields, a chart and a photo-like
// area. The same seed gives the same pixels.
QImage ekran_goruntusu_uret(int tohum, int genislik = 1920, int yukseklik = 1080);

// A step whose window is the whole image, with the click at (x, y) inside it.
korvane::cekirdek::AdimPtr adim(int numara, std::string metin,
                                std::optional<std::filesystem::path> resim = std::nullopt,
                                int pencere_genislik = 0, int pencere_yukseklik = 0, int x = 0,
                                int y = 0);

std::filesystem::path yol(const QString& metin);

// Runs a program and returns its standard output; a failure throws with the
// program's standard error.
QByteArray calistir(const QString& program, const QStringList& argumanlar,
                    int zaman_asimi_ms = 60000);

// Debian's python3 with python3-docx and python3-pil, and our reader scripts.
QString python();
QString betik(const QString& ad);

}  // namespace disaaktar_testi
