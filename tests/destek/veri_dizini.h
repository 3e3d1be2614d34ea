// The program's data folder pointed at a temporary folder of the test's own.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace destek {

// A data folder under a fresh temporary folder. The folder that LOCALAPPDATA names
// (kok) does not exist until the program makes it, so missing parents are made too.
class VeriDizini {
 public:
  VeriDizini();
  VeriDizini(const VeriDizini&) = delete;
  VeriDizini& operator=(const VeriDizini&) = delete;

  bool gecerli() const { return gecici_.isValid(); }
  // What LOCALAPPDATA holds.
  QString kok() const;
  // The program's data folder: kok()/Vantik.
  QString veri() const;
  // The program's log file in it.
  QString gunluk_dosyasi() const;
  // A path beside the data folder for the test's own files (inside the temporary folder).
  QString yan(const QString& ad) const;

  // Points this process's data folder here; do it before any path is asked for.
  void etkinlestir() const;
  // This process's environment with the data folder here, for a child process.
  QProcessEnvironment ortam() const;

 private:
  QTemporaryDir gecici_;
};

// This process's own data folder: made and pointed at on the first call.
const VeriDizini& veri_dizini();

// Sets the program log up in this process's data folder (once) and returns the log
// file's path.
QString gunlugu_kur();

// The path of a helper program built beside the test programs.
QString yardimci_program(const QString& ad);

}  // namespace destek
