// Seams of the element query for the tests: UI Automation is not registered
// under Wine, so the tests hand the query an automation object of their own.
#pragma once

#include <cstdint>

#include "korvane/sistem/otomasyon.h"
#include "korvane/sistem/win32/uia.h"

namespace korvane::sistem::otomasyon {

// Makes `nesne` the calling thread's automation object (a reference is taken;
// null forgets the current one), as if the thread had made it itself: its time
// limits are set and the thread's cache request is made anew from it.
void uia_nesnesi_ata(uia::IUIAutomation* nesne);

// The Win32 reading of the window under the point, without UI Automation.
std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> temel_bilgi(int x, int y);

// The best rectangle known to hold an element at (x, y) whose own rectangle is
// unknown: its window `oge_penceresi` (0: none), else the window under the
// point, else its top-level window, else the whole desktop.
Bolge icine_alan_bolge(std::uintptr_t oge_penceresi, int x, int y);

}  // namespace korvane::sistem::otomasyon
