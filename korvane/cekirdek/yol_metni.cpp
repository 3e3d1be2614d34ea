/*
 * Windows converts through the path's native wide UTF-16 string; other systems pass its native
 * bytes through Qt's file-name encoding, both ways.
 */
#include "korvane/cekirdek/yol_metni.h"

#include <QFile>

namespace korvane::yol_metni {

QString metin(const std::filesystem::path& yol) {
#ifdef _WIN32
  return QString::fromStdWString(yol.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(yol.native()));
#endif
}

std::filesystem::path yol(const QString& metin) {
#ifdef _WIN32
  return std::filesystem::path(metin.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(metin).toStdString());
#endif
}

}  // namespace korvane::yol_metni
