// The guide as one HTML page, its pictures inside it.
#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "korvane/cekirdek/adim_resmi.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/disaaktar_ooxml.h"
#include "korvane/cekirdek/yol_metni.h"

namespace korvane::cekirdek::disaaktar {

using ic::gunlukcu;
using ic::resim_var;
using ic::ResimKaynagi;
using ic::sayfa_uret;

// The page's frame, with the fields {dil}, {baslik}, {adimlar} and {altbilgi}. {baslik} appears
// twice, in the title and in the heading. Every other brace belongs to the CSS and passes through
// sablonu_doldur unchanged. The click marker's translate centres it on its left/top point, and
// pointer-events none lets clicks reach the picture beneath it.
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

// Text for the page: & < > " and ' as entities. The characters the DOCX writer
// drops (NUL and the other C0 controls among them) are dropped here too, and a
// line break is a break as there: <br> in an element, a line feed's reference in
// an attribute, so that the file keeps one line a heading.
std::string html_kacis(const QString& metin, bool oznitelik) {
  QString sonuc;
  sonuc.reserve(metin.size() + 16);
  // izinli_karakterler hands over whole code points, with the disallowed ones already dropped, so
  // the switch never sees half of a surrogate pair.
  disaaktar_ooxml::izinli_karakterler(metin, [&](char32_t c) {
    switch (c) {
      case '&':
        sonuc += QLatin1String("&amp;");
        break;
      case '<':
        sonuc += QLatin1String("&lt;");
        break;
      case '>':
        sonuc += QLatin1String("&gt;");
        break;
      case '"':
        sonuc += QLatin1String("&quot;");
        break;
      case '\'':
        sonuc += QLatin1String("&#x27;");
        break;
      case '\n':
        sonuc += oznitelik ? QLatin1String("&#10;") : QLatin1String("<br>");
        break;
      default:
        // A code point above U+FFFF is stored back as a high and low surrogate pair. For example,
        // U+1F600 becomes two QChars and ends up as four UTF-8 bytes after toStdString.
        if (QChar::requiresSurrogates(c)) {
          sonuc += QChar(QChar::highSurrogate(c));
          sonuc += QChar(QChar::lowSurrogate(c));
        } else {
          sonuc += QChar(static_cast<char16_t>(c));
        }
    }
  });
  // The result is UTF-8, the charset the template declares.
  return sonuc.toStdString();
}

namespace {

// The template with its fields filled in once, in order; a field's value is
// never searched for further fields.
std::string sablonu_doldur(
    std::string_view sablon,
    std::initializer_list<std::pair<std::string_view, const std::string*>> alanlar) {
  // This is only a size estimate. Each value is counted twice because a field can occur more than
  // once, as the title does; a larger result just reallocates.
  std::size_t boyut = sablon.size();
  for (const auto& [ad, deger] : alanlar) boyut += 2 * deger->size();
  std::string sonuc;
  sonuc.reserve(boyut);
  std::size_t i = 0;
  while (i < sablon.size()) {
    const std::size_t ac = sablon.find('{', i);
    if (ac == std::string_view::npos) break;
    // A field's name runs from this '{' to the next '}'. With no '}' left, the name is empty and
    // matches no field.
    const std::size_t kapa = sablon.find('}', ac);
    const std::string_view ad =
        sablon.substr(ac + 1, kapa == std::string_view::npos ? 0 : kapa - ac - 1);
    const std::string* deger = nullptr;
    // If a name is listed twice, the last entry wins.
    for (const auto& alan : alanlar) {
      if (alan.first == ad) deger = alan.second;
    }
    sonuc.append(sablon.substr(i, ac - i));
    if (deger) {
      sonuc += *deger;
      // Resume after the closing brace, so the inserted value is never scanned for fields.
      i = kapa + 1;
    } else {
      // An unknown name (for example the CSS body after "body {") copies only the '{'. Scanning
      // resumes just after it, so the CSS comes out unchanged.
      sonuc += '{';
      i = ac + 1;
    }
  }
  // Copies whatever follows the last '{' handled.
  sonuc.append(sablon.substr(std::min(i, sablon.size())));
  return sonuc;
}

}  // namespace

std::string _resim_base64(const std::filesystem::path& dosya) {
  QByteArray okunan;
  // On a read failure the step still gets a block: the empty result makes adim_blogu leave out the
  // picture and the marker.
  if (!adim_resmi::oku(yol_metni::metin(dosya), &okunan)) {
    gunlukcu().debug("resim okunamadi");
    return {};
  }
  const QByteArray veri = okunan.toBase64();
  std::string sonuc = "data:image/png;base64,";
  sonuc.append(veri.constData(), static_cast<std::size_t>(veri.size()));
  return sonuc;
}

// For example, ofset 250 and boyut 1000 give 25.0 and the text "25.0". to_chars always writes '.'
// as the decimal point.
std::string yuzde(std::int32_t ofset, std::int32_t boyut) {
  // Divide first, then scale: the rounding of the page's percentages depends on it.
  const double deger = static_cast<double>(ofset) / static_cast<double>(boyut) * 100.0;
  char tampon[64];
  const auto sonuc =
      std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::fixed, 1);
  return std::string(tampon, sonuc.ptr);
}

namespace {

// The index is unused; it exists only to match ResimKaynagi. A step with no image on disk gets an
// empty source.
std::string resim_verisi(const Adim& adim, std::size_t) {
  return resim_var(adim.ekran_goruntusu) ? _resim_base64(*adim.ekran_goruntusu) : std::string();
}

// Lays out the heading div, then optionally the picture with its marker, inside one "adim" div.
// Its lines are joined by LF with no trailing line feed.
std::string adim_blogu(const Adim& adim, const std::string& resim) {
  const QString metin = adim_basligi(adim);
  std::string sonuc =
      "<div class=\"adim\">\n  <div class=\"adim-baslik\">" + html_kacis(metin) + "</div>\n";
  if (!resim.empty()) {
    // The alt text uses attribute escaping, so a line break becomes &#10; instead of <br>.
    const std::string alt = html_kacis(metin, true);
    sonuc.reserve(sonuc.size() + resim.size() + alt.size() + 200);
    sonuc += "  <div class=\"adim-resim\">\n    <img src=\"";
    sonuc += resim;
    sonuc += "\" alt=\"" + alt + "\">\n";
    // A zero-sized window gets no marker, which also keeps yuzde from dividing by zero.
    if (adim.pencere_genislik > 0 && adim.pencere_yukseklik > 0) {
      // The click is placed relative to the window's origin. For example, a click at x 350 in a
      // window at x 100 that is 1000 wide gives left:25.0%.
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

// The page before and after its step blocks.
std::pair<std::string, std::string> sayfa_cercevesi(const QString& baslik) {
  const std::string dil = html_kacis(ceviri::etkin_dil());
  const std::string rehber = html_kacis(rehber_basligi(baslik));
  const std::string alt = html_kacis(altbilgi());
  const std::string_view sablon = HTML_SABLONU;
  // The template is split at {adimlar} so callers can put the step blocks between the two halves,
  // either in memory or streamed to a file.
  const std::size_t yer = sablon.find("{adimlar}");
  const auto doldur = [&](std::string_view parca) {
    return sablonu_doldur(parca, {{"dil", &dil}, {"baslik", &rehber}, {"altbilgi", &alt}});
  };
  // Each half is filled on its own; neither half contains {adimlar} any more.
  return {doldur(sablon.substr(0, yer)), doldur(sablon.substr(yer + std::strlen("{adimlar}")))};
}

}  // namespace

std::string ic::sayfa_uret(const Adimlar& adimlar, const QString& baslik,
                           const ResimKaynagi& kaynak, std::size_t bas, std::size_t son) {
  // son is clamped to the step count; if bas is not below son, only the frame is returned.
  son = std::min(son, adimlar.size());
  auto [sayfa, kapanis] = sayfa_cercevesi(baslik);
  for (std::size_t i = bas; i < son; ++i) {
    // A line feed goes between blocks, never before the first. The closing half begins with the
    // template's own line feed after {adimlar}.
    if (i > bas) sayfa += '\n';
    sayfa += adim_blogu(*adimlar[i], kaynak(*adimlar[i], i));
  }
  sayfa += kapanis;
  return sayfa;
}

namespace {

// Writes `metin` with every line feed as CR LF.
void crlf_yaz(ic::AtomikDosya& dosya, std::string_view metin) {
  std::size_t bas = 0;
  while (bas < metin.size()) {
    const std::size_t lf = metin.find('\n', bas);
    // The last piece has no LF and is written as is. An empty text writes nothing, and "\n" alone
    // writes just CR LF.
    const std::size_t son = lf == std::string_view::npos ? metin.size() : lf;
    dosya.yaz(metin.data() + bas, static_cast<qint64>(son - bas));
    if (lf == std::string_view::npos) break;
    dosya.yaz("\r\n", 2);
    bas = lf + 1;
  }
}

}  // namespace

// resim_verisi ignores the index, so 0 is as good as any.
std::string _adim_html(const Adim& adim) { return adim_blogu(adim, resim_verisi(adim, 0)); }

std::string _html_uret(const Adimlar& adimlar, const QString& baslik) {
  // The whole page is built in memory, including every picture's base64.
  return sayfa_uret(adimlar, baslik, resim_verisi);
}

QString html_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik) {
  // Written block by block: only one step's picture is in memory at a time.
  const auto [bas, son] = sayfa_cercevesi(baslik);
  // Nothing reaches hedef until bitir(). If a write throws here, the earlier file stays as it was.
  ic::AtomikDosya dosya(hedef);
  crlf_yaz(dosya, bas);
  for (std::size_t i = 0; i < adimlar.size(); ++i) {
    // Same separators as sayfa_uret, so the file matches _html_uret's text with each LF written as
    // CR LF.
    if (i > 0) crlf_yaz(dosya, "\n");
    crlf_yaz(dosya, _adim_html(*adimlar[i]));
  }
  crlf_yaz(dosya, son);
  // Commits the file; this is the only step that makes the output visible at hedef.
  dosya.bitir();
  gunlukcu().info("html aktarildi (%d adim)", static_cast<int>(adimlar.size()));
  return hedef;
}

}  // namespace korvane::cekirdek::disaaktar
