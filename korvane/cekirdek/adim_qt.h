// The step pointer as a Qt meta-type, so that it can travel through a queued
// signal from the recorder's worker thread to the GUI thread. adim.h stays free of Qt;
// the record itself is not needed here, so a window that only passes steps on does
// not recompile when the record changes.
#pragma once

#include <QMetaType>
#include <memory>

namespace korvane::cekirdek {
struct Adim;
using AdimPtr = std::shared_ptr<Adim>;
}  // namespace korvane::cekirdek

Q_DECLARE_METATYPE(korvane::cekirdek::AdimPtr)
