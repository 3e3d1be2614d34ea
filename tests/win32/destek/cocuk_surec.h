// The test program run again as a child (with its own arguments) and the files the
// child leaves behind. Header only: test_gunluk links the program's real logger and
// so none of the test support's libraries.
#pragma once

#ifndef NOGDI
#define NOGDI
#endif
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sinama.h"

namespace sinama {

inline std::string dosya_oku(const std::filesystem::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs this program with `argumanlar` and waits up to `ms` for its end; a child that
// does not end by then is a failure and is ended. The exit code goes to `kod`.
inline void kendini_calistir(const std::wstring& argumanlar, DWORD ms, DWORD* kod) {
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring komut = L"\"" + std::wstring(program) + L"\" " + argumanlar;
  STARTUPINFOW bilgi{};
  bilgi.cb = sizeof bilgi;
  PROCESS_INFORMATION surec{};
  if (!CreateProcessW(nullptr, komut.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &bilgi,
                      &surec)) {
    KONTROL(!"CreateProcessW");
    return;
  }
  const bool bitti = WaitForSingleObject(surec.hProcess, ms) == WAIT_OBJECT_0;
  KONTROL(bitti);
  if (!bitti) {
    TerminateProcess(surec.hProcess, 1);
    WaitForSingleObject(surec.hProcess, 5000);
  }
  GetExitCodeProcess(surec.hProcess, kod);
  CloseHandle(surec.hThread);
  CloseHandle(surec.hProcess);
}

}  // namespace sinama
