// The name a thread shows in debuggers, crash dumps and the system's tools.
// Free of Qt; one implementation per operating system (posix/, win32/).
#pragma once

namespace korvane::sistem {

// Names the calling thread `ad` (ASCII, at most 15 characters: Linux keeps no
// more). Where the system cannot name threads, nothing happens.
void is_parcacigina_ad_ver(const char* ad);

}  // namespace korvane::sistem
