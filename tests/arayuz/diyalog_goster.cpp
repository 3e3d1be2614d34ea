// Opens one dialog as the program would, for trying it by hand:
//   diyalog_goster ayarlar | yardim [topic] | hakkinda | disa_aktar
// It uses the settings of the data folder ($LOCALAPPDATA/Vantik when set) and,
// for the export, three made-up steps in a temporary folder.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "korvane/arayuz/ayarlar_penceresi.h"
#include "korvane/arayuz/disaaktar_penceresi.h"
#include "korvane/arayuz/hakkinda.h"
#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/arayuz/zentrova_tema/tema.h"
#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/ceviri.h"

using namespace korvane;

namespace {

// Writes three 640x400 PNGs into klasor, named with the step number zero-padded to four digits
// (adim_0001.png). Each step's click is at the image centre, which matches the window size
// recorded for it.
std::vector<cekirdek::AdimPtr> ornek_adimlar(const QTemporaryDir& klasor) {
  std::vector<cekirdek::AdimPtr> adimlar;
  for (int i = 1; i <= 3; ++i) {
    QImage resim(640, 400, QImage::Format_RGB32);
    resim.fill(QColor(230, 236, 244));
    QPainter p(&resim);
    p.drawText(resim.rect(), Qt::AlignCenter, QStringLiteral("Step %1").arg(i));
    p.end();
    const QString yol =
        klasor.filePath(QStringLiteral("adim_%1.png").arg(i, 4, 10, QLatin1Char('0')));
    resim.save(yol);
    auto adim = std::make_shared<cekirdek::Adim>(cekirdek::Adim{i});
    adim->ekran_goruntusu = yol.toStdString();
    adim->metin = "Click the \"OK\" button in \"Sample\"";
    adim->pencere_genislik = 640;
    adim->pencere_yukseklik = 400;
    adim->tiklama_x = 320;
    adim->tiklama_y = 200;
    adimlar.push_back(adim);
  }
  return adimlar;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList argumanlar = QApplication::arguments();
  // value(1) gives an empty string when no argument is passed, which falls through to the usage
  // message and exit code 2.
  const QString ne = argumanlar.value(1);
  try {
    // Settings are loaded first because the language and theme are read from them; any failure
    // while setting up exits with code 1.
    ayarlar::yukle();
    ceviri::yukle(ceviri::dil_sec(ayarlar::al(ayarlar::DIL)));
    arayuz::zentrova_tema::uygula(app);
    arayuz::tema_uygula(ayarlar::al(ayarlar::TEMA));
  } catch (const std::exception& hata) {
    std::fprintf(stderr, "diyalog_goster: %s\n", hata.what());
    return 1;
  }
  if (ne == QLatin1String("ayarlar")) {
    arayuz::AyarlarPenceresi(nullptr).exec();
  } else if (ne == QLatin1String("yardim")) {
    // Without a topic argument, the help opens at "baslarken".
    arayuz::yardim_ac(argumanlar.value(2, QStringLiteral("baslarken")));
  } else if (ne == QLatin1String("hakkinda")) {
    arayuz::HakkindaPenceresi(nullptr).exec();
  } else if (ne == QLatin1String("disa_aktar")) {
    // The temporary folder, together with its images, is removed when it goes out of scope, which
    // is after the dialog has returned.
    const QTemporaryDir klasor;
    const bool yazildi = arayuz::disa_aktar_diyalogu(ornek_adimlar(klasor));
    std::printf("%s\n", yazildi ? "yazildi" : "yazilmadi");
  } else {
    std::fprintf(stderr,
                 "usage: diyalog_goster ayarlar | yardim [topic] | hakkinda | disa_aktar\n");
    return 2;
  }
  return 0;
}
