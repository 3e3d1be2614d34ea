// What the dialogs' tests share: a private copy of the installed data that a test
// may change, a private data folder, and answering the modal windows a dialog opens.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtTest>
#include <functional>

#include "korvane/arayuz/yardim_penceresi.h"
#include "veri_dizini.h"

namespace diyalog_testi {

inline bool klasor_kopyala(const QString& kaynak, const QString& hedef) {
  QDir().mkpath(hedef);
  const QDir k(kaynak);
  for (const QFileInfo& bilgi : k.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString yeni = hedef + QLatin1Char('/') + bilgi.fileName();
    if (bilgi.isDir() ? !klasor_kopyala(bilgi.filePath(), yeni)
                      : !QFile::copy(bilgi.filePath(), yeni))
      return false;
  }
  return true;
}

// Points the program at `kok`, holding a copy of the installed languages and help
// pages, and its data folder at the process's temporary one. Call before the first
// use of either.
inline bool ortam_kur(const QTemporaryDir& kok) {
  const QString kurulu = qEnvironmentVariable("VANTIK_KURULUM_DIZINI") + "/korvane";
  const bool tamam = klasor_kopyala(kurulu + "/diller", kok.path() + "/korvane/diller") &&
                     klasor_kopyala(kurulu + "/yardim", kok.path() + "/korvane/yardim");
  qputenv("VANTIK_KURULUM_DIZINI", kok.path().toUtf8());
  destek::veri_dizini();
  return tamam;
}

// Runs `islem` on the next modal window above `alttaki` as soon as the event loop
// shows it (a nested exec()); gives up after about five seconds.
inline void modal_gelince(std::function<void(QWidget*)> islem, QWidget* alttaki = nullptr) {
  auto* zamanlayici = new QTimer(qApp);
  auto kalan = std::make_shared<int>(500);
  QObject::connect(zamanlayici, &QTimer::timeout, [=] {
    QWidget* ust = QApplication::activeModalWidget();
    if ((ust && ust != alttaki) || --*kalan <= 0) {
      zamanlayici->stop();
      zamanlayici->deleteLater();
      if (ust && ust != alttaki) islem(ust);
    }
  });
  zamanlayici->start(10);
}

// Presses F1 in the shown, active dialog `p` (in its widget `hedef` when given);
// returns the label of the help window's current row and that window's parent,
// then closes the help.
struct AcilanYardim {
  QString satir;
  QWidget* ust = nullptr;
};
inline AcilanYardim f1_bas(QWidget& p, QWidget* hedef = nullptr) {
  AcilanYardim sonuc;
  modal_gelince(
      [&](QWidget* w) {
        if (auto* y = qobject_cast<korvane::arayuz::YardimPenceresi*>(w)) {
          sonuc.satir = y->liste()->currentItem()->text();
          sonuc.ust = y->parentWidget();
        }
        w->close();
      },
      &p);
  QTest::keyClick(hedef ? hedef : &p, Qt::Key_F1);
  return sonuc;
}

// Stands in for the desktop's browser and mail program: collects the addresses.
class Tarayici : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> acilan;
 public Q_SLOTS:
  void ac(const QUrl& adres) { acilan << adres; }
};

// Answers the message boxes that open above `alttaki` from now on, recording
// "title|text" of each; stop by destroying the object.
class MesajKaydedici : public QObject {
 public:
  explicit MesajKaydedici(QWidget* alttaki = nullptr) : alttaki_(alttaki) {
    connect(&zamanlayici_, &QTimer::timeout, this, [this] {
      auto* kutu = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!kutu || kutu == alttaki_ || kutu->isHidden()) return;
      mesajlar << kutu->windowTitle() + "|" + kutu->text();
      simgeler << kutu->icon();
      bicimler << kutu->textFormat();
      kutu->accept();
    });
    zamanlayici_.start(10);
  }
  QStringList mesajlar;
  QList<QMessageBox::Icon> simgeler;
  QList<Qt::TextFormat> bicimler;

 private:
  QWidget* alttaki_;
  QTimer zamanlayici_;
};

}  // namespace diyalog_testi
