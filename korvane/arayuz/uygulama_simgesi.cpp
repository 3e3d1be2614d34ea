/*
 * Renders the installed SVG into a transparent square pixmap for each size in BOYUTLAR and adds
 * them all to one QIcon. A missing file, or one the renderer rejects, gives an empty icon.
 */
#include "korvane/arayuz/uygulama_simgesi.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "korvane/cekirdek/yollar.h"

namespace korvane::arayuz {

QString simge_yolu() {
  static const QString yol = QFileInfo(yollar::paket_dizini() / "arayuz" / "simge.svg").filePath();
  return yol;
}

QIcon uygulama_simgesi() {
  QIcon simge;
  if (!QFileInfo(simge_yolu()).isFile()) return simge;
  QSvgRenderer cizici(simge_yolu());
  if (!cizici.isValid()) return simge;
  for (const int n : BOYUTLAR) {
    QPixmap resim(n, n);
    // A new QPixmap's contents are undefined, so it is cleared first.
    resim.fill(Qt::transparent);
    QPainter boya(&resim);
    cizici.render(&boya);
    boya.end();
    simge.addPixmap(resim);
  }
  return simge;
}

}  // namespace korvane::arayuz
