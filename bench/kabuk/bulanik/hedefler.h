// What the fuzz targets check, shared by the libFuzzer entry points here and the
// random driver that the test suite runs. Each function aborts on a broken property.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonValue>
#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"
#include "korvane/cekirdek/disaaktar_denetim.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "korvane/cekirdek/disaaktar_ooxml.h"
#include "korvane/cekirdek/kanal_iletisi.h"

namespace bulanik {

inline void sart(bool kosul) {
  if (!kosul) std::abort();
}

// The settings reader: never fails otherwise than by refusing; what it takes is
// written in the file's layout and reads back the same.
inline void ayarlar(const std::uint8_t* veri, std::size_t n) {
  const QByteArray girdi(reinterpret_cast<const char*>(veri), static_cast<qsizetype>(n));
  const auto uyeler = korvane::ayarlar::ayristir(girdi);
  if (!uyeler) return;
  const QByteArray yazilan = korvane::ayarlar::bicimle(*uyeler);
  sart(!yazilan.contains("\n") || yazilan.count("\n") == yazilan.count("\r\n"));
  const auto geri = korvane::ayarlar::ayristir(yazilan);
  sart(geri.has_value() && geri->size() == uyeler->size());
  for (qsizetype i = 0; i < uyeler->size(); ++i) {
    sart((*geri)[i].first == (*uyeler)[i].first);
    sart(korvane::ayarlar::bicimle({(*geri)[i]}) == korvane::ayarlar::bicimle({(*uyeler)[i]}));
  }
}

// The language file reader: a table or std::runtime_error, nothing else.
inline void dil_dosyasi(const std::uint8_t* veri, std::size_t n) {
  const QByteArray girdi(reinterpret_cast<const char*>(veri), static_cast<qsizetype>(n));
  try {
    for (const auto& [anahtar, metin] : korvane::ceviri::tablo_ayristir(girdi))
      sart(!anahtar.isNull());
  } catch (const std::runtime_error&) {
  }
}

// D's formatter. The input is a text, then NUL-separated "name=value" fields. The
// result never throws, values are put in whole and never read again, and a text
// without braces comes back unchanged.
inline void doldur(const std::uint8_t* veri, std::size_t n) {
  const QList<QByteArray> parcalar =
      QByteArray(reinterpret_cast<const char*>(veri), static_cast<qsizetype>(n)).split('\0');
  const QString metin = QString::fromUtf8(parcalar.value(0));
  korvane::ceviri::Alanlar alanlar;
  for (qsizetype i = 1; i < parcalar.size(); ++i) {
    const QString alan = QString::fromUtf8(parcalar[i]);
    alanlar.append({alan.section(QLatin1Char('='), 0, 0), alan.section(QLatin1Char('='), 1)});
  }
  QStringList eksik;
  const QString sonuc = korvane::ceviri::doldur(metin, alanlar, &eksik);
  if (!metin.contains(QLatin1Char('{')) && !metin.contains(QLatin1Char('}'))) sart(sonuc == metin);
  if (!alanlar.isEmpty()) {
    // A text that is one placeholder becomes exactly the first value of that name.
    const QString tek = QLatin1Char('{') + alanlar[0].first + QLatin1Char('}');
    const QString& ad = alanlar[0].first;
    if (!ad.contains(QLatin1Char('}')) && !ad.contains(QLatin1Char('{'))) {
      sart(korvane::ceviri::doldur(tek, alanlar) == alanlar[0].second);
    }
  }
}

inline std::uint32_t crc32(const char* p, qsizetype n) {
  static const auto tablo = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (qsizetype i = 0; i < n; ++i)
    c = tablo[(c ^ static_cast<unsigned char>(p[i])) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

inline QByteArray buyuk_uc(std::uint32_t d) {
  const char b[4] = {static_cast<char>(d >> 24), static_cast<char>(d >> 16),
                     static_cast<char>(d >> 8), static_cast<char>(d)};
  return QByteArray(b, 4);
}

inline QByteArray parca(const char* tur, const QByteArray& icerik) {
  const QByteArray govde = QByteArray(tur, 4) + icerik;
  return buyuk_uc(static_cast<std::uint32_t>(icerik.size())) + govde +
         buyuk_uc(crc32(govde.constData(), govde.size()));
}

// `png` with the CRC of every whole chunk put right: mutations would otherwise
// never get past the checksums to what they guard.
inline QByteArray crc_duzelt(QByteArray png) {
  qsizetype i = 8;
  while (png.size() - i >= 12) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.constData() + i);
    const qint64 uzunluk = qint64{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3];
    if (uzunluk > png.size() - i - 12) break;
    const std::uint32_t crc = crc32(png.constData() + i + 4, uzunluk + 4);
    png.replace(i + 8 + uzunluk, 4, buyuk_uc(crc));
    i += 12 + uzunluk;
  }
  return png;
}

// The direct PNG reader decodes nothing Qt's reader would not, and decodes it to
// Qt's pixels. The input, after its first byte: with that byte even, a PNG whose
// CRCs are put right; odd, two bytes of size (up to 32 x 32) and the filtered
// rows of an 8-bit RGB picture, compressed into one here.
inline void png_okuyucu(const std::uint8_t* veri, std::size_t n) {
  if (n < 1) return;
  const QByteArray girdi(reinterpret_cast<const char*>(veri) + 1, static_cast<qsizetype>(n - 1));
  QByteArray png;
  if ((veri[0] & 1) == 0) {
    png = crc_duzelt(girdi);
  } else {
    if (girdi.size() < 2) return;
    const int w = 1 + static_cast<unsigned char>(girdi[0]) % 32;
    const int h = 1 + static_cast<unsigned char>(girdi[1]) % 32;
    QByteArray satirlar = girdi.mid(2);
    // Bit 1 of the first byte keeps the rows as they came, short or long.
    if ((veri[0] & 2) == 0) satirlar.resize(qsizetype{h} * (1 + 3 * w), '\0');
    const QByteArray ihdr = buyuk_uc(static_cast<std::uint32_t>(w)) +
                            buyuk_uc(static_cast<std::uint32_t>(h)) +
                            QByteArray("\x08\x02\0\0\0", 5);
    png = QByteArray("\x89PNG\r\n\x1a\n", 8) + parca("IHDR", ihdr) +
          parca("IDAT", qCompress(satirlar).mid(4)) + parca("IEND", {});
  }
  QImage dogrudan;
  if (!korvane::cekirdek::disaaktar_cozucu::dogrudan_coz(png, &dogrudan)) return;
  const QImage qt = QImage::fromData(png, "PNG");
  sart(!qt.isNull());
  sart(qt.convertToFormat(QImage::Format_RGB32) == dogrudan);
}

// Whether the image data of a PNG the chunk check vouched for (8-bit RGB or
// RGBA, one run of IDAT chunks) inflates to exactly its rows, each with a filter
// type PNG has: data the check cannot judge without inflating.
inline bool veri_dogru(const QByteArray& png, QSize boyut) {
  const auto* p = reinterpret_cast<const unsigned char*>(png.constData());
  const int bayt = p[8 + 8 + 9] == 6 ? 4 : 3;
  QByteArray akis;
  for (qsizetype i = 8; png.size() - i >= 12;) {
    const qint64 uzunluk = qint64{p[i]} << 24 | p[i + 1] << 16 | p[i + 2] << 8 | p[i + 3];
    if (std::memcmp(p + i + 4, "IDAT", 4) == 0) akis += png.mid(i + 8, uzunluk);
    if (std::memcmp(p + i + 4, "IEND", 4) == 0) break;
    i += 12 + uzunluk;
  }
  const qsizetype satir = 1 + qsizetype{bayt} * boyut.width();
  const qsizetype beklenen = satir * boyut.height();
  const QByteArray ham = qUncompress(buyuk_uc(static_cast<std::uint32_t>(beklenen)) + akis);
  if (ham.size() != beklenen) return false;
  for (qsizetype y = 0; y < boyut.height(); ++y) {
    if (static_cast<unsigned char>(ham[y * satir]) > 4) return false;
  }
  return true;
}

// The PDF's chunk check vouches only for pictures the reader decodes, at the
// size it said, but for those whose compressed data is wrong inside sound
// chunks: the reader finds those when it comes to them.
inline void pdf_denetimi(const std::uint8_t* veri, std::size_t n) {
  const QByteArray png(reinterpret_cast<const char*>(veri), static_cast<qsizetype>(n));
  const std::optional<QSize> boyut = korvane::cekirdek::disaaktar_denetim::duz_png(png);
  if (!boyut) return;
  QImage resim;
  if (korvane::cekirdek::disaaktar_cozucu::coz(png, &resim)) {
    sart(resim.size() == *boyut);
  } else {
    sart(!veri_dogru(png, *boyut));
  }
}

// A caption from the input: UTF-8, or with the first byte odd UTF-16 (unpaired
// surrogates and all).
inline QString metin_girdisi(const std::uint8_t* veri, std::size_t n) {
  if (n < 1) return {};
  const char* p = reinterpret_cast<const char*>(veri) + 1;
  if ((veri[0] & 1) == 0) return QString::fromUtf8(p, static_cast<qsizetype>(n - 1));
  QString metin;
  for (std::size_t i = 1; i + 1 < n; i += 2)
    metin += QChar(static_cast<char16_t>(veri[i] | veri[i + 1] << 8));
  return metin;
}

// What a caption shows, independently of the escapers: characters XML allows,
// line breaks as LF.
inline QString gorunen(const QString& metin) {
  QString sonuc;
  for (qsizetype i = 0; i < metin.size(); ++i) {
    const QChar c = metin[i];
    if (c.isHighSurrogate() && i + 1 < metin.size() && metin[i + 1].isLowSurrogate()) {
      sonuc += c;
      sonuc += metin[++i];
    } else if (c == QLatin1Char('\r')) {
      sonuc += QLatin1Char('\n');
      if (i + 1 < metin.size() && metin[i + 1] == QLatin1Char('\n')) ++i;
    } else if (!c.isSurrogate() &&
               (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n')) &&
               c.unicode() != 0xfffe && c.unicode() != 0xffff) {
      sonuc += c;
    }
  }
  return sonuc;
}

// UTF-8 that must be valid, as text (a leading U+FEFF kept: QString::fromUtf8
// would drop it).
inline QString utf8(const char* p, qsizetype n) {
  QStringDecoder cozucu(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  const QString metin = cozucu.decode(QByteArrayView(p, n));
  sart(!cozucu.hasError());
  return metin;
}

// The HTML escaper: valid UTF-8, no markup but its own line breaks, no control
// character but tab, every & an entity; read back, the caption as it shows.
inline void html_kacisi(const std::uint8_t* veri, std::size_t n) {
  const QString metin = metin_girdisi(veri, n);
  for (const bool oznitelik : {false, true}) {
    const std::string kacisli = korvane::cekirdek::disaaktar::html_kacis(metin, oznitelik);
    const QByteArray bayt = QByteArray::fromStdString(kacisli);
    utf8(bayt.constData(), bayt.size());
    QString geri;
    for (qsizetype i = 0; i < bayt.size();) {
      const char c = bayt[i];
      sart(static_cast<unsigned char>(c) >= 0x20 || c == '\t');
      sart(c != '>' && c != '"' && c != '\'');
      if (c == '<') {
        sart(!oznitelik && bayt.mid(i, 4) == "<br>");
        geri += QLatin1Char('\n');
        i += 4;
        continue;
      }
      if (c == '&') {
        static const std::pair<const char*, char> VARLIKLAR[] = {{"&amp;", '&'},   {"&lt;", '<'},
                                                                 {"&gt;", '>'},    {"&quot;", '"'},
                                                                 {"&#x27;", '\''}, {"&#10;", '\n'}};
        bool bulundu = false;
        for (const auto& [varlik, karsilik] : VARLIKLAR) {
          const qsizetype u = static_cast<qsizetype>(std::strlen(varlik));
          if (bayt.mid(i, u) == varlik) {
            sart(karsilik != '\n' || oznitelik);
            geri += QLatin1Char(karsilik);
            i += u;
            bulundu = true;
            break;
          }
        }
        sart(bulundu);
        continue;
      }
      // One whole UTF-8 sequence.
      qsizetype u = 1;
      while (i + u < bayt.size() && (static_cast<unsigned char>(bayt[i + u]) & 0xc0) == 0x80) ++u;
      geri += utf8(bayt.constData() + i, u);
      i += u;
    }
    sart(geri == gorunen(metin));
  }
}

// The DOCX writer's runs: well-formed XML whose text, tabs and breaks are the
// caption as it shows.
inline void docx_metni(const std::uint8_t* veri, std::size_t n) {
  const QString metin = metin_girdisi(veri, n);
  const QByteArray xml =
      "<w:r xmlns:w=\"urn:w\">" + korvane::cekirdek::disaaktar_ooxml::metin_xml(metin) + "</w:r>";
  QXmlStreamReader okuyucu(xml);
  QString geri;
  while (!okuyucu.atEnd()) {
    okuyucu.readNext();
    if (okuyucu.isStartElement()) {
      if (okuyucu.name() == QLatin1String("tab")) geri += QLatin1Char('\t');
      if (okuyucu.name() == QLatin1String("br")) geri += QLatin1Char('\n');
    } else if (okuyucu.isCharacters()) {
      geri += okuyucu.text();
    }
  }
  sart(!okuyucu.hasError());
  sart(geri == gorunen(metin));
}

// The single-instance channel's receiver. The input is the pieces a sender's
// message arrives in (split at 0xfe), sent 1 to 4 times over (the first byte
// says how often): the message is handed on whole and once when it is at most
// AZAMI_ILETI bytes, never when longer, and the receiver asks for the
// connection's end exactly when it goes past.
inline void kanal_iletisi(const std::uint8_t* veri, std::size_t n) {
  namespace k = korvane::cekirdek::kanal_iletisi;
  if (n < 1) return;
  const QList<QByteArray> parcalar =
      QByteArray(reinterpret_cast<const char*>(veri) + 1, static_cast<qsizetype>(n - 1))
          .split('\xfe');
  k::IletiAlici alici;
  QByteArray hepsi;
  int kesilme = 0;
  for (int tur = 0; tur <= veri[0] % 4; ++tur) {
    for (const QByteArray& p : parcalar) {
      const bool once_sigdi = hepsi.size() <= k::AZAMI_ILETI;
      hepsi += p;
      if (!alici.al(p)) {
        ++kesilme;
        sart(once_sigdi && hepsi.size() > k::AZAMI_ILETI);
      }
    }
  }
  const std::optional<QByteArray> ileti = alici.ileti();
  if (hepsi.size() <= k::AZAMI_ILETI) {
    sart(kesilme == 0 && ileti == hepsi);
    sart(k::goster_mi(*ileti) == (hepsi == "goster"));
  } else {
    sart(kesilme == 1 && !ileti);
  }
}

}  // namespace bulanik
