# Libraries of the guide exporters: cgif (GIF encoder), QuaZip for Qt 6 (the DOCX
# container, over zlib) and libdeflate (inflating step images); linked on the
# core's line (korvane/CMakeLists.txt) as ${VANTIK_CGIF}, ${VANTIK_LIBDEFLATE} and
# QuaZip::QuaZip. pixman (a test's reference) is not needed by the program.
#
# cgif: through pkg-config where there is one (Debian: libcgif-dev); else (Windows,
# where vcpkg has no port) its header and library under CGIF_ROOT or the prefix path.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(CGIF QUIET IMPORTED_TARGET cgif)
endif()
if(TARGET PkgConfig::CGIF)
  set(VANTIK_CGIF PkgConfig::CGIF)
else()
  set(CGIF_ROOT "" CACHE PATH "Install folder of cgif (holding include/cgif.h and lib/)")
  find_path(VANTIK_CGIF_BASLIK cgif.h HINTS "${CGIF_ROOT}" PATH_SUFFIXES include)
  # meson names a static library libcgif.a, with every compiler.
  find_library(VANTIK_CGIF_KUTUPHANE NAMES cgif libcgif libcgif.a HINTS "${CGIF_ROOT}" PATH_SUFFIXES lib)
  if(NOT VANTIK_CGIF_BASLIK OR NOT VANTIK_CGIF_KUTUPHANE)
    message(FATAL_ERROR
      "cgif (the GIF encoder) was not found.\n"
      "  Debian/Ubuntu: apt install libcgif-dev pkg-config\n"
      "  Windows: build it as a static library from https://github.com/dloebl/cgif\n"
      "    meson setup build --default-library=static --prefix=C:/cgif\n"
      "    meson install -C build\n"
      "  and configure with -DCGIF_ROOT=C:/cgif")
  endif()
  add_library(vantik_cgif UNKNOWN IMPORTED)
  set_target_properties(vantik_cgif PROPERTIES IMPORTED_LOCATION "${VANTIK_CGIF_KUTUPHANE}"
                                               INTERFACE_INCLUDE_DIRECTORIES "${VANTIK_CGIF_BASLIK}")
  set(VANTIK_CGIF vantik_cgif)
endif()

# libdeflate: pkg-config, else its own CMake package (vcpkg's port installs one).
if(PKG_CONFIG_FOUND)
  pkg_check_modules(LIBDEFLATE QUIET IMPORTED_TARGET libdeflate)
endif()
if(TARGET PkgConfig::LIBDEFLATE)
  set(VANTIK_LIBDEFLATE PkgConfig::LIBDEFLATE)
else()
  find_package(libdeflate CONFIG QUIET)
  if(TARGET libdeflate::libdeflate_shared)
    set(VANTIK_LIBDEFLATE libdeflate::libdeflate_shared)
  elseif(TARGET libdeflate::libdeflate_static)
    set(VANTIK_LIBDEFLATE libdeflate::libdeflate_static)
  else()
    message(FATAL_ERROR
      "libdeflate was not found.\n"
      "  Debian/Ubuntu: apt install libdeflate-dev pkg-config\n"
      "  Windows: the vcpkg manifest (vcpkg.json) brings its libdeflate port; or build it with\n"
      "    CMake and put its install folder on CMAKE_PREFIX_PATH")
  endif()
endif()

find_package(QuaZip-Qt6 QUIET)
if(NOT QuaZip-Qt6_FOUND)
  message(FATAL_ERROR
    "QuaZip for Qt 6 was not found.\n"
    "  Debian/Ubuntu: apt install libquazip1-qt6-dev\n"
    "  Windows: the vcpkg manifest (vcpkg.json) brings its quazip port; or build QuaZip with\n"
    "    -DQUAZIP_QT_MAJOR_VERSION=6 and put its install folder on CMAKE_PREFIX_PATH")
endif()
