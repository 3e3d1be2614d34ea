# The Windows install's DLL rule on the small programs of dll_ornegi/, with Wine's
# system folder (the stage's WINEPREFIX) standing in for Windows'. Cases:
#   kurulum  the install script copies the DLL the program loads beside it, and
#            nothing of the system's;
#   eksik    without the folder that holds it, the install stops naming it;
#   denetim  CI's check refuses a program that needs the compiler's runtime DLLs.
#   cmake -DDURUM=... -DORNEKLER=FOLDER -DKOK=SOURCE_ROOT -DOBJDUMP=... -P dll_kurali.cmake
cmake_minimum_required(VERSION 3.21)
set(sistem "$ENV{WINEPREFIX}/drive_c/windows/system32")
if(NOT IS_DIRECTORY "${sistem}")
  message(FATAL_ERROR "no Wine prefix with a system folder (WINEPREFIX)")
endif()

# Runs `betik` in a CMake of its own (a FATAL_ERROR there is the outcome to
# look at, not the end of this one); its exit code and error text.
function(calistir betik sonuc_degiskeni hata_degiskeni)
  execute_process(COMMAND "${CMAKE_COMMAND}" -P "${betik}" RESULT_VARIABLE sonuc ERROR_VARIABLE hata
                  OUTPUT_QUIET)
  set(${sonuc_degiskeni} "${sonuc}" PARENT_SCOPE)
  set(${hata_degiskeni} "${hata}" PARENT_SCOPE)
endfunction()

if(DURUM STREQUAL "denetim")
  file(WRITE "${ORNEKLER}/denetim.cmake"
       "set(IKILILER \"${ORNEKLER}/dinamik\")\nset(SISTEM \"${sistem}\")\nset(OBJDUMP \"${OBJDUMP}\")\n"
       "include(\"${KOK}/cmake/dll_denetimi.cmake\")\n")
  calistir("${ORNEKLER}/denetim.cmake" sonuc hata)
  if(sonuc EQUAL 0 OR NOT hata MATCHES "dinamik_program.exe imports libstdc\\+\\+-6.dll")
    message(FATAL_ERROR "the check let the runtime's DLLs pass (${sonuc}):\n${hata}")
  endif()
  if(hata MATCHES "KERNEL32|msvcrt")
    message(FATAL_ERROR "the check refused a system DLL:\n${hata}")
  endif()
  return()
endif()

set(onek "${ORNEKLER}/onek_${DURUM}")
file(REMOVE_RECURSE "${onek}")
file(COPY "${ORNEKLER}/kutuphaneli/kutuphaneli_program.exe" DESTINATION "${onek}/bin")
if(DURUM STREQUAL "kurulum")
  set(dizinler "${ORNEKLER}/kutuphane;${sistem}")
elseif(DURUM STREQUAL "eksik")
  set(dizinler "${sistem}")
else()
  message(FATAL_ERROR "unknown case '${DURUM}'")
endif()
file(WRITE "${ORNEKLER}/kurulum_${DURUM}.cmake"
     "set(CMAKE_INSTALL_PREFIX \"${onek}\")\nset(VANTIK_KURULUM_BIN bin)\n"
     "set(VANTIK_DLL_DIZINLERI \"${dizinler}\")\n"
     "set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)\n"
     "set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)\n"
     "set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${OBJDUMP}\")\n"
     "include(\"${KOK}/cmake/windows_dll_kurulumu.cmake\")\n")
calistir("${ORNEKLER}/kurulum_${DURUM}.cmake" sonuc hata)
file(GLOB kurulan RELATIVE "${onek}/bin" "${onek}/bin/*")
list(SORT kurulan)
if(DURUM STREQUAL "kurulum")
  if(NOT sonuc EQUAL 0 OR NOT kurulan STREQUAL "kutuphaneli_program.exe;ornek_kutuphane.dll")
    message(FATAL_ERROR "installed '${kurulan}' (${sonuc}):\n${hata}")
  endif()
else()
  if(sonuc EQUAL 0 OR NOT hata MATCHES "ornek_kutuphane\\.dll"
     OR NOT kurulan STREQUAL "kutuphaneli_program.exe")
    message(FATAL_ERROR "a DLL that could not be found went unreported (${sonuc}, '${kurulan}'):\n${hata}")
  endif()
endif()
