#include "korvane/cekirdek/ceviri.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLibraryInfo>
#include <QLocale>
#include <QMap>
#include <QStringDecoder>
#include <QTranslator>
#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "korvane/cekirdek/dosya_okuma.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/cekirdek/yollar.h"

namespace korvane::ceviri {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.ceviri");
  return *g;
}

struct Tablolar {
  QHash<QString, QString> metin;  // the active language
  QHash<QString, QString> yedek;  // English
  QString kod = QStringLiteral("en");
};

// Filled by yukle() at start-up and only read afterwards; the pointer is swapped
// whole so a reader on another thread never sees half a table.
std::mutex tablo_kilidi;
std::shared_ptr<const Tablolar>& tablo_yeri() {
  static auto* t = new std::shared_ptr<const Tablolar>(std::make_shared<Tablolar>());
  return *t;
}
std::shared_ptr<const Tablolar> tablolar() {
  std::lock_guard<std::mutex> k(tablo_kilidi);
  return tablo_yeri();
}

// Named by the file's name only: an error text never holds a path.
std::runtime_error dosya_hatasi(const QString& ad, const QString& sebep) {
  return std::runtime_error(
      QStringLiteral("cannot use the language file %1: %2").arg(ad, sebep).toStdString());
}

// The language files by code, the one rule for offering and loading: a regular file
// (or a link to one) whose name ends in ".json" in any letter case; the code is the
// name before that ending, as written. Where two endings give the same code, the
// lower-case one counts.
QMap<QString, QString> dil_dosyalari() {
  QMap<QString, QString> dosyalar;
  const QDir dizin(diller_dizini());
  if (!dizin.exists()) return dosyalar;
  // Without QDir::System: FIFOs, sockets and devices are never offered.
  for (const QString& ad : dizin.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (ad.size() <= 5 || !ad.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) continue;
    const QString kod = ad.chopped(5);
    if (!dosyalar.contains(kod) || ad.endsWith(QLatin1String(".json"))) dosyalar.insert(kod, ad);
  }
  return dosyalar;
}

QHash<QString, QString> oku(const QString& kod) {
  const QString ad = dil_dosyalari().value(kod, kod + QStringLiteral(".json"));
  QString neden;
  const auto veri =
      dosya_okuma::oku(diller_dizini() + QLatin1Char('/') + ad, {DOSYA_SINIRI}, &neden);
  if (!veri) throw dosya_hatasi(ad, neden);
  try {
    QHash<QString, QString> sonuc;
    for (const auto& [anahtar, metin] : tablo_ayristir(*veri)) sonuc.insert(anahtar, metin);
    return sonuc;
  } catch (const std::runtime_error& e) {
    throw dosya_hatasi(ad, QString::fromUtf8(e.what()));
  }
}

const QString* bul(const QHash<QString, QString>& tablo, const QString& anahtar) {
  const auto it = tablo.constFind(anahtar);
  return it == tablo.constEnd() || it->isEmpty() ? nullptr : &*it;
}

}  // namespace

QList<QPair<QString, QString>> tablo_ayristir(const QByteArray& veri) {
  if (veri.startsWith("\xEF\xBB\xBF")) throw std::runtime_error("it begins with a byte-order mark");
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString metin = utf8.decode(veri);
  if (utf8.hasError()) throw std::runtime_error("it is not valid UTF-8");
  QJsonParseError hata{};
  const QJsonDocument belge = QJsonDocument::fromJson(metin.toUtf8(), &hata);
  if (hata.error != QJsonParseError::NoError) {
    throw std::runtime_error(
        QStringLiteral("%1 at byte %2").arg(hata.errorString()).arg(hata.offset).toStdString());
  }
  if (!belge.isObject()) throw std::runtime_error("it does not hold a JSON object");
  QList<QPair<QString, QString>> sonuc;
  const QJsonObject nesne = belge.object();
  for (auto it = nesne.begin(); it != nesne.end(); ++it) {
    if (it.value().isString()) sonuc.append({it.key(), it.value().toString()});
  }
  return sonuc;
}

QString doldur(const QString& metin, const Alanlar& alanlar, QStringList* eksik) {
  QString sonuc;
  sonuc.reserve(metin.size());
  const qsizetype n = metin.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = metin[i];
    if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
      if (i + 1 < n && metin[i + 1] == c) {  // a doubled brace stands for itself
        sonuc += c;
        i += 2;
        continue;
      }
      const qsizetype son = c == QLatin1Char('{') ? metin.indexOf(QLatin1Char('}'), i + 1) : -1;
      if (son < 0) {  // a single brace stays as written
        if (eksik) eksik->append(QString(c));
        sonuc += c;
        ++i;
        continue;
      }
      const QString ad = metin.mid(i + 1, son - i - 1);
      const auto bulunan = std::find_if(alanlar.begin(), alanlar.end(),
                                        [&](const auto& alan) { return alan.first == ad; });
      if (bulunan != alanlar.end()) {
        sonuc += bulunan->second;
      } else {
        if (eksik) eksik->append(ad);
        sonuc += QStringView(metin).mid(i, son - i + 1);
      }
      i = son + 1;
      continue;
    }
    sonuc += c;
    ++i;
  }
  return sonuc;
}

namespace {

// The text of `anahtar`, or for `tekil` its singular form, from the first table
// that has the key: the singular goes with the text it belongs to, never with
// another language's.
QString ham_metin(const Tablolar& t, const QString& anahtar, bool tekil) {
  for (const QHash<QString, QString>* tablo : {&t.metin, &t.yedek}) {
    const QString* metin = bul(*tablo, anahtar);
    if (!metin) continue;
    if (tekil) {
      if (const QString* tek = bul(*tablo, anahtar + QStringLiteral(".tekil"))) return *tek;
    }
    return *metin;
  }
  return anahtar;
}

QString doldur_ve_uyar(const QString& anahtar, const QString& ham, const Alanlar& alanlar) {
  QStringList eksik;
  QString sonuc = doldur(ham, alanlar, &eksik);
  for (const QString& ad : eksik) {
    gunlukcu().warning("ceviri alani eksik: anahtar=%s alan=%s", anahtar.toUtf8().constData(),
                       ad.toUtf8().constData());
  }
  return sonuc;
}

}  // namespace

QString D(const QString& anahtar, const Alanlar& alanlar) {
  const QString ham = ham_metin(*tablolar(), anahtar, false);
  if (alanlar.isEmpty()) return ham;
  return doldur_ve_uyar(anahtar, ham, alanlar);
}

QString D_sayili(const QString& anahtar, qint64 sayi, Alanlar alanlar) {
  alanlar.prepend({QStringLiteral("sayi"), QString::number(sayi)});
  return doldur_ve_uyar(anahtar, ham_metin(*tablolar(), anahtar, sayi == 1), alanlar);
}

QString etkin_dil() { return tablolar()->kod; }

QString diller_dizini() {
  static const QString dizin = QFileInfo(yollar::paket_dizini() / "diller").filePath();
  return dizin;
}

QStringList diller() {
  // QMap keeps its keys in character-code order.
  return dil_dosyalari().keys();
}

QString dil_sec(const QJsonValue& tercih) {
  return dil_sec(tercih, QLocale::system().uiLanguages());
}

QString dil_sec(const QJsonValue& tercih, const QStringList& sistem_dilleri) {
  const QStringList kurulu = diller();
  if (tercih.isString() && kurulu.contains(tercih.toString())) return tercih.toString();
  for (const QString& etiket : sistem_dilleri) {
    const QString kod = etiket.section(QLatin1Char('-'), 0, 0).toLower();
    if (kurulu.contains(kod)) return kod;
  }
  return QStringLiteral("en");
}

void yukle(const QString& kod) {
  auto yeni = std::make_shared<Tablolar>();
  yeni->yedek = oku(QStringLiteral("en"));
  // Only a code that the folder offers: never a path, never a file it would not list.
  yeni->kod = dil_dosyalari().contains(kod) ? kod : QStringLiteral("en");
  yeni->metin = yeni->kod == QLatin1String("en") ? yeni->yedek : oku(yeni->kod);
  std::lock_guard<std::mutex> k(tablo_kilidi);
  tablo_yeri() = std::move(yeni);
}

QStringList qt_ceviri_klasorleri() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

QTranslator* qt_ceviri_yukle(QCoreApplication* uygulama, const QString& kod) {
  if (kod == QLatin1String("en")) return nullptr;
  auto* cevirmen = new QTranslator(uygulama);
  for (const QString& klasor : qt_ceviri_klasorleri()) {
    if (cevirmen->load(QStringLiteral("qtbase_") + kod, klasor)) {
      QCoreApplication::installTranslator(cevirmen);
      return cevirmen;
    }
  }
  delete cevirmen;
  gunlukcu().warning("qt translation missing: %s", kod.toUtf8().constData());
  return nullptr;
}

}  // namespace korvane::ceviri
