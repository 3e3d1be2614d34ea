// Figures for the guide exporters. One measurement per process, so that the
// peak memory printed is that export's own.
//
//   bench_disaaktar uret <folder> <n>           n screenshots and adimlar.json
//   bench_disaaktar aktar <html|pdf|gif|docx> <folder> <target>
//   bench_disaaktar kareler <folder> <out>      unquantised GIF frames as PNG
//   bench_disaaktar nicemleme <folder>          quantiser PSNR and marker red
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/disaaktar_nicemleme.h"
#include "korvane/ceviri.h"

using namespace korvane::cekirdek;
using namespace korvane::cekirdek::disaaktar;

namespace {

double tepe_mib() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_maxrss / 1024.0;
}

const char* const METINLER[] = {"\"Kaydet\" düğmesine tıkla", "Ayarlar menüsünü aç",
                                "Şifre alanına gir",          "İleri'ye bas",
                                "Ağ bağlantısını seç",        "Çıkış & kapat <hemen>"};

int uret(const QString& klasor, int n) {
  QDir().mkpath(klasor);
  QJsonArray liste;
  for (int i = 0; i < n; ++i) {
    const QString ad = QStringLiteral("ekran_%1.png").arg(i, 3, 10, QLatin1Char('0'));
    const QString yol = QDir(klasor).filePath(ad);
    if (!QFileInfo::exists(yol) && !disaaktar_test::ekran_goruntusu_uret(i).save(yol)) return 1;
    auto a =
        disaaktar_test::adim(i + 1, METINLER[i % std::size(METINLER)], disaaktar_test::yol(yol),
                             1920, 1080, 60 + (i * 397) % 1800, 80 + (i * 211) % 950);
    liste.append(QJsonObject{{"numara", a->numara},
                             {"metin", QString::fromStdString(a->metin)},
                             {"baslik", adim_basligi(*a)},
                             {"resim", yol},
                             {"pencere", QJsonArray{a->pencere_x, a->pencere_y, a->pencere_genislik,
                                                    a->pencere_yukseklik}},
                             {"tiklama", QJsonArray{a->tiklama_x, a->tiklama_y}}});
  }
  QFile f(QDir(klasor).filePath(QStringLiteral("adimlar.json")));
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(
      QJsonDocument(
          QJsonObject{{"baslik", rehber_basligi({})}, {"altbilgi", altbilgi()}, {"adimlar", liste}})
          .toJson());
  return 0;
}

Adimlar oku(const QString& klasor) {
  QFile f(QDir(klasor).filePath(QStringLiteral("adimlar.json")));
  f.open(QIODevice::ReadOnly);
  Adimlar adimlar;
  for (const auto& d : QJsonDocument::fromJson(f.readAll()).object().value("adimlar").toArray()) {
    const QJsonObject o = d.toObject();
    auto a = std::make_shared<Adim>();
    a->numara = o.value("numara").toInt();
    a->metin = o.value("metin").toString().toStdString();
    a->ekran_goruntusu = disaaktar_test::yol(o.value("resim").toString());
    const QJsonArray p = o.value("pencere").toArray(), t = o.value("tiklama").toArray();
    a->pencere_x = p[0].toInt(), a->pencere_y = p[1].toInt();
    a->pencere_genislik = p[2].toInt(), a->pencere_yukseklik = p[3].toInt();
    a->tiklama_x = t[0].toInt(), a->tiklama_y = t[1].toInt();
    adimlar.push_back(a);
  }
  return adimlar;
}

double psnr(const QImage& a, const QImage& b) {
  double hata = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* sa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* sb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const double dr = qRed(sa[x]) - qRed(sb[x]), dg = qGreen(sa[x]) - qGreen(sb[x]),
                   db = qBlue(sa[x]) - qBlue(sb[x]);
      hata += dr * dr + dg * dg + db * db;
    }
  }
  const double mse = hata / (3.0 * a.width() * a.height());
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

int nicemleme(const Adimlar& adimlar) {
  const QRgb sabitler[] = {TIKLAMA_RENK, 0xff000000, 0xffffffff, 0xff282828};
  double en_az = 1e9, toplam = 0, sure = 0;
  int kirmizi_hatali = 0;
  for (const AdimPtr& a : adimlar) {
    const QImage kare = _kare_ve_durum(*a).first;
    QElapsedTimer saat;
    saat.start();
    const auto p = disaaktar_nicemleme::nicemle(kare, 256, sabitler);
    sure += saat.nsecsElapsed() / 1e9;
    QImage geri(kare.size(), QImage::Format_RGB32);
    int kirmizi = 0;
    for (int y = 0; y < kare.height(); ++y) {
      for (int x = 0; x < kare.width(); ++x) {
        const int i = p.indeksler[static_cast<std::size_t>(y) * p.genislik + x];
        const QRgb c = qRgb(p.palet[3 * i], p.palet[3 * i + 1], p.palet[3 * i + 2]);
        geri.setPixel(x, y, c);
        if ((kare.pixel(x, y) | 0xff000000) == TIKLAMA_RENK) {
          ++kirmizi;
          if (c != TIKLAMA_RENK) ++kirmizi_hatali;
        }
      }
    }
    if (kirmizi == 0) ++kirmizi_hatali;  // every frame here has its marker
    const double d = psnr(kare, geri);
    en_az = std::min(en_az, d);
    toplam += d;
  }
  std::printf(
      "nicemleme kare=%zu psnr_en_az_db=%.2f psnr_ort_db=%.2f kare_basi_ms=%.1f "
      "kirmizi_tam=%s\n",
      adimlar.size(), en_az, toplam / adimlar.size(), 1000 * sure / adimlar.size(),
      kirmizi_hatali == 0 ? "evet" : "HAYIR");
  return kirmizi_hatali == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication uygulama(argc, argv);
  korvane::ceviri::yukle(QStringLiteral("tr"));
  const QStringList a = uygulama.arguments();
  if (a.size() == 4 && a[1] == "uret") return uret(a[2], a[3].toInt());
  if (a.size() == 3 && a[1] == "nicemleme") return nicemleme(oku(a[2]));
  if (a.size() == 4 && a[1] == "kareler") {
    QDir().mkpath(a[3]);
    int i = 0;
    for (const AdimPtr& adim : oku(a[2])) {
      _kare_ve_durum(*adim)
          .first.convertToFormat(QImage::Format_RGB32)
          .save(
              QDir(a[3]).filePath(QStringLiteral("kare_%1.png").arg(i++, 3, 10, QLatin1Char('0'))));
    }
    return 0;
  }
  if (a.size() == 5 && a[1] == "aktar") {
    const Adimlar adimlar = oku(a[3]);
    const auto aktar = a[2] == "html"  ? html_aktar
                       : a[2] == "pdf" ? pdf_aktar
                       : a[2] == "gif" ? gif_aktar
                                       : docx_aktar;
    QElapsedTimer saat;
    saat.start();
    aktar(adimlar, a[4], {});
    const double sure = saat.nsecsElapsed() / 1e9;
    std::printf("%s adim=%zu sure_sn=%.2f tepe_bellek_mib=%.0f boyut_mib=%.2f\n", qPrintable(a[2]),
                adimlar.size(), sure, tepe_mib(), QFileInfo(a[4]).size() / 1048576.0);
    return 0;
  }
  std::cerr << "usage: see the comment at the top of bench_disaaktar.cpp\n";
  return 2;
}
