// A path as text and back, one way throughout the program: through UTF-16 on Windows
// and the file-name encoding elsewhere, never a narrow conversion (on Windows that
// goes through the ANSI code page and breaks names outside it).
#pragma once

#include <QString>
#include <filesystem>

namespace korvane::yol_metni {

QString metin(const std::filesystem::path& yol);
std::filesystem::path yol(const QString& metin);

}  // namespace korvane::yol_metni
