/*
 * Reads a regular file through the system layer, converting the path without a narrow step;
 * failure gives nothing and, when asked, the layer's reason as text.
 */
#include "korvane/dosya_okuma.h"

#include "korvane/sistem/dosya_sistemi.h"
#include "korvane/yol_metni.h"

namespace korvane::dosya_okuma {

std::optional<QByteArray> oku(const QString& yol, QString* neden) {
  std::string sebep;
  std::optional<std::string> veri =
      sistem::dosya_sistemi::duzenli_dosya_oku(yol_metni::yol(yol), &sebep);
  if (!veri) {
    if (neden) *neden = QString::fromStdString(sebep);
    return std::nullopt;
  }
  return QByteArray::fromStdString(*veri);
}

}  // namespace korvane::dosya_okuma
