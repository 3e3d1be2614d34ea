#include "korvane/main.h"

#include <QApplication>
#include <QMainWindow>

namespace korvane::main {

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow pencere;
  pencere.resize(1000, 650);
  pencere.show();
  return app.exec();
}

}  // namespace korvane::main
