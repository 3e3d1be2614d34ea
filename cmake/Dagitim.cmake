# What a Windows install needs beside vantik.exe: Qt's libraries, its platform,
# style, image-format and icon plugins and its translations (Qt's deploy script,
# which runs windeployqt), then every other DLL that isn't part of Windows
# (cmake/windows_dll_kurulumu.cmake): those of QuaZip, libdeflate, zlib and what
# Qt itself was built with, and the compiler's runtime.
# Qt runs its script on a Windows host only; a cross-build skips it.
if(NOT WIN32)
  return()
endif()
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.5)
  qt_generate_deploy_app_script(TARGET vantik OUTPUT_SCRIPT vantik_dagitim NO_UNSUPPORTED_PLATFORM_ERROR)
else()
  qt_generate_deploy_app_script(TARGET vantik FILENAME_VARIABLE vantik_dagitim
                                NO_UNSUPPORTED_PLATFORM_ERROR)
endif()
install(SCRIPT "${vantik_dagitim}")

# Where the DLLs are: beside each library the program links, in the bin folders
# of vcpkg and of every prefix, and beside the compiler (MinGW's runtime).
set(dll_dizinleri "")
foreach(hedef Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Svg QuaZip::QuaZip
              ${VANTIK_LIBDEFLATE} ${VANTIK_CGIF})
  get_target_property(tur ${hedef} TYPE)
  if(tur STREQUAL "SHARED_LIBRARY")
    list(APPEND dll_dizinleri "$<TARGET_FILE_DIR:${hedef}>")
  endif()
endforeach()
if(VCPKG_INSTALLED_DIR AND VCPKG_TARGET_TRIPLET)
  list(APPEND dll_dizinleri "${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/$<$<CONFIG:Debug>:debug/>bin")
endif()
foreach(onek IN LISTS CMAKE_PREFIX_PATH)
  # Written into the install script: backslashes would read as escapes there.
  file(TO_CMAKE_PATH "${onek}" onek)
  list(APPEND dll_dizinleri "${onek}/bin")
endforeach()
get_filename_component(derleyici_dizini "${CMAKE_CXX_COMPILER}" DIRECTORY)
list(APPEND dll_dizinleri "${derleyici_dizini}")
# The install script knows no compiler: it is told how to read a DLL's imports.
if(MSVC)
  get_filename_component(bagla_dizini "${CMAKE_LINKER}" DIRECTORY)
  find_program(VANTIK_DLL_OKUYUCU dumpbin HINTS "${bagla_dizini}" REQUIRED)
  set(dll_araci dumpbin)
else()
  find_program(VANTIK_DLL_OKUYUCU NAMES "${CMAKE_OBJDUMP}" objdump REQUIRED)
  set(dll_araci objdump)
endif()
install(CODE "set(VANTIK_KURULUM_BIN \"${CMAKE_INSTALL_BINDIR}\")
set(VANTIK_DLL_DIZINLERI \"${dll_dizinleri}\")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL ${dll_araci})
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${VANTIK_DLL_OKUYUCU}\")")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/windows_dll_kurulumu.cmake")
