// The yardstick: an empty Qt Widgets window, started the way Vantik starts. Prints
// "hazir <ms since the epoch>" just before its event loop runs.
#include <QApplication>
#include <QDateTime>
#include <QMainWindow>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(argc, argv);
  QMainWindow pencere;
  pencere.setWindowTitle(QStringLiteral("bos"));
  pencere.resize(1000, 650);
  pencere.show();
  std::printf("hazir %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
  std::fflush(stdout);
  return QApplication::exec();
}
