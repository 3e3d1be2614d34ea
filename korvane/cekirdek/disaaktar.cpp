/*
 * Builds the DOCX guide and the title, step-title and footer texts that every exporter shares,
 * plus two writers: AtomikDosya opens the target, writes bytes and fails loudly on any short
 * write, finishing only in bitir() through yazimi_tamamla, and YazimDenetcisi passes writes on to
 * another device until a byte bound is reached.
 */
#include "korvane/cekirdek/disaaktar.h"

#include <stdexcept>
#include <system_error>

#include "korvane/cekirdek/adim_resmi.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/disaaktar_ooxml.h"
#include "korvane/cekirdek/tam_yazim.h"
#include "korvane/cekirdek/yol_metni.h"
#include "korvane/cekirdek/yollar.h"

namespace korvane::cekirdek::disaaktar {

namespace ic {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.cekirdek.disaaktar");
  return *g;
}

bool resim_var(const std::optional<std::filesystem::path>& yol) {
  std::error_code hata;
  // False for no path, an empty path or a file that is not there; the error_code overload turns a
  // filesystem error into false instead of an exception.
  return yol && !yol->empty() && std::filesystem::exists(*yol, hata);
}

// Qt's error texts name the file, so they stay out of these.
AtomikDosya::AtomikDosya(const QString& hedef) : dosya_(hedef) {
  if (!dosya_.open(QIODevice::WriteOnly)) throw std::runtime_error("hedef dosya acilamadi");
}

void AtomikDosya::yaz(const char* veri, qint64 uzunluk) {
  if (dosya_.write(veri, uzunluk) != uzunluk) {
    throw std::runtime_error("hedef dosyaya yazilamadi");
  }
}

void AtomikDosya::bitir() {
  if (!yazimi_tamamla(dosya_)) throw std::runtime_error("hedef dosya tamamlanamadi");
}

YazimDenetcisi::YazimDenetcisi(QIODevice& hedef, qint64 azami_bayt)
    : hedef_(hedef), azami_bayt_(azami_bayt) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// A negative azami_bayt_ means no bound. The check subtracts instead of adding so it cannot
// overflow: with azami_bayt_ 100, yazilan_ 90 and uzunluk 20, 20 > 10 refuses the write, and
// sinir_asildi_ then refuses every later write too.
qint64 YazimDenetcisi::writeData(const char* veri, qint64 uzunluk) {
  if (sinir_asildi_ || (azami_bayt_ >= 0 && uzunluk > azami_bayt_ - yazilan_)) {
    sinir_asildi_ = hata_ = true;
    return -1;
  }
  const qint64 yazilan = hedef_.write(veri, uzunluk);
  // A short write marks an error but still counts the bytes that did get through.
  if (yazilan != uzunluk) hata_ = true;
  if (yazilan > 0) yazilan_ += yazilan;
  return yazilan;
}

}  // namespace ic

using ic::gunlukcu;
using ic::resim_var;

QString rehber_basligi(const QString& baslik) {
  return baslik.isEmpty() ? D(QStringLiteral("uygulama.ad")) : baslik;
}

QString adim_numarasi(const Adim& adim) {
  return D(QStringLiteral("adim.baslik"),
           {{QStringLiteral("numara"), QString::number(adim.numara)}});
}

QString adim_basligi(const Adim& adim) {
  return adim_numarasi(adim) + QStringLiteral(": ") + QString::fromStdString(adim.metin);
}

QString altbilgi() { return QStringLiteral("Vantik v") + QString::fromUtf8(yollar::SURUM); }

// ---------------------------------------------------------------------------
// DOCX

QString docx_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik) {
  ic::AtomikDosya dosya(hedef);
  disaaktar_ooxml::DocxYazici belge(&dosya.aygit());
  belge.baslik_ekle(rehber_basligi(baslik), 0);
  QByteArray resim;  // read into again step after step
  for (const AdimPtr& adim : adimlar) {
    belge.baslik_ekle(adim_basligi(*adim), 2);
    // A step without a readable image still keeps its heading.
    if (!resim_var(adim->ekran_goruntusu)) continue;
    if (!adim_resmi::oku(yol_metni::metin(*adim->ekran_goruntusu), &resim) ||
        !belge.resim_ekle(resim, 5.5)) {
      gunlukcu().debug("docx resim eklenemedi");
    }
  }
  belge.paragraf_ekle(altbilgi());
  // The document is finished before the file, so the file's completion covers every byte the
  // document writes.
  belge.bitir();
  dosya.bitir();
  gunlukcu().info("docx aktarildi (%d adim)", static_cast<int>(adimlar.size()));
  return hedef;
}

}  // namespace korvane::cekirdek::disaaktar
