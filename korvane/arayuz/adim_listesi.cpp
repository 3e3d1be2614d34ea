#include "korvane/arayuz/adim_listesi.h"

#include <QCache>
#include <QDateTime>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <mutex>

#include "korvane/arayuz/gorunum_ortak.h"
#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/disaaktar_cozucu.h"

namespace korvane::arayuz {

namespace {

// Scaled thumbnails by file, modification time and size, made on the
// recorder's worker as steps arrive and on the GUI thread for files it did not
// see. Cost in KiB; about 1000 rows of 160 x 90. Moves and deletes do not go
// through here for the rows they leave in place.
struct KucukResimOnbellegi {
  std::mutex kilit;
  QCache<QString, QImage> resimler{64 * 1024};
};
KucukResimOnbellegi& kucuk_resim_onbellegi() {
  static auto* onbellek = new KucukResimOnbellegi;
  return *onbellek;
}

// The thumbnail of the image at `yol`, made and kept when it is not kept yet;
// null when there is no regular file there or it does not load as an image.
QImage kucuk_resim_yap(const QString& yol) {
  const QString anahtar = dosya_anahtari(yol);
  if (anahtar.isEmpty()) return {};
  auto& onbellek = kucuk_resim_onbellegi();
  {
    std::lock_guard kilit(onbellek.kilit);
    if (const QImage* kayitli = onbellek.resimler.object(anahtar)) return *kayitli;
  }
  QImage tam;
  if (!cekirdek::disaaktar_cozucu::oku(yol, &tam)) return {};
  auto kucuk = std::make_unique<QImage>(
      tam.scaled(KUCUK_RESIM_BOYUT, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  const QImage sonuc = *kucuk;
  std::lock_guard kilit(onbellek.kilit);
  onbellek.resimler.insert(anahtar, kucuk.release(),
                           std::max<qsizetype>(1, sonuc.sizeInBytes() / 1024));
  return sonuc;
}

QPixmap kucuk_resim(const QString& yol) { return QPixmap::fromImage(kucuk_resim_yap(yol)); }

}  // namespace

void kucuk_resim_hazirla(const QString& yol) { kucuk_resim_yap(yol); }

// The row's layout; `sessiz` keeps it as it is while a text that moves nothing
// changes.
class SatirDuzeni : public QHBoxLayout {
 public:
  using QHBoxLayout::QHBoxLayout;
  void invalidate() override {
    if (!sessiz) QHBoxLayout::invalidate();
  }
  bool sessiz = false;
};

AdimWidget::AdimWidget(cekirdek::AdimPtr adim, QWidget* parent, const QPixmap* kucuk_resim)
    : QWidget(parent), adim_(std::move(adim)) {
  auto* duzen = new SatirDuzeni(this);
  duzen_ = duzen;
  duzen->setContentsMargins(4, 4, 4, 4);

  resim_ = new QLabel(this);
  resim_->setFixedSize(KUCUK_RESIM_BOYUT);
  resim_->setAlignment(Qt::AlignCenter);
  resim_->setStyleSheet(QStringLiteral("border: 1px solid palette(mid); border-radius: 4px;"));
  duzen->addWidget(resim_);

  auto* sag = new QVBoxLayout;
  baslik_ = new QLabel(this);
  QFont yazi = baslik_->font();
  yazi.setBold(true);
  baslik_->setFont(yazi);
  sag->addWidget(baslik_);
  metin_ = new QLabel(this);
  metin_->setWordWrap(true);
  // Captions carry other programs' window titles and element names: never markup.
  baslik_->setTextFormat(Qt::PlainText);
  metin_->setTextFormat(Qt::PlainText);
  // One fixed narrowest width for the column, whatever its longest word: every row
  // then starts its text at the same x.
  baslik_->setMinimumWidth(METIN_EN_AZ_GENISLIK);
  metin_->setMinimumWidth(METIN_EN_AZ_GENISLIK);
  // The caption editor stands in for the label; the row keeps its shape meanwhile.
  QSizePolicy politika = metin_->sizePolicy();
  politika.setRetainSizeWhenHidden(true);
  metin_->setSizePolicy(politika);
  sag->addWidget(metin_);
  sag->addStretch();
  duzen->addLayout(sag, 1);
  if (kucuk_resim != nullptr && !kucuk_resim->isNull()) resim_->setPixmap(*kucuk_resim);
  _doldur(kucuk_resim == nullptr);
}

bool AdimWidget::yeniden_bagla(cekirdek::AdimPtr adim) {
  const bool baska = adim != adim_;
  adim_ = std::move(adim);
  return _doldur(baska);
}

bool AdimWidget::_doldur(bool resim_de) {
  if (resim_de) {
    const QPixmap pm = kucuk_resim(resim_yolu(*adim_));
    if (pm.isNull()) {
      resim_->clear();
    } else {
      resim_->setPixmap(pm);
    }
  }
  const QString baslik = cekirdek::disaaktar::adim_numarasi(*adim_);
  if (baslik_->text() != baslik) {
    // A delete renumbers every row below it. The title is one line whose width
    // the list gives: a new number moves nothing in the row, so the row is not
    // laid out again unless the line's height changed.
    const int yukseklik = baslik_->sizeHint().height();
    duzen_->sessiz = true;
    baslik_->setText(baslik);
    duzen_->sessiz = false;
    if (baslik_->sizeHint().height() != yukseklik) duzen_->invalidate();
  }
  const QString metin = QString::fromStdString(adim_->metin);
  if (metin_->text() == metin) return false;
  metin_->setText(metin);
  return true;
}

void AdimWidget::metin_guncelle(const QString& yeni_metin) {
  adim_->metin = yeni_metin.toStdString();
  metin_->setText(yeni_metin);
}

namespace {

// Every layout of the list places every row widget again. Qt's own placing asks
// the style for the text rectangle of each item, which for rows without text or
// icon is the row's own rectangle: ask nothing and place the row there.
class SatirYerlestirici : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex&) const override {
    editor->setGeometry(option.rect);
  }
};

}  // namespace

AdimListesi::AdimListesi(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new SatirYerlestirici(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setResizeMode(QListView::Adjust);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  connect(this, &QListWidget::currentRowChanged, this, &AdimListesi::_secim_degisti);
  connect(this, &QListWidget::itemDoubleClicked, this, &AdimListesi::_cift_tiklama);
}

namespace {

// A caption is one line: a pasted text's line breaks and tabs would stack it over
// several lines in the row, the preview's title and the exports. Each run of them
// becomes one space.
QString tek_satir(const QString& metin) {
  QString sonuc;
  sonuc.reserve(metin.size());
  bool bosluk = false;
  for (const QChar c : metin) {
    const bool kirma = c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' ||
                       c == QChar(0x85) || c == QChar::LineSeparator ||
                       c == QChar::ParagraphSeparator;
    if (kirma) {
      if (!bosluk) sonuc += QLatin1Char(' ');
      bosluk = true;
    } else {
      sonuc += c;
      bosluk = false;
    }
  }
  return sonuc;
}

// Rows are drawn by their widgets; screen readers read the item itself.
void erisim_metni_ata(QListWidgetItem* item, const cekirdek::Adim& adim) {
  item->setData(Qt::AccessibleTextRole, cekirdek::disaaktar::adim_basligi(adim));
}

}  // namespace

cekirdek::AdimPtr AdimListesi::adim(const QListWidgetItem* item) {
  if (!item) return nullptr;
  return item->data(Qt::UserRole).value<cekirdek::AdimPtr>();
}

QLineEdit* AdimListesi::duzenleyici() const { return duzenleyici_; }

void AdimListesi::adim_ekle(const cekirdek::AdimPtr& adim) {
  _satir_ekle(adim);
  scrollToBottom();
}

void AdimListesi::_satir_ekle(const cekirdek::AdimPtr& adim) {
  auto* widget = new AdimWidget(adim);
  auto* item = new QListWidgetItem(this);
  item->setData(Qt::UserRole, QVariant::fromValue(adim));
  erisim_metni_ata(item, *adim);
  setItemWidget(item, widget);
  _boyut_guncelle(item);
}

void AdimListesi::yeniden_doldur(const std::vector<cekirdek::AdimPtr>& adimlar, int secili) {
  _duzenlemeyi_bitir(true, &adimlar);
  // As after clearing: no current row until `secili`, so its step is announced
  // even when the current row does not move.
  setCurrentRow(-1);
  // Rebuilding every row after each move costs far more than the move, and a
  // long list whose thumbnails no longer fit the cache would decode every image
  // again. The rows at both ends that already show the right steps stay; one
  // step moved, added or removed in between moves, makes or removes its one
  // row. Any other change shows the rows in between the steps of their new
  // places.
  const int n = static_cast<int>(adimlar.size());
  const auto ayni = [&](int satir, int sira) {
    return adim(item(satir)) == adimlar[static_cast<std::size_t>(sira)];
  };
  int bas = 0;
  while (bas < std::min(n, count()) && ayni(bas, bas)) ++bas;
  int son_eski = count(), son_yeni = n;
  while (son_eski > bas && son_yeni > bas && ayni(son_eski - 1, son_yeni - 1)) {
    --son_eski;
    --son_yeni;
  }
  const auto araligi_ayni = [&](int satir, int sira, int uzunluk) {
    for (int i = 0; i < uzunluk; ++i) {
      if (!ayni(satir + i, sira + i)) return false;
    }
    return true;
  };
  const int fark = son_eski - bas;
  if (fark >= 2 && son_yeni - bas == fark) {
    if (ayni(bas, son_yeni - 1) && araligi_ayni(bas + 1, bas, fark - 1)) {
      _satir_tasi(bas, son_eski - 1);
    } else if (ayni(son_eski - 1, bas) && araligi_ayni(bas, bas + 1, fark - 1)) {
      _satir_tasi(son_eski - 1, bas);
    }
  } else if (fark == 1 && son_yeni == bas) {
    delete takeItem(bas);
  }
  while (count() > n) delete takeItem(count() - 1);
  for (int i = 0; i < count(); ++i) {
    QListWidgetItem* satir = item(i);
    satir->setData(Qt::UserRole, QVariant::fromValue(adimlar[i]));
    erisim_metni_ata(satir, *adimlar[i]);
    auto* widget = qobject_cast<AdimWidget*>(itemWidget(satir));
    if (widget && widget->yeniden_bagla(adimlar[i])) _boyut_guncelle(satir);
  }
  for (int i = count(); i < n; ++i) _satir_ekle(adimlar[i]);
  setCurrentRow(secili);
  if (QListWidgetItem* hedef = item(secili)) scrollToItem(hedef);
}

void AdimListesi::_satir_tasi(int kaynak, int hedef) {
  QListWidgetItem* satir = item(kaynak);
  const auto* eski = qobject_cast<AdimWidget*>(itemWidget(satir));
  const QPixmap kucuk = eski ? eski->resim()->pixmap() : QPixmap();
  // The view deletes the row's widget with the row.
  takeItem(kaynak);
  insertItem(hedef, satir);
  setItemWidget(satir, new AdimWidget(adim(satir), nullptr, eski ? &kucuk : nullptr));
  _boyut_guncelle(satir);
}

void AdimListesi::temizle_liste() {
  _duzenlemeyi_bitir(false);
  clear();
}

void AdimListesi::adim_sil(int indeks) {
  if (indeks < 0 || indeks >= count()) return;
  // An edit of the removed row has nowhere to go; an edit of another row is kept.
  _duzenlemeyi_bitir(adim(item(indeks)) != duzenlenen_);
  delete takeItem(indeks);
}

void AdimListesi::yukari_tasi() {
  const int r = currentRow();
  if (r > 0) Q_EMIT tasima_istendi(r, r - 1);
}

void AdimListesi::asagi_tasi() {
  const int r = currentRow();
  if (r >= 0 && r < count() - 1) Q_EMIT tasima_istendi(r, r + 1);
}

void AdimListesi::resizeEvent(QResizeEvent* olay) {
  QListWidget::resizeEvent(olay);
  for (int i = 0; i < count(); ++i) _boyut_guncelle(item(i));
}

void AdimListesi::dropEvent(QDropEvent* olay) {
  const int kaynak = currentRow();
  QListWidgetItem* altindaki = itemAt(olay->position().toPoint());
  const int hedef = altindaki ? row(altindaki) : count() - 1;
  // The rows stay as they are: the owner moves the step and refills the list.
  olay->setDropAction(Qt::IgnoreAction);
  olay->accept();
  if (kaynak >= 0 && hedef != kaynak) Q_EMIT tasima_istendi(kaynak, hedef);
}

QMimeData* AdimListesi::mimeData(const QList<QListWidgetItem*>&) const {
  auto* veri = new QMimeData;
  const QStringList turler = mimeTypes();
  if (!turler.isEmpty()) veri->setData(turler.first(), {});
  return veri;
}

namespace {

// A label's new text invalidates only the row's outer layout until the next
// layout pass; the inner ones would still answer with the old text's height.
void duzeni_gecersiz_kil(QLayout* duzen) {
  duzen->invalidate();
  for (int i = 0; i < duzen->count(); ++i) {
    if (QLayout* alt = duzen->itemAt(i)->layout()) duzeni_gecersiz_kil(alt);
  }
}

}  // namespace

QSize AdimListesi::minimumSizeHint() const {
  if (satir_en_az_genislik_ == 0) {
    const AdimWidget olcu(std::make_shared<cekirdek::Adim>());
    satir_en_az_genislik_ = olcu.minimumSizeHint().width();
  }
  const int kaydirma =
      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  return {satir_en_az_genislik_ + kaydirma + 2 * frameWidth(),
          QListWidget::minimumSizeHint().height()};
}

void AdimListesi::changeEvent(QEvent* olay) {
  QListWidget::changeEvent(olay);
  if (olay->type() == QEvent::StyleChange || olay->type() == QEvent::FontChange) {
    satir_en_az_genislik_ = 0;
    updateGeometry();
  }
}

void AdimListesi::_boyut_guncelle(QListWidgetItem* item) {
  QWidget* widget = itemWidget(item);
  if (!widget) return;
  if (widget->layout()) duzeni_gecersiz_kil(widget->layout());
  const int w = viewport()->width();
  const int h = widget->heightForWidth(w);
  item->setSizeHint(QSize(w, h > 0 ? h : widget->sizeHint().height()));
}

void AdimListesi::_secim_degisti(int satir) {
  if (satir < 0) return;
  const cekirdek::AdimPtr secilen = adim(item(satir));
  if (secilen) Q_EMIT adim_secildi(secilen);
}

void AdimListesi::_cift_tiklama(QListWidgetItem* item) {
  auto* widget = qobject_cast<AdimWidget*>(itemWidget(item));
  if (!widget) return;
  cekirdek::AdimPtr hedef = adim(item);
  if (!hedef) return;
  _duzenlemeyi_bitir(true);

  auto* duzenle = new QLineEdit(QString::fromStdString(hedef->metin), this);
  duzenle->selectAll();
  // The editor takes the caption's place, across the whole text column; the
  // caption under it is hidden so that no old text shows round the editor.
  QLabel* etiket = widget->metin();
  duzenle->setGeometry(QRect(etiket->mapTo(this, QPoint(0, 0)),
                             QSize(etiket->width(), duzenle->sizeHint().height())));
  etiket->hide();
  gizlenen_metin_ = etiket;
  duzenle->installEventFilter(this);
  duzenle->show();
  duzenle->setFocus();
  duzenleyici_ = duzenle;
  duzenlenen_ = std::move(hedef);
  connect(duzenle, &QLineEdit::editingFinished, this, [this] { _duzenlemeyi_bitir(true); });
}

bool AdimListesi::eventFilter(QObject* nesne, QEvent* olay) {
  if (nesne == duzenleyici_ &&
      (olay->type() == QEvent::KeyPress || olay->type() == QEvent::ShortcutOverride) &&
      static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Escape &&
      static_cast<QKeyEvent*>(olay)->modifiers() == Qt::NoModifier) {
    // The override is taken so that no window shortcut gets Escape first.
    olay->accept();
    if (olay->type() == QEvent::KeyPress) {
      _duzenlemeyi_bitir(false);
      setFocus(Qt::OtherFocusReason);
    }
    return true;
  }
  return QListWidget::eventFilter(nesne, olay);
}

void AdimListesi::_duzenlemeyi_bitir(bool yaz, const std::vector<cekirdek::AdimPtr>* kalanlar) {
  const QPointer<QLineEdit> duzenle = duzenleyici_;
  const cekirdek::AdimPtr duzenlenen = std::move(duzenlenen_);
  duzenleyici_ = nullptr;
  duzenlenen_.reset();
  if (gizlenen_metin_) gizlenen_metin_->show();
  gizlenen_metin_ = nullptr;
  if (!duzenle) return;
  // Hiding a focused editor finishes it again; this run is the only one.
  duzenle->disconnect(this);
  const QString yeni = tek_satir(duzenle->text()).trimmed();
  duzenle->hide();
  duzenle->deleteLater();
  if (!yaz || !duzenlenen || yeni.isEmpty() || yeni == QString::fromStdString(duzenlenen->metin))
    return;
  // A row may have gone while the editor was open (a move refills the list, New
  // empties it): write only to a step that still has a row, and is still among
  // the steps the list is being refilled with.
  if (kalanlar && std::find(kalanlar->begin(), kalanlar->end(), duzenlenen) == kalanlar->end())
    return;
  for (int i = 0; i < count(); ++i) {
    QListWidgetItem* satir = item(i);
    if (adim(satir) != duzenlenen) continue;
    auto* widget = qobject_cast<AdimWidget*>(itemWidget(satir));
    if (!widget) return;
    widget->metin_guncelle(yeni);
    erisim_metni_ata(satir, *duzenlenen);
    _boyut_guncelle(satir);
    Q_EMIT metin_degisti();
    return;
  }
}

}  // namespace korvane::arayuz
