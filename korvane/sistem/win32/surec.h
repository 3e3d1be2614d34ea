// Settings of the Windows program's process, made first thing in main, before
// the application object or anything else exists. Free of Qt.
#pragma once

namespace korvane::sistem::win32 {

// The shell groups the program's windows and taskbar entry under this id.
inline constexpr const wchar_t* UYGULAMA_KIMLIGI = L"Zentrova.Vantik";

// Sets the process's explicit application user model ID with the library's
// SetCurrentProcessExplicitAppUserModelID, looked up at run time. False, with
// nothing set, when the library or the function is missing or it refuses.
bool uygulama_kimligini_ayarla(const wchar_t* kimlik = UYGULAMA_KIMLIGI,
                               const wchar_t* kutuphane = L"shell32.dll");

// When the program was started from a console, attaches to it and sends the
// standard output and error streams there, unless they already lead somewhere
// (a file or pipe the parent gave). Opens no console of its own. True when attached.
bool ust_konsola_baglan();

// Both of the above, in that order.
void surec_ayarla();

}  // namespace korvane::sistem::win32
