// What the exporter suites open with: the exporters, the sample screenshots and
// steps, and the names they use bare.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/disaaktar.h"

using namespace korvane::cekirdek;
using namespace korvane::cekirdek::disaaktar;
using disaaktar_testi::adim;
using disaaktar_testi::calistir;
using disaaktar_testi::yol;
