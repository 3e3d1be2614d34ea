// Crash reports: on a fatal error of the process (an access violation or another
// fatal processor exception, an illegal instruction, a floating-point fault, an
// abort) a report naming the kind of error and giving the call stack of every
// thread is appended to the log file, before the process dies. When several threads
// fault at once, the first writes the report and the others wait until it ends the
// process. Free of Qt and of the rest of the program: the logger sets it up.
#pragma once

#include <cstdint>
#include <filesystem>

namespace korvane::sistem::cokme_raporu {

// Turns crash reporting on, once per process. A report is appended to `dosya`: on
// POSIX systems opened anew when the crash comes (the standby output below when that
// fails); on Windows through an output the reporter holds, opened here.
void kur(const std::filesystem::path& dosya);

// The log file was opened anew (at a rotation): the reporter's own output now points
// at the file in use, `tutamak` (a descriptor, or a HANDLE), and lets go of the old
// one, which would otherwise stay open behind the rotation.
void cikti_degisti(std::intptr_t tutamak);

}  // namespace korvane::sistem::cokme_raporu
