/*
 * Keeps the program's settings in memory as an ordered list of key and JSON value pairs, starting
 * from the defaults. yukle fills the list from the settings file, keeping only keys the defaults
 * know, and falls back to the defaults whole on any failure. al and ata read and change the list.
 * kaydet writes it back through QSaveFile, using the formatter here: CRLF lines, two-space indent,
 * escaped strings. Callers load, then read and set, then save.
 */
#include "korvane/cekirdek/ayarlar.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <QStringDecoder>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

#include "korvane/cekirdek/dosya_okuma.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/cekirdek/yollar.h"

namespace korvane::ayarlar {

namespace {

// Created on first use and never deleted, so logging still works from code that runs during static
// destruction.
const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.ayarlar");
  return *g;
}

// The in-memory settings: a copy of the defaults until yukle or ata changes them, and never
// deleted, like the logger.
Uyeler& ayarlar() {
  static Uyeler* a = new Uyeler(varsayilan());
  return *a;
}

// Qt's error texts name the file's path: give the failed step and the system's
// reason only.
std::runtime_error kayit_hatasi(const char* adim) {
  // errno is read before anything else can change it. kaydet zeroes it before each step, so 0
  // means the step left no reason and none is added.
  const int hata = errno;
  std::string metin = adim;
  if (hata) metin += ": " + std::generic_category().message(hata);
  return std::runtime_error(metin);
}

// Linear search for the first pair with this key; returns end() when there is none.
Uyeler::iterator bul(Uyeler& uyeler, const QString& anahtar) {
  return std::find_if(uyeler.begin(), uyeler.end(),
                      [&](const auto& u) { return u.first == anahtar; });
}

// Qt's parser drops a raw U+FEFF that opens a string, so a key "\uFEFFx" would
// read back as "x" (and collide with a real "x"); an escaped one it keeps.
constexpr char BOM[] = "\xEF\xBB\xBF";

void bom_kacisla(QByteArray& metin) {
  if (metin.contains(BOM)) metin.replace(BOM, "\\ufeff");
}

void metin_yaz(QByteArray& hedef, const QString& metin) {
  QByteArray cikti = "\"";
  for (const char c : metin.toUtf8()) {
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        cikti += "\\\"";
        break;
      case '\\':
        cikti += "\\\\";
        break;
      case '\b':
        cikti += "\\b";
        break;
      case '\f':
        cikti += "\\f";
        break;
      case '\n':
        cikti += "\\n";
        break;
      case '\r':
        cikti += "\\r";
        break;
      case '\t':
        cikti += "\\t";
        break;
      default:
        if (b < 0x20) {
          static const char hex[] = "0123456789abcdef";
          cikti += "\\u00";
          cikti += hex[b >> 4];
          cikti += hex[b & 15];
        } else {
          cikti += c;
        }
    }
  }
  cikti += '"';
  bom_kacisla(cikti);
  hedef += cikti;
}

// A floating-point number as the shortest text that reads back the same, with a
// point or an exponent so it stays a floating-point number.
void ondalik_yaz(QByteArray& cikti, double d) {
  if (!std::isfinite(d)) {  // JSON has no such numbers; keep the file valid
    cikti += "null";
    return;
  }
  char t[64];
  // Without a precision, to_chars gives the shortest digits that read back as the same double.
  auto [son, hata] = std::to_chars(t, t + sizeof t, d, std::chars_format::scientific);
  if (hata != std::errc()) {
    cikti += "null";
    return;
  }
  std::string bilimsel(t, son);
  const auto e = bilimsel.find('e');
  const int us = std::stoi(bilimsel.substr(e + 1));
  std::string rakamlar = bilimsel.substr(0, e);
  const bool eksi = rakamlar[0] == '-';
  if (eksi) rakamlar.erase(0, 1);
  rakamlar.erase(std::remove(rakamlar.begin(), rakamlar.end(), '.'), rakamlar.end());
  std::string s = eksi ? "-" : "";
  // Fixed notation for exponents -4 to 15, scientific otherwise. Traces: 1234.5 is 1.2345e+03, us
  // 3, giving 1234.5; 100.0 is 1e+02, padded to 100.0; 0.00012 is 1.2e-04, giving 0.00012; 1e20
  // stays 1e+20.
  if (us >= -4 && us < 16) {
    if (us < 0) {
      s += "0." + std::string(static_cast<std::size_t>(-us - 1), '0') + rakamlar;
    } else if (static_cast<std::size_t>(us) + 1 >= rakamlar.size()) {
      s += rakamlar + std::string(static_cast<std::size_t>(us) + 1 - rakamlar.size(), '0') + ".0";
    } else {
      s += rakamlar.substr(0, static_cast<std::size_t>(us) + 1) + "." +
           rakamlar.substr(static_cast<std::size_t>(us) + 1);
    }
  } else {
    s += rakamlar.substr(0, 1);
    if (rakamlar.size() > 1) s += "." + rakamlar.substr(1);
    char u[16];
    std::snprintf(u, sizeof u, "e%c%02d", us < 0 ? '-' : '+', us < 0 ? -us : us);
    s += u;
  }
  cikti += QByteArray::fromStdString(s);
}

// Writes one value at nesting depth duzey. Members are indented 2 x (duzey + 1) spaces and the
// closing bracket 2 x duzey, lines are joined by CRLF, and empty arrays and objects come out as []
// and {}.
void deger_yaz(QByteArray& cikti, const QJsonValue& deger, int duzey) {
  const QByteArray girinti(2 * (duzey + 1), ' ');
  const QByteArray kapanis = "\r\n" + QByteArray(2 * duzey, ' ');
  switch (deger.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      cikti += "null";
      break;
    case QJsonValue::Bool:
      cikti += deger.toBool() ? "true" : "false";
      break;
    case QJsonValue::Double: {
      const QVariant v = deger.toVariant();
      // A number whose variant is LongLong is written as an integer; any other goes through
      // ondalik_yaz, so 2.0 keeps its point.
      if (v.typeId() == QMetaType::LongLong) {
        cikti += QByteArray::number(v.toLongLong());
      } else {
        ondalik_yaz(cikti, deger.toDouble());
      }
      break;
    }
    case QJsonValue::String:
      metin_yaz(cikti, deger.toString());
      break;
    case QJsonValue::Array: {
      const QJsonArray dizi = deger.toArray();
      if (dizi.isEmpty()) {
        cikti += "[]";
        break;
      }
      cikti += "[";
      for (qsizetype i = 0; i < dizi.size(); ++i) {
        cikti += i ? ",\r\n" : "\r\n";
        cikti += girinti;
        deger_yaz(cikti, dizi[i], duzey + 1);
      }
      cikti += kapanis + "]";
      break;
    }
    case QJsonValue::Object: {
      const QJsonObject nesne = deger.toObject();
      if (nesne.isEmpty()) {
        cikti += "{}";
        break;
      }
      cikti += "{";
      bool ilk = true;
      for (auto it = nesne.begin(); it != nesne.end(); ++it) {
        cikti += ilk ? "\r\n" : ",\r\n";
        ilk = false;
        cikti += girinti;
        metin_yaz(cikti, it.key());
        cikti += ": ";
        deger_yaz(cikti, it.value(), duzey + 1);
      }
      cikti += kapanis + "}";
      break;
    }
  }
}

}  // namespace

// This order fixes the order of known keys after a load and of the list that yukle starts from.
const Uyeler& varsayilan() {
  static const Uyeler v = {
      {DIL, QStringLiteral("sistem")},
      {TEMA, QStringLiteral("sistem")},
      {KISAYOL_DURDUR, QStringLiteral("Ctrl+Shift+F5")},
      {KISAYOL_DURAKLA, QStringLiteral("Ctrl+Shift+F6")},
  };
  return v;
}

std::optional<Uyeler> ayristir(const QByteArray& veri, QString* hata) {
  auto basarisiz = [&](const QString& neden) -> std::optional<Uyeler> {
    if (hata) *hata = neden;
    return std::nullopt;
  };
  // A leading byte-order mark is refused by name; escaped, it would only give a vaguer parse
  // error.
  if (veri.startsWith("\xEF\xBB\xBF")) return basarisiz(QStringLiteral("byte-order mark"));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder is lazy: only taking its result decodes the bytes.
  [[maybe_unused]] const QString metin = utf8.decode(veri);
  if (utf8.hasError()) return basarisiz(QStringLiteral("not valid UTF-8"));
  // Valid UTF-8 holds EF BB BF only as U+FEFF: escaped, it stays in a string and is
  // refused outside one, as JSON wants.
  QByteArray kacisli = veri;
  bom_kacisla(kacisli);
  QJsonParseError ayristirma{};
  const QJsonDocument belge = QJsonDocument::fromJson(kacisli, &ayristirma);
  if (ayristirma.error != QJsonParseError::NoError) {
    return basarisiz(
        QStringLiteral("%1 at byte %2").arg(ayristirma.errorString()).arg(ayristirma.offset));
  }
  if (!belge.isObject()) return basarisiz(QStringLiteral("top-level value is not an object"));
  // The parser keeps the last of repeated keys.
  const QJsonObject nesne = belge.object();
  // Only the defaults' keys are kept, in the defaults' order; others are dropped. Values are taken
  // as they stand, of any JSON type.
  Uyeler bilinen;
  for (const auto& [anahtar, _] : varsayilan()) {
    if (nesne.contains(anahtar)) bilinen.append({anahtar, nesne.value(anahtar)});
  }
  return bilinen;
}

// The top level keeps the list's order. Each member goes on its own CRLF line after two spaces,
// with its value formatted at depth 1.
QByteArray bicimle(const Uyeler& uyeler) {
  if (uyeler.isEmpty()) return QByteArrayLiteral("{}");
  QByteArray cikti = "{";
  for (qsizetype i = 0; i < uyeler.size(); ++i) {
    cikti += i ? ",\r\n  " : "\r\n  ";
    metin_yaz(cikti, uyeler[i].first);
    cikti += ": ";
    deger_yaz(cikti, uyeler[i].second, 1);
  }
  cikti += "\r\n}";
  return cikti;
}

void yukle() {
  Uyeler& a = ayarlar();
  // Reset first, so keys set before a reload do not outlive it. A missing file leaves the defaults
  // and logs nothing.
  a = varsayilan();
  const QFileInfo bilgi(yollar::ayarlar_dosyasi());
  if (!bilgi.exists()) return;
  try {
    QString neden;
    const auto veri = dosya_okuma::oku(bilgi.filePath(), {DOSYA_SINIRI}, &neden);
    if (!veri) throw std::runtime_error(neden.toStdString());
    const auto bilinen = ayristir(*veri, &neden);
    if (!bilinen) throw std::runtime_error(neden.toStdString());
    // bul always finds the key here: ayristir returns only default keys, and a was just reset to
    // the defaults.
    for (const auto& [anahtar, deger] : *bilinen) bul(a, anahtar)->second = deger;
  } catch (const std::exception& e) {
    // Any failure restores every default, so no part of a bad file stays applied.
    a = varsayilan();
    gunlukcu().hata_ayrintili(e, "ayarlar okunamadi");
  }
}

bool kaydet() {
  try {
    const std::filesystem::path yol = yollar::ayarlar_dosyasi();
    // The parent folder is made first. A throw from it or from any later step is logged and turns
    // into false.
    yollar::ozel_dizin_olustur(yol.parent_path());
    // Written whole or not at all: a failed save leaves the old file as it was.
    QSaveFile dosya(QFileInfo(yol).filePath());
    errno = 0;
    if (!dosya.open(QIODevice::WriteOnly)) throw kayit_hatasi("cannot open the file");
    const QByteArray veri = bicimle(ayarlar());
    errno = 0;
    // commit() would rename even after a failed final flush: flush first.
    if (dosya.write(veri) != veri.size() || !dosya.flush())
      throw kayit_hatasi("cannot write the file");
    errno = 0;
    if (!dosya.commit()) throw kayit_hatasi("cannot replace the file");
    return true;
  } catch (const std::exception& e) {
    gunlukcu().hata_ayrintili(e, "ayarlar yazilamadi");
    return false;
  }
}

QJsonValue al(const QString& anahtar) {
  Uyeler& a = ayarlar();
  // The in-memory value first, then the default, then Undefined for a key that neither holds.
  if (const auto it = bul(a, anahtar); it != a.end()) return it->second;
  for (const auto& [k, v] : varsayilan()) {
    if (k == anahtar) return v;
  }
  return QJsonValue(QJsonValue::Undefined);
}

void ata(const QString& anahtar, const QJsonValue& deger) {
  Uyeler& a = ayarlar();
  // An existing key keeps its place and a new one goes last; nothing reaches the file until
  // kaydet.
  if (const auto it = bul(a, anahtar); it != a.end()) {
    it->second = deger;
  } else {
    a.append({anahtar, deger});
  }
}

}  // namespace korvane::ayarlar
