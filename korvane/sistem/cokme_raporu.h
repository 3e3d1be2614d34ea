// Crash reports: on a fatal error of the process (an access violation or another
// fatal processor exception, an illegal instruction, a floating-point fault, an
// abort) a report naming the kind of error and giving the call stack of every
// thread is appended to the log file, before the process dies. When several threads
// fault at once, the first writes the report and the others wait until it ends the
// process. Free of Qt and of the rest of the program: the logger sets it up.
#pragma once

#include <filesystem>

namespace korvane::sistem::cokme_raporu {

// Turns crash reporting on, once per process. A report is appended to `dosya`,
// opened anew when the crash comes; if it cannot be opened then, it goes to `yedek`,
// a descriptor the caller keeps open on the log file in use (POSIX; -1 for none).
// On Windows the reporter holds its own output on `dosya`, opened here.
void kur(const std::filesystem::path& dosya, int yedek = -1);

}  // namespace korvane::sistem::cokme_raporu
