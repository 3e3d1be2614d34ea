// Seams of the element query for the tests: UI Automation is not registered
// under Wine, so the tests hand the query an automation object of their own.
#pragma once

#include "korvane/sistem/otomasyon.h"
#include "korvane/sistem/win32/uia.h"

namespace korvane::sistem::otomasyon {

// Makes `nesne` the calling thread's automation object (a reference is taken;
// null forgets the current one), as if the thread had made it itself.
void uia_nesnesi_ata(uia::IUIAutomation* nesne);

// The Win32 reading of the window under the point, without UI Automation.
std::pair<cekirdek::OgeBilgisi, std::optional<Bolge>> temel_bilgi(int x, int y);

}  // namespace korvane::sistem::otomasyon
