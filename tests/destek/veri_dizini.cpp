/*
 * Gives the test process a data folder of its own inside a QTemporaryDir. kok is what LOCALAPPDATA
 * names, veri is the folder under it, and the log file sits in veri's log folder. veri_dizini
 * makes one instance per process and points LOCALAPPDATA at it on the first call. gunlugu_kur
 * relies on that order, setting the folder before the logger is set up.
 */
#include "veri_dizini.h"

#include <QCoreApplication>

#include "korvane/cekirdek/gunluk.h"

namespace destek {

VeriDizini::VeriDizini() = default;

QString VeriDizini::kok() const { return gecici_.filePath(QStringLiteral("yerel")); }

QString VeriDizini::veri() const { return kok() + QStringLiteral("/Vantik"); }

QString VeriDizini::gunluk_dosyasi() const {
  return veri() + QStringLiteral("/log/") + QString::fromLatin1(korvane::gunluk::DOSYA_ADI);
}

QString VeriDizini::yan(const QString& ad) const { return gecici_.filePath(ad); }

// Changes only this process's environment, so only code that reads the variable afterwards sees
// it.
void VeriDizini::etkinlestir() const { qputenv("LOCALAPPDATA", kok().toUtf8()); }

QProcessEnvironment VeriDizini::ortam() const {
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(QStringLiteral("LOCALAPPDATA"), kok());
  return e;
}

const VeriDizini& veri_dizini() {
  // Removed at exit, after the logger's last line (registered later, run earlier).
  static const VeriDizini dizin;
  // Initialising a static runs etkinlestir once, even when several threads call in at the same
  // time.
  static const bool etkin = (dizin.etkinlestir(), true);
  (void)etkin;
  return dizin;
}

QString gunlugu_kur() {
  // Must come before gunluk::kur, or the log would be placed under the real LOCALAPPDATA.
  veri_dizini();
  korvane::gunluk::kur();
  return QString::fromStdString(korvane::gunluk::dosya_yolu().string());
}

QString yardimci_program(const QString& ad) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + ad;
}

}  // namespace destek
