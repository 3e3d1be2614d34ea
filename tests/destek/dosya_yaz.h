// Writing a fixture file from a test.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

namespace destek {

// `veri` as the whole file at `yol`; a file that cannot be opened fails the test.
inline void yaz(const QString& yol, const QByteArray& veri) {
  QFile f(yol);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(veri);
}

}  // namespace destek
