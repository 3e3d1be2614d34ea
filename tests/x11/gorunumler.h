// The four looks the screenshot suites take: English and Turkish, each light and
// dark, one data row apiece.
#pragma once

#include <QString>
#include <QtTest>

#include "korvane/arayuz/renk_semasi.h"
#include "korvane/cekirdek/ceviri.h"
#include "tests/arayuz/ortak.h"

namespace gorunum_testi {

using korvane::arayuz::renk_semasi::Sema;

// The rows of a `_data()` slot, in the columns "dil" and "sema".
inline void satirlar() {
  QTest::addColumn<QString>("dil");
  QTest::addColumn<Sema>("sema");
  QTest::newRow("en light") << "en" << Sema::Acik;
  QTest::newRow("en dark") << "en" << Sema::Koyu;
  QTest::newRow("tr light") << "tr" << Sema::Acik;
  QTest::newRow("tr dark") << "tr" << Sema::Koyu;
}

struct Gorunum {
  QString dil;
  Sema sema;
  QString ek;  // the screenshots' name ending, as "_tr_koyu"
};

// Puts the current row's language and colour scheme in force.
inline Gorunum kur() {
  QFETCH(QString, dil);
  QFETCH(Sema, sema);
  korvane::ceviri::yukle(dil);
  arayuz_testi::sema(sema);
  return {dil, sema, "_" + dil + (sema == Sema::Koyu ? "_koyu" : "_acik")};
}

}  // namespace gorunum_testi
