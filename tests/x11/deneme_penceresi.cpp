// A small window of our own for the display tests: a button, a text field and a
// password field. Once shown it prints one line with its X window and the
// screen rectangles of its widgets, then runs until closed or killed.
//   deneme_penceresi BASLIK X Y [GENISLIK YUKSEKLIK [zengin]]
// "zengin" adds a menu bar whose item opens a dialog, and a tab page holding a
// check box and a combo box; a popup menu reports its item once shown.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

QString dikdortgen(const QWidget* w) {
  const QPoint p = w->mapToGlobal(QPoint(0, 0));
  return QStringLiteral("%1,%2,%3,%4").arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication uygulama(argc, argv);
  const QStringList a = uygulama.arguments();
  if (a.size() < 4) return 2;
  const int genislik = a.size() > 5 ? a[4].toInt() : 420;
  const int yukseklik = a.size() > 5 ? a[5].toInt() : 260;

  QWidget pencere;
  pencere.setWindowTitle(a[1]);
  pencere.setGeometry(a[2].toInt(), a[3].toInt(), genislik, yukseklik);
  pencere.setStyleSheet(QStringLiteral("background: #3070c0;"));
  auto* dugme = new QPushButton(QStringLiteral("Kaydet"), &pencere);
  dugme->setGeometry(20, 20, 160, 40);
  auto* metin = new QLineEdit(&pencere);
  metin->setGeometry(20, 80, 240, 30);
  metin->setAccessibleName(QStringLiteral("Kullanici"));
  auto* sifre = new QLineEdit(&pencere);
  sifre->setEchoMode(QLineEdit::Password);
  sifre->setGeometry(20, 130, 240, 30);
  sifre->setText(QStringLiteral("gizli-sifre-123"));
  sifre->setStyleSheet(
      QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                     "stop:0 #ff0000, stop:0.5 #00ff00, stop:1 #0000ff);"));
  QString ek;
  if (a.size() > 6 && a[6] == QLatin1String("zengin")) {
    auto* cubuk = new QMenuBar(&pencere);
    cubuk->setGeometry(0, 0, genislik, 24);
    QMenu* dosya = cubuk->addMenu(QStringLiteral("Dosya"));
    QAction* ayarlar = dosya->addAction(QStringLiteral("Ayarlar"));
    dosya->addAction(QStringLiteral("Yazdir"));
    QObject::connect(ayarlar, &QAction::triggered, &pencere, [&pencere] {
      auto* d = new QDialog(&pencere);
      d->setWindowTitle(QStringLiteral("Ayarlar"));
      d->setGeometry(pencere.x() + 60, pencere.y() + 60, 360, 200);
      d->setAttribute(Qt::WA_DeleteOnClose);
      d->show();
    });
    QObject::connect(dosya, &QMenu::aboutToShow, dosya, [dosya, ayarlar] {
      QTimer::singleShot(300, dosya, [dosya, ayarlar] {
        const QRect r = dosya->actionGeometry(ayarlar);
        const QPoint p = dosya->mapToGlobal(r.topLeft());
        std::printf("menu ayarlar=%d,%d,%d,%d\n", p.x(), p.y(), r.width(), r.height());
        std::fflush(stdout);
      });
    });
    for (QWidget* w : {static_cast<QWidget*>(dugme), static_cast<QWidget*>(metin),
                       static_cast<QWidget*>(sifre)}) {
      w->move(w->x(), w->y() + 24);
    }
    auto* sekmeler = new QTabWidget(&pencere);
    sekmeler->setGeometry(300, 44, 300, 150);
    auto* sayfa = new QWidget;
    auto* onay = new QCheckBox(QStringLiteral("Otomatik kaydet"), sayfa);
    onay->setGeometry(10, 10, 200, 30);
    auto* secim = new QComboBox(sayfa);
    secim->addItems({QStringLiteral("Kirmizi"), QStringLiteral("Yesil"), QStringLiteral("Mavi")});
    secim->setGeometry(10, 50, 160, 30);
    sekmeler->addTab(sayfa, QStringLiteral("Genel"));
    sekmeler->addTab(new QWidget, QStringLiteral("Gelismis"));
    QTimer::singleShot(350, [&ek, cubuk, dosya, onay, secim] {
      const QRect r = cubuk->actionGeometry(dosya->menuAction());
      const QPoint p = cubuk->mapToGlobal(r.topLeft());
      ek = QStringLiteral(" menu=%1,%2,%3,%4 onay=%5 secim=%6")
               .arg(p.x())
               .arg(p.y())
               .arg(r.width())
               .arg(r.height())
               .arg(dikdortgen(onay), dikdortgen(secim));
    });
  }
  pencere.show();

  // Reported once the window manager has placed it.
  QTimer::singleShot(400, [&] {
    std::printf("hazir pencere=%llu dugme=%s metin=%s sifre=%s%s\n",
                static_cast<unsigned long long>(pencere.winId()), qPrintable(dikdortgen(dugme)),
                qPrintable(dikdortgen(metin)), qPrintable(dikdortgen(sifre)), qPrintable(ek));
    std::fflush(stdout);
  });
  return uygulama.exec();
}
