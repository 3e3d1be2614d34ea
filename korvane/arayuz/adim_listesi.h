// The step list: one row per recorded step, with thumbnail, title and caption.
// A view over the session's own step records; it never reorders or removes steps
// by itself, it asks its owner through signals.
#pragma once

#include <QListWidget>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <vector>

#include "korvane/cekirdek/adim_qt.h"

class QDropEvent;
class QLabel;
class QLineEdit;
class QMimeData;
class QPixmap;
class QResizeEvent;

namespace korvane::arayuz {

class SatirCizici;

// The thumbnail box.
inline constexpr QSize KUCUK_RESIM_BOYUT{160, 100};
// The narrowest the text column of a row gets: a narrower list would squeeze the
// text under the thumbnail.
inline constexpr int METIN_EN_AZ_GENISLIK = 120;

// Makes the thumbnail of the step image at `yol` ahead of its row, on any
// thread: the recorder's worker calls it before the step reaches the GUI
// thread, so that the row finds it ready instead of decoding the image there.
void kucuk_resim_hazirla(const QString& yol);

// One row's look: thumbnail on the left, bold title and word-wrapped caption on
// the right. The list lays one out for each row it measures or draws.
class AdimWidget : public QWidget {
  Q_OBJECT
 public:
  explicit AdimWidget(cekirdek::AdimPtr adim, QWidget* parent = nullptr);

  const cekirdek::AdimPtr& adim() const { return adim_; }
  QLabel* resim() const { return resim_; }
  QLabel* baslik() const { return baslik_; }
  QLabel* metin() const { return metin_; }

  // Shows `adim` with the thumbnail `kucuk_resim`, its caption hidden when
  // `metin_gizli` (an editor stands in for it; the row keeps its shape).
  // True when a text or the caption's state changed (the layout must follow).
  bool goster(cekirdek::AdimPtr adim, const QPixmap& kucuk_resim, bool metin_gizli);

 private:
  bool _yazilari_doldur();

  cekirdek::AdimPtr adim_;
  QLabel* resim_ = nullptr;
  QLabel* baslik_ = nullptr;
  QLabel* metin_ = nullptr;
};

// The rows are drawn, not widgets: one row widget is laid out and drawn for
// each row in view, so a long list costs what its visible rows cost.
class AdimListesi : public QListWidget {
  Q_OBJECT
 public:
  explicit AdimListesi(QWidget* parent = nullptr);

  // Appends a row for `adim` and scrolls to the bottom; the current row stays.
  void adim_ekle(const cekirdek::AdimPtr& adim);
  // Replaces every row by one row per step and makes row `secili` current.
  void yeniden_doldur(const std::vector<cekirdek::AdimPtr>& adimlar, int secili);
  void temizle_liste();
  // Removes the row at `indeks` only; an index outside the list does nothing.
  void adim_sil(int indeks);
  // Ask the owner to move the current row by one.
  void yukari_tasi();
  void asagi_tasi();

  // The step stored in `item`, or null.
  static cekirdek::AdimPtr adim(const QListWidgetItem* item);
  // The open caption editor, or null.
  QLineEdit* duzenleyici() const;
  // Row `satir` as it is drawn: the list's row widget laid out for that row and
  // placed at it in the viewport (never shown; valid until the list draws or
  // measures another row). Null outside the list.
  AdimWidget* satir_cizimi(int satir);

 Q_SIGNALS:
  void adim_secildi(korvane::cekirdek::AdimPtr adim);
  void tasima_istendi(int kaynak, int hedef);
  // A caption edit was committed to a step record.
  void metin_degisti();

 protected:
  void resizeEvent(QResizeEvent* olay) override;
  void dropEvent(QDropEvent* olay) override;
  // A drag carries no row data: a drop only asks the owner to move, and a step
  // record cannot be serialised.
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  // Wide enough for a row's thumbnail, its narrowest text column and the scroll bar.
  QSize minimumSizeHint() const override;
  void changeEvent(QEvent* olay) override;
  // Gaining the focus makes no row current: the current row is the user's choice.
  void focusInEvent(QFocusEvent* olay) override;
  // Escape in the caption editor cancels the edit.
  bool eventFilter(QObject* nesne, QEvent* olay) override;

 private:
  friend class SatirCizici;

  void _satir_ekle(const cekirdek::AdimPtr& adim);
  // Moves row `kaynak` to `hedef` with its thumbnail; the rows between keep theirs.
  void _satir_tasi(int kaynak, int hedef);
  void _boyut_guncelle(QListWidgetItem* item);
  void _secim_degisti(int satir);
  void _cift_tiklama(QListWidgetItem* item);
  // Ends the open caption edit: writes it when `yaz` and its step still has a row
  // (and, when given, is among `kalanlar`), then removes the editor.
  void _duzenlemeyi_bitir(bool yaz, const std::vector<cekirdek::AdimPtr>* kalanlar = nullptr);
  // The row widget showing `item`, laid out at `boyut` when that is valid (only
  // bound to it otherwise, for measuring).
  AdimWidget* _satiri_hazirla(const QListWidgetItem* item, QSize boyut);
  // A new row widget, after the list's font, palette or style changed.
  void _cizimi_yenile();

  AdimWidget* cizim_ = nullptr;
  QPointer<QLineEdit> duzenleyici_;
  cekirdek::AdimPtr duzenlenen_;
  mutable int satir_en_az_genislik_ = 0;
};

}  // namespace korvane::arayuz
