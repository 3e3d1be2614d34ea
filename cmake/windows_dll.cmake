# Which DLLs Windows brings and which a Windows install must carry itself: one
# rule for the install (cmake/Dagitim.cmake, cmake/windows_dll_kurulumu.cmake)
# and for the check of the programs cross-built here (cmake/dll_denetimi.cmake).
# DLL names are case-insensitive; CMake's regular expressions are not.

# `metin` as a regular expression that matches it in any letter case.
function(vantik_harf_duyarsiz cikti metin)
  string(TOLOWER "${metin}" kucuk)
  string(REGEX REPLACE "([a-z])" "[\\1@@\\1]" ifade "${kucuk}")
  string(REGEX MATCHALL "@@[a-z]" buyukler "${ifade}")
  foreach(b IN LISTS buyukler)
    string(SUBSTRING "${b}" 2 1 harf)
    string(TOUPPER "${harf}" buyuk)
    string(REPLACE "@@${harf}" "${buyuk}" ifade "${ifade}")
  endforeach()
  set(${cikti} "${ifade}" PARENT_SCOPE)
endfunction()

# API sets: names the loader maps onto system DLLs, never files of their own.
vantik_harf_duyarsiz(_api "api-ms-")
vantik_harf_duyarsiz(_ext "ext-ms-")
set(VANTIK_API_KUMELERI "^${_api}" "^${_ext}")
# A DLL found in the Windows folder (C:\Windows, or Wine's drive_c/windows standing in
# for it) came with the system; a folder of that name elsewhere (a developer's
# C:\src\windows\...) did not...
vantik_harf_duyarsiz(_windows "/windows/")
vantik_harf_duyarsiz(_drive_c "/drive_c")
string(REPLACE "/" "[/\\\\]" VANTIK_SISTEM_DIZINI "(^[A-Za-z]:|${_drive_c})${_windows}.*")
# ...except the compilers' runtimes: a developer's machine has them there (the
# redistributable put them in System32), a clean one has not.
# (msvcp_win.dll is the system's own.)
set(VANTIK_SISTEM_DISI "")
foreach(onek "msvcp#" "vcruntime#" "concrt#" "vccorlib#" "libstdc++-" "libgcc_s_" "libwinpthread-")
  vantik_harf_duyarsiz(_onek "${onek}")
  string(REPLACE "+" "\\+" _onek "${_onek}")
  string(REPLACE "#" "[0-9]" _onek "${_onek}")
  list(APPEND VANTIK_SISTEM_DISI "(^|.*[/\\\\])${_onek}[^/\\\\]*$")
endforeach()
