// The help window (topics on the left, a Markdown page on the right) and the F1
// binding each dialog makes for its own topic.
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <array>

class QListWidget;
class QShortcut;
class QTextBrowser;

namespace korvane::arayuz {

// The topics in the order of the window's rows; a row index is an index here.
inline constexpr std::array<const char*, 7> KONULAR{
    "baslarken", "kayit", "disa_aktarma", "klavye", "gizlilik", "sorun_giderme", "sss"};

// The largest help page read; ours take a few KiB.
inline constexpr qint64 SAYFA_SINIRI = qint64{1} << 20;

// The installed help folder "yardim" of the package.
QString yardim_dizini();

// The Markdown page of `konu` in `dil`, else in English, else empty. A page that
// cannot be read (not a regular file, larger than SAYFA_SINIRI, unreadable, not UTF-8)
// counts as missing.
QString konu_metni(const QString& konu, const QString& dil);

// Shows Markdown in `tarayici` with its headings at the theme's two heading sizes.
void markdown_goster(QTextBrowser* tarayici, const QString& metin);

// What a click on a link in a help page does.
enum class BaglantiTuru { Dis, Capa, Yok };
BaglantiTuru baglanti_turu(const QUrl& adres);

class YardimPenceresi : public QDialog {
  Q_OBJECT
 public:
  explicit YardimPenceresi(const QString& konu = QStringLiteral("baslarken"),
                           QWidget* ust = nullptr);

  QListWidget* liste() const { return liste_; }
  QTextBrowser* metin() const { return metin_; }

 private:
  void konu_goster(int sira);
  void baglanti_ac(const QUrl& adres);

  QListWidget* liste_ = nullptr;
  QTextBrowser* metin_ = nullptr;
};

// Opens a new modal help window on `konu` over `ust`; returns once it has closed.
void yardim_ac(const QString& konu, QWidget* ust = nullptr);

// Binds F1 (the standard help key) in `pencere` to the help on `konu`. The shortcut
// is a child of `pencere`; callers keep it.
QShortcut* f1_bagla(QWidget* pencere, const QString& konu);

}  // namespace korvane::arayuz
