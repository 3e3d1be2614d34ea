# Run by the Windows install after Qt's deploy script (cmake/Dagitim.cmake): every
# DLL that the installed programs, Qt's plugins and the DLLs beside them load,
# directly or through each other, and that Windows does not bring, is copied
# beside vantik.exe from where the build found its libraries. Qt's deploy tool
# copies Qt's own DLLs only: zlib, bzip2, pcre2, zstd, harfbuzz, freetype, brotli
# and Qt6Core5Compat (QuaZip's) would be missing on a clean machine. A DLL that
# cannot be found stops the install with its name.
# Set before it runs: VANTIK_KURULUM_BIN (the programs' folder, relative to the
# prefix) and VANTIK_DLL_DIZINLERI (the folders to look in).
include("${CMAKE_CURRENT_LIST_DIR}/windows_dll.cmake")

set(kok "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(bin "${kok}/${VANTIK_KURULUM_BIN}")
# What the install put there: the programs' folder and Qt's plugins (the deploy
# script's default folder), never the rest of a shared prefix.
file(GLOB_RECURSE programlar "${bin}/*.exe")
file(GLOB_RECURSE kutuphaneler "${bin}/*.dll" "${kok}/plugins/*.dll")
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${programlar}
  LIBRARIES ${kutuphaneler}
  DIRECTORIES "${bin}" ${VANTIK_DLL_DIZINLERI}
  PRE_EXCLUDE_REGEXES ${VANTIK_API_KUMELERI}
  POST_INCLUDE_REGEXES ${VANTIK_SISTEM_DISI}
  POST_EXCLUDE_REGEXES "${VANTIK_SISTEM_DIZINI}"
  RESOLVED_DEPENDENCIES_VAR bulunanlar
  UNRESOLVED_DEPENDENCIES_VAR bulunamayanlar
  CONFLICTING_DEPENDENCIES_PREFIX cakisan)

if(bulunamayanlar)
  list(JOIN bulunamayanlar ", " adlar)
  message(FATAL_ERROR "The install would not start on a clean Windows: ${adlar} not found. "
                      "Put the folder that holds them on CMAKE_PREFIX_PATH and configure again.")
endif()
foreach(ad IN LISTS cakisan_FILENAMES)
  message(WARNING "${ad} was found in more than one folder (${cakisan_${ad}}); the first is installed.")
endforeach()
foreach(dll IN LISTS bulunanlar)
  get_filename_component(ad "${dll}" NAME)
  if(NOT EXISTS "${bin}/${ad}")
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${VANTIK_KURULUM_BIN}" TYPE SHARED_LIBRARY
         FILES "${dll}")
  endif()
endforeach()
