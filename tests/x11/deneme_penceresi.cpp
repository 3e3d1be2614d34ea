// A small window of our own for the display tests: a button, a text field and a
// password field. Once shown it prints one line with its X window and the
// screen rectangles of its widgets, then runs until closed or killed.
//   deneme_penceresi BASLIK X Y [GENISLIK YUKSEKLIK]
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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
  pencere.show();

  // Reported once the window manager has placed it.
  QTimer::singleShot(400, [&] {
    std::printf("hazir pencere=%llu dugme=%s metin=%s sifre=%s\n",
                static_cast<unsigned long long>(pencere.winId()), qPrintable(dikdortgen(dugme)),
                qPrintable(dikdortgen(metin)), qPrintable(dikdortgen(sifre)));
    std::fflush(stdout);
  });
  return uygulama.exec();
}
