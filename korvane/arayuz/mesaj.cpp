/*
 * Builds each message box on the stack and sets its text format before running it modally.
 */
#include "korvane/arayuz/mesaj.h"

namespace korvane::arayuz::mesaj {

void goster(QWidget* ust, QMessageBox::Icon simge, const QString& baslik, const QString& metin) {
  QMessageBox kutu(simge, baslik, metin, QMessageBox::Ok, ust);
  // Set before exec(), because the default automatic format would render markup-looking text as
  // rich text.
  kutu.setTextFormat(Qt::PlainText);
  kutu.exec();
}

}  // namespace korvane::arayuz::mesaj
