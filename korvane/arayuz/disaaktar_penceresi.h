// The export dialog: pick a format, pick a file, get the guide or one warning.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "korvane/cekirdek/adim.h"

class QComboBox;
class QPushButton;
class QShortcut;

namespace korvane::arayuz {

// One export format; a row's index is its item's index in the format box.
struct Format {
  const char* fmt_id;
  const char* etiket_anahtar;
  const char* filtre_anahtar;
  const char* varsayilan;
};

inline constexpr std::array<Format, 4> FORMATLAR{{
    {"html", "disa_aktar.html", "disa_aktar.html_filtre", "kayit.html"},
    {"pdf", "disa_aktar.pdf", "disa_aktar.pdf_filtre", "kayit.pdf"},
    {"docx", "disa_aktar.docx", "disa_aktar.docx_filtre", "kayit.docx"},
    {"gif", "disa_aktar.gif", "disa_aktar.gif_filtre", "kayit.gif"},
}};

class AktarPenceresi : public QDialog {
  Q_OBJECT
 public:
  // `adimlar` must outlive the dialog; it is read, never changed.
  explicit AktarPenceresi(const std::vector<cekirdek::AdimPtr>& adimlar, QWidget* ust = nullptr);

  QComboBox* format_kutusu() const { return format_; }
  QPushButton* aktar_dugmesi() const { return aktar_btn_; }

 private:
  void aktar();

  QShortcut* f1_ = nullptr;
  const std::vector<cekirdek::AdimPtr>& adimlar_;
  QComboBox* format_ = nullptr;
  QPushButton* aktar_btn_ = nullptr;
};

// Runs the export dialog over `ust` for the caller's own step list. Returns true
// exactly when a file was written; an empty list shows nothing and returns false.
bool disa_aktar_diyalogu(const std::vector<cekirdek::AdimPtr>& adimlar, QWidget* ust = nullptr);

}  // namespace korvane::arayuz
