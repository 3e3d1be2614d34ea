// Translations: language files in the installed folder "diller", lookup by dotted key.
#pragma once

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace korvane::ceviri {

using Alanlar = QList<QPair<QString, QString>>;

// Looks up `anahtar` in the active language, then English, else returns the key; an
// empty text counts as missing. When fields are given, each "{ad}" of the text is
// replaced by the value of the field `ad` in one pass (values are never read again)
// and a doubled brace gives a single one. A placeholder without a value stays as
// written and a warning is logged. Without fields the text is returned unchanged.
// Safe from any thread once yukle() has run.
QString D(const QString& anahtar, const Alanlar& alanlar = {});

// D for a text with a count: the field "sayi" is `sayi`, and for 1 the singular
// text "<anahtar>.tekil" is taken where the language that gives the text has one.
// A language with one form for every count simply leaves that key out.
QString D_sayili(const QString& anahtar, qint64 sayi, Alanlar alanlar = {});

// The active language code ("tr", "en"); "en" before yukle().
QString etkin_dil();

// The largest language file read: ours take a few KiB; a larger file would hold up
// the start while it is read and parsed.
inline constexpr qint64 DOSYA_SINIRI = qint64{4} << 20;

// The language folder "diller" of the installed package.
QString diller_dizini();

// Codes of the installed language files (regular files whose names end in ".json",
// any letter case, without that ending), sorted by character code; yukle() loads
// exactly these. Where "xx.json" and "xx.JSON" both exist, "xx.json" is the file of
// "xx". A missing folder gives none.
QStringList diller();

// The language to use for the setting `dil`: the setting itself when it is exactly an
// installed code, else the first of the system's user-interface languages (the part
// before the first "-", lower-cased) that is installed, else "en".
QString dil_sec(const QJsonValue& tercih);
QString dil_sec(const QJsonValue& tercih, const QStringList& sistem_dilleri);

// Loads the English table and the table of `kod` (English when diller() lacks `kod`)
// and makes it the active language. Throws std::runtime_error, naming the file but
// never its path, when the English file, or the file of `kod`, is missing, not a
// regular file, larger than DOSYA_SINIRI, unreadable or not one JSON object in UTF-8.
void yukle(const QString& kod);

// The two folders searched for Qt's own translations, in search order.
QStringList qt_ceviri_klasorleri();

// Installs Qt's translation "qtbase_<kod>" (none for "en"); the translator is a child
// of `uygulama`. Returns it, or nullptr (with a warning) when none was found.
QTranslator* qt_ceviri_yukle(QCoreApplication* uygulama, const QString& kod);

// Parses one language file's bytes into key/text pairs. Throws std::runtime_error
// with the reason when they are not one JSON object in UTF-8 without a byte-order
// mark. Members whose value is not a text are left out.
QList<QPair<QString, QString>> tablo_ayristir(const QByteArray& veri);

// Fills `metin` from `alanlar` as D does; `eksik` receives the names of placeholders
// that had no value.
QString doldur(const QString& metin, const Alanlar& alanlar, QStringList* eksik = nullptr);

}  // namespace korvane::ceviri

namespace korvane {
using ceviri::D;
}
