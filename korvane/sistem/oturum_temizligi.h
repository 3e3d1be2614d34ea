// Deletes recording folders: only folders strictly inside the sessions folder, never
// through a link or into another file system, and never logs a path. Free of Qt.
#pragma once

#include <filesystem>

namespace korvane::sistem::oturum_temizligi {

// True when `hedef` lies strictly inside `kok`, both resolved (links, "." and "..")
// and existing. Paths are compared by component: exactly on Linux, without regard to
// letter case on Windows.
bool kok_icinde(const std::filesystem::path& hedef, const std::filesystem::path& kok);

// Deletes the folder `klasor` with its whole tree. Refuses (warning
// "oturum_temizleme=reddedildi", false) a folder not strictly inside `kok` (default:
// the sessions folder), a link, or a junction (on Linux: a mount point), and any
// folder when `kok` itself is a link, junction or mount point. Goes on past
// each failure and returns true only when nothing failed; else logs the count and
// the kinds of the failures.
bool oturum_sil(const std::filesystem::path& klasor);
bool oturum_sil(const std::filesystem::path& klasor, const std::filesystem::path& kok);

// Deletes every folder in `kok` (default: the sessions folder); files stay. Returns
// how many were deleted completely. A root that is a link, junction or mount point
// is refused as a whole (one warning, nothing deleted, 0).
int eski_oturumlari_temizle();
int eski_oturumlari_temizle(const std::filesystem::path& kok);

}  // namespace korvane::sistem::oturum_temizligi
