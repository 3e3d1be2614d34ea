#include "korvane/cekirdek/disaaktar.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/disaaktar_ooxml.h"
#include "korvane/ceviri.h"
#include "korvane/yollar.h"

namespace korvane::cekirdek::disaaktar {

namespace ic {

const gunluk::Gunlukcu& log() {
  static const gunluk::Gunlukcu* g = new gunluk::Gunlukcu("korvane.cekirdek.disaaktar");
  return *g;
}

QString yol_metni(const std::filesystem::path& yol) {
  const std::u8string u8 = yol.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(u8.data()),
                           static_cast<qsizetype>(u8.size()));
}

bool resim_var(const std::optional<std::filesystem::path>& yol) {
  std::error_code hata;
  return yol && !yol->empty() && std::filesystem::exists(*yol, hata);
}

AtomikDosya::AtomikDosya(const QString& hedef) : dosya_(hedef) {
  if (!dosya_.open(QIODevice::WriteOnly)) {
    throw std::runtime_error("hedef dosya acilamadi: " + dosya_.errorString().toStdString());
  }
}

void AtomikDosya::yaz(const char* veri, qint64 uzunluk) {
  if (dosya_.write(veri, uzunluk) != uzunluk) {
    throw std::runtime_error("hedef dosyaya yazilamadi: " + dosya_.errorString().toStdString());
  }
}

void AtomikDosya::bitir() {
  if (!dosya_.commit()) {
    throw std::runtime_error("hedef dosya tamamlanamadi: " + dosya_.errorString().toStdString());
  }
}

}  // namespace ic

using ic::log;
using ic::resim_var;

QString rehber_basligi(const QString& baslik) {
  return baslik.isEmpty() ? D(QStringLiteral("uygulama.ad")) : baslik;
}

QString adim_basligi(const Adim& adim) {
  return D(QStringLiteral("adim.baslik"),
           {{QStringLiteral("numara"), QString::number(adim.numara)}}) +
         QStringLiteral(": ") + QString::fromStdString(adim.metin);
}

QString altbilgi() { return QStringLiteral("Vantik v") + QString::fromUtf8(yollar::SURUM); }

// ---------------------------------------------------------------------------
// HTML

const char* const HTML_SABLONU = R"(<!DOCTYPE html>
<html lang="{dil}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{baslik}</title>
<style>
body {
  font-family: "Segoe UI", system-ui, sans-serif;
  max-width: 900px;
  margin: 0 auto;
  padding: 24px;
  background: #fff;
  color: #1a1a1a;
}
h1 {
  font-size: 1.4em;
  border-bottom: 2px solid #3a7bfd;
  padding-bottom: 8px;
}
.adim {
  margin: 24px 0;
  page-break-inside: avoid;
}
.adim-baslik {
  font-weight: 600;
  font-size: 1.05em;
  margin-bottom: 8px;
  color: #1a1a1a;
}
.adim-resim {
  position: relative;
  display: inline-block;
  max-width: 100%;
}
.adim-resim img {
  max-width: 100%;
  border: 1px solid #e0e0e0;
  border-radius: 4px;
}
.tiklama-noktasi {
  position: absolute;
  width: 24px;
  height: 24px;
  border: 3px solid #e53935;
  border-radius: 50%;
  transform: translate(-50%, -50%);
  pointer-events: none;
}
.tiklama-noktasi::after {
  content: "";
  position: absolute;
  top: 50%;
  left: 50%;
  width: 6px;
  height: 6px;
  background: #e53935;
  border-radius: 50%;
  transform: translate(-50%, -50%);
}
.altbilgi {
  margin-top: 32px;
  padding-top: 12px;
  border-top: 1px solid #e0e0e0;
  font-size: 0.85em;
  color: #666;
}
@media (prefers-color-scheme: dark) {
  body {
    background: #1a1a1a;
    color: #e0e0e0;
  }
  .adim-baslik {
    color: #e0e0e0;
  }
  .adim-resim img {
    border-color: #333;
  }
  .altbilgi {
    border-color: #333;
    color: #888;
  }
}
</style>
</head>
<body>
<h1>{baslik}</h1>
{adimlar}
<div class="altbilgi">{altbilgi}</div>
</body>
</html>)";

namespace {

// & first, so the entities the other replacements make stay intact.
std::string html_kacis(std::string_view metin) {
  std::string sonuc;
  sonuc.reserve(metin.size() + 16);
  for (const char c : metin) {
    switch (c) {
      case '&':
        sonuc += "&amp;";
        break;
      case '<':
        sonuc += "&lt;";
        break;
      case '>':
        sonuc += "&gt;";
        break;
      case '"':
        sonuc += "&quot;";
        break;
      case '\'':
        sonuc += "&#x27;";
        break;
      default:
        sonuc += c;
    }
  }
  return sonuc;
}

std::string html_kacis(const QString& metin) { return html_kacis(metin.toStdString()); }

const char BASE64_ABECE[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void base64_ekle(std::string& hedef, const std::string& veri) {
  const auto* b = reinterpret_cast<const unsigned char*>(veri.data());
  const std::size_t n = veri.size();
  std::size_t yaz = hedef.size();
  hedef.resize(yaz + (n + 2) / 3 * 4);
  char* o = hedef.data();
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    const unsigned v = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
    o[yaz++] = BASE64_ABECE[v >> 18];
    o[yaz++] = BASE64_ABECE[(v >> 12) & 63];
    o[yaz++] = BASE64_ABECE[(v >> 6) & 63];
    o[yaz++] = BASE64_ABECE[v & 63];
  }
  if (i < n) {
    const unsigned v = (b[i] << 16) | (i + 1 < n ? b[i + 1] << 8 : 0);
    o[yaz++] = BASE64_ABECE[v >> 18];
    o[yaz++] = BASE64_ABECE[(v >> 12) & 63];
    o[yaz++] = i + 1 < n ? BASE64_ABECE[(v >> 6) & 63] : '=';
    o[yaz++] = '=';
  }
}

// The template with its fields filled in once, in order; a field's value is
// never searched for further fields.
std::string sablonu_doldur(
    std::string_view sablon,
    std::initializer_list<std::pair<std::string_view, const std::string*>> alanlar) {
  std::size_t boyut = sablon.size();
  for (const auto& [ad, deger] : alanlar) boyut += 2 * deger->size();
  std::string sonuc;
  sonuc.reserve(boyut);
  std::size_t i = 0;
  while (i < sablon.size()) {
    const std::size_t ac = sablon.find('{', i);
    if (ac == std::string_view::npos) break;
    const std::size_t kapa = sablon.find('}', ac);
    const std::string_view ad =
        sablon.substr(ac + 1, kapa == std::string_view::npos ? 0 : kapa - ac - 1);
    const std::string* deger = nullptr;
    for (const auto& alan : alanlar) {
      if (alan.first == ad) deger = alan.second;
    }
    sonuc.append(sablon.substr(i, ac - i));
    if (deger) {
      sonuc += *deger;
      i = kapa + 1;
    } else {
      sonuc += '{';
      i = ac + 1;
    }
  }
  sonuc.append(sablon.substr(std::min(i, sablon.size())));
  return sonuc;
}

}  // namespace

std::string _resim_base64(const std::filesystem::path& dosya) {
  std::string veri;
  try {
    std::ifstream akis(dosya, std::ios::binary);
    if (!akis) throw std::runtime_error("acilamadi");
    akis.seekg(0, std::ios::end);
    const std::streamoff boyut = akis.tellg();
    if (boyut < 0) throw std::runtime_error("boyut");
    akis.seekg(0, std::ios::beg);
    veri.resize(static_cast<std::size_t>(boyut));
    if (!akis.read(veri.data(), boyut)) throw std::runtime_error("okunamadi");
  } catch (const std::exception&) {
    log().debug("resim okunamadi");
    return {};
  }
  std::string sonuc = "data:image/png;base64,";
  sonuc.reserve(sonuc.size() + (veri.size() + 2) / 3 * 4);
  base64_ekle(sonuc, veri);
  return sonuc;
}

std::string yuzde(std::int32_t ofset, std::int32_t boyut) {
  // Divide first, then scale: the rounding of the page's percentages depends on it.
  const double deger = static_cast<double>(ofset) / static_cast<double>(boyut) * 100.0;
  char tampon[64];
  const auto sonuc =
      std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::fixed, 1);
  return std::string(tampon, sonuc.ptr);
}

std::string _adim_html(const Adim& adim) {
  const std::string baslik = html_kacis(adim_basligi(adim));
  std::string sonuc = "<div class=\"adim\">\n  <div class=\"adim-baslik\">" + baslik + "</div>\n";
  std::string resim;
  if (resim_var(adim.ekran_goruntusu)) resim = _resim_base64(*adim.ekran_goruntusu);
  if (!resim.empty()) {
    sonuc.reserve(sonuc.size() + resim.size() + baslik.size() + 200);
    sonuc += "  <div class=\"adim-resim\">\n    <img src=\"";
    sonuc += resim;
    sonuc += "\" alt=\"" + baslik + "\">\n";
    if (adim.pencere_genislik > 0 && adim.pencere_yukseklik > 0) {
      sonuc += "    <div class=\"tiklama-noktasi\" style=\"left:" +
               yuzde(adim.tiklama_x - adim.pencere_x, adim.pencere_genislik) +
               "%;top:" + yuzde(adim.tiklama_y - adim.pencere_y, adim.pencere_yukseklik) +
               "%\"></div>\n";
    }
    sonuc += "  </div>\n";
  }
  sonuc += "</div>";
  return sonuc;
}

std::string _html_uret(const Adimlar& adimlar, const QString& baslik) {
  std::string bloklar;
  for (std::size_t i = 0; i < adimlar.size(); ++i) {
    if (i > 0) bloklar += '\n';
    bloklar += _adim_html(*adimlar[i]);
  }
  const std::string dil = html_kacis(ceviri::etkin_dil());
  const std::string rehber = html_kacis(rehber_basligi(baslik));
  const std::string alt = html_kacis(altbilgi());
  return sablonu_doldur(
      HTML_SABLONU,
      {{"dil", &dil}, {"baslik", &rehber}, {"adimlar", &bloklar}, {"altbilgi", &alt}});
}

QString html_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik) {
  const std::string sayfa = _html_uret(adimlar, baslik);
  ic::AtomikDosya dosya(hedef);
  // Every line feed goes out as CR LF, written in pieces between them.
  std::size_t bas = 0;
  while (bas < sayfa.size()) {
    const std::size_t lf = sayfa.find('\n', bas);
    const std::size_t son = lf == std::string::npos ? sayfa.size() : lf;
    dosya.yaz(sayfa.data() + bas, static_cast<qint64>(son - bas));
    if (lf == std::string::npos) break;
    dosya.yaz("\r\n", 2);
    bas = lf + 1;
  }
  dosya.bitir();
  log().info("html aktarildi (%d adim)", static_cast<int>(adimlar.size()));
  return hedef;
}

// ---------------------------------------------------------------------------
// PDF

namespace {

// Rich text ignores max-width: fit every picture into the text area ourselves,
// keeping its aspect ratio, so that no screenshot is clipped at the margin.
// The size in a data URI picture's header; empty when it holds no picture Qt reads.
QSize veri_url_boyutu(const QString& url) {
  const qsizetype virgul = url.indexOf(QLatin1Char(','));
  if (!url.startsWith(QLatin1String("data:")) || virgul < 0) return {};
  QByteArray veri = QByteArray::fromBase64(url.mid(virgul + 1).toLatin1());
  QBuffer tampon(&veri);
  tampon.open(QIODevice::ReadOnly);
  QImageReader okuyucu(&tampon);
  okuyucu.setDecideFormatFromContent(true);
  return okuyucu.canRead() ? okuyucu.size() : QSize();
}

void resimleri_sigdir(QTextDocument& belge) {
  struct Degisiklik {
    int konum, uzunluk;
    QTextImageFormat bicim;
    bool sil;  // the picture cannot be decoded
  };
  std::vector<Degisiklik> degisiklikler;
  const qreal kenar = belge.documentMargin();
  // Room for the step heading above it on the same page.
  const qreal en_yukseklik = belge.pageSize().height() - 2 * kenar - 60;
  for (QTextBlock blok = belge.begin(); blok.isValid(); blok = blok.next()) {
    // The page's own padding reaches the blocks as margins.
    const QTextBlockFormat blok_bicimi = blok.blockFormat();
    const qreal en_genislik = belge.pageSize().width() - 2 * kenar - blok_bicimi.leftMargin() -
                              blok_bicimi.rightMargin() - blok_bicimi.textIndent() - 1;
    for (auto it = blok.begin(); !it.atEnd(); ++it) {
      const QTextFragment parca = it.fragment();
      if (!parca.isValid() || !parca.charFormat().isImageFormat()) continue;
      QTextImageFormat bicim = parca.charFormat().toImageFormat();
      QSize boyut = veri_url_boyutu(bicim.name());
      if (!boyut.isEmpty()) {
        // Keep the layout from decoding it a second time for its size.
        const QVariant kaynak = belge.resource(QTextDocument::ImageResource, QUrl(bicim.name()));
        if (kaynak.userType() == QMetaType::QByteArray) {
          belge.addResource(QTextDocument::ImageResource, QUrl(bicim.name()),
                            QImage::fromData(kaynak.toByteArray()));
        }
      }
      if (boyut.isEmpty()) {
        // Rather nothing than Qt's broken-image icon.
        log().debug("resim okunamadi");
        degisiklikler.push_back({parca.position(), parca.length(), {}, true});
        continue;
      }
      const qreal olcek =
          std::min({1.0, en_genislik / boyut.width(), en_yukseklik / boyut.height()});
      bicim.setWidth(boyut.width() * olcek);
      bicim.setHeight(boyut.height() * olcek);
      degisiklikler.push_back({parca.position(), parca.length(), bicim, false});
    }
  }
  // From the end, so that earlier positions stay valid.
  for (auto it = degisiklikler.rbegin(); it != degisiklikler.rend(); ++it) {
    QTextCursor imlec(&belge);
    imlec.setPosition(it->konum);
    imlec.setPosition(it->konum + it->uzunluk, QTextCursor::KeepAnchor);
    if (it->sil) {
      imlec.removeSelectedText();
    } else {
      imlec.setCharFormat(it->bicim);
    }
  }
}

}  // namespace

QString pdf_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik) {
  // Fonts and the PDF engine need the GUI side of Qt, not just any application object.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    throw std::runtime_error("PDF aktarimi icin QApplication gerekli");
  }
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
    throw std::runtime_error("PDF aktarimi uygulamanin is parcaciginda calismali");
  }
  QTextDocument belge;
  belge.setHtml(QString::fromStdString(_html_uret(adimlar, baslik)));

  ic::AtomikDosya dosya(hedef);
  {
    QPdfWriter yazici(&dosya.aygit());
    yazici.setResolution(300);
    yazici.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)));
    belge.setPageSize(QSizeF(yazici.pageLayout().paintRectPoints().size()));
    resimleri_sigdir(belge);
    belge.print(&yazici);
  }
  if (dosya.aygit().error() != QFileDevice::NoError) {
    throw std::runtime_error("PDF yazilamadi: " + dosya.aygit().errorString().toStdString());
  }
  dosya.bitir();
  log().info("pdf aktarildi (%d adim)", static_cast<int>(adimlar.size()));
  return hedef;
}

// ---------------------------------------------------------------------------
// DOCX

QString docx_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik) {
  ic::AtomikDosya dosya(hedef);
  disaaktar_ooxml::DocxYazici belge(&dosya.aygit());
  belge.baslik_ekle(rehber_basligi(baslik), 0);
  for (const AdimPtr& adim : adimlar) {
    belge.baslik_ekle(adim_basligi(*adim), 2);
    if (resim_var(adim->ekran_goruntusu) &&
        !belge.resim_ekle(ic::yol_metni(*adim->ekran_goruntusu), 5.5)) {
      log().debug("docx resim eklenemedi");
    }
  }
  belge.paragraf_ekle(altbilgi());
  belge.bitir();
  dosya.bitir();
  log().info("docx aktarildi (%d adim)", static_cast<int>(adimlar.size()));
  return hedef;
}

}  // namespace korvane::cekirdek::disaaktar
