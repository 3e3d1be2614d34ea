/*
 * Paints synthetic desktop screenshots with QPainter, drawing every random choice from one
 * QRandomGenerator seeded from the caller's number, and adds small helpers that build steps, run
 * outside programs and locate the Python reader scripts. All drawing uses a 1920×1080 logical
 * layout scaled to the requested size. Because every part draws from the same generator in a fixed
 * order, adding, removing or reordering any draw changes everything painted after it for a given
 * seed. A pixel-noise pass writes the photo area directly between two painter sessions, and its
 * number of draws depends on the image size.
 */
#include "disaaktar_ornekleri.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <stdexcept>

namespace disaaktar_testi {

namespace {

// The words are UTF-8 literals decoded with fromUtf8, so Turkish letters survive only while this
// source file stays UTF-8.
const char* const KELIMELER[] = {
    "Dosya",    "Düzen",   "Görünüm", "Araçlar",  "Yardım", "Kaydet",  "Ayarlar",  "Ağ",
    "bağlantı", "şifre",   "İleri",   "Geri",     "Tamam",  "İptal",   "settings", "network",
    "account",  "profile", "update",  "download", "report", "invoice", "customer", "total",
    "Ödeme",    "Çıkış",   "günlük",  "değer",    "tarih",  "ölçek",   "Sunucu",   "dosyası"};

// Takes one generator draw per word; a count of zero gives an empty string.
QString cumle(QRandomGenerator& rng, int kelime) {
  QStringList parcalar;
  for (int i = 0; i < kelime; ++i) {
    parcalar << QString::fromUtf8(KELIMELER[rng.bounded(static_cast<int>(std::size(KELIMELER)))]);
  }
  return parcalar.join(QLatin1Char(' '));
}

// Takes one draw and returns one of eight opaque accent colours.
QColor vurgu(QRandomGenerator& rng) {
  static const QRgb RENKLER[] = {0xff3a7bfd, 0xff0f9d58, 0xfff4b400, 0xffdb4437,
                                 0xff8e24aa, 0xff00897b, 0xff5c6bc0, 0xffef6c00};
  return QColor::fromRgb(RENKLER[rng.bounded(static_cast<int>(std::size(RENKLER)))]);
}

}  // namespace

QImage ekran_goruntusu_uret(int tohum, int W, int H) {
  // The seed is multiplied with 32-bit unsigned wraparound and then incremented: seed 0 gives 1,
  // seed 1 gives 2654435762, and seed 2 gives 1013904227 after the wrap.
  QRandomGenerator rng(static_cast<quint32>(tohum) * 2654435761u + 1);
  // On average one seed in four picks the dark palette.
  const bool koyu = rng.bounded(4) == 0;
  const QColor zemin = koyu ? QColor(32, 33, 36) : QColor(243, 243, 243);
  const QColor panel = koyu ? QColor(45, 46, 50) : QColor(255, 255, 255);
  const QColor yazi = koyu ? QColor(232, 234, 237) : QColor(32, 33, 36);
  const QColor soluk = koyu ? QColor(154, 160, 166) : QColor(95, 99, 104);
  const QColor cizgi = koyu ? QColor(60, 64, 67) : QColor(218, 220, 224);
  // Only the horizontal scale is kept in s, while the vertical one is H / 1080, so a size that is
  // not 16:9 stretches the layout instead of cropping it.
  const double s = W / 1920.0;

  QImage resim(W, H, QImage::Format_RGB32);
  resim.fill(zemin);
  QPainter p(&resim);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(s, H / 1080.0);
  // When this family is missing, Qt substitutes another font, so text pixels can differ between
  // machines even for the same seed.
  QFont yazitipi(QStringLiteral("DejaVu Sans"));

  // Title bar and menu.
  QLinearGradient baslik(0, 0, 0, 36);
  baslik.setColorAt(0, koyu ? QColor(50, 52, 56) : QColor(250, 250, 250));
  baslik.setColorAt(1, koyu ? QColor(40, 42, 46) : QColor(232, 232, 232));
  p.fillRect(QRectF(0, 0, 1920, 36), baslik);
  yazitipi.setPixelSize(14);
  p.setFont(yazitipi);
  p.setPen(yazi);
  p.drawText(QRectF(0, 0, 1920, 36), Qt::AlignCenter, cumle(rng, 3) + QStringLiteral(" — Pencere"));
  for (int i = 0; i < 3; ++i) {
    p.setBrush(QColor::fromRgb(i == 0 ? 0xffff5f57 : i == 1 ? 0xfffebc2e : 0xff28c840));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(1840 + i * 26, 18), 7, 7);
  }
  p.fillRect(QRectF(0, 36, 1920, 30), panel);
  p.setPen(yazi);
  for (int i = 0, x = 16; i < 6; ++i) {
    const QString menu = cumle(rng, 1);
    p.drawText(QPointF(x, 56), menu);
    // The next menu starts 30 units plus 9 per character further on, so "Dosya" moves x by 75.
    x += 30 + static_cast<int>(menu.size()) * 9;
  }
  // Toolbar with icons.
  p.fillRect(QRectF(0, 66, 1920, 48), panel);
  p.setPen(cizgi);
  p.drawLine(QPointF(0, 114), QPointF(1920, 114));
  for (int i = 0; i < 14; ++i) {
    const QRectF kutu(16 + i * 44, 74, 32, 32);
    QLinearGradient g(kutu.topLeft(), kutu.bottomRight());
    const QColor c = vurgu(rng);
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(115));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(kutu.adjusted(4, 4, -4, -4), 5, 5);
  }
  // Side list with a selected row.
  p.fillRect(QRectF(0, 115, 300, 965), koyu ? QColor(38, 39, 42) : QColor(248, 249, 250));
  // The pick lies in 0 to 11, so only the first 12 of the 22 rows can be highlighted.
  const int secili = rng.bounded(12);
  yazitipi.setPixelSize(15);
  p.setFont(yazitipi);
  for (int i = 0; i < 22; ++i) {
    const QRectF satir(8, 130 + i * 40, 284, 34);
    if (i == secili) {
      p.setBrush(koyu ? QColor(58, 123, 253, 90) : QColor(210, 227, 252));
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(satir, 6, 6);
    }
    p.setBrush(vurgu(rng));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(28, satir.center().y()), 8, 8);
    p.setPen(i == secili ? QColor(26, 115, 232) : yazi);
    p.drawText(satir.adjusted(46, 0, 0, 0), Qt::AlignVCenter, cumle(rng, 2));
  }
  // Content panel: heading, paragraphs, fields and buttons.
  p.fillRect(QRectF(316, 130, 1000, 930), panel);
  p.setPen(cizgi);
  p.setBrush(Qt::NoBrush);
  // The half-unit offset puts the one-unit outline on pixel centres at scale 1, which keeps it
  // sharp.
  p.drawRect(QRectF(316.5, 130.5, 1000, 930));
  yazitipi.setPixelSize(28);
  yazitipi.setBold(true);
  p.setFont(yazitipi);
  p.setPen(yazi);
  p.drawText(QPointF(348, 184), cumle(rng, 3));
  yazitipi.setBold(false);
  yazitipi.setPixelSize(15);
  p.setFont(yazitipi);
  p.setPen(soluk);
  for (int i = 0; i < 9; ++i)
    p.drawText(QPointF(348, 226 + i * 24), cumle(rng, 9 + rng.bounded(5)));
  for (int i = 0; i < 4; ++i) {
    const QRectF alan(348, 460 + i * 64, 420, 40);
    p.setPen(yazi);
    p.drawText(QPointF(alan.left(), alan.top() - 6), cumle(rng, 1));
    // The second field gets a 2-unit blue border, standing out from the others.
    p.setPen(QPen(i == 1 ? QColor(26, 115, 232) : cizgi, i == 1 ? 2 : 1));
    p.setBrush(panel);
    p.drawRoundedRect(alan, 4, 4);
    p.setPen(soluk);
    p.drawText(alan.adjusted(12, 0, 0, 0), Qt::AlignVCenter, cumle(rng, 2));
  }
  for (int i = 0; i < 3; ++i) {
    const QRectF dugme(348 + i * 150, 740, 136, 40);
    const QColor c = i == 0 ? QColor(26, 115, 232) : panel;
    p.setBrush(c);
    p.setPen(i == 0 ? Qt::NoPen : QPen(cizgi));
    p.drawRoundedRect(dugme, 6, 6);
    p.setPen(i == 0 ? QColor(Qt::white) : yazi);
    p.drawText(dugme, Qt::AlignCenter, cumle(rng, 1));
  }
  // A line chart with a filled area.
  const QRectF grafik(800, 460, 480, 320);
  p.setPen(cizgi);
  for (int i = 0; i <= 4; ++i)
    p.drawLine(grafik.left(), grafik.top() + i * 80, grafik.right(), grafik.top() + i * 80);
  QPainterPath egri;
  egri.moveTo(grafik.bottomLeft());
  // Twenty-five points 20 units apart span exactly the 480-unit width. Each point sits 40 to 279
  // units above the bottom, and the path starts and ends at the bottom corners so the gradient
  // fills the area under the line.
  for (int i = 0; i <= 24; ++i) {
    egri.lineTo(grafik.left() + i * 20, grafik.bottom() - 40 - rng.bounded(240));
  }
  egri.lineTo(grafik.bottomRight());
  const QColor c = vurgu(rng);
  QLinearGradient dolgu(grafik.topLeft(), grafik.bottomLeft());
  dolgu.setColorAt(0, QColor(c.red(), c.green(), c.blue(), 140));
  dolgu.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 10));
  p.setBrush(dolgu);
  p.setPen(QPen(c, 2.5));
  p.drawPath(egri);
  // A photo-like area: soft gradients and fine noise.
  const QRectF foto(1340, 130, 560, 420);
  // The bright centre is shifted sideways by -60 to 59 and raised by 60.
  QRadialGradient gunes(foto.center() + QPointF(rng.bounded(120) - 60, -60), 420);
  gunes.setColorAt(0, QColor(255, 214, 140));
  gunes.setColorAt(0.5, QColor(96, 156, 214));
  gunes.setColorAt(1, QColor(22, 60, 110));
  p.fillRect(foto, gunes);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 40; ++i) {
    p.setBrush(QColor(20 + rng.bounded(60), 80 + rng.bounded(80), 30 + rng.bounded(40), 160));
    p.drawEllipse(QPointF(foto.left() + rng.bounded(560), foto.bottom() - rng.bounded(140)),
                  20 + rng.bounded(50), 12 + rng.bounded(30));
  }
  // The painter is ended before the scanLine writes below; a second painter is opened afterwards
  // for the table.
  p.end();
  // Camera-like noise over the photo area only.
  const QRect f =
      QRectF(foto.left() * s, foto.top() * H / 1080.0, foto.width() * s, foto.height() * H / 1080.0)
          .toRect()
          .intersected(resim.rect());
  // Each pixel takes one draw of -3 to 3, added equally to red, green and blue and clamped to
  // 0..255. At 1920×1080 this covers 560×420 pixels, or 235200 draws, so the table text after it
  // also depends on the image size.
  for (int y = f.top(); y <= f.bottom(); ++y) {
    // Format_RGB32 stores each row as 32-bit QRgb values, so the cast gives one element per pixel.
    auto* satir = reinterpret_cast<QRgb*>(resim.scanLine(y));
    for (int x = f.left(); x <= f.right(); ++x) {
      const int n = static_cast<int>(rng.bounded(7)) - 3;
      const QRgb v = satir[x];
      satir[x] = qRgb(std::clamp(qRed(v) + n, 0, 255), std::clamp(qGreen(v) + n, 0, 255),
                      std::clamp(qBlue(v) + n, 0, 255));
    }
  }
  // Lower panel: a table of text.
  QPainter q(&resim);
  // The second painter repeats the scale and enables only text antialiasing.
  q.scale(s, H / 1080.0);
  q.setRenderHint(QPainter::TextAntialiasing);
  q.fillRect(QRectF(1340, 570, 560, 490), panel);
  yazitipi.setPixelSize(13);
  q.setFont(yazitipi);
  for (int i = 0; i < 16; ++i) {
    // Odd rows get a stripe background.
    if (i % 2)
      q.fillRect(QRectF(1340, 590 + i * 28, 560, 28),
                 koyu ? QColor(40, 41, 44) : QColor(247, 248, 250));
    q.setPen(yazi);
    q.drawText(QPointF(1356, 609 + i * 28), cumle(rng, 2));
    q.setPen(soluk);
    // bounded(100000) / 100 gives values from 0.00 to 999.99, shown with two decimals.
    q.drawText(QPointF(1700, 609 + i * 28), QString::number(rng.bounded(100000) / 100.0, 'f', 2));
  }
  return resim;
}

// The window is always placed at (100, 50), and the click is stored in screen coordinates by
// adding that origin: x 10 and y 20 become a click at (110, 70).
korvane::cekirdek::AdimPtr adim(int numara, std::string metin,
                                std::optional<std::filesystem::path> resim, int pg, int py, int x,
                                int y) {
  auto a = std::make_shared<korvane::cekirdek::Adim>();
  a->numara = numara;
  a->metin = std::move(metin);
  a->ekran_goruntusu = std::move(resim);
  // The window sits somewhere on the screen; the click is given relative to it.
  a->pencere_x = 100;
  a->pencere_y = 50;
  a->pencere_genislik = pg;
  a->pencere_yukseklik = py;
  a->tiklama_x = a->pencere_x + x;
  a->tiklama_y = a->pencere_y + y;
  return a;
}

std::filesystem::path yol(const QString& metin) {
  // toStdString yields UTF-8 bytes, which the path takes as its native narrow string.
  return std::filesystem::path(metin.toStdString());
}

// A start failure, a timeout, a crash or a nonzero exit all lead to the throw. kill and the
// untimed wait come first so the process is ended and its standard error can be read into the
// message with the command line.
QByteArray calistir(const QString& program, const QStringList& argumanlar, int zaman_asimi_ms) {
  QProcess surec;
  surec.start(program, argumanlar);
  if (!surec.waitForFinished(zaman_asimi_ms) || surec.exitStatus() != QProcess::NormalExit ||
      surec.exitCode() != 0) {
    surec.kill();
    surec.waitForFinished();
    throw std::runtime_error((program + QLatin1Char(' ') + argumanlar.join(QLatin1Char(' ')) +
                              QStringLiteral(" failed: ") +
                              QString::fromUtf8(surec.readAllStandardError()))
                                 .toStdString());
  }
  return surec.readAllStandardOutput();
}

// A fixed interpreter path, with no PATH lookup.
QString python() { return QStringLiteral("/usr/bin/python3"); }

// DISAAKTAR_BETIK_DIZINI must expand to a string literal, because it is joined with "/" at compile
// time.
QString betik(const QString& ad) { return QStringLiteral(DISAAKTAR_BETIK_DIZINI "/") + ad; }

}  // namespace disaaktar_testi
