#include "korvane/arayuz/adim_listesi.h"

#include <QCache>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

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

QPixmap kucuk_resim_pm(const QString& yol) { return QPixmap::fromImage(kucuk_resim_yap(yol)); }

}  // namespace

void kucuk_resim_hazirla(const QString& yol) { kucuk_resim_yap(yol); }

namespace {

// Item data beside the step (`Qt::UserRole`): the row's thumbnail, and the
// caption its height was measured with.
constexpr int KUCUK_RESIM_ROLU = Qt::UserRole + 1;
constexpr int OLCULEN_METIN_ROLU = Qt::UserRole + 2;

// A label's new text invalidates only the row's outer layout until the next
// layout pass; the inner ones would still answer with the old text's height.
void duzeni_gecersiz_kil(QLayout* duzen) {
  duzen->invalidate();
  for (int i = 0; i < duzen->count(); ++i) {
    if (QLayout* alt = duzen->itemAt(i)->layout()) duzeni_gecersiz_kil(alt);
  }
}

}  // namespace

AdimWidget::AdimWidget(cekirdek::AdimPtr adim, QWidget* parent)
    : QWidget(parent), adim_(std::move(adim)) {
  auto* duzen = new QHBoxLayout(this);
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
  const QPixmap pm = kucuk_resim_pm(resim_yolu(*adim_));
  if (!pm.isNull()) resim_->setPixmap(pm);
  _yazilari_doldur();
}

bool AdimWidget::goster(cekirdek::AdimPtr adim, const QPixmap& kucuk_resim, bool metin_gizli) {
  adim_ = std::move(adim);
  // The thumbnail box has a fixed size: a new picture moves nothing.
  if (kucuk_resim.isNull()) {
    if (!resim_->pixmap().isNull()) resim_->clear();
  } else if (resim_->pixmap().cacheKey() != kucuk_resim.cacheKey()) {
    resim_->setPixmap(kucuk_resim);
  }
  bool degisti = _yazilari_doldur();
  if (metin_->isHidden() != metin_gizli) {
    metin_->setHidden(metin_gizli);
    degisti = true;
  }
  return degisti;
}

bool AdimWidget::_yazilari_doldur() {
  bool degisti = false;
  const QString baslik = cekirdek::disaaktar::adim_numarasi(*adim_);
  if (baslik_->text() != baslik) {
    baslik_->setText(baslik);
    degisti = true;
  }
  const QString metin = QString::fromStdString(adim_->metin);
  if (metin_->text() != metin) {
    metin_->setText(metin);
    degisti = true;
  }
  return degisti;
}

// Draws each row as its row widget would look there: the item's own panel
// (selection, focus) first, then the list's row widget laid out for the row.
class SatirCizici : public QStyledItemDelegate {
 public:
  explicit SatirCizici(AdimListesi* liste) : QStyledItemDelegate(liste), liste_(liste) {}
  void paint(QPainter* boyaci, const QStyleOptionViewItem& secenek,
             const QModelIndex& indeks) const override {
    QStyledItemDelegate::paint(boyaci, secenek, indeks);
    AdimWidget* satir = liste_->_satiri_hazirla(liste_->item(indeks.row()), secenek.rect.size());
    if (!satir) return;
    // Placed by the painter's own transform: the offset of `render` alone misses
    // the viewport's place in the window, and the device's scale.
    boyaci->save();
    boyaci->translate(secenek.rect.topLeft());
    satir->render(boyaci, QPoint(), QRegion(), QWidget::DrawChildren);
    boyaci->restore();
  }

 private:
  AdimListesi* liste_;
};

AdimListesi::AdimListesi(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new SatirCizici(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setResizeMode(QListView::Adjust);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  _cizimi_yenile();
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

// Rows are drawn; screen readers read the item itself.
void erisim_metni_ata(QListWidgetItem* item, const cekirdek::Adim& adim) {
  item->setData(Qt::AccessibleTextRole, cekirdek::disaaktar::adim_basligi(adim));
}

}  // namespace

cekirdek::AdimPtr AdimListesi::adim(const QListWidgetItem* item) {
  if (!item) return nullptr;
  return item->data(Qt::UserRole).value<cekirdek::AdimPtr>();
}

QLineEdit* AdimListesi::duzenleyici() const { return duzenleyici_; }

void AdimListesi::_cizimi_yenile() {
  // A child of the viewport, as a row's widget would be: the same palette, font
  // and background role. Never shown; it is drawn into the rows.
  delete cizim_;
  cizim_ = new AdimWidget(std::make_shared<cekirdek::Adim>(), viewport());
  cizim_->hide();
}

AdimWidget* AdimListesi::_satiri_hazirla(const QListWidgetItem* item, QSize boyut) {
  const cekirdek::AdimPtr gosterilen = adim(item);
  if (!gosterilen) return nullptr;
  const bool metin_gizli = duzenleyici_ && gosterilen == duzenlenen_;
  bool degisti =
      cizim_->goster(gosterilen, item->data(KUCUK_RESIM_ROLU).value<QPixmap>(), metin_gizli);
  if (boyut.isValid() && cizim_->size() != boyut) {
    // A hidden widget's layout does not follow its size by itself.
    cizim_->resize(boyut);
    degisti = true;
  }
  if (degisti) duzeni_gecersiz_kil(cizim_->layout());
  // Also after a measure left the layout invalid with nothing changed since.
  if (boyut.isValid()) cizim_->layout()->activate();
  return cizim_;
}

AdimWidget* AdimListesi::satir_cizimi(int satir) {
  QListWidgetItem* oge = item(satir);
  if (!oge) return nullptr;
  const QRect yer = visualItemRect(oge);
  AdimWidget* w = _satiri_hazirla(oge, yer.size());
  if (w) w->move(yer.topLeft());
  return w;
}

void AdimListesi::adim_ekle(const cekirdek::AdimPtr& adim) {
  _satir_ekle(adim);
  scrollToBottom();
}

void AdimListesi::_satir_ekle(const cekirdek::AdimPtr& adim) {
  auto* item = new QListWidgetItem(this);
  item->setData(Qt::UserRole, QVariant::fromValue(adim));
  item->setData(KUCUK_RESIM_ROLU, kucuk_resim_pm(resim_yolu(*adim)));
  erisim_metni_ata(item, *adim);
  _boyut_guncelle(item);
}

void AdimListesi::yeniden_doldur(const std::vector<cekirdek::AdimPtr>& adimlar, int secili) {
  _duzenlemeyi_bitir(true, &adimlar);
  // As after clearing: no current row until `secili`, so its step is announced
  // even when the current row does not move.
  setCurrentRow(-1);
  // The rows at both ends that already show the right steps stay; one step
  // moved, added or removed in between moves, makes or removes its one row. Any
  // other change shows the rows in between the steps of their new places, with
  // the thumbnails those steps already had: a long list whose thumbnails no
  // longer fit the cache would decode every image again.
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
  std::vector<cekirdek::AdimPtr> eskiler;
  std::unordered_map<const cekirdek::Adim*, QPixmap> kucukler;
  for (int i = 0; i < count(); ++i) {
    if (i < n && ayni(i, i)) continue;
    eskiler.push_back(adim(item(i)));
    kucukler.emplace(eskiler.back().get(), item(i)->data(KUCUK_RESIM_ROLU).value<QPixmap>());
  }
  while (count() > n) delete takeItem(count() - 1);
  for (int i = 0; i < count(); ++i) {
    QListWidgetItem* satir = item(i);
    const cekirdek::AdimPtr& yeni = adimlar[static_cast<std::size_t>(i)];
    if (adim(satir) != yeni) {
      satir->setData(Qt::UserRole, QVariant::fromValue(yeni));
      const auto bulunan = kucukler.find(yeni.get());
      satir->setData(KUCUK_RESIM_ROLU, bulunan != kucukler.end()
                                           ? bulunan->second
                                           : kucuk_resim_pm(resim_yolu(*yeni)));
    }
    erisim_metni_ata(satir, *yeni);
    // Titles are drawn from the step: only a new caption changes a row's height.
    if (satir->data(OLCULEN_METIN_ROLU).toString() != QString::fromStdString(yeni->metin))
      _boyut_guncelle(satir);
  }
  for (int i = count(); i < n; ++i) _satir_ekle(adimlar[static_cast<std::size_t>(i)]);
  viewport()->update();
  setCurrentRow(secili);
  if (QListWidgetItem* hedef = item(secili)) scrollToItem(hedef);
}

void AdimListesi::_satir_tasi(int kaynak, int hedef) {
  // The row keeps its thumbnail and height.
  QListWidgetItem* satir = takeItem(kaynak);
  insertItem(hedef, satir);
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

void AdimListesi::focusInEvent(QFocusEvent* olay) {
  if (currentRow() >= 0) {
    QListWidget::focusInEvent(olay);
    return;
  }
  // Qt's item views make the first row current when they gain the focus without
  // one: the window brought up during a recording would show step 1 in the
  // preview. Skipped, the rest of the view's focus handling kept.
  QAbstractScrollArea::focusInEvent(olay);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport()->update();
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
    // Rows measured and drawn in the new font or style.
    _cizimi_yenile();
    for (int i = 0; i < count(); ++i) _boyut_guncelle(item(i));
  } else if (olay->type() == QEvent::PaletteChange) {
    // The thumbnail's frame takes its colour from the palette when it is styled.
    _cizimi_yenile();
  }
}

void AdimListesi::_boyut_guncelle(QListWidgetItem* item) {
  AdimWidget* satir = _satiri_hazirla(item, QSize());
  if (!satir) return;
  const int w = viewport()->width();
  const int h = satir->heightForWidth(w);
  item->setSizeHint(QSize(w, h > 0 ? h : satir->sizeHint().height()));
  item->setData(OLCULEN_METIN_ROLU, satir->metin()->text());
}

void AdimListesi::_secim_degisti(int satir) {
  if (satir < 0) return;
  const cekirdek::AdimPtr secilen = adim(item(satir));
  if (secilen) Q_EMIT adim_secildi(secilen);
}

void AdimListesi::_cift_tiklama(QListWidgetItem* item) {
  cekirdek::AdimPtr hedef = adim(item);
  if (!hedef) return;
  _duzenlemeyi_bitir(true);

  auto* duzenle = new QLineEdit(QString::fromStdString(hedef->metin), this);
  duzenle->selectAll();
  duzenleyici_ = duzenle;
  duzenlenen_ = std::move(hedef);
  // The editor takes the caption's place, across the whole text column; the
  // caption under it is not drawn so that no old text shows round the editor.
  const QLabel* etiket = satir_cizimi(row(item))->metin();
  duzenle->setGeometry(QRect(etiket->mapTo(this, QPoint(0, 0)),
                             QSize(etiket->width(), duzenle->sizeHint().height())));
  viewport()->update(visualItemRect(item));
  duzenle->installEventFilter(this);
  duzenle->show();
  duzenle->setFocus();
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
  if (!duzenle) return;
  // The caption is drawn again.
  viewport()->update();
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
    // The row is drawn from its step: measuring it shows the new caption.
    duzenlenen->metin = yeni.toStdString();
    erisim_metni_ata(satir, *duzenlenen);
    _boyut_guncelle(satir);
    Q_EMIT metin_degisti();
    return;
  }
}

}  // namespace korvane::arayuz
