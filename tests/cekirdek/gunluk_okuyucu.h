// Sets the program log up in a temporary data folder and reads back what was
// written since the last look.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "korvane/gunluk.h"

class GunlukOkuyucu {
 public:
  GunlukOkuyucu() {
    qputenv("LOCALAPPDATA", veri_.path().toUtf8());
    korvane::gunluk::kur();
  }

  // The lines since the last call: records as "LEVEL name: message", detail
  // lines as they are.
  QStringList yeni() {
    QFile f(QString::fromStdString(korvane::gunluk::dosya_yolu().string()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    f.seek(okunan_);
    const QByteArray veri = f.readAll();
    okunan_ += veri.size();
    static const QRegularExpression zamanli(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\S+ "));
    QStringList satirlar;
    for (QString s : QString::fromUtf8(veri).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      satirlar << s.remove(zamanli).simplified();
    return satirlar;
  }

  QByteArray hepsi() const {
    QFile f(QString::fromStdString(korvane::gunluk::dosya_yolu().string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private:
  QTemporaryDir veri_;
  qint64 okunan_ = 0;
};
