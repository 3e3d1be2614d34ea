// The theme's own widgets: the primary button, the card and the statistic box.
// They take every colour from the token set in force and restyle themselves on
// each theme change.
#pragma once

#include <QFont>
#include <QFrame>
#include <QPushButton>
#include <QString>
#include <optional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace korvane::arayuz::zentrova_tema {

// A copy of `kaynak`'s font with the point size `punto` (kept when none) and the
// bold flag `kalin`.
QFont _yazi(const QWidget* kaynak, std::optional<int> punto, bool kalin);
// Title (14 pt, bold) and sub-title (11 pt, bold) fonts from a widget's font.
QFont baslik_yazisi(const QWidget* kaynak);
QFont alt_baslik_yazisi(const QWidget* kaynak);

// A rounded section frame with an optional sub-title; content goes into duzen().
class Kart : public QFrame {
  Q_OBJECT
 public:
  explicit Kart(const QString& baslik = {}, QWidget* ebeveyn = nullptr);

  QVBoxLayout* duzen() const { return duzen_; }
  // The title label, or null when the card was built without a title.
  QLabel* baslik_etiketi() const { return baslik_etiketi_; }

  // Sets the title's text; a card built without a title stays without one.
  void baslik_ayarla(const QString& metin);

 private:
  void _boya();

  QVBoxLayout* duzen_ = nullptr;
  QLabel* baslik_etiketi_ = nullptr;
};

// A card showing a large value over a muted caption.
class IstatistikKutusu : public Kart {
  Q_OBJECT
 public:
  explicit IstatistikKutusu(const QString& aciklama = {}, QWidget* ebeveyn = nullptr);

  QLabel* deger() const { return deger_; }
  QLabel* aciklama() const { return aciklama_; }

  // Shows `deger`; the box's tooltip becomes `ipucu` (so no tooltip when empty).
  void ayarla(const QString& deger, const QString& ipucu = {});
  void aciklama_ayarla(const QString& metin);

 private:
  void _aciklama_boya();

  QLabel* deger_ = nullptr;
  QLabel* aciklama_ = nullptr;
};

// The accent-filled primary push button; at most one per window.
class BirincilDugme : public QPushButton {
  Q_OBJECT
 public:
  explicit BirincilDugme(const QString& metin = {}, QWidget* ebeveyn = nullptr);

 private:
  void _boya();
};

}  // namespace korvane::arayuz::zentrova_tema
