// The step pointer as a Qt meta-type, so that it can travel through a queued
// signal from the recorder's worker thread to the GUI thread. adim.h stays free of Qt.
#pragma once

#include <QMetaType>

#include "korvane/cekirdek/adim.h"

Q_DECLARE_METATYPE(korvane::cekirdek::AdimPtr)
